# Builds tests/fixtures/parent, a project that takes stackgen in with the README's
# snippet, on a machine without GoogleTest, with the empty build type that
# is a parent's default and with stricter warnings as errors. Its build
# type, tests, install and packages stay its own, stackgen is hardened in
# it, and with STACKGEN_INSTALL on, stackgen's files install beside its own.
# Then a parent that cross-compiles finds the stackgen that BUILD installs,
# of the version it asks for. GoogleTest, where a configure finds it, is
# found where the build running this test found it (GTEST_DIR,
# PREFIX_PATH).
#   cmake -DSOURCE= -DBUILD= [-DCONFIG=] -DPARENT= -DWORK= -DCOMPILER= [-DGTEST_DIR=]
#         [-DPREFIX_PATH=] -P parent.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
found_googletest(googletest)

# The README's snippet, in the parent's source folder with what it names.
file(READ ${SOURCE}/README.md readme)
if(NOT readme MATCHES "### In another CMake project\n\n```cmake\n([^`]*)```")
  fail("the README has no snippet under 'In another CMake project'")
endif()
set(SNIPPET "${CMAKE_MATCH_1}")
set(source ${WORK}/source)
file(REMOVE_RECURSE ${WORK})
configure_file(${PARENT}/CMakeLists.txt ${source}/CMakeLists.txt @ONLY)
file(COPY_FILE ${SOURCE}/examples/cases.txt ${source}/cases.txt)
file(CREATE_LINK ${SOURCE} ${source}/stackgen SYMBOLIC)

