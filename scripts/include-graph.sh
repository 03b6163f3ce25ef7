#!/usr/bin/env bash
# The folder graph of src/, read from the #include lines: one edge "from to" per folder that
# includes another's header. Fails when the graph has a cycle, when platform/ includes a game
# header, or when platform/ names one of the game's own flags (src/app/GameOptions.cpp). Run by
# CTest as Layout.NoIncludeCycleBetweenFolders.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)/src"
cd "$src"

# "from-file included-file" pairs, both relative to src/, for the headers that are in src/ (not
# system or generated ones); one awk for all of them.
pairs="$(grep -rHo --include='*.cpp' --include='*.h' '^#include "[^"]*"' . |
  sed -E 's#^\./##; s#:\#include "(.*)"$# \1#' |
  awk 'NR == FNR { have[$0] = 1; next } ($2 in have)' <(find . \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##') -)"
# platform areas are one node: the engine's layering is its own business
edges="$(awk '
  function folder(f) { if (f ~ /^platform\//) return "platform"; if (f ~ /\//) { sub(/\/.*/, "", f); return f } return "main" }
  { a = folder($1); b = folder($2); if (a != b) print a, b }' <<<"$pairs" | sort -u)"
echo "$edges"

fail=0
if grep -q '^platform ' <<<"$edges"; then
  echo "include-graph: platform/ includes a game header:" >&2
  awk '$1 ~ /^platform\// && $2 !~ /^platform\// { print "  " $1 " -> " $2 }' <<<"$pairs" >&2
  fail=1
fi
# The game's flags are the game's: the engine reads them from the table the game adds.
if [[ -f app/GameOptions.cpp ]]; then
  flags="$(grep -o '\.name = "--[a-z-]*"' app/GameOptions.cpp | grep -o -- '--[a-z-]*' | paste -sd'|' -)"
  if [[ -n "$flags" ]] && grep -rnE -- "\"($flags)[\" =]" platform >&2; then
    echo "include-graph: platform/ names the game's flags ($flags) above" >&2
    fail=1
  fi
fi
# tsort names the nodes of a loop on standard error.
loop="$(mktemp)"
trap 'rm -f "$loop"' EXIT
if ! tsort <<<"$edges" >/dev/null 2>"$loop"; then
  echo "include-graph: the folders include each other in a cycle:" >&2
  grep -v 'input contains a loop' "$loop" | sed 's/^tsort: /  /' >&2
  fail=1
fi
exit "$fail"
