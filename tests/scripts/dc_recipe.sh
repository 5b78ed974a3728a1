#!/usr/bin/env bash
# Runs the manual page's dc recipe on each program stackgen writes for each
# file of cases given, at each listed input, and wants dc to print the
# wanted result alone.
#   dc_recipe.sh DC_SED CASES... -- STACKGEN_COMMAND...
set -eu
script=$1
shift
cases_files=()
while [ "$1" != -- ]; do
  cases_files+=("$1")
  shift
done
shift  # what is left runs stackgen
programs=$(mktemp)
trap 'rm -f "$programs"' EXIT
checked=0 failed=0
for cases in "${cases_files[@]}"; do
  "$@" <"$cases" >"$programs"
  # The points as lines "program input result"; the cases hold whole numbers
  # as %lld writes them and end with a count of 0.
  points=$(awk '{ for (i = 1; i <= NF; i++) t[++k] = $i }
    END { i = 1; while ((n = t[i++]) > 0) { ++p; for (j = 0; j < n; j++) { print p, t[i], t[i + 1]; i += 2 } } }' "$cases")
  while read -r p x y; do
    dc_x=$(echo "$x" | sed 's/^-/_/')
    got=$({ echo "$dc_x"; awk -v RS= "NR == $p" "$programs" | sed -f "$script"; } | dc)
    if [ "$got" != "$y" ]; then
      echo "$cases, program $p started with $x: dc printed '$got', wanted $y"
      failed=$((failed + 1))
    fi
    checked=$((checked + 1))
  done <<END
$points
END
done
echo "dc recipe: $checked inputs checked, $failed wrong"
[ "$checked" -gt 0 ] && [ "$failed" -eq 0 ]
