# Installs the build in configuration CONFIG (none: its one build type)
# under a folder of its own, with the prefix /prefix and DESTDIR, which
# takes absolute install folders there too, so that nothing lands outside
# it; checks what lands where, runs the installed binary on the sample and
# reads the manual page's date. Then packs the same install with CPack and
# checks that the tarball holds exactly what the install does, where the
# install's folders are all relative: with an absolute one, cpack makes no
# tarball.
#   cmake -DBUILD= [-DCONFIG=] -DBIN= -DCPACK= -DSAMPLE= -DCHANGELOG= -DWORK=
#         -DBINDIR= -DMANDIR= -DDOCDIR= -P install.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

file(REMOVE_RECURSE ${WORK})
set(root ${WORK}/root)
set(config "")
set(cpack_config "")
if(CONFIG)
  set(config --config ${CONFIG})
  set(cpack_config -C ${CONFIG})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
                        ${CMAKE_COMMAND} --install ${BUILD} ${config} --prefix /prefix
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("cmake --install exited with ${rc}")
endif()

landed(${BINDIR} prefix bindir)
landed(${MANDIR} prefix mandir)
landed(${DOCDIR} prefix docdir)
package_files(${BUILD} "${CONFIG}" package package_files)
landed(${package} prefix libdir)
set(absolute OFF)
foreach(dir ${BINDIR} ${MANDIR} ${DOCDIR} ${package})
  if(IS_ABSOLUTE "${dir}")
    set(absolute ON)
  endif()
endforeach()
set(want ${bindir}/stackgen ${mandir}/man1/stackgen.1)
foreach(file IN LISTS package_files)
  string(REPLACE "${package}/" "${libdir}/" file "${file}")
  list(APPEND want ${file})
endforeach()
foreach(doc README.md CHANGELOG.md LICENSE examples/cases.txt examples/dc.sed)
  list(APPEND want ${docdir}/${doc})
endforeach()
list(SORT want)
files_under(${root} installed)
if(NOT installed STREQUAL want)
  fail("installed: ${installed}\nwanted: ${want}")
endif()

execute_process(COMMAND ${root}/${bindir}/stackgen INPUT_FILE ${SAMPLE}
                OUTPUT_FILE ${WORK}/installed.out RESULT_VARIABLE rc)
execute_process(COMMAND ${BIN} INPUT_FILE ${SAMPLE} OUTPUT_FILE ${WORK}/built.out)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/installed.out ${WORK}/built.out
                RESULT_VARIABLE same)
if(NOT rc EQUAL 0 OR NOT same EQUAL 0)
  fail("the installed stackgen exited with ${rc} or wrote other bytes")
endif()

# The manual page is dated by the latest release in the changelog.
release_date(${CHANGELOG} date)
file(STRINGS ${root}/${mandir}/man1/stackgen.1 title REGEX "^\\.TH ")
if(NOT title MATCHES "^\\.TH STACKGEN 1 ${date} ")
  fail("the manual page's title line is '${title}'; the latest release is of ${date}")
endif()

set(packages ${WORK}/packages)
set(CPACK_GENERATOR "")
include(${BUILD}/CPackConfig.cmake)
if(NOT CPACK_GENERATOR)
  message(STATUS "cpack makes no package of this build: nothing to pack")
  return()
endif()
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake ${cpack_config} -B ${packages}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("cpack exited with ${rc}")
endif()
file(GLOB tarball ${packages}/*.tar.gz)
list(LENGTH tarball tarballs)
if(absolute)
  if(tarballs GREATER 0)
    fail("cpack made a tarball of an install with absolute folders: ${tarball}")
  endif()
  return()
elseif(NOT tarballs EQUAL 1)
  fail("cpack made ${tarballs} tarballs: ${tarball}")
endif()
tarball_files(${tarball} in_tarball)
list(TRANSFORM want REPLACE "^prefix/" "")
if(NOT in_tarball STREQUAL want)
  fail("the tarball holds: ${in_tarball}\nthe install: ${want}")
endif()
