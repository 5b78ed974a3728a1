# What `cmake --install` installs, and the tarball and Debian package that
# `cpack` makes of it.
include(GNUInstallDirs)

# The latest release is the head of CHANGELOG.md, "## 1.0.0 - 2026-12-21":
# its version must be project()'s, and its date dates the manual page and
# the Debian changelog.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md LICENSE)
file(STRINGS CHANGELOG.md release REGEX "^## " LIMIT_COUNT 1)
if(NOT release MATCHES "^## ([0-9.]+) - ([0-9]+)-([0-9]+)-([0-9]+)$")
  message(FATAL_ERROR "CHANGELOG.md: the latest entry's heading is not '## VERSION - YYYY-MM-DD'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR
    "CHANGELOG.md's latest entry is ${CMAKE_MATCH_1}, but project() says ${PROJECT_VERSION}")
endif()
set(year ${CMAKE_MATCH_2})
set(month ${CMAKE_MATCH_3})
set(day ${CMAKE_MATCH_4})
set(STACKGEN_DATE ${year}-${month}-${day})

set(manpage ${PROJECT_BINARY_DIR}/stackgen.1)
configure_file(man/stackgen.1.in ${manpage} @ONLY)

# Debian's policy asks for the manual page compressed, the license as
# /usr/share/doc/PACKAGE/copyright in its machine-readable format, and a
# Debian changelog, compressed too; gzip -n keeps them reproducible.
set(STACKGEN_MAINTAINER "stackgen packager <packager@example.org>" CACHE STRING
    "The Debian package's maintainer, as: Name <address>")
find_program(GZIP gzip REQUIRED)
set(deb ${PROJECT_BINARY_DIR}/deb)

file(READ LICENSE license)
string(REGEX REPLACE ".*Copyright \\(c\\) ([^\n]*).*" "\\1" holder "${license}")
string(FIND "${license}" "Permission" terms_at)
string(SUBSTRING "${license}" ${terms_at} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")  # an empty line is written " ."
string(REPLACE "\n" "\n " terms "${terms}")
file(CONFIGURE OUTPUT ${deb}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: stackgen

Files: *
Copyright: ${holder}
License: Expat
Comment: The MIT License, which Debian names Expat.

License: Expat
 ${terms}
")

# The day of the week of the release, which the changelog's date must name.
set(y ${year})
if(month LESS 3)
  math(EXPR y "${year} - 1")
endif()
math(EXPR m "${month} - 1")
set(shifts 0 3 2 5 0 3 5 1 4 6 2 4)
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET shifts ${m} shift)
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${shift} + ${day}) % 7")
list(GET weekdays ${weekday} weekday)
list(GET months ${m} month_name)
file(CONFIGURE OUTPUT ${deb}/changelog @ONLY CONTENT
"stackgen (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}: CHANGELOG.md, beside this file, says what it brings.

 -- ${STACKGEN_MAINTAINER}  ${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000
")
foreach(pair "${deb}/changelog;${deb}/changelog.gz" "${manpage};${deb}/stackgen.1.gz")
  list(GET pair 0 from)
  list(GET pair 1 to)
  execute_process(COMMAND ${GZIP} -n -9 -c ${from} OUTPUT_FILE ${to} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# An install and the tarball hold the manual page and the license as they
# stand; the Debian package holds Debian's forms of them instead.
install(TARGETS stackgen COMPONENT stackgen)
install(FILES README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT stackgen)
install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT plain)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT plain)
install(FILES ${deb}/stackgen.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${deb}/copyright ${deb}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "write stack-machine programs that map listed inputs to results")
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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # from what the binary links
# One package per generator, of the components that cmake/cpack-components.cmake
# chooses for it.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-components.cmake)
include(CPack)
