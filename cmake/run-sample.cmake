# Runs stackgen on the sample input; its programs go to the terminal.
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${BIN} INPUT_FILE ${IN} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stackgen exited with ${rc}")
endif()
