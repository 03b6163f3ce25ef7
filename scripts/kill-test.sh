#!/usr/bin/env bash
# Kills saving processes with SIGKILL at random moments and checks the store after each kill.
# Usage: scripts/kill-test.sh [KILLS] [GAME_KILLS] [SEED]
#   KILLS       kills of a process that saves unlocks in a loop (default 1000)
#   GAME_KILLS  kills of the real game, autoplaying headless (default KILLS / 10)
# Builds the default preset first. CI runs 40 and 6 of them through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
game_kills="${2:-$(( kills / 10 ))}"
seed="${3:-$(date +%s)}"
scripts/configure.sh default >/dev/null
cmake --build --preset default --target prefs_kill sugarcloud art_assets sound_assets >/dev/null
echo "kill-test: seed $seed"
build/tests/store/prefs_kill --kills "$kills" --seed "$seed"
if [ "$game_kills" -gt 0 ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    build/tests/store/prefs_kill --game build/src/sugarcloud --kills "$game_kills" --seed "$seed"
fi
