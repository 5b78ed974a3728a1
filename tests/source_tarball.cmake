# The source tarball that cpack makes, one stackgen-VERSION.tar.gz, holds
# the files that git tracks, and any that git would take but has not yet
# been given, in one folder named after it. Reports itself skipped where
# git or a work tree is missing.
#   cmake -DSOURCE= -DBUILD= -DCPACK= -DWORK= -P source_tarball.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE} ls-files --cached --others --exclude-standard
                  OUTPUT_VARIABLE files RESULT_VARIABLE rc ERROR_QUIET)
endif()
if(NOT GIT OR NOT rc EQUAL 0)
  message(STATUS "skipped: no git, or ${SOURCE} is no git work tree, to say what it holds")
  return()
endif()
string(REGEX REPLACE "\n$" "" files "${files}")
string(REPLACE "\n" ";" files "${files}")
list(SORT files)

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackSourceConfig.cmake -B ${WORK}
                OUTPUT_QUIET RESULT_VARIABLE rc)
file(GLOB made LIST_DIRECTORIES false RELATIVE ${WORK} ${WORK}/*)
if(NOT rc EQUAL 0 OR NOT made MATCHES "^stackgen-[0-9.]+\\.tar\\.gz$")
  fail("cpack exited with ${rc} and made ${made}")
endif()
tarball_files(${WORK}/${made} held)
if(NOT held STREQUAL files)
  set(extra ${held})
  list(REMOVE_ITEM extra ${files})
  set(missing ${files})
  list(REMOVE_ITEM missing ${held})
  fail("the source tarball holds what git does not: ${extra}\nand lacks: ${missing}")
endif()
