# The tools that the tests run, each as VARIABLE:PROGRAM:PACKAGE (Debian's
# package). Where one is missing, each test that needs it is skipped or left
# out and says why; with STACKGEN_REQUIRE_TOOLS, which the CI presets set,
# configure stops instead, so that no test is skipped for want of a tool.
# Run as a script (cmake -P), prints the packages of the missing tools, one
# a line, for CI to install.
set(stackgen_tools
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
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 1 program)
    list(GET tool 2 package)
    find_program(found ${program} NO_CACHE)
    if(NOT found)
      execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${package})
    endif()
    unset(found)
  endforeach()
  return()
endif()

option(STACKGEN_REQUIRE_TOOLS "Stop configure where a tool that a test runs is missing" OFF)
foreach(tool IN LISTS stackgen_tools)
  string(REPLACE ":" ";" tool "${tool}")
  list(GET tool 0 variable)
  list(GET tool 1 program)
  list(GET tool 2 package)
  find_program(${variable} ${program})
  if(NOT ${variable} AND STACKGEN_REQUIRE_TOOLS)
    message(FATAL_ERROR "the tests need ${program} (Debian: ${package}), and "
                        "STACKGEN_REQUIRE_TOOLS asks for every tool")
  endif()
endforeach()
