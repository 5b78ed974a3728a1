# The tools that the tests run, each as VARIABLE:PROGRAM:PACKAGE (Debian's
# package), and those that CI runs itself, with no variable. Where a test's
# tool is missing, each test that needs it says so and is skipped; with
# STACKGEN_REQUIRE_TOOLS, which CI sets, configure stops instead. Run as a
# script (cmake -P), prints the packages of the missing tools, one a line,
# for CI to install.
set(stackgen_tools
  :qemu-s390x-static:qemu-user-static  # the suite for other CPUs
  :s390x-linux-gnu-g++:g++-s390x-linux-gnu
  :i686-linux-gnu-g++:g++-i686-linux-gnu
  :hppa-linux-gnu-g++:g++-hppa-linux-gnu
  :arm-linux-gnueabihf-g++:g++-arm-linux-gnueabihf
  :dh:debhelper  # a Debian maintainer's build, and its judges
  :debuild:devscripts
  :blhc:blhc
  DC:dc:dc
  GROFF:groff:groff-base
  GIT:git:git
  NINJA:ninja:ninja-build
  CLANG:clang++:clang
  FAKETIME:faketime:faketime
  LINTIAN:lintian:lintian
  DPKG_DEB:dpkg-deb:dpkg
  DPKG_SHLIBDEPS:dpkg-shlibdeps:dpkg-dev  # also dpkg's Perl modules
  DPKG_ARCHITECTURE:dpkg-architecture:dpkg-dev)

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(tool IN LISTS stackgen_tools)
    string(REGEX REPLACE "^[A-Z_]*:" "" tool "${tool}")
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 program)
    list(GET tool 1 package)
    find_program(found ${program} NO_CACHE)
    if(NOT found)
      execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${package})
    endif()
    unset(found)
  endforeach()
  return()
endif()

option(STACKGEN_REQUIRE_TOOLS "Stop configure where a tool that a test runs is missing" OFF)
# Finds each tool; stackgen_tool_VARIABLE names it, and its package, for the
# tests that need it.
foreach(tool IN LISTS stackgen_tools)
  if(tool MATCHES "^:")
    continue()  # CI's own
  endif()
  string(REPLACE ":" ";" tool "${tool}")
  list(GET tool 0 variable)
  list(GET tool 1 program)
  list(GET tool 2 package)
  set(stackgen_tool_${variable} "${program} (Debian: ${package})")
  find_program(${variable} ${program})
  if(NOT ${variable} AND STACKGEN_REQUIRE_TOOLS)
    message(FATAL_ERROR "the tests need ${program} (Debian: ${package}), and "
                        "STACKGEN_REQUIRE_TOOLS asks for every tool")
  endif()
endforeach()
