# The Debian package in PACKAGES, of the build in BUILD in its
# configuration CONFIG: what it holds, what it depends on, who maintains
# it, its changelog's trailer, and its copyright file as dpkg parses it.
# The package installs into /usr, a folder given as absolute where it says.
#   cmake -DPACKAGES= -DBUILD= [-DCONFIG=] -DBIN= -DDPKG_DEB= -DREADELF= -DCHANGELOG= -DBINDIR=
#         -DMANDIR= -DDOCDIR= -DDEBIAN_DOCDIR= -DVERSION= -DMAINTAINER= -DDPARSE= -P deb.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

file(GLOB deb ${PACKAGES}/*.deb)
list(LENGTH deb debs)
if(NOT debs EQUAL 1)
  fail("cpack made ${debs} Debian packages in ${PACKAGES}: ${deb}")
endif()

# Exactly these files; the manual page and the license in Debian's forms,
# Debian's copyright and changelog in the folder named after the package.
landed(${BINDIR} usr bindir)
landed(${MANDIR} usr mandir)
landed(${DOCDIR} usr docdir)
landed(${DEBIAN_DOCDIR} usr debian_docdir)
set(want ${bindir}/stackgen ${mandir}/man1/stackgen.1.gz ${debian_docdir}/copyright
    ${debian_docdir}/changelog.gz)
foreach(doc README.md CHANGELOG.md examples/cases.txt examples/dc.sed)
  list(APPEND want ${docdir}/${doc})
endforeach()
package_files(${BUILD} "${CONFIG}" package package_files)
landed(${package} usr libdir)
foreach(file IN LISTS package_files)
  string(REPLACE "${package}/" "${libdir}/" file "${file}")
  list(APPEND want ${file})
endforeach()
list(SORT want)

# Named as Debian names a package, for this machine's architecture.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(name ${deb} NAME)
if(NOT name STREQUAL "stackgen_${VERSION}_${arch}.deb")
  fail("the Debian package is ${name}, not stackgen_${VERSION}_${arch}.deb")
endif()
set(unpacked ${PACKAGES}/unpacked)
file(REMOVE_RECURSE ${unpacked})
execute_process(COMMAND ${DPKG_DEB} -x ${deb} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
files_under(${unpacked} held)
if(NOT held STREQUAL want)
  fail("the Debian package holds: ${held}\nwanted: ${want}")
endif()

# A C library new enough for the binary, and the C++ library only where
# the binary links it (g++ leaves it out, clang not); a static binary
# depends on neither.
execute_process(COMMAND ${DPKG_DEB} -f ${deb} Depends OUTPUT_VARIABLE depends
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${READELF} -d ${BIN} OUTPUT_VARIABLE dynamic)
if(dynamic MATCHES "\\[libc\\.so")
  if(NOT depends MATCHES "(^|, )libc6 \\(>= [0-9.]+\\)(,|$)")
    fail("the Debian package depends on '${depends}', with no version of libc6")
  endif()
elseif(depends MATCHES "libc6")
  fail("the Debian package depends on '${depends}', but the binary links:\n${dynamic}")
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

# The maintainer configured, in the control file and the changelog, and the
# changelog dated by the latest release, its weekday as date(1) names it.
execute_process(COMMAND ${DPKG_DEB} -f ${deb} Maintainer OUTPUT_VARIABLE maintainer
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT maintainer STREQUAL MAINTAINER)
  fail("the Debian package's maintainer is '${maintainer}', not '${MAINTAINER}'")
endif()
release_date(${CHANGELOG} date)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d ${date} "+%a, %d %b %Y"
                OUTPUT_VARIABLE day OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -dc ${unpacked}/${debian_docdir}/changelog.gz OUTPUT_VARIABLE changelog
                COMMAND_ERROR_IS_FATAL ANY)
set(trailer " -- ${MAINTAINER}  ${day} 00:00:00 +0000\n")
string(FIND "${changelog}" "${trailer}" at)
if(at LESS 0)
  fail("the Debian changelog has no line '${trailer}':\n${changelog}")
endif()

execute_process(COMMAND perl ${DPARSE} ${unpacked}/${debian_docdir}/copyright
                RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT rc EQUAL 0)
  fail("dpkg does not parse the copyright file: ${said}")
endif()
