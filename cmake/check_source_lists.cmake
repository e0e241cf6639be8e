# The source-list test: every .cpp and .h under src/ is listed in its folder's CMakeLists.txt
# (sources are listed, not globbed, so a file left out would be built by nobody and its
# includes checked by nobody), and every listed file exists.
# cmake -DSRC=<src folder> -DLISTED=<file with one listed path a line> -P check_source_lists.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LISTED} listed)
file(GLOB_RECURSE found LIST_DIRECTORIES false ${SRC}/*.cpp ${SRC}/*.h)
set(problems "")
foreach(file ${found})
  if(NOT file IN_LIST listed)
    file(RELATIVE_PATH rel ${SRC} ${file})
    string(APPEND problems "\n  src/${rel} is in no folder's CMakeLists.txt")
  endif()
endforeach()
foreach(file ${listed})
  if(NOT EXISTS ${file})
    string(APPEND problems "\n  ${file} is listed but missing")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "beetle: source lists out of date:${problems}")
endif()
