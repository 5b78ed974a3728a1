# Installs the build into an empty prefix, checks what lands where and runs
# the installed binary on the sample; then packs the same install with CPack
# and checks what each package holds, and what the Debian one depends on.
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
set(docs share/doc/stackgen/README.md share/doc/stackgen/CHANGELOG.md)
set(files bin/stackgen share/man/man1/stackgen.1 ${docs} share/doc/stackgen/LICENSE)
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
set(want ${files})
list(SORT want)
list(SORT installed)
if(NOT installed STREQUAL want)
  fail("installed: ${installed}\nwanted: ${want}")
endif()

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

# The tarball holds what the install does.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${tarball} OUTPUT_VARIABLE in_tarball)
foreach(f ${files})
  if(NOT in_tarball MATCHES "/${f}\n")
    fail("the tarball lacks ${f}")
  endif()
endforeach()

# The Debian package holds Debian's forms of the manual page and the license,
# and depends on a C library new enough for the binary, and on the C++
# library only where the binary links it (g++ leaves it out, clang not).
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message(STATUS "dpkg-deb is not installed: the Debian package's contents are not checked")
  return()
endif()
execute_process(COMMAND ${DPKG_DEB} -c ${deb} OUTPUT_VARIABLE in_deb)
foreach(f bin/stackgen share/man/man1/stackgen.1.gz ${docs} share/doc/stackgen/copyright
          share/doc/stackgen/changelog.gz)
  if(NOT in_deb MATCHES " \\./usr/${f}\n")
    fail("the Debian package lacks usr/${f}")
  endif()
endforeach()
if(in_deb MATCHES "LICENSE|/stackgen\\.1\n")
  fail("the Debian package holds the license or the manual page as the install does")
endif()
execute_process(COMMAND ${DPKG_DEB} -f ${deb} Depends OUTPUT_VARIABLE depends
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${READELF} -d ${BIN} OUTPUT_VARIABLE dynamic)
if(NOT depends MATCHES "(^|, )libc6 \\(>= [0-9.]+\\)(,|$)")
  fail("the Debian package depends on '${depends}', with no version of libc6")
endif()
set(names_cxx OFF)
set(links_cxx OFF)
if(depends MATCHES "libstdc\\+\\+")
  set(names_cxx ON)
endif()
if(dynamic MATCHES "\\[libstdc\\+\\+\\.so")
  set(links_cxx ON)
endif()
if(NOT names_cxx STREQUAL links_cxx)
  fail("the Debian package depends on '${depends}', but the binary links:\n${dynamic}")
endif()
