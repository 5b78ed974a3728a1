# Builds tests/parent, a project that takes stackgen in with add_subdirectory
# and runs it in a custom command, on a machine without GoogleTest. Its
# build type, tests, install and packages stay its own; with STACKGEN_INSTALL
# on, stackgen's files install beside its own, under stackgen's name.
#   cmake -DSOURCE= -DPARENT= -DWORK= -DCOMPILER= -DGENERATOR= -P parent.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

# Configures the parent with the settings given; fails on any warning.
function(configure_parent)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${PARENT} -B ${WORK}/build -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${COMPILER} -DSTACKGEN_SOURCE=${SOURCE}
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON --no-warn-unused-cli ${ARGN}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR said MATCHES "Warning")
    fail("the parent's configure exited with ${rc}:\n${said}")
  endif()
  set(said "${said}" PARENT_SCOPE)
endfunction()

# Installs the parent into an empty prefix; fails unless exactly the files
# given land there.
function(install_holds)
  set(prefix ${WORK}/prefix)
  file(REMOVE_RECURSE ${prefix})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${WORK}/build --prefix ${prefix}
                  OUTPUT_QUIET RESULT_VARIABLE rc)
  files_under(${prefix} installed)
  set(want ${ARGN})
  list(SORT want)
  if(NOT rc EQUAL 0 OR NOT installed STREQUAL want)
    fail("the parent's install exited with ${rc} and installed: ${installed}\nwanted: ${want}")
  endif()
  file(READ ${prefix}/share/doc/outer/README.md readme)
  if(NOT readme STREQUAL "outer\n")
    fail("the parent's README.md is another's: ${readme}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
configure_parent()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build RESULT_VARIABLE rc)
file(STRINGS ${WORK}/build/programs.txt ends REGEX "^END$")
list(LENGTH ends programs)
if(NOT rc EQUAL 0 OR NOT programs EQUAL 2)
  fail("the parent's build exited with ${rc} and ran stackgen::stackgen for ${programs} programs")
endif()

file(STRINGS ${WORK}/build/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES ":STRING=$")
  fail("stackgen chose the parent's build type: ${build_type}")
endif()

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build -N OUTPUT_VARIABLE tests)
if(NOT tests MATCHES "Test +#1: outer_test\n" OR NOT tests MATCHES "Total Tests: 1\n")
  fail("the parent's tests are not its own:\n${tests}")
endif()

include(${WORK}/build/CPackConfig.cmake)
if(NOT CPACK_PACKAGE_NAME STREQUAL "outer" OR NOT CPACK_GENERATOR STREQUAL "ZIP" OR
   NOT CPACK_PACKAGE_DESCRIPTION_SUMMARY STREQUAL "a project that uses stackgen")
  fail("the parent packs as '${CPACK_PACKAGE_NAME}' with ${CPACK_GENERATOR}: "
       "'${CPACK_PACKAGE_DESCRIPTION_SUMMARY}'")
endif()

install_holds(share/doc/outer/README.md share/outer/programs.txt)

# Asked for, stackgen's files install under its own name; its tests, asked
# for without GoogleTest, are off, with the reason.
configure_parent(-DSTACKGEN_INSTALL=ON -DSTACKGEN_TESTS=ON)
if(NOT said MATCHES "The tests are off: GoogleTest was not found")
  fail("no word that the tests are off:\n${said}")
endif()
set(docs share/doc/stackgen)
install_holds(share/doc/outer/README.md share/outer/programs.txt bin/stackgen
              share/man/man1/stackgen.1 ${docs}/README.md ${docs}/CHANGELOG.md ${docs}/LICENSE
              ${docs}/examples/cases.txt ${docs}/examples/dc.sed)
