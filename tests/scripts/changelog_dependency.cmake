# The changelog and the license are dependencies of configure: in a copy of
# the source, built with the generator given, a build after the latest
# release's date is edited dates the manual page anew, and the Debian
# package's gzipped manual page and changelog, and a build after the
# license's copyright line is edited writes it into the Debian copyright
# file, with no configure asked for.
#   cmake -DSOURCE= -DWORK= -DCOMPILER= -DGENERATOR= -P changelog_dependency.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

set(copy ${WORK}/source)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${copy})
file(COPY ${SOURCE}/CMakeLists.txt ${SOURCE}/CHANGELOG.md ${SOURCE}/LICENSE ${SOURCE}/README.md
          ${SOURCE}/cmake ${SOURCE}/src ${SOURCE}/man ${SOURCE}/examples ${SOURCE}/bench
     DESTINATION ${copy})

# Builds the copy; sets title to the manual page's title line, and
# deb_title and deb_trailer to the title line of the Debian package's
# gzipped manual page and the trailer of its gzipped changelog.
function(build_copy title)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build OUTPUT_VARIABLE said
                  ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("the build exited with ${rc}:\n${said}")
  endif()
  file(STRINGS ${WORK}/build/stackgen.1 line REGEX "^\\.TH ")
  set(${title} "${line}" PARENT_SCOPE)
  execute_process(COMMAND gzip -dc ${WORK}/build/deb/stackgen.1.gz OUTPUT_VARIABLE page
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\n\\.TH [^\n]*" line "\n${page}")
  set(deb_title "${line}" PARENT_SCOPE)
  execute_process(COMMAND gzip -dc ${WORK}/build/deb/changelog.gz OUTPUT_VARIABLE changelog
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\n -- [^\n]*" line "${changelog}")
  set(deb_trailer "${line}" PARENT_SCOPE)
endfunction()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS
          ${CMAKE_COMMAND} -S ${copy} -B ${WORK}/build -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${COMPILER} -DSTACKGEN_TESTS=OFF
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
if(NOT deb_title MATCHES "^\n\\.TH STACKGEN 1 2031-07-15 ")
  fail("the latest release's date edited to 2031-07-15, the Debian package's gzipped manual "
       "page still says '${deb_title}'")
endif()
if(NOT deb_trailer MATCHES " Tue, 15 Jul 2031 00:00:00 [+]0000$")
  fail("the latest release's date edited to 2031-07-15, the Debian package's gzipped "
       "changelog still says '${deb_trailer}'")
endif()

file(READ ${copy}/LICENSE license)
string(REGEX REPLACE "Copyright \\(c\\) [^\n]*" "Copyright (c) 2031 A. N. Other" license "${license}")
file(WRITE ${copy}/LICENSE "${license}")
build_copy(ignored)
file(STRINGS ${WORK}/build/deb/copyright holder REGEX "^Copyright: ")
if(NOT holder STREQUAL "Copyright: 2031 A. N. Other")
  fail("the license's copyright line edited, the Debian copyright file still says '${holder}'")
endif()
