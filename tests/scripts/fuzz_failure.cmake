# The fuzzer's verdict is its exit status alone: libFuzzer prints its final
# statistics after a failure too. So it must fail where a failure is known:
# an input whose output outgrows a malloc limit of 1 MB.
#   cmake -DFUZZER= -DWORK= -P fuzz_failure.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(REMOVE_RECURSE ${WORK})
string(REPEAT "1 5 6\n" 100000 cases)
file(WRITE ${WORK}/known/big-output "${cases}")
execute_process(COMMAND ${FUZZER} -malloc_limit_mb=1 -runs=0 -artifact_prefix=${WORK}/
                        ${WORK}/known
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
if(rc EQUAL 0)
  fail("the fuzzer reported no failure on an input that fails:\n${said}")
endif()
if(NOT said MATCHES "out-of-memory \\(malloc")
  fail("the fuzzer failed otherwise than out of memory:\n${said}")
endif()
