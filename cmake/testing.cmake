# How the suite's tests are registered: each with a time limit of its own,
# so that a hang ends wherever ctest runs (a distribution's build passes no
# time-out), and each left out of a build only with a reason, written to
# ${PROJECT_BINARY_DIR}/tests.txt, one line a test: "registered NAME" or
# "left out NAME: REASON". CI fails on a test that the sources define and
# a build neither ran nor left out there.

set(STACKGEN_TIMEOUT_FACTOR 1 CACHE STRING
    "Multiplies every test's time limit, for a target that runs under an emulator")
set(stackgen_tests_record ${PROJECT_BINARY_DIR}/tests.txt)
file(WRITE ${stackgen_tests_record} "")

# Sets out to seconds times the build's factor.
function(stackgen_seconds seconds out)
  math(EXPR scaled "${seconds} * ${STACKGEN_TIMEOUT_FACTOR}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# stackgen_test(NAME name SECONDS limit [LEFT_OUT reason] [LABELS label...]
#               [PROPERTIES property value...] COMMAND command...)
# Registers a test, or with a non-empty LEFT_OUT records that it is left
# out. A test labelled host runs the build machine's own tools on what the
# build made for it (its packages, a build of its own), so a cross build
# leaves it out.
function(stackgen_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;SECONDS;LEFT_OUT" "LABELS;PROPERTIES;COMMAND")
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
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${limit} ${arg_PROPERTIES})
  if(arg_LABELS)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS "${arg_LABELS}")
  endif()
endfunction()
