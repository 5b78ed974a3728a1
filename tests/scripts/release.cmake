# The latest release as cmake/release.cmake reads it from a changelog: the
# headings it takes, those it stops at, and the weekday of a table of dates
# against date(1).
#   cmake -DRELEASE= -DWORK= -P release.cmake
cmake_policy(VERSION 3.25)
include(${RELEASE})
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

# Days: 29 February in a leap year and in a leap century, both sides of a
# year's end; below, the first and the last of every month, which date(1)
# names, in a common and a leap year.
set(days 2024-02-29 2000-02-29 2026-12-31 2027-01-01 2099-12-31 2100-03-01)
# No days: a month or a day out of range, 29 February of a century that is
# not a leap year, a month of one digit; below, the day after each month's
# last.
set(no_days 2026-21-12 2026-13-01 2026-00-10 2026-12-00 2100-02-29 2026-1-5)
foreach(year 2027 2028)
  foreach(month 01 02 03 04 05 06 07 08 09 10 11 12)
    execute_process(COMMAND date -u -d "${year}-${month}-01 +1 month -1 day" +%d
                    OUTPUT_VARIABLE last OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR next "${last} + 1")
    list(APPEND days ${year}-${month}-01 ${year}-${month}-${last})
    list(APPEND no_days ${year}-${month}-${next})
  endforeach()
endforeach()
foreach(day IN LISTS days)
  debian_date(${day} ours)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d ${day} "+%a, %d %b %Y"
                  OUTPUT_VARIABLE theirs OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT ours STREQUAL theirs)
    fail("${day}: '${ours}', where date(1) says '${theirs}'")
  endif()
endforeach()
# Day and month swapped, and days that no month has.
foreach(day IN LISTS no_days)
  debian_date(${day} ours)
  if(ours)
    fail("${day} is no day, but reads as '${ours}'")
  endif()
endforeach()

# Reads a changelog of the given text for a project at 1.0.0, in a cmake of
# its own, as a stop ends it; sets said to what it printed.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/read.cmake "include([==[${RELEASE}]==])
stackgen_release([==[${WORK}/CHANGELOG.md]==] 1.0.0)
message(\"read: \${STACKGEN_DATE}, \${STACKGEN_DEBIAN_DATE}\")
")
function(read text)
  file(WRITE ${WORK}/CHANGELOG.md "# Changelog\n\n${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/read.cmake
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")  # a stop's message comes wrapped
  set(said "${out}" PARENT_SCOPE)
endfunction()

set(released "## 1.0.0 - 2026-12-21\n\n- the first\n")
set(read_as "read: 2026-12-21, Mon, 21 Dec 2026")
read("${released}")
if(NOT said MATCHES "${read_as}")
  fail("a release heading: ${said}")
endif()
read("## Unreleased\n\n- to come\n\n${released}\n## 0.9.0 - 2026-01-05\n")
if(NOT said MATCHES "${read_as}")
  fail("an Unreleased heading above the release: ${said}")
endif()
foreach(row
    "## 1.0.1 - 2026-12-22;the latest release is 1.0.1, but project\\(\\) says 1.0.0"
    "## 1.0.0 - 2026-21-12;date 2026-21-12 is no day of the calendar"
    "## 1.0.0 2026-12-21;not '## VERSION - YYYY-MM-DD'"
    "Nothing released yet.;heading is '', not")
  list(GET row 0 text)
  list(GET row 1 stop)
  read("${text}\n")
  if(NOT said MATCHES "${stop}" OR said MATCHES "read: ")
    fail("'${text}' should stop the reading with '${stop}': ${said}")
  endif()
endforeach()
