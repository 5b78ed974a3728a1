# CPack reads this once for each generator: the Debian package holds
# Debian's forms of the manual page and the license, the tarball what
# `cmake --install` installs, in a folder named after the package. The
# source tarball has no components.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Without dpkg-shlibdeps the package would depend on nothing.
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT DPKG_SHLIBDEPS)
    message(FATAL_ERROR "a Debian package needs dpkg-shlibdeps (Debian: dpkg-dev)")
  endif()
  set(CPACK_COMPONENTS_ALL stackgen deb)
elseif(NOT CPACK_SOURCE_PACKAGE_FILE_NAME STREQUAL CPACK_PACKAGE_FILE_NAME)
  set(CPACK_COMPONENTS_ALL stackgen plain)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # An archive would install an absolute folder's files into that very
  # folder on this machine.
  set(CPACK_ERROR_ON_ABSOLUTE_INSTALL_DESTINATION ON)
endif()
