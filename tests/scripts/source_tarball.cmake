# The source tarball that cpack makes, one stackgen-VERSION.tar.gz, holds
# the files that git tracks, and any that git would take but has not yet
# been given, in one folder named after it: as BUILD makes it, and as a
# copy of those files makes it whose path holds characters special to a
# regular expression, with its build folder inside it under another name
# than build/, and a .git file. Reports itself skipped where git or a work
# tree is missing.
#   cmake -DSOURCE= -DBUILD= -DCPACK= -DWORK= -DCOMPILER= -P source_tarball.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

tracked_files(${SOURCE} files)
if(files STREQUAL SKIPPED)
  return()
endif()

# Fails unless the source tarball that the build in build makes holds the
# files, and only them.
function(tarball_holds build)
  set(packed ${WORK}/packed)
  file(REMOVE_RECURSE ${packed})
  execute_process(COMMAND ${CPACK} --config ${build}/CPackSourceConfig.cmake -B ${packed}
                  OUTPUT_QUIET RESULT_VARIABLE rc)
  file(GLOB made LIST_DIRECTORIES false RELATIVE ${packed} ${packed}/*)
  if(NOT rc EQUAL 0 OR NOT made MATCHES "^stackgen-[0-9.]+\\.tar\\.gz$")
    fail("${build}: cpack exited with ${rc} and made ${made}")
  endif()
  tarball_files(${packed}/${made} held)
  if(NOT held STREQUAL files)
    set(extra ${held})
    list(REMOVE_ITEM extra ${files})
    set(missing ${files})
    list(REMOVE_ITEM missing ${held})
    fail("${build}: the source tarball holds what git does not: ${extra}\nand lacks: ${missing}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
tarball_holds(${BUILD})

# The same files under a path special to a regular expression, built in
# out/. Not * ? [ ]: cpack globs the source folder, so with those it packs
# nothing.
set(copy "${WORK}/a+b (c|d) ^e$ .{2}/stackgen")
copy_files(${SOURCE} "${files}" ${copy})
# A work tree that git worktree adds holds .git as a file.
file(WRITE ${copy}/.git "gitdir: /elsewhere/.git/worktrees/stackgen\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS
          ${CMAKE_COMMAND} -S ${copy} -B ${copy}/out -DCMAKE_CXX_COMPILER=${COMPILER}
          -DSTACKGEN_TESTS=OFF
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
tarball_holds(${copy}/out)
