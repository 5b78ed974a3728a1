# Makes the source tarball, OUT/stackgen-VERSION.tar.gz: exactly the files
# of the commit checked out in SOURCE, as git archive packs them, whatever
# else the work tree holds (a build folder, files not yet committed), each
# dated by the commit, or by SOURCE_DATE_EPOCH where the environment sets
# it: then the tarball is that of a commit of the same tree dated by it,
# which git commit-tree makes without moving any branch. Every clone of a
# commit makes the same bytes.
#   cmake -DGIT= -DSOURCE= -DVERSION= -DOUT= -P dist.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)
stackgen_commit("${GIT}" ${SOURCE} commit)
if(NOT commit)
  message(FATAL_ERROR "the source tarball is made from a git clone, whose commit it packs: "
                      "${SOURCE} is none, or git is missing")
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch STREQUAL "")
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "GIT_AUTHOR_DATE=@${epoch} +0000"
            "GIT_COMMITTER_DATE=@${epoch} +0000" GIT_AUTHOR_NAME=stackgen
            GIT_AUTHOR_EMAIL=stackgen@example.org GIT_COMMITTER_NAME=stackgen
            GIT_COMMITTER_EMAIL=stackgen@example.org
            ${GIT} -C ${SOURCE} commit-tree -p ${commit} -m "stackgen ${VERSION}" ${commit}^{tree}
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(
  COMMAND ${GIT} -C ${SOURCE} archive --format=tar.gz --prefix=stackgen-${VERSION}/
          --output=${OUT}/stackgen-${VERSION}.tar.gz ${commit}
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "made ${OUT}/stackgen-${VERSION}.tar.gz")
