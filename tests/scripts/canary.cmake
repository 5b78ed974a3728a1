# Runs the canary with each of its faults and wants the sanitizers to stop
# it, naming the fault.
#   cmake -DCANARY= [-DEMULATOR=] -P canary.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
foreach(row "heap;AddressSanitizer: heap-buffer-overflow"
            "global;AddressSanitizer: global-buffer-overflow"
            "undefined;runtime error: signed integer overflow")
  list(GET row 0 fault)
  list(GET row 1 report)
  execute_process(COMMAND ${EMULATOR} ${CANARY} ${fault} OUTPUT_VARIABLE said ERROR_VARIABLE said
                  RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT said MATCHES "${report}")
    fail("the canary's ${fault} fault: exit ${rc}, and no '${report}' in:\n${said}")
  endif()
endforeach()
