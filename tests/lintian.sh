#!/bin/sh
# lintian on the Debian package in the folder given: no error, no warning,
# and no hardening tag among the informational ones. Exits 77, which CTest
# reports as skipped, where lintian is not installed.
#   lintian.sh PACKAGES
set -eu
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed: the Debian package is not checked (Debian: apt-get install lintian)"
  exit 77
fi
set -- "$1"/*.deb
status=0
tags=$(lintian -I --fail-on error,warning "$1" 2>/dev/null) || status=$?
echo "$tags"
if [ "$status" -ne 0 ]; then
  echo "lintian exited with $status on $1"
  exit 1
fi
if echo "$tags" | grep -q 'hardening-'; then
  echo "$1 lacks a hardening flag"
  exit 1
fi
