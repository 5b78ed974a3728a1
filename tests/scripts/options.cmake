# The build's defaults and each of its options alone, as configure leaves
# them: the build type on its own and from the environment, and for each
# option the targets, the tests and the compiles it brings or leaves out;
# configure stopped by STACKGEN_REQUIRE_TOOLS with a tool missing, and by a
# test labelled outside the set.
# (Under a parent project: the parent test.)
#   cmake -DSOURCE= -DWORK= -DCOMPILER= -DCLANG= -P options.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(REMOVE_RECURSE ${WORK})

# Configures stackgen alone in WORK/name with the environment ENV and the
# arguments ARGS, then checks: the cache's build type is BUILD_TYPE; the
# targets in HAS are made and those in LACKS are not; the compile of
# src/driver.cpp matches each of COMPILE_HAS; TESTS says whether there are
# tests, INSTALL whether there are install rules.
function(option_row name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BUILD_TYPE;TESTS;INSTALL"
                        "ENV;ARGS;HAS;LACKS;COMPILE_HAS")
  set(folder ${WORK}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CMAKE_BUILD_TYPE
            ${arg_ENV} ${CMAKE_COMMAND} -S ${SOURCE} -B ${folder} -G "Unix Makefiles"
            -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${arg_ARGS}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("${name}: configure exited with ${rc}:\n${said}")
  endif()
  load_cache(${folder} READ_WITH_PREFIX built_ CMAKE_BUILD_TYPE)
  if(NOT "${built_CMAKE_BUILD_TYPE}" STREQUAL "${arg_BUILD_TYPE}")
    fail("${name}: the build type is '${built_CMAKE_BUILD_TYPE}', not '${arg_BUILD_TYPE}'")
  endif()
  file(READ ${folder}/CMakeFiles/TargetDirectories.txt targets)
  foreach(target IN LISTS arg_HAS)
    if(NOT targets MATCHES "/${target}\\.dir\n")
      fail("${name}: no target ${target}")
    endif()
  endforeach()
  foreach(target IN LISTS arg_LACKS)
    if(targets MATCHES "/${target}\\.dir\n")
      fail("${name}: a target ${target}")
    endif()
  endforeach()
  file(READ ${folder}/compile_commands.json compiles)
  string(REGEX MATCH "\"command\": \"[^\"]*/stackgen_core\\.dir/src/driver\\.cpp\\.o[^\"]*\"" driver
         "${compiles}")
  expect("${name}: stackgen's compile" "${driver}" HAS ${arg_COMPILE_HAS})
  set(has_tests OFF)
  if(EXISTS ${folder}/CTestTestfile.cmake)
    set(has_tests ON)
  endif()
  if(NOT has_tests STREQUAL arg_TESTS)
    fail("${name}: tests ${has_tests}, wanted ${arg_TESTS}")
  endif()
  file(READ ${folder}/cmake_install.cmake install)
  set(has_install OFF)
  if(install MATCHES "stackgen\\.1")
    set(has_install ON)
  endif()
  if(NOT has_install STREQUAL arg_INSTALL)
    fail("${name}: install rules ${has_install}, wanted ${arg_INSTALL}")
  endif()
endfunction()

# Configures with the arguments given, in the environment ENV, where it
# must stop with a message that matches SAYS.
function(stops name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SAYS" "ENV;ARGS")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS ${arg_ENV}
            ${CMAKE_COMMAND} -B ${WORK}/${name} -G "Unix Makefiles"
            -DCMAKE_CXX_COMPILER=${COMPILER} ${arg_ARGS}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT said MATCHES "${arg_SAYS}")
    fail("${name}: configure exited with ${rc}, not stopping with '${arg_SAYS}':\n${said}")
  endif()
endfunction()
# STACKGEN_REQUIRE_TOOLS where no tool is to be found, the folders of
# programs being ignored: configure stops.
find_program(make make REQUIRED NO_CACHE)
stops(require-tools ARGS -S ${SOURCE} -DSTACKGEN_REQUIRE_TOOLS=ON -DSTACKGEN_INSTALL=OFF
      -DCMAKE_MAKE_PROGRAM=${make} "-DCMAKE_IGNORE_PATH=/usr/local/bin;/usr/bin;/bin"
      SAYS "the tests need [a-z+-]+ \\(Debian: [a-z0-9+-]+\\), and STACKGEN_REQUIRE_TOOLS asks")
# A test with a label outside the set, or with none: configure stops.
foreach(labels quick "")
  set(project ${WORK}/labels-${labels})
  file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(labels NONE)
enable_testing()
include(${SOURCE}/cmake/testing.cmake)
stackgen_test(NAME t SECONDS 1 LABELS ${labels} COMMAND true)
")
  stops(labels-${labels} ARGS -S ${project} SAYS "the test t has (the label quick|no label)")
endforeach()

set(suite stackgen_tests stackgen_testkit shim fuzz_replay)
option_row(defaults BUILD_TYPE Release TESTS ON INSTALL ON HAS stackgen ${suite} LACKS fuzz_stackgen)
option_row(type-from-environment ENV CMAKE_BUILD_TYPE=Debug BUILD_TYPE Debug TESTS ON INSTALL ON)
option_row(type-given-beats-environment ENV CMAKE_BUILD_TYPE=Debug ARGS -DCMAKE_BUILD_TYPE=MinSizeRel
           BUILD_TYPE MinSizeRel TESTS ON INSTALL ON)
option_row(tests-off ARGS -DSTACKGEN_TESTS=OFF BUILD_TYPE Release TESTS OFF INSTALL ON
           HAS stackgen LACKS ${suite})
option_row(build-testing-off ARGS -DBUILD_TESTING=OFF BUILD_TYPE Release TESTS OFF INSTALL ON
           HAS stackgen LACKS ${suite})
option_row(install-off ARGS -DSTACKGEN_INSTALL=OFF BUILD_TYPE Release TESTS ON INSTALL OFF
           HAS stackgen ${suite})
option_row(digit-loop ARGS -DSTACKGEN_TESTS=OFF -DSTACKGEN_DIGIT_LOOP=ON BUILD_TYPE Release
           TESTS OFF INSTALL ON COMPILE_HAS " -DSTACKGEN_DIGIT_LOOP ")
option_row(sanitize ARGS -DSTACKGEN_TESTS=OFF -DSTACKGEN_SANITIZE=ON BUILD_TYPE Release
           TESTS OFF INSTALL ON COMPILE_HAS " -fsanitize=address,undefined " " -fno-sanitize-recover=all ")
if(NOT CLANG)
  message(STATUS "skipped: no clang++, for the fuzz target alone")
  return()
endif()
set(COMPILER ${CLANG})
option_row(fuzz-alone ARGS -DSTACKGEN_TESTS=OFF -DSTACKGEN_FUZZ=ON BUILD_TYPE Release
           TESTS OFF INSTALL ON HAS stackgen fuzz_stackgen stackgen_testkit
           LACKS stackgen_tests fuzz_replay)
