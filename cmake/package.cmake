# What `cmake --install` installs, and, for stackgen built on its own, the
# tarball, the Debian package and the source tarball that `cpack` makes.
# Leaves stackgen_manpage (the manual page as configured), which the tests
# check.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)

# The latest release dates the manual page and the Debian changelog.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md LICENSE)
stackgen_release(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION})
set(stackgen_manpage ${PROJECT_BINARY_DIR}/stackgen.1)
configure_file(man/stackgen.1.in ${stackgen_manpage} @ONLY)
# The documents go where GNUInstallDirs says, but under a parent project,
# whose project() named CMAKE_INSTALL_DOCDIR after itself, beside the
# parent's. Debian's policy files go where Debian looks for them, in the
# folder named after the package.
if(PROJECT_IS_TOP_LEVEL)
  set(stackgen_docdir ${CMAKE_INSTALL_DOCDIR})
else()
  set(stackgen_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/stackgen)
endif()
set(stackgen_debian_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/stackgen)

set(STACKGEN_MAINTAINER "stackgen packager <packager@example.org>" CACHE STRING
    "The Debian package's maintainer, as: Name <address>")

# Debian's policy asks for the manual page compressed, the license as
# /usr/share/doc/PACKAGE/copyright in its machine-readable format, and a
# Debian changelog, compressed too; gzip -n keeps them reproducible. Writes
# them into folder.
function(stackgen_debian_files folder)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX REPLACE ".*Copyright \\(c\\) ([^\n]*).*" "\\1" holder "${license}")
  string(FIND "${license}" "Permission" terms_at)
  string(SUBSTRING "${license}" ${terms_at} -1 terms)
  string(STRIP "${terms}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")  # an empty line is written " ."
  string(REPLACE "\n" "\n " terms "${terms}")
  file(CONFIGURE OUTPUT ${folder}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: stackgen

Files: *
Copyright: ${holder}
License: Expat
Comment: The MIT License, which Debian names Expat.

License: Expat
 ${terms}
")
  file(CONFIGURE OUTPUT ${folder}/changelog @ONLY CONTENT
"stackgen (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}: CHANGELOG.md, beside this file, says what it brings.

 -- ${STACKGEN_MAINTAINER}  ${STACKGEN_DEBIAN_DATE} 00:00:00 +0000
")
  # Compressed when built, for the Debian package alone.
  find_program(GZIP gzip REQUIRED)
  foreach(file ${folder}/changelog ${stackgen_manpage})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${folder}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -DGZIP=${GZIP} -DIN=${file} -DOUT=${folder}/${name}.gz
              -P ${PROJECT_SOURCE_DIR}/cmake/gzip.cmake
      DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/gzip.cmake VERBATIM)
  endforeach()
  add_custom_target(stackgen_debian_files ALL
                    DEPENDS ${folder}/changelog.gz ${folder}/stackgen.1.gz)
endfunction()
stackgen_debian_files(${PROJECT_BINARY_DIR}/deb)

# The folders an install makes are 0755 under any umask (files are 0644,
# programs 0755), so that the install tree and the packages made from it
# are the same bytes whatever the umask of the build.
if(NOT DEFINED CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS)
  set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# An install and the tarball hold the manual page and the license as they
# stand; the Debian package holds Debian's forms of them instead.
install(TARGETS stackgen EXPORT stackgen COMPONENT stackgen)
# A CMake package, so that find_package(stackgen) gives the installed tool as
# stackgen::stackgen: a cross build runs the build machine's stackgen.
include(CMakePackageConfigHelpers)
set(stackgen_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/stackgen)
install(EXPORT stackgen NAMESPACE stackgen:: DESTINATION ${stackgen_cmakedir}
        FILE stackgen-targets.cmake COMPONENT stackgen)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/stackgen-config.cmake @ONLY CONTENT
     "include(\${CMAKE_CURRENT_LIST_DIR}/stackgen-targets.cmake)\n")
