#!/bin/sh
# lintian on the Debian package in the folder given: no error, no warning,
# and no hardening tag among the informational ones but those named after
# the folder.
#   lintian.sh PACKAGES [TAG...]
set -eu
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