# Configures the parent in WORK/build (in WORK/stops with STOPS) with the
# settings given, by default on a machine without GoogleTest; fails on any
# warning, and where it stops; with STOPS, unless it stops.
function(configure_parent)
  cmake_parse_arguments(PARSE_ARGV 0 arg "STOPS" "" "")
  set(args ${arg_UNPARSED_ARGUMENTS})
  list(FIND args -DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF at)
  if(at EQUAL -1)
    list(APPEND args -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  else()
    list(APPEND args ${googletest})
  endif()
  set(build ${WORK}/build)
  if(arg_STOPS)
    set(build ${WORK}/stops)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CMAKE_BUILD_TYPE
            ${CMAKE_COMMAND} -S ${source} -B ${build} -G "Unix Makefiles"
            -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=
            "-DCMAKE_CXX_FLAGS=-Wconversion -Wsign-conversion -Wshadow"
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
            --no-warn-unused-cli ${args}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(arg_STOPS AND rc EQUAL 0)
    fail("the parent's configure did not stop:\n${said}")
  elseif(NOT arg_STOPS AND (NOT rc EQUAL 0 OR said MATCHES "Warning"))
    fail("the parent's configure exited with ${rc}:\n${said}")
  endif()
  string(REGEX REPLACE "[ \n]+" " " said "${said}")  # a stop's message comes wrapped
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

# Fails unless programs.txt in folder holds the sample's two programs.
function(ran_stackgen folder)
  file(STRINGS ${folder}/programs.txt ends REGEX "^END$")
  list(LENGTH ends programs)
  if(NOT programs EQUAL 2)
    fail("stackgen::stackgen wrote ${programs} programs into ${folder}/programs.txt")
  endif()
endfunction()

configure_parent()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build OUTPUT_VARIABLE said
                ERROR_VARIABLE said RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("the parent's build exited with ${rc}:\n${said}")
endif()
ran_stackgen(${WORK}/build)

file(STRINGS ${WORK}/build/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES ":STRING=$")
  fail("stackgen chose the parent's build type: ${build_type}")
endif()

# The empty build type is hardened too; it has no -O, so no FORTIFY.
compile_command(${WORK}/build stackgen_core src/driver.cpp driver)
if(NOT driver MATCHES " -fstack-protector-strong " OR NOT driver MATCHES " -fPIE ")
  fail("stackgen compiles unhardened under the parent: ${driver}")
endif()
file(READ ${WORK}/build/stackgen/CMakeFiles/stackgen.dir/link.txt link)
# g++ writes LINKER:-z,relro as -Wl,-z,relro, clang as -Xlinker -z -Xlinker relro.
if(NOT link MATCHES "-z[, ]+(-Xlinker +)?relro" OR NOT link MATCHES "-z[, ]+(-Xlinker +)?now" OR
   NOT link MATCHES " -pie ")
  fail("stackgen links unhardened under the parent: ${link}")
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

# On a machine with GoogleTest, as this one is, the tests stay the parent's.
configure_parent(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build -N OUTPUT_VARIABLE tests)
if(NOT tests MATCHES "Test +#1: outer_test\n" OR NOT tests MATCHES "Total Tests: 1\n")
  fail("with GoogleTest installed, the parent's tests are not its own:\n${tests}")
endif()

# Its tests, asked for without GoogleTest: configure stops, and says why.
configure_parent(STOPS -DSTACKGEN_TESTS=ON)
if(NOT said MATCHES "the tests were asked for, and need GoogleTest, which was not found")
  fail("the tests asked for without GoogleTest, the parent's configure said:\n${said}")
endif()

# Asked for, stackgen's files install under its own name.
configure_parent(-DSTACKGEN_INSTALL=ON)
set(docs share/doc/stackgen)
package_files(${WORK}/build "" package package_files)
install_holds(share/doc/outer/README.md share/outer/programs.txt bin/stackgen
              share/man/man1/stackgen.1 ${docs}/README.md ${docs}/CHANGELOG.md ${docs}/LICENSE
              ${docs}/examples/cases.txt ${docs}/examples/dc.sed ${package_files})

# A cross build runs the build machine's stackgen, installed from BUILD in
# its configuration CONFIG. Installed elsewhere than its absolute folders
# say, it could not be found there.
load_cache(${BUILD} READ_WITH_PREFIX built_ CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR)
if(IS_ABSOLUTE "${built_CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${built_CMAKE_INSTALL_LIBDIR}")
  message(STATUS "not tried: a cross build with the stackgen that BUILD installs, whose "
                 "absolute folders an install under this test's folder would not keep")
  return()
endif()
set(config "")
if(CONFIG)
  set(config --config ${CONFIG})
endif()
# DESTDIR takes any absolute folder of the install (the manual page's, say)
# under this test's folder too.
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK}/host
                        ${CMAKE_COMMAND} --install ${BUILD} ${config} --prefix /prefix
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(host ${WORK}/host/prefix)
package_files(${BUILD} "${CONFIG}" package package_files)
# Configures the cross-compiling parent in WORK/name, asking for the
# version given; sets rc and said.
function(configure_cross name version)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${PARENT}/cross -B ${WORK}/${name} -G "Unix Makefiles"
            --toolchain ${PARENT}/cross/toolchain.cmake -DCMAKE_CXX_COMPILER=${COMPILER}
            -Dstackgen_DIR=${host}/${package} -DCASES=${SOURCE}/examples/cases.txt
            -DWANTED=${version}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  set(rc ${rc} PARENT_SCOPE)
  set(said "${said}" PARENT_SCOPE)
endfunction()
# Any version of the same major one, not above it, is taken.
load_cache(${BUILD} READ_WITH_PREFIX built_ CMAKE_PROJECT_VERSION_MAJOR)
configure_cross(cross ${built_CMAKE_PROJECT_VERSION_MAJOR}.0)
if(rc EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/cross OUTPUT_VARIABLE said
                  ERROR_VARIABLE said RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  fail("the cross-compiling parent exited with ${rc}:\n${said}")
endif()
ran_stackgen(${WORK}/cross)
# Nor is a version of another major one, above it or below it.
math(EXPR next "${built_CMAKE_PROJECT_VERSION_MAJOR} + 1")
math(EXPR before "${built_CMAKE_PROJECT_VERSION_MAJOR} - 1")
foreach(version ${next}.0 ${before}.9)
  configure_cross(cross-${version} ${version})
  if(rc EQUAL 0)
    fail("asked for version ${version}, the parent took stackgen's package:\n${said}")
  endif()
endforeach()
