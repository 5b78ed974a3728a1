# The README's example and the manual page's, run as they are written
# (examples.sh), and the check shown to tell: on a copy of either document
# with one line of an example's output changed, it fails.
#   cmake -DEXAMPLES= -DWORK= -DREADME= -DMANPAGE= -DSTACKGEN=[EMULATOR;]BIN -P examples.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)
file(REMOVE_RECURSE ${WORK})
list(FILTER STACKGEN EXCLUDE REGEX "^$")  # no emulator: an empty first entry

# Runs examples.sh on the documents given; sets rc and said.
function(examples readme manpage)
  execute_process(COMMAND bash ${EXAMPLES} ${WORK}/run ${readme} ${manpage} -- ${STACKGEN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE code)
  set(rc ${code} PARENT_SCOPE)
  set(said "${out}" PARENT_SCOPE)
endfunction()

examples(${README} ${MANPAGE})
if(NOT rc EQUAL 0)
  fail("the documents' examples:\n${said}")
endif()
message(STATUS "${said}")

# Each document with the first line of its example's output changed.
file(READ ${README} text)
string(REGEX REPLACE "\n(DUP +NUM 0)\n" "\nDUP       NUM 1\n" changed "${text}")
file(WRITE ${WORK}/README.md "${changed}")
file(READ ${MANPAGE} text)
string(REGEX REPLACE "\nNUM \\\\-42\n" "\nNUM \\\\-43\n" changed "${text}")
file(WRITE ${WORK}/stackgen.1 "${changed}")
foreach(pair "${WORK}/README.md;${MANPAGE}" "${README};${WORK}/stackgen.1")
  list(GET pair 0 readme)
  list(GET pair 1 manpage)
  file(SHA256 ${readme} a)
  file(SHA256 ${README} b)
  file(SHA256 ${manpage} c)
  file(SHA256 ${MANPAGE} d)
  if(a STREQUAL b AND c STREQUAL d)
    fail("the change to a document's example did not take: the pattern no longer matches it")
  endif()
  examples(${readme} ${manpage})
  if(rc EQUAL 0 OR NOT said MATCHES "where the document shows")
    fail("examples.sh exited with ${rc} on ${readme} and ${manpage}, of which one shows an output "
         "that stackgen does not write:\n${said}")
  endif()
endforeach()
