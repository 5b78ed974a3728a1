# The build's defaults and each of its options alone, as configure leaves
# them: the build type on its own and from the environment, and for each
# option the targets, the tests and the compiles it brings or leaves out;
# where the packages go with an absolute install folder; GoogleTest found
# where the build that runs this test found it; configure stopped by tests
# asked for without GoogleTest, by STACKGEN_REQUIRE_TOOLS with a tool
# missing, and by a test labelled outside the set.
# (Under a parent project: the parent test.)
#   cmake -DSOURCE= -DWORK= -DCOMPILER= [-DGTEST_DIR=] [-DPREFIX_PATH=] -P options.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(REMOVE_RECURSE ${WORK})
found_googletest(googletest)

# Configures stackgen alone in WORK/name with the environment ENV and the
# arguments ARGS, then checks: the cache's build type is BUILD_TYPE; the
# targets in HAS are made and those in LACKS are not; the compile of
# src/driver.cpp matches each of COMPILE_HAS; TESTS says whether there are
# tests, RUNS names tests registered to run, INSTALL whether there are
# install rules, TARBALL whether cpack makes a tarball.
function(option_row name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BUILD_TYPE;TESTS;INSTALL;TARBALL"
                        "ENV;ARGS;HAS;LACKS;COMPILE_HAS;RUNS")
  set(folder ${WORK}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CMAKE_BUILD_TYPE
            ${arg_ENV} ${CMAKE_COMMAND} -S ${SOURCE} -B ${folder} -G "Unix Makefiles"
            -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${googletest}
            ${arg_ARGS}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("${name}: configure exited with ${rc}:\n${said}")
  endif()
  load_cache(${folder} READ_WITH_PREFIX built_ CMAKE_BUILD_TYPE)
  if(NOT "${built_CMAKE_BUILD_TYPE}" STREQUAL "${arg_BUILD_TYPE}")
    fail("${name}: the build type is '${built_CMAKE_BUILD_TYPE}', not '${arg_BUILD_TYPE}'")
  endif()
  expect_targets(${name} ${folder} HAS ${arg_HAS} LACKS ${arg_LACKS})
  compile_command(${folder} stackgen_core src/driver.cpp driver)
  expect("${name}: stackgen's compile" "${driver}" HAS ${arg_COMPILE_HAS})
  set(has_tests OFF)
  if(EXISTS ${folder}/CTestTestfile.cmake)
    set(has_tests ON)
  endif()
  if(NOT has_tests STREQUAL arg_TESTS)
    fail("${name}: tests ${has_tests}, wanted ${arg_TESTS}")
  endif()
  if(arg_RUNS)
    execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${folder} --show-only=json-v1
                    OUTPUT_VARIABLE json COMMAND_ERROR_IS_FATAL ANY)
    string(JSON count LENGTH "${json}" tests)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON test GET "${json}" tests ${i} name)
      string(JSON command ERROR_VARIABLE none GET "${json}" tests ${i} command)
      if(test IN_LIST arg_RUNS AND command MATCHES "skip[.]sh")
        fail("${name}: the test ${test} is left out: ${command}")
      endif()
    endforeach()
  endif()
  file(READ ${folder}/cmake_install.cmake install)
  set(has_install OFF)
  if(install MATCHES "stackgen\\.1")
    set(has_install ON)
  endif()
  if(NOT has_install STREQUAL arg_INSTALL)
    fail("${name}: install rules ${has_install}, wanted ${arg_INSTALL}")
  endif()
  if(DEFINED arg_TARBALL)
    include(${folder}/CPackConfig.cmake)
    set(tarball OFF)
    if("TGZ" IN_LIST CPACK_GENERATOR)
      set(tarball ON)
    endif()
    if(NOT tarball STREQUAL arg_TARBALL)
      fail("${name}: cpack makes '${CPACK_GENERATOR}': a tarball ${tarball}, wanted ${arg_TARBALL}")
    endif()
  endif()
endfunction()

