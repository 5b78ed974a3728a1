# The Debian package's architecture, as the build in BUILD names it: for a
# build for another CPU, Debian's name of that CPU, from a table of the
# GNU triplets of Debian's cross compilers; for a native build, none, so
# that cpack asks dpkg for this machine's.
#   cmake -DBUILD= -DCOMPILER= -DCROSSCOMPILING= -P architecture.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

set(debian_names
  x86_64-linux-gnu:amd64 i686-linux-gnu:i386 aarch64-linux-gnu:arm64
  arm-linux-gnueabihf:armhf arm-linux-gnueabi:armel s390x-linux-gnu:s390x
  powerpc64le-linux-gnu:ppc64el riscv64-linux-gnu:riscv64 hppa-linux-gnu:hppa
  mipsel-linux-gnu:mipsel)
set(CPACK_GENERATOR "")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "")
include(${BUILD}/CPackConfig.cmake)
if(NOT CROSSCOMPILING)
  if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    fail("a native build names the Debian architecture '${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}'")
  endif()
  return()
endif()
execute_process(COMMAND ${COMPILER} -dumpmachine OUTPUT_VARIABLE triplet
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(want "")
foreach(pair IN LISTS debian_names)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 gnu)
  if(gnu STREQUAL triplet)
    list(GET pair 1 want)
  endif()
endforeach()
if(NOT want)
  fail("the table has no Debian name for the target ${triplet}")
endif()
list(FIND CPACK_GENERATOR DEB deb)
if(deb EQUAL -1 OR NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE STREQUAL want)
  fail("for ${triplet}, cpack makes '${CPACK_GENERATOR}' with the Debian architecture "
       "'${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}', not a Debian package for ${want}")
endif()
message(STATUS "${triplet}: the Debian package is for ${want}")
