# The link engine runs without a screen: no file of the folders named includes
# a header of the console, the screen kit or anything drawn above them.
#   cmake -DROOT=<dir> -DDIRS="a;b" -P check_no_screen_includes.cmake
cmake_minimum_required(VERSION 3.20)
set(screen_headers
    "(kit|screens|selector|shell|editor|tui)/[^\"]*"
    "platform/(console|screen|ncurses_terminal|headless_terminal|input_decoder|keys|terminal|cp437)\\.h")
string(REPLACE ";" "|" alternatives "${screen_headers}")
set(bad "")
foreach(dir ${DIRS})
  file(GLOB files ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${alternatives})\"")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${ROOT} ${file})
      list(APPEND bad "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " out "${bad}")
  message(FATAL_ERROR "The link engine includes a screen header; it reports, the screen draws:\n  ${out}")
endif()
