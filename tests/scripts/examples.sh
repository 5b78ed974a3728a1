#!/usr/bin/env bash
# The examples that the README and the manual page show, run as they are
# written, each compared with the output the document shows: the README's
# command and its rows of lines (END and the empty line that it names in
# words), and each EXAMPLES block of the manual page that starts a command
# with "$ " and changes no folder (the dc recipe is dc_recipe's). The
# commands run in WORK, where stackgen is the one given: as the Quick start
# builds it (build/release/), for the README, whose example comes before
# any install; as installed (on PATH), for the manual page.
#   examples.sh WORK README MANPAGE -- STACKGEN_COMMAND...
set -eu
work=$1 readme=$2 manpage=$3
shift 4  # what is left runs stackgen
mkdir -p "$work/installed" "$work/not-installed" "$work/build/release"
{
  echo '#!/bin/sh'
  printf 'exec'
  printf ' %q' "$@"
  echo ' "$@"'
} >"$work/installed/stackgen"
printf '#!/bin/sh\necho "stackgen: not installed yet" >&2\nexit 127\n' >"$work/not-installed/stackgen"
chmod +x "$work/installed/stackgen" "$work/not-installed/stackgen"
cp "$work/installed/stackgen" "$work/build/release/stackgen"
cd "$work"
failed=0

# Runs the command given as the documents spell it, with the folder given
# first on PATH; fails where its output is not the file want.
compare() {
  local what=$1 command=$2 want=$3 bin=$4
  PATH="$bin:$PATH" bash -c "$command" >"$work/got" ||
    { echo "$what: '$command' failed"; failed=1; return; }
  if ! cmp -s "$work/got" "$want"; then
    echo "$what: '$command' writes:"
    cat "$work/got"
    echo "where the document shows:"
    cat "$want"
    failed=1
  fi
}

# The README: the first command of the sh block after "## Example", and the
# rows of the next plain block, two spaces or more between lines.
section() {
  awk -v want="$1" '/^## Example/ { on = 1; next } /^## / { on = 0 }
    on && /^```/ { block++; next } on && block == want { print }' "$readme"
}
command=$(section 1 | head -n 1)  # the block of the command: the first
section 3 | sed -E 's/  +/\n/g' | sed '/^$/d' >"$work/want"  # after its end, the rows
printf 'END\n\n' >>"$work/want"
[ -n "$command" ] && [ "$(wc -l <"$work/want")" -gt 3 ] || { echo "the README shows no example"; exit 1; }
compare README "$command" "$work/want" "$work/not-installed"

# The manual page: each EXAMPLES block, its escapes undone.
sed -n '/^\.SH EXAMPLES/,/^\.SH [A-Z]/p' "$manpage" |
  sed -e 's/\\e/\\/g' -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" >"$work/examples"
blocks=0
while IFS= read -r line; do
  case $line in
    .EX) command="" output="$work/block.$blocks"; : >"$output"; inside=yes ;;
    .EE)
      inside=no
      if [ -n "$command" ] && ! grep -q '^cd ' <<<"$command"; then
        compare "the manual page" "$command" "$output" "$work/installed"
        blocks=$((blocks + 1))
      fi ;;
    *)
      if [ "${inside:-no}" = yes ]; then
        case $line in
          '$ '*) command+="${command:+; }${line#\$ }" ;;
          '    '*) if [ -s "$output" ]; then echo "$line" >>"$output"; else command+=" ${line# }"; fi ;;
          *) echo "$line" >>"$output" ;;
        esac
      fi ;;
  esac
done <"$work/examples"
[ "$blocks" -gt 0 ] || { echo "the manual page shows no example"; exit 1; }
[ "$failed" = 0 ] || exit 1
echo "the README's example and $blocks of the manual page's write what they show"
