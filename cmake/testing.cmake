# How the suite's tests are registered: every test that the sources define,
# in every build, each with a time limit of its own, so that a hang ends
# wherever ctest runs (a distribution's build passes no time-out). A test
# that cannot run in a build is registered all the same, as a command that
# says why and exits 77, which ctest reports as skipped: "left out of this
# build: REASON" where the build's own settings leave it out, "cannot run
# here: needs TOOL" where a tool is missing. ctest's output (-V, and
# Testing/Temporary/LastTest.log) and its JUnit file hold the reason.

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
option(STACKGEN_TEST_BUILD
       "Run the slow tests of the build and the packages, which configure, build and pack stackgen anew"
       ON)
set(stackgen_skip sh ${PROJECT_SOURCE_DIR}/tests/scripts/skip.sh)
# A multi-configuration build runs a test whose result is the same in each
# configuration in its first one alone.
get_property(stackgen_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(stackgen_multi_config)
  list(GET CMAKE_CONFIGURATION_TYPES 0 stackgen_first_config)
endif()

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

# stackgen_gtests(target FILTER filter SECONDS limit LABELS label...)
# Registers the GoogleTest tests of target that filter selects, found when
# it is built, each with the time limit given. Its main exits 77 where the
# test was skipped (kit/main.cpp).
function(stackgen_gtests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILTER;SECONDS" "LABELS")
  stackgen_check_labels("${target} ${arg_FILTER}" ${arg_LABELS})
  stackgen_seconds(30 discovery)
  stackgen_seconds(${arg_SECONDS} limit)
  # Labels are a list, which the discovery's command line would split: a
  # file that CTest reads after the discovered tests sets them. (The
  # discovery gives each test GoogleTest's own pattern for a skip too,
  # which says what the exit status says.)
  string(MAKE_C_IDENTIFIER "${target}_${arg_FILTER}" found)
  gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT ${discovery}
                       TEST_FILTER "${arg_FILTER}" TEST_LIST ${found}
                       PROPERTIES TIMEOUT ${limit} SKIP_RETURN_CODE 77)
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/${found}_labels.cmake)
  file(WRITE ${labels} "if(${found})
  set_tests_properties(\${${found}} PROPERTIES LABELS \"${arg_LABELS}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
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

# stackgen_test(NAME name SECONDS limit LABELS label... [LEFT_OUT reason]
#               [NEEDS tool...] [SAME_IN_EVERY_CONFIG]
#               [PROPERTIES property value...] COMMAND command...)
# Registers a test; one that cannot run here says why instead: with a
# non-empty LEFT_OUT, a tool of NEEDS (a variable of cmake/tools.cmake)
# not found, a cross build for a test labelled host (it runs the build
# machine's own tools on what the build made), or STACKGEN_TEST_BUILD off
# for a slow test of the build or the packages. SAME_IN_EVERY_CONFIG: a
# test whose result is the same in every configuration of the build.
function(stackgen_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "SAME_IN_EVERY_CONFIG" "NAME;SECONDS;LEFT_OUT"
                        "LABELS;NEEDS;PROPERTIES;COMMAND")
  stackgen_check_labels(${arg_NAME} ${arg_LABELS})
  set(why "")
  if(arg_LEFT_OUT)
    set(why "left out of this build: ${arg_LEFT_OUT}")
  elseif(CMAKE_CROSSCOMPILING AND "host" IN_LIST arg_LABELS)
    set(why "left out of this build: it runs on the build machine, and this build is for another")
  elseif(NOT STACKGEN_TEST_BUILD AND "slow" IN_LIST arg_LABELS AND
         ("build" IN_LIST arg_LABELS OR "packaging" IN_LIST arg_LABELS))
    set(why "left out of this build: STACKGEN_TEST_BUILD is off, which leaves the slow tests of the build and the packages to another build")
  endif()
  foreach(tool IN LISTS arg_NEEDS)
    if(NOT why AND NOT ${tool})
      set(why "cannot run here: needs ${stackgen_tool_${tool}}")
    endif()
  endforeach()
  if(why)
    add_test(NAME ${arg_NAME} COMMAND ${stackgen_skip} "${why}")
    set(arg_PROPERTIES SKIP_RETURN_CODE 77)  # the skip's verdict alone
  elseif(arg_SAME_IN_EVERY_CONFIG AND stackgen_multi_config)
    add_test(NAME ${arg_NAME} COMMAND ${stackgen_skip}
      "left out of this configuration: its result is the same in each, and ${stackgen_first_config} runs it"
      $<CONFIG> ${stackgen_first_config} ${arg_COMMAND})
    list(APPEND arg_PROPERTIES SKIP_RETURN_CODE 77)
  else()
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  endif()
  stackgen_seconds(${arg_SECONDS} limit)
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${limit} LABELS "${arg_LABELS}"
                                              ${arg_PROPERTIES})
endfunction()
