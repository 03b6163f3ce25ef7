#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs every test. Usage: scripts/test.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup.sh
scripts/configure.sh "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
