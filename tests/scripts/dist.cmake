# The release's source tarball, as CONTRIBUTING's release steps make it,
# from two repositories of the tracked files of SOURCE as they stand, each
# with one commit of the same time, the files of one redated: each build's
# dist target makes stackgen-VERSION.tar.gz, the two are the same bytes, and
# its files are dated by the commit. Reports itself skipped where SOURCE is
# no git work tree.
#   cmake -DSOURCE= -DVERSION= -DWORK= -P dist.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
find_program(GIT git)
tracked_files(${SOURCE} files)
if(files STREQUAL SKIPPED)
  return()
endif()
file(REMOVE_RECURSE ${WORK})
foreach(copy a b)
  set(at ${WORK}/${copy})
  copy_files(${SOURCE} "${files}" ${at})
  if(copy STREQUAL b)
    file(GLOB_RECURSE redated LIST_DIRECTORIES true ${at}/*)
    execute_process(COMMAND touch -h -d "2001-02-03 04:05:06" ${redated} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  execute_process(COMMAND ${GIT} -C ${at} init --quiet COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GIT} -C ${at} add --all COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env GIT_COMMITTER_DATE=2020-02-02T02:02:02Z
            GIT_AUTHOR_DATE=2020-02-02T02:02:02Z
            ${GIT} -C ${at} -c user.name=test -c user.email=test@example.org
            commit --quiet --message=release
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(made "")
foreach(clone a b)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH --unset=CXXFLAGS --unset=LDFLAGS
            ${CMAKE_COMMAND} -S ${WORK}/${clone} -B ${WORK}/${clone}/build -DSTACKGEN_TESTS=OFF
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
            ${CMAKE_COMMAND} --build ${WORK}/${clone}/build --target dist
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  set(tarball ${WORK}/${clone}/build/stackgen-${VERSION}.tar.gz)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${tarball})
    fail("clone ${clone}: the dist target exited with ${rc} and made no ${tarball}:\n${said}")
  endif()
  file(SHA256 ${tarball} sum)
  list(APPEND made ${sum})
endforeach()
list(GET made 0 a)
list(GET made 1 b)
if(NOT a STREQUAL b)
  fail("two copies of one commit made different source tarballs: ${a} and ${b}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tvzf ${tarball} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" entries "${listing}")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES " (2 +Feb +2020|2020-02-02) ")
    fail("the source tarball holds a file not dated by the commit: ${entry}")
  endif()
endforeach()
