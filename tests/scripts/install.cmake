# Installs the build into an empty prefix, checks what lands where, runs the
# installed binary on the sample and reads the manual page's date; then
# packs the same install with CPack, and checks that the tarball holds
# exactly what the install does.
#   cmake -DBUILD= -DBIN= -DCPACK= -DSAMPLE= -DCHANGELOG= -DWORK=
#         -DBINDIR= -DMANDIR= -DDOCDIR= -P install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("cmake --install exited with ${rc}")
endif()
set(want ${BINDIR}/stackgen ${MANDIR}/man1/stackgen.1)
package_files(${BUILD} package package_files)
list(APPEND want ${package_files})
foreach(doc README.md CHANGELOG.md LICENSE examples/cases.txt examples/dc.sed)
  list(APPEND want ${DOCDIR}/${doc})
endforeach()
list(SORT want)
files_under(${prefix} installed)
if(NOT installed STREQUAL want)
  fail("installed: ${installed}\nwanted: ${want}")
endif()

execute_process(COMMAND ${prefix}/${BINDIR}/stackgen INPUT_FILE ${SAMPLE}
                OUTPUT_FILE ${WORK}/installed.out RESULT_VARIABLE rc)
execute_process(COMMAND ${BIN} INPUT_FILE ${SAMPLE} OUTPUT_FILE ${WORK}/built.out)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/installed.out ${WORK}/built.out
                RESULT_VARIABLE same)
if(NOT rc EQUAL 0 OR NOT same EQUAL 0)
  fail("the installed stackgen exited with ${rc} or wrote other bytes")
endif()

# The manual page is dated by the latest release in the changelog.
release_date(${CHANGELOG} date)
file(STRINGS ${prefix}/${MANDIR}/man1/stackgen.1 title REGEX "^\\.TH ")
if(NOT title MATCHES "^\\.TH STACKGEN 1 ${date} ")
  fail("the manual page's title line is '${title}'; the latest release is of ${date}")
endif()

execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("cpack exited with ${rc}")
endif()
file(GLOB tarball ${WORK}/packages/*.tar.gz)
list(LENGTH tarball tarballs)
if(NOT tarballs EQUAL 1)
  fail("cpack made ${tarballs} tarballs: ${tarball}")
endif()
tarball_files(${tarball} in_tarball)
if(NOT in_tarball STREQUAL want)
  fail("the tarball holds: ${in_tarball}\nthe install: ${want}")
endif()
