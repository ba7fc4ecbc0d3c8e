# What the include check needs: the include lines matching `regex` (what
# follows "#include ") in the .cpp and .h files of ROOT's `dirs`, as
# "path: line" in `out`. `glob` is GLOB or GLOB_RECURSE; files under a build
# directory, or matching `skip` when given, are passed over.
function(quillon_find_includes out glob dirs regex skip)
  set(found "")
  foreach(dir ${dirs})
    file(${glob} files ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
    foreach(file ${files})
      if(file MATCHES "/build[^/]*/" OR (skip AND file MATCHES "${skip}"))
        continue()
      endif()
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*${regex}")
      foreach(line ${lines})
        file(RELATIVE_PATH rel ${ROOT} ${file})
        list(APPEND found "${rel}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  string(REPLACE ";" "\n  " found "${found}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
