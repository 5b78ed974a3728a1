# What the scripts of the build and packaging tests share.

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

# Fails where text lacks a pattern of has, or holds one of lacks.
function(expect what text)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HAS;LACKS")
  foreach(pattern IN LISTS arg_HAS)
    if(NOT text MATCHES "${pattern}")
      fail("${what} lacks '${pattern}': ${text}")
    endif()
  endforeach()
  foreach(pattern IN LISTS arg_LACKS)
    if(text MATCHES "${pattern}")
      fail("${what} holds '${pattern}': ${text}")
    endif()
  endforeach()
endfunction()

# Fails unless the build in folder makes each target of has and none of
# lacks; what names itself.
function(expect_targets what folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HAS;LACKS")
  file(READ ${folder}/CMakeFiles/TargetDirectories.txt targets)
  foreach(target IN LISTS arg_HAS)
    if(NOT targets MATCHES "/${target}\\.dir\n")
      fail("${what}: no target ${target}")
    endif()
  endforeach()
  foreach(target IN LISTS arg_LACKS)
    if(targets MATCHES "/${target}\\.dir\n")
      fail("${what}: a target ${target}")
    endif()
  endforeach()
endfunction()

# Sets out to the arguments that give a configure the GoogleTest that the
# build running the test found, from GTEST_DIR and PREFIX_PATH: a
# packager's own GoogleTest may be found only there.
function(found_googletest out)
  set(args "")
  if(GTEST_DIR)
    list(APPEND args -DGTest_DIR=${GTEST_DIR})
  endif()
  if(PREFIX_PATH)
    list(APPEND args "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}")
  endif()
  set(${out} "${args}" PARENT_SCOPE)
endfunction()

# Unpacks the tarball into the folder into, made where it is missing.
function(unpack tarball into)
  file(MAKE_DIRECTORY ${into})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${tarball} WORKING_DIRECTORY ${into}
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Sets out to the command that compiles the source file, a path ending in
# file, into target, as compile_commands.json in folder has it; empty where
# it has none. Read as JSON: a path with a space in it comes quoted there.
function(compile_command folder target file out)
  file(READ ${folder}/compile_commands.json json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  set(found "")
  foreach(i RANGE ${last})
    string(JSON source GET "${json}" ${i} file)
    string(JSON command GET "${json}" ${i} command)
    if(source MATCHES "/${file}$" AND command MATCHES "[ /]${target}[.]dir/")
      set(found "${command}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets out to the date, YYYY-MM-DD, of the latest release in changelog: its
# first heading that names a version.
function(release_date changelog out)
  file(STRINGS ${changelog} releases REGEX "^## [0-9]")
  list(GET releases 0 release)
  string(REGEX REPLACE ".* - " "" date "${release}")
  set(${out} ${date} PARENT_SCOPE)
endfunction()

# Sets out to the files under folder, their paths relative to it, sorted.
function(files_under folder out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Sets out to the files that tarball holds, sorted, their paths relative to
# the one folder that holds them all, named after the tarball; fails where
# an entry is outside that folder.
function(tarball_files tarball out)
  get_filename_component(top ${tarball} NAME)
  string(REGEX REPLACE "\\.tar\\.gz$" "/" top "${top}")
  string(LENGTH "${top}" length)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${tarball} OUTPUT_VARIABLE listing
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
  set(files "")
  foreach(entry IN LISTS listing)
    string(FIND "${entry}" "${top}" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "${tarball}: ${entry} is outside the folder ${top}")
    endif()
    string(SUBSTRING "${entry}" ${length} -1 entry)
    if(entry AND NOT entry MATCHES "/$")  # not a folder
      list(APPEND files ${entry})
    endif()
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Sets dir to where the build in folder installs its CMake package, and
# files to the package's files there, as that build's cache names them, for
# its configuration config (empty: its one build type): install(EXPORT)
# names a file after the configuration.
function(package_files folder config dir files)
  load_cache(${folder} READ_WITH_PREFIX built_ CMAKE_INSTALL_LIBDIR CMAKE_BUILD_TYPE)
  set(at ${built_CMAKE_INSTALL_LIBDIR}/cmake/stackgen)
  if(NOT config)
    set(config "${built_CMAKE_BUILD_TYPE}")
  endif()
  string(TOLOWER "${config}" config)
  if(NOT config)
    set(config noconfig)
  endif()
  set(${dir} ${at} PARENT_SCOPE)
  set(${files} ${at}/stackgen-config.cmake ${at}/stackgen-config-version.cmake
      ${at}/stackgen-targets.cmake ${at}/stackgen-targets-${config}.cmake PARENT_SCOPE)
endfunction()

# Sets out to where the install folder dir lands in a tree whose relative
# folders go under prefix, a folder of the tree: an absolute one lands at
# its own path in the tree, as DESTDIR and the Debian package put it.
function(landed dir prefix out)
  if(IS_ABSOLUTE "${dir}")
    string(REGEX REPLACE "^/+" "" dir "${dir}")
  else()
    set(dir ${prefix}/${dir})
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Sets out to the files of the git work tree source that git tracks and
# that the work tree holds (not one deleted but not yet committed), sorted,
# with the git given.
function(tracked_files git source out)
  execute_process(COMMAND ${git} -C ${source} ls-files --cached
                  OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" files "${files}")
  string(REPLACE "\n" ";" files "${files}")
  set(held "")
  foreach(file IN LISTS files)
    if(EXISTS ${source}/${file})
      list(APPEND held ${file})
    endif()
  endforeach()
  list(SORT held)
  set(${out} ${held} PARENT_SCOPE)
endfunction()

# Copies files, paths relative to the folder source, to the same paths
# under the folder dest.
function(copy_files source files dest)
  foreach(file IN LISTS files)
    get_filename_component(folder ${dest}/${file} DIRECTORY)
    file(COPY ${source}/${file} DESTINATION ${folder})
  endforeach()
endfunction()

# Makes a git repository in the folder at of the files, paths relative to
# the folder source, with one commit of 2020-02-02 02:02:02 UTC.
function(commit_files source files at)
  copy_files(${source} "${files}" ${at})
  execute_process(COMMAND ${GIT} -C ${at} init --quiet COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GIT} -C ${at} add --all COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env GIT_COMMITTER_DATE=2020-02-02T02:02:02Z
            GIT_AUTHOR_DATE=2020-02-02T02:02:02Z
            ${GIT} -C ${at} -c user.name=test -c user.email=test@example.org
            commit --quiet --message=release
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Fails unless every entry of tarball is dated as pattern, a regular
# expression, says, as cmake -E tar tv lists it.
function(tarball_dated tarball pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar tvzf ${tarball} OUTPUT_VARIABLE listing
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" entries "${listing}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES " ${pattern} ")
      fail("${tarball} holds an entry not dated as '${pattern}': ${entry}")
    endif()
  endforeach()
endfunction()
