#!/bin/sh
# What a test runs where it cannot run: it says why and exits 77, which
# ctest reports as skipped. Given the configuration being tested and the
# one that runs the test, it runs the test's command instead in that one.
#   skip.sh REASON [CONFIG RUNS_IN COMMAND...]
if [ $# -gt 3 ] && [ "$2" = "$3" ]; then
  shift 3
  exec "$@"
fi
printf '%s\n' "$1"
exit 77
