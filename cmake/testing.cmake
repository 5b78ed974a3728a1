# How the suite's tests are registered: each with a time limit of its own,
# so that a hang ends wherever ctest runs (a distribution's build passes no
# time-out), and each left out of a build only with a reason, written to
# ${PROJECT_BINARY_DIR}/tests.txt, one line a test: "registered NAME" or
# "left out NAME: REASON". CI fails on a test that the sources define and
# a build neither ran nor left out there.

include(${CMAKE_CURRENT_LIST_DIR}/tools.cmake)

# Every test has labels from this set, for ctest -L and -LE: unit (the code
# or the test kit in-process), process (stackgen run as a process), build
# (configures and builds of the project), packaging (the install and the
# packages), slow (seconds or more), host (runs the build machine's tools
# on what the build made, so a cross build leaves it out). ctest -LE slow
# is the quick loop.
set(stackgen_labels unit process build packaging slow host)

set(STACKGEN_TIMEOUT_FACTOR 1 CACHE STRING
    "Multiplies every test's time limit, for a target that runs under an emulator")
set(stackgen_tests_record ${PROJECT_BINARY_DIR}/tests.txt)
file(WRITE ${stackgen_tests_record} "")

# Sets out to seconds times the build's factor.
function(stackgen_seconds seconds out)
  math(EXPR scaled "${seconds} * ${STACKGEN_TIMEOUT_FACTOR}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# Fails configure where labels are none, or one is not of stackgen_labels.
function(stackgen_check_labels name)
  if(NOT ARGN)
    message(FATAL_ERROR "the test ${name} has no label")
  endif()
  foreach(label IN LISTS ARGN)
    if(NOT label IN_LIST stackgen_labels)
      message(FATAL_ERROR "the test ${name} has the label ${label}, not one of: ${stackgen_labels}")
    endif()
  endforeach()
endfunction()

# stackgen_gtests(target FILTER filter LABELS label...)
# Registers the GoogleTest tests of target that filter selects, found when
# it is built, each with its own time limit.
function(stackgen_gtests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILTER" "LABELS")
  stackgen_check_labels("${target} ${arg_FILTER}" ${arg_LABELS})
  stackgen_seconds(30 discovery)
  stackgen_seconds(60 limit)
  # Labels are a list, which the discovery's command line would split: a
  # file that CTest reads after the discovered tests sets them.
  string(MAKE_C_IDENTIFIER "${target}_${arg_FILTER}" found)
  gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT ${discovery}
                       TEST_FILTER "${arg_FILTER}" TEST_LIST ${found}
                       PROPERTIES TIMEOUT ${limit})
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/${found}_labels.cmake)
  file(WRITE ${labels} "if(${found})\n  set_tests_properties(\${${found}} PROPERTIES LABELS \"${arg_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
  file(APPEND ${stackgen_tests_record}
       "registered ${target} ${arg_FILTER}: each of its tests, found at build\n")
endfunction()

# Sets out to whether the flags given link executables statically, in any
# configuration the build may have.
function(stackgen_links_static out)
  set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
  foreach(config IN LISTS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
    string(TOUPPER "${config}" upper)
    string(APPEND flags " ${CMAKE_CXX_FLAGS_${upper}} ${CMAKE_EXE_LINKER_FLAGS_${upper}}")
  endforeach()
  if(flags MATCHES "(^| )(-static|-static-pie|-Wl,-static)( |$)")
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# Records as left out, with the reason, each GoogleTest test of the sources
# given whose suite's name starts with prefix.
function(stackgen_gtests_left_out prefix reason)
  foreach(source IN LISTS ARGN)
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${source} tests REGEX "^TEST(_F)?\\(${prefix}")
    foreach(test IN LISTS tests)
      string(REGEX REPLACE "^TEST(_F)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\).*" "\\2.\\3" test
             "${test}")
      file(APPEND ${stackgen_tests_record} "left out ${test}: ${reason}\n")
    endforeach()
  endforeach()
endfunction()

# stackgen_test(NAME name SECONDS limit LABELS label... [LEFT_OUT reason]
#               [PROPERTIES property value...] COMMAND command...)
# Registers a test, or with a non-empty LEFT_OUT records that it is left
# out. A test labelled host runs the build machine's own tools on what the
# build made for it (its packages, a build of its own), so a cross build
# leaves it out.
function(stackgen_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;SECONDS;LEFT_OUT" "LABELS;PROPERTIES;COMMAND")
  stackgen_check_labels(${arg_NAME} ${arg_LABELS})
  if(NOT arg_LEFT_OUT AND CMAKE_CROSSCOMPILING AND "host" IN_LIST arg_LABELS)
    set(arg_LEFT_OUT "it runs on the build machine, and this build is for another")
  endif()
  if(arg_LEFT_OUT)
    file(APPEND ${stackgen_tests_record} "left out ${arg_NAME}: ${arg_LEFT_OUT}\n")
    return()
  endif()
  file(APPEND ${stackgen_tests_record} "registered ${arg_NAME}\n")
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  stackgen_seconds(${arg_SECONDS} limit)
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${limit} LABELS "${arg_LABELS}"
                                              ${arg_PROPERTIES})
endfunction()
