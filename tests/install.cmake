# Installs the build into an empty prefix, checks what lands where and runs
# the installed binary on the sample; then packs the same install with CPack
# and checks that each package holds the same two files.
function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("cmake --install exited with ${rc}")
endif()
set(files bin/stackgen share/man/man1/stackgen.1)
foreach(f ${files})
  if(NOT EXISTS ${prefix}/${f})
    fail("not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND ${prefix}/bin/stackgen INPUT_FILE ${SAMPLE}
                OUTPUT_FILE ${WORK}/installed.out RESULT_VARIABLE rc)
execute_process(COMMAND ${BIN} INPUT_FILE ${SAMPLE} OUTPUT_FILE ${WORK}/built.out)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/installed.out ${WORK}/built.out
                RESULT_VARIABLE same)
if(NOT rc EQUAL 0 OR NOT same EQUAL 0)
  fail("the installed stackgen exited with ${rc} or wrote other bytes")
endif()

execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("cpack exited with ${rc}")
endif()
file(GLOB tarball ${WORK}/packages/*.tar.gz)
file(GLOB deb ${WORK}/packages/*.deb)
if(NOT tarball OR NOT deb)
  fail("cpack made no tarball or no Debian package")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${tarball} OUTPUT_VARIABLE in_tarball)
find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB)
  execute_process(COMMAND ${DPKG_DEB} -c ${deb} OUTPUT_VARIABLE in_deb)
endif()
foreach(f ${files})
  if(NOT in_tarball MATCHES "/${f}\n")
    fail("the tarball lacks ${f}")
  endif()
  if(DPKG_DEB AND NOT in_deb MATCHES "/usr/${f}\n")
    fail("the Debian package lacks usr/${f}")
  endif()
endforeach()
