# CPack reads this once for each generator: the Debian package holds
# Debian's forms of the manual page and the license, the tarball what
# `cmake --install` installs, in a folder named after the package.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL stackgen deb)
else()
  set(CPACK_COMPONENTS_ALL stackgen plain)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
