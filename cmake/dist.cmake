# Makes the source tarball, stackgen-VERSION.tar.gz in OUT, with every file
# dated by SOURCE_DATE_EPOCH: the environment's where it is set, else the
# time of the last commit, so that every clone of a commit makes the same
# bytes, whenever it was cloned.
#   cmake -DGIT= -DSOURCE= -DCPACK= -DCONFIG= -DOUT= -P dist.cmake
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  if(GIT)
    execute_process(COMMAND ${GIT} -C ${SOURCE} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE rc ERROR_QUIET)
  endif()
  if(NOT GIT OR NOT rc EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the source tarball is made from a git clone, which dates it: "
                        "${SOURCE} is none, or git is missing")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${OUT} COMMAND_ERROR_IS_FATAL ANY)
