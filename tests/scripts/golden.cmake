# A golden pair: stackgen run on NAME.in writes exactly the bytes of NAME.out.
#   cmake -DBIN= [-DEMULATOR=] -DPAIR=FOLDER/NAME -DWORK= -P golden.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name "${PAIR}" NAME)
set(got ${WORK}/${name}.out)
execute_process(COMMAND ${EMULATOR} ${BIN} INPUT_FILE ${PAIR}.in OUTPUT_FILE ${got}
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  fail("${name}: stackgen exited with ${rc}, and wrote to standard error: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${got} ${PAIR}.out RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND diff -u ${PAIR}.out ${got} OUTPUT_VARIABLE diff)
  string(SUBSTRING "${diff}" 0 2000 diff)
  fail("${name}: stackgen writes other bytes than ${PAIR}.out:\n${diff}")
endif()
