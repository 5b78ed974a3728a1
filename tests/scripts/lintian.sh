#!/bin/sh
# lintian on the Debian package in the folder given: no error, no warning,
# and no hardening tag among the informational ones but those named after
# the folder. Exits 77, which CTest reports as skipped, where lintian is not
# installed.
#   lintian.sh PACKAGES [TAG...]
set -eu
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed: the Debian package is not checked (Debian: apt-get install lintian)"
  exit 77
fi
folder=$1
shift
status=0
tags=$(lintian -I --fail-on error,warning "$folder"/*.deb) || status=$?
echo "$tags"
if [ "$status" -ne 0 ]; then
  echo "lintian exited with $status"
  exit 1
fi
for allowed in "$@"; do
  tags=$(echo "$tags" | grep -v -- "$allowed" || true)
done
if echo "$tags" | grep -q 'hardening-'; then
  echo "the binary lacks a hardening flag"
  exit 1
fi
