# The link engine runs without a screen: no file of the folders named includes
# a header of the console, the screen kit or anything drawn above them.
#   cmake -DROOT=<dir> -DDIRS="a;b" -P check_no_screen_includes.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/find_includes.cmake)
set(screen_headers
    "(kit|screens|selector|shell|editor|tui)/[^\"]*"
    "platform/(console|screen|ncurses_terminal|headless_terminal|input_decoder|keys|terminal|cp437)\\.h")
string(REPLACE ";" "|" alternatives "${screen_headers}")
quillon_find_includes(bad GLOB "${DIRS}" "\"(${alternatives})\"" "")
if(bad)
  message(FATAL_ERROR "The link engine includes a screen header; it reports, the screen draws:\n  ${bad}")
endif()
