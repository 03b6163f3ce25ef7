#!/usr/bin/env bash
# Writes README's flag table from the built executable's own table (--help=markdown), between the
# two flag-table markers; CTest's Docs.ReadmeFlagTableIsTheExecutables checks they agree.
# Usage: scripts/flag-table.sh [executable]   (default build/src/sugarcloud)
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/src/sugarcloud}"
[ -x "$exe" ] || { echo "flag-table: no executable at $exe; build it first" >&2; exit 1; }
table="$(mktemp)"
trap 'rm -f "$table"' EXIT
"$exe" --help=markdown >"$table"
begin='<!-- flag table: scripts/flag-table.sh writes it from the executable'"'"'s --help=markdown -->'
end='<!-- end of the flag table -->'
grep -qxF "$begin" README.md && grep -qxF "$end" README.md ||
  { echo "flag-table: README.md lacks the lines $begin and $end" >&2; exit 1; }
awk -v begin="$begin" -v end="$end" -v table="$table" '
  $0 == begin { print; while ((getline line < table) > 0) print line; skip = 1; next }
  $0 == end { skip = 0 }
  !skip' README.md >README.md.new
mv README.md.new README.md
echo "flag-table: README.md's flag table written from $exe"
