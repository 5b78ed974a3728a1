# The fuzz target alone (STACKGEN_FUZZ with the tests off), with clang: it
# builds the fuzz target and the test kit it needs, not the suite, and its
# own copy of the core is hardened as the core is, with coverage.
#   cmake -DSOURCE= -DWORK= -DCLANG= -P fuzz_build.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CPPFLAGS
          --unset=CMAKE_BUILD_TYPE
          ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=${CLANG}
          -DCMAKE_BUILD_TYPE=Release -DSTACKGEN_TESTS=OFF -DSTACKGEN_FUZZ=ON
          -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("configure exited with ${rc}:\n${said}")
endif()
expect_targets("the fuzz target alone" ${WORK} HAS stackgen fuzz_stackgen stackgen_testkit
               stackgen_core_fuzz LACKS stackgen_tests fuzz_replay stackgen_core_unit)
compile_command(${WORK} stackgen_core_fuzz src/driver.cpp fuzz)
expect("the fuzz target's compile of the core" "${fuzz} "
       HAS " -D_FORTIFY_SOURCE=2 " " -fstack-protector-strong " " -fPIE " " -fsanitize=fuzzer-no-link ")