write_basic_package_version_file(${PROJECT_BINARY_DIR}/stackgen-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/stackgen-config.cmake
        ${PROJECT_BINARY_DIR}/stackgen-config-version.cmake
        DESTINATION ${stackgen_cmakedir} COMPONENT stackgen)
install(FILES README.md CHANGELOG.md DESTINATION ${stackgen_docdir} COMPONENT stackgen)
install(FILES examples/cases.txt examples/dc.sed DESTINATION ${stackgen_docdir}/examples
        COMPONENT stackgen)
install(FILES ${stackgen_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT plain)
install(FILES LICENSE DESTINATION ${stackgen_docdir} COMPONENT plain)
install(FILES ${PROJECT_BINARY_DIR}/deb/stackgen.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/deb/copyright ${PROJECT_BINARY_DIR}/deb/changelog.gz
        DESTINATION ${stackgen_debian_docdir} COMPONENT deb EXCLUDE_FROM_ALL)

if(NOT PROJECT_IS_TOP_LEVEL)
  set(stackgen_no_deb "the packages are the parent project's")
  return()
endif()
# A tarball's files are relative to its folder: where an install folder is
# absolute, cpack makes none (and the project configuration makes an
# archive refuse absolute folders, rather than write into them).
set(CPACK_GENERATOR "")
set(absolute "")
foreach(dir BINDIR LIBDIR MANDIR DOCDIR DATAROOTDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    list(APPEND absolute CMAKE_INSTALL_${dir})
  endif()
endforeach()
if(absolute)
  list(JOIN absolute ", " absolute)
  message(STATUS "cpack makes no tarball: ${absolute} absolute")
else()
  list(APPEND CPACK_GENERATOR TGZ)
endif()
# The Debian package's dependencies are read from the binary, by
# dpkg-shlibdeps; its architecture is the target's as dpkg-architecture
# names it: cpack would ask dpkg for the build machine's.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(DPKG_ARCHITECTURE dpkg-architecture)
set(stackgen_no_deb "")
if(NOT DPKG_SHLIBDEPS)
  set(stackgen_no_deb "dpkg-shlibdeps was not found (Debian: dpkg-dev)")
elseif(CMAKE_CROSSCOMPILING AND NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  set(triplet ${CMAKE_CXX_COMPILER_TARGET})
  if(NOT triplet)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE triplet
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(DPKG_ARCHITECTURE AND triplet)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${triplet} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    string(CONCAT stackgen_no_deb "no Debian architecture is known for the target '${triplet}' "
           "(dpkg-architecture, Debian: dpkg-dev): set CPACK_DEBIAN_PACKAGE_ARCHITECTURE")
  endif()
endif()
if(stackgen_no_deb)
  message(STATUS "cpack makes no Debian package: ${stackgen_no_deb}")
else()
  list(APPEND CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "stackgen reads cases of one to five points from standard input, each point
a signed 64-bit input value and the result wanted for it, and writes for every
case a program for a small stack machine that, started with a listed input as
its only stack entry, ends with the matching result alone. For two or more
points the program is the Lagrange interpolation polynomial in postfix form,
each factor its own quotient, so the result is exact at every listed input.")
set(CPACK_PACKAGE_CONTACT ${STACKGEN_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# One package per generator, of the components that cmake/cpack-components.cmake
# chooses for it.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-components.cmake)
# The source tarball: `cmake --build BUILD --target dist` makes
# BUILD/stackgen-VERSION.tar.gz of the commit checked out, the same bytes
# from every clone of it; CPack's source package is the same tarball, where
# its own would pack whatever the source folder holds, build folders and all.
find_program(GIT git)
configure_file(cmake/cpack-source.cmake ${PROJECT_BINARY_DIR}/cpack-source.cmake @ONLY)
set(CPACK_SOURCE_GENERATOR External)
set(CPACK_SOURCE_IGNORE_FILES ".*")
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_BINARY_DIR}/cpack-source.cmake)
include(CPack)
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -DGIT=${GIT} -DSOURCE=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DOUT=${PROJECT_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/dist.cmake
  VERBATIM)
