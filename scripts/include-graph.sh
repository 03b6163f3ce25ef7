#!/usr/bin/env bash
# The folder graph of src/, read from the #include lines: one edge "from to" per folder that
# includes another's header. Fails when the graph has a cycle, or when platform/ includes a game
# header. Run by CTest as Layout.NoIncludeCycleBetweenFolders.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)/src"

# "file included" pairs, both relative to src/.
pairs() {
  (cd "$src" && grep -rHo --include='*.cpp' --include='*.h' '^#include "[^"]*"' . |
    sed -E 's#^\./##; s#:\#include "(.*)"$# \1#')
}
folder() {  # platform areas are one node: the engine's layering is its own business
  case "$1" in platform/*) echo platform ;; */*) echo "${1%%/*}" ;; *) echo main ;; esac
}

fail=0
loop="$(mktemp)"
trap 'rm -f "$loop"' EXIT
edges="$(pairs | while read -r from to; do
  [[ -e "$src/$to" ]] || continue  # a system or generated header
  a="$(folder "$from")" b="$(folder "$to")"
  if [[ "$a" != "$b" ]]; then echo "$a $b"; fi
done | sort -u)"
echo "$edges"
if grep -q '^platform ' <<<"$edges"; then
  echo "include-graph: platform/ includes a game header:" >&2
  pairs | while read -r from to; do
    if [[ "$from" == platform/* && "$to" != platform/* && -e "$src/$to" ]]; then echo "  $from -> $to" >&2; fi
  done
  fail=1
fi
# tsort names the nodes of a loop on standard error.
if ! tsort <<<"$edges" >/dev/null 2>"$loop"; then
  echo "include-graph: the folders include each other in a cycle:" >&2
  grep -v 'input contains a loop' "$loop" | sed 's/^tsort: /  /' >&2
  fail=1
fi
exit "$fail"
