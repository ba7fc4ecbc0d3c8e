# Fails when a source file includes by a relative path that climbs out of its
# folder ("../"): such an include gets round the include roots that keep the
# layer order.   cmake -DROOT=<dir> [-DDIRS="a;b"] [-DSKIP=<regex>] -P check_relative_includes.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/find_includes.cmake)
if(NOT DIRS)
  set(DIRS .)
endif()
quillon_find_includes(bad GLOB_RECURSE "${DIRS}" "\"\\.\\./" "${SKIP}")
if(bad)
  message(FATAL_ERROR "Include headers as \"folder/name.h\", never by \"../\":\n  ${bad}")
endif()
