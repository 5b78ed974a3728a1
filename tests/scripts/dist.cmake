# The release's source tarball, as CONTRIBUTING's release steps make it,
# from two repositories of the tracked files of SOURCE, each with one
# commit of the same time, the files of one redated: each build's dist
# target makes stackgen-VERSION.tar.gz, the two are the same bytes, and its
# files are dated by the commit; with SOURCE_DATE_EPOCH set, by it, again
# the same bytes from both, the commit's files and not a change staged in
# one, and no branch moved. From the unpacked tarball, which is no git
# clone, the dist target says so.
#   cmake -DSOURCE= -DVERSION= -DGIT= -DWORK= -P dist.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
tracked_files(${GIT} ${SOURCE} files)
file(REMOVE_RECURSE ${WORK})
foreach(copy a b)
  commit_files(${SOURCE} "${files}" ${WORK}/${copy})
endforeach()
set(redated ${files})
list(TRANSFORM redated PREPEND ${WORK}/b/)
execute_process(COMMAND touch -h -d "2001-02-03 04:05:06" ${redated} COMMAND_ERROR_IS_FATAL ANY)

# Configures the folder source.
function(configure source)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH --unset=CXXFLAGS --unset=LDFLAGS
            ${CMAKE_COMMAND} -S ${source} -B ${source}/build -DSTACKGEN_TESTS=OFF
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()
# Runs the dist target of the build in source/build in the environment
# given; sets rc, said and sum, the tarball's SHA-256.
function(dist source)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${ARGN}
            ${CMAKE_COMMAND} --build ${source}/build --target dist
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
  set(tarball ${source}/build/stackgen-${VERSION}.tar.gz)
  set(sum "")
  if(rc EQUAL 0 AND EXISTS ${tarball})
    file(SHA256 ${tarball} sum)
  endif()
  set(rc ${rc} PARENT_SCOPE)
  set(said "${said}" PARENT_SCOPE)
  set(sum "${sum}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${GIT} -C ${WORK}/a rev-parse HEAD OUTPUT_VARIABLE head
                COMMAND_ERROR_IS_FATAL ANY)
set(tarball ${WORK}/a/build/stackgen-${VERSION}.tar.gz)
foreach(epoch "" 1700000000)
  set(env "")
  set(dated "(2 +Feb +2020|2020-02-02)")
  if(epoch)
    set(env SOURCE_DATE_EPOCH=${epoch})
    set(dated "(14 +Nov +2023|2023-11-14)")
    # A change staged but not committed is no file of the commit.
    file(APPEND ${WORK}/a/README.md "A line staged, not committed.\n")
    file(WRITE ${WORK}/a/staged.txt "staged, not committed\n")
    execute_process(COMMAND ${GIT} -C ${WORK}/a add README.md staged.txt COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(sums "")
  foreach(copy a b)
    if(NOT epoch)
      configure(${WORK}/${copy})
    endif()
    dist(${WORK}/${copy} ${env})
    if(NOT sum)
      fail("${copy}, ${env}: the dist target exited with ${rc} and made no tarball:\n${said}")
    endif()
    list(APPEND sums ${sum})
  endforeach()
  list(GET sums 0 a)
  list(GET sums 1 b)
  if(NOT a STREQUAL b)
    fail("two copies of one commit made different source tarballs, ${env}: ${a} and ${b}")
  endif()
  tarball_dated(${tarball} "${dated}")
endforeach()
tarball_files(${tarball} held)
list(SORT files)
if(NOT held STREQUAL files)
  fail("with SOURCE_DATE_EPOCH, the source tarball holds other files than the commit: ${held}")
endif()
unpack(${tarball} ${WORK}/epoch)
file(READ ${WORK}/epoch/stackgen-${VERSION}/README.md readme)
if(readme MATCHES "staged, not committed")
  fail("with SOURCE_DATE_EPOCH, the source tarball holds the README.md staged, not the commit's")
endif()
execute_process(COMMAND ${GIT} -C ${WORK}/a rev-parse HEAD OUTPUT_VARIABLE still
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT still STREQUAL head)
  fail("the dist target moved HEAD from ${head} to ${still}")
endif()

# The unpacked tarball holds no git repository.
unpack(${tarball} ${WORK}/unpacked)
set(unpacked ${WORK}/unpacked/stackgen-${VERSION})
configure(${unpacked})
dist(${unpacked})
if(rc EQUAL 0 OR NOT said MATCHES "made from a git clone")
  fail("from the unpacked tarball, the dist target exited with ${rc}:\n${said}")
endif()
