# Two builds from folders of their own, a under the umask 022 and b under
# 002, with the same SOURCE_DATE_EPOCH: each install tree holds the same
# files and folders, with the same modes and bytes; the tarball is the same
# bytes; the Debian package holds the same bytes in each of its members.
# (An ar archive's header gives each member of a .deb the mode that the
# umask left it: the .deb is the same bytes from builds under one umask.)
#   cmake -DWORK= -P reproducible.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

# Sets out to the lines "MODE TYPE PATH" of what the folder holds, sorted.
function(tree folder out)
  execute_process(COMMAND find . -mindepth 1 -printf "%m %y %P\\n" WORKING_DIRECTORY ${folder}
                  OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  list(SORT lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Fails unless the folders a and b hold the same, byte for byte.
function(same_trees what a b)
  tree(${a} in_a)
  tree(${b} in_b)
  if(NOT in_a STREQUAL in_b)
    fail("${what} differ:\n${in_a}\nand\n${in_b}")
  endif()
  files_under(${a} files)
  foreach(file IN LISTS files)
    file(SHA256 ${a}/${file} sum_a)
    file(SHA256 ${b}/${file} sum_b)
    if(NOT sum_a STREQUAL sum_b)
      fail("${what} differ in ${file}")
    endif()
  endforeach()
endfunction()

same_trees("the install trees" ${WORK}/a-root ${WORK}/b-root)
file(GLOB tarballs RELATIVE ${WORK}/a-packages ${WORK}/a-packages/*.tar.gz)
file(GLOB debs RELATIVE ${WORK}/a-packages ${WORK}/a-packages/*.deb)
if(NOT tarballs OR NOT debs)
  fail("no tarball or no Debian package in ${WORK}/a-packages")
endif()
foreach(package IN LISTS tarballs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${WORK}/a-packages/${package} ${WORK}/b-packages/${package}
                  RESULT_VARIABLE differ)
  if(differ)
    fail("${package} differs between two builds")
  endif()
endforeach()
foreach(package IN LISTS debs)
  foreach(copy a b)
    set(members ${WORK}/${copy}-members)
    file(REMOVE_RECURSE ${members})
    file(MAKE_DIRECTORY ${members})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/${copy}-packages/${package}
                    WORKING_DIRECTORY ${members} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB held RELATIVE ${members} ${members}/*)
    if(NOT held)
      fail("${package} of ${copy} holds no member")
    endif()
  endforeach()
  same_trees("the members of ${package}" ${WORK}/a-members ${WORK}/b-members)
endforeach()
message(STATUS "${tarballs}, the members of ${debs} and the install trees: the same bytes")
