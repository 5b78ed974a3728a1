# Prints the name of each test that `ctest --show-only=json-v1` lists in
# the file JSON, one a line.
#   cmake -DJSON= -P .ci/names.cmake
cmake_policy(VERSION 3.25)
file(READ ${JSON} json)
string(JSON count LENGTH "${json}" tests)
set(names "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    string(APPEND names "${name}\n")
  endforeach()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${names}")
