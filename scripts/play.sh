#!/usr/bin/env bash
# Sets up a fresh machine, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/configure.sh default >/dev/null
cmake --build --preset default
exec ./build/src/sugarcloud "$@"
