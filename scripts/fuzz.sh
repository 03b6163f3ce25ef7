#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan, UBSan) and runs each for a while.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (default 30 s each, every target)
# Targets: prefs_reader unlock_list leave_time command_line replay_reader png_file wav_file. Each starts from its seed corpus in
# fuzz/corpus/<target>; what it learns goes to build-fuzz/corpus/<target>, crashes to
# build-fuzz/findings/. Exits non-zero when a target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(prefs_reader unlock_list leave_time command_line replay_reader png_file wav_file)

scripts/setup.sh fuzz
scripts/configure.sh fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_JOBS:-8}" >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p build-fuzz/findings
failed=()
for t in "${targets[@]}"; do
  exe="build-fuzz/fuzz/fuzz_$t"
  [ -x "$exe" ] || { echo "fuzz: no target $t" >&2; exit 2; }
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=("-dict=fuzz/$t.dict")
  log="build-fuzz/findings/$t.log"
  set +e
  "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="build-fuzz/findings/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1
  code=$?
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $code -eq 0 ]; then
    echo "fuzz: $t: ${execs:-?} executions in ${seconds} s, nothing found"
  else
    echo "fuzz: $t: FOUND something (exit $code) after ${execs:-?} executions; see $log and build-fuzz/findings/$t-*"
    grep -m3 -E "ERROR|runtime error|deadly signal" "$log" || true
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in ${failed[*]}" >&2; exit 1; }