# Configures with the arguments given, in the environment ENV, where it
# must stop with a message that matches SAYS.
function(stops name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SAYS" "ENV;ARGS")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS ${arg_ENV}
            ${CMAKE_COMMAND} -B ${WORK}/${name} -G "Unix Makefiles"
            -DCMAKE_CXX_COMPILER=${COMPILER} ${googletest} ${arg_ARGS}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")  # a stop's message comes wrapped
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
# The tests asked for, each way, where GoogleTest is not found: configure
# stops, where ctest would find no test and pass.
foreach(asked STACKGEN_TESTS BUILD_TESTING STACKGEN_REQUIRE_TOOLS)
  stops(asked-${asked} ARGS -S ${SOURCE} -D${asked}=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
        SAYS "the tests were asked for, and need GoogleTest, which was not found")
endforeach()
# A test with a label outside the set, or with none: configure stops.
foreach(labels quick "")
  set(project ${WORK}/labels-${labels})
  file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(labels NONE)
enable_testing()
include([==[${SOURCE}/cmake/testing.cmake]==])
stackgen_test(NAME t SECONDS 1 LABELS ${labels} COMMAND true)
")
  stops(labels-${labels} ARGS -S ${project} SAYS "the test t has (the label quick|no label)")
endforeach()

set(suite stackgen_tests stackgen_testkit shim fuzz_replay)
option_row(defaults BUILD_TYPE Release TESTS ON INSTALL ON HAS stackgen ${suite} LACKS fuzz_stackgen)
option_row(type-from-environment ENV CMAKE_BUILD_TYPE=Debug ARGS -DSTACKGEN_TESTS=OFF BUILD_TYPE Debug
           TESTS OFF INSTALL ON)
option_row(type-given-beats-environment ENV CMAKE_BUILD_TYPE=Debug
           ARGS -DCMAKE_BUILD_TYPE=MinSizeRel -DSTACKGEN_TESTS=OFF BUILD_TYPE MinSizeRel TESTS OFF
           INSTALL ON)
option_row(tests-off ARGS -DSTACKGEN_TESTS=OFF BUILD_TYPE Release TESTS OFF INSTALL ON
           HAS stackgen LACKS ${suite})
option_row(build-testing-off ARGS -DBUILD_TESTING=OFF BUILD_TYPE Release TESTS OFF INSTALL ON
           HAS stackgen LACKS ${suite})
# Not asked for, GoogleTest missing: the program builds, and the tests are off.
option_row(no-googletest ARGS -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON BUILD_TYPE Release TESTS OFF
           INSTALL ON HAS stackgen LACKS ${suite})
# GoogleTest found only where the build running this test found it, the
# system's folders ignored: the tests are on.
option_row(googletest-where-found ARGS "-DCMAKE_IGNORE_PREFIX_PATH=/usr;/" BUILD_TYPE Release TESTS ON
           INSTALL ON HAS ${suite})
option_row(install-off ARGS -DSTACKGEN_INSTALL=OFF BUILD_TYPE Release TESTS ON INSTALL OFF
           HAS stackgen ${suite})
option_row(digit-loop ARGS -DSTACKGEN_TESTS=OFF -DSTACKGEN_DIGIT_LOOP=ON BUILD_TYPE Release
           TESTS OFF INSTALL ON COMPILE_HAS " -DSTACKGEN_DIGIT_LOOP ")
option_row(sanitize ARGS -DSTACKGEN_TESTS=OFF -DSTACKGEN_SANITIZE=ON BUILD_TYPE Release
           TESTS OFF INSTALL ON COMPILE_HAS " -fsanitize=address,undefined " " -fno-sanitize-recover=all ")
# A distribution's -D_FORTIFY_SOURCE in the flags given says nothing of the
# compiler: the flags test is not left out for it.
option_row(fortify-in-flags ENV "CXXFLAGS=-D_FORTIFY_SOURCE=2" BUILD_TYPE Release TESTS ON
           INSTALL ON RUNS flags flags_multi_config)
# Each spelling of a static link, in the build type's linker flags (where
# configure's own checks, which link, do not meet it): no shim, which a
# static program cannot take.
foreach(static -static -static-pie -Wl,-static)
  option_row(link${static} ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=${static}
             BUILD_TYPE Release TESTS ON INSTALL ON HAS stackgen_tests LACKS shim)
endforeach()
# A tarball's files are relative to its folder: with any install folder
# absolute, alone, cpack makes none; with all relative, one.
option_row(all-relative ARGS -DSTACKGEN_TESTS=OFF BUILD_TYPE Release TESTS OFF INSTALL ON
           TARBALL ON)
foreach(dir BINDIR LIBDIR MANDIR DOCDIR DATAROOTDIR)
  option_row(absolute-${dir} ARGS -DSTACKGEN_TESTS=OFF -DCMAKE_INSTALL_${dir}=/opt/${dir}
             BUILD_TYPE Release TESTS OFF INSTALL ON TARBALL OFF)
endforeach()
