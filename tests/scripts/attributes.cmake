# Every file whose bytes a test compares or feeds as they stand (the golden
# files, the fuzz corpus, the examples) is kept from line-ending conversion:
# git check-attr says its text attribute is unset.
#   cmake -DSOURCE= -DGIT= -P attributes.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
tracked_files(${GIT} ${SOURCE} files)
list(FILTER files INCLUDE REGEX "^(tests/fixtures/golden|fuzz/corpus|examples)/")
if(NOT files)
  fail("no golden file, corpus input or example is tracked")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE} check-attr text -- ${files}
                OUTPUT_VARIABLE said COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+: text: [^\n]+" lines "${said}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES ": text: unset$")
    fail("open to line-ending conversion (give it -text in .gitattributes): ${line}")
  endif()
endforeach()
