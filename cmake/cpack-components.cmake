# CPack reads this once for each generator: the Debian package holds
# Debian's forms of the manual page and the license, the tarball what
# `cmake --install` installs, in a folder named after the package. The
# source tarball has no components: cmake/cpack-source.cmake makes it, and
# the External generator's description of it, a .json file that it writes
# and copies beside every package, goes to a folder of CPack's own.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Without dpkg-shlibdeps the package would depend on nothing.
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT DPKG_SHLIBDEPS)
    message(FATAL_ERROR "a Debian package needs dpkg-shlibdeps (Debian: dpkg-dev)")
  endif()
  set(CPACK_COMPONENTS_ALL stackgen deb)
elseif(CPACK_GENERATOR STREQUAL "External")
  set(CPACK_OUTPUT_FILE_PREFIX "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/description")
else()
  set(CPACK_COMPONENTS_ALL stackgen plain)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # An archive would install an absolute folder's files into that very
  # folder on this machine.
  set(CPACK_ERROR_ON_ABSOLUTE_INSTALL_DESTINATION ON)
endif()
