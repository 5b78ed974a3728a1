# The source tarball that the dist target makes, stackgen-VERSION.tar.gz,
# holds exactly the files of the commit checked out, in one folder named
# after it, and CPack's source package is the same bytes, the one file it
# makes: in a repository
# of the tracked files of SOURCE with a build folder inside it, built (as
# Fedora's %cmake makes redhat-linux-build), an untracked folder (as an
# IDE's cmake-build-debug) and file, and a tracked file changed but not
# committed.
#   cmake -DSOURCE= -DCPACK= -DGIT= -DWORK= -DCOMPILER= -P source_tarball.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

tracked_files(${GIT} ${SOURCE} files)
file(REMOVE_RECURSE ${WORK})
set(copy ${WORK}/stackgen)
commit_files(${SOURCE} "${files}" ${copy})
file(WRITE ${copy}/cmake-build-debug/CMakeCache.txt "an IDE's build\n")
file(WRITE ${copy}/notes.txt "not for the tarball\n")
file(APPEND ${copy}/README.md "A line not yet committed.\n")
set(build ${copy}/redhat-linux-build)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=SOURCE_DATE_EPOCH
          ${CMAKE_COMMAND} -S ${copy} -B ${build} -DCMAKE_CXX_COMPILER=${COMPILER}
          -DSTACKGEN_TESTS=OFF
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# A full build first: the build folder holds all it ever will.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
          ${CMAKE_COMMAND} --build ${build} --target dist
  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
file(GLOB made LIST_DIRECTORIES false ${build}/stackgen-*.tar.gz)
if(NOT rc EQUAL 0 OR NOT made MATCHES "/stackgen-[0-9.]+\\.tar\\.gz$")
  fail("the dist target exited with ${rc} and made '${made}':\n${said}")
endif()

execute_process(COMMAND ${GIT} -C ${copy} ls-tree -r --name-only HEAD OUTPUT_VARIABLE committed
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" committed "${committed}")
string(REPLACE "\n" ";" committed "${committed}")
list(SORT committed)
tarball_files(${made} held)
if(NOT held STREQUAL committed)
  set(extra ${held})
  list(REMOVE_ITEM extra ${committed})
  set(missing ${committed})
  list(REMOVE_ITEM missing ${held})
  fail("the source tarball holds what the commit does not: ${extra}\nand lacks: ${missing}")
endif()
# The committed README, not the work tree's.
unpack(${made} ${WORK}/unpacked)
file(GLOB top ${WORK}/unpacked/stackgen-*)
file(READ ${top}/README.md readme)
if(readme MATCHES "not yet committed")
  fail("the source tarball holds the work tree's README.md, not the commit's")
endif()
tarball_dated(${made} "(2 +Feb +2020|2020-02-02)")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
          ${CPACK} --config ${build}/CPackSourceConfig.cmake -B ${WORK}/cpack
  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
get_filename_component(name ${made} NAME)
file(GLOB made_by_cpack LIST_DIRECTORIES false RELATIVE ${WORK}/cpack ${WORK}/cpack/*)
if(NOT rc EQUAL 0 OR NOT made_by_cpack STREQUAL name)
  fail("CPack's source package exited with ${rc} and made '${made_by_cpack}', not ${name} "
       "alone:\n${said}")
endif()
file(SHA256 ${made} dist)
file(SHA256 ${WORK}/cpack/${name} cpack)
if(NOT dist STREQUAL cpack)
  fail("CPack's source package is not the dist target's tarball")
endif()
