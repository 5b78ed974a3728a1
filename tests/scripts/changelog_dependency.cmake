# The changelog is a dependency of configure: in a copy of the source, a
# build after the latest release's date is edited dates the manual page
# anew, with no configure asked for.
#   cmake -DSOURCE= -DWORK= -DCOMPILER= -P changelog_dependency.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

set(copy ${WORK}/source)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${copy})
file(COPY ${SOURCE}/CMakeLists.txt ${SOURCE}/CHANGELOG.md ${SOURCE}/LICENSE ${SOURCE}/README.md
          ${SOURCE}/cmake ${SOURCE}/src ${SOURCE}/man ${SOURCE}/examples ${SOURCE}/bench
     DESTINATION ${copy})

# Builds the copy; sets title to the manual page's title line.
function(build_copy title)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build OUTPUT_VARIABLE said
                  ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("the build exited with ${rc}:\n${said}")
  endif()
  file(STRINGS ${WORK}/build/stackgen.1 line REGEX "^\\.TH ")
  set(${title} "${line}" PARENT_SCOPE)
endfunction()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS
          ${CMAKE_COMMAND} -S ${copy} -B ${WORK}/build -DCMAKE_CXX_COMPILER=${COMPILER}
          -DSTACKGEN_TESTS=OFF
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
release_date(${copy}/CHANGELOG.md date)
build_copy(before)
if(NOT before MATCHES "^\\.TH STACKGEN 1 ${date} ")
  fail("the manual page's title line is '${before}'; the latest release is of ${date}")
endif()

file(READ ${copy}/CHANGELOG.md changelog)
string(REPLACE " - ${date}\n" " - 2031-07-15\n" changelog "${changelog}")
file(WRITE ${copy}/CHANGELOG.md "${changelog}")
build_copy(after)
if(NOT after MATCHES "^\\.TH STACKGEN 1 2031-07-15 ")
  fail("the latest release's date edited to 2031-07-15, the manual page still says '${after}'")
endif()
