# Lists the builds of .ci/presets.json, one a line: its configure preset's
# name, then the CMake that runs it, its cmakeExecutable (with its folder
# for the system's cmake where it names none). Hidden presets are bases of
# builds, not builds.
#   cmake -DSOURCE= -P .ci/builds.cmake
cmake_policy(VERSION 3.25)
file(READ ${SOURCE}/.ci/presets.json json)
string(JSON count LENGTH "${json}" configurePresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" configurePresets ${i} name)
  string(JSON hidden ERROR_VARIABLE none GET "${json}" configurePresets ${i} hidden)
  if(NOT hidden)
    string(JSON cmake ERROR_VARIABLE none GET "${json}" configurePresets ${i} cmakeExecutable)
    if(none)
      set(cmake ${CMAKE_COMMAND})
    endif()
    string(REPLACE "\${sourceDir}" "${SOURCE}" cmake "${cmake}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${cmake}")
  endif()
endforeach()
