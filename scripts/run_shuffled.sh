#!/usr/bin/env bash
# Runs every test executable of a build folder once, all its tests in one process in a shuffled
# order, so that a test that leaves process-wide state behind (or needs another test's) shows.
# Usage: scripts/run_shuffled.sh [build folder] [seed]
#   build folder: default $BUILD_DIR, else build
#   seed: default $QUORVEX_SHUFFLE_SEED, else one from today's date (printed, to repeat a failure)
# Extra gtest flags can be given in $GTEST_FLAGS (e.g. --gtest_filter=...).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-${BUILD_DIR:-build}}"
SEED="${2:-${QUORVEX_SHUFFLE_SEED:-}}"
if [ -z "$SEED" ]; then
  # gtest takes seeds 1 to 99999; the date gives one seed a day.
  SEED=$(( $(date -u +%Y%m%d | sed 's/^0*//') % 99999 + 1 ))
fi
case "$SEED" in
  ''|*[!0-9]*) echo "run_shuffled: the seed must be a number, not '$SEED'" >&2; exit 2 ;;
esac
if [ ! -d "$BUILD/tests" ]; then
  echo "run_shuffled: no test executables under $BUILD/tests (build first)" >&2
  exit 2
fi
export QT_QPA_PLATFORM=offscreen
echo "run_shuffled: seed $SEED (repeat with: $0 $BUILD $SEED)"
failed=()
found=0
# The executables run side by side (CTest runs their tests in parallel too); each writes its own
# log, and the results are reported in the executables' order.
work=$(mktemp -d "${TMPDIR:-/tmp}/run_shuffled.XXXXXX")
names=()
for exe in "$BUILD"/tests/*_tests; do
  [ -x "$exe" ] || continue
  found=1
  name=$(basename "$exe")
  names+=("$name")
  (
    start=$EPOCHREALTIME
    # shellcheck disable=SC2086
    "$exe" --gtest_shuffle --gtest_random_seed="$SEED" ${GTEST_FLAGS:-} >"$work/$name.log" 2>&1
    echo $? >"$work/$name.rc"
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }' >"$work/$name.seconds"
  ) &
done
wait
for name in "${names[@]}"; do
  log="$work/$name.log"
  rc=$(cat "$work/$name.rc" 2>/dev/null || echo 1)
  seconds=$(cat "$work/$name.seconds" 2>/dev/null || echo "?")
  summary=$(grep -E '^\[  PASSED  \]|^\[  FAILED  \] [0-9]+ test' "$log" | tr '\n' ' ')
  printf '%-24s %s s  exit %d  %s\n' "$name" "$seconds" "$rc" "$summary"
  if [ "$rc" -ne 0 ]; then
    failed+=("$name")
    grep -E '^\[  FAILED  \]' "$log" | sed 's/^/    /'
    tail -n 5 "$log" | sed 's/^/    | /'
    echo "    full output: $log"
  fi
done
if [ ${#failed[@]} -eq 0 ]; then rm -rf "$work"; fi
if [ $found -eq 0 ]; then
  echo "run_shuffled: no test executables under $BUILD/tests (build first)" >&2
  exit 2
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "run_shuffled: FAILED with seed $SEED: ${failed[*]}"
  exit 1
fi
echo "run_shuffled: all passed with seed $SEED"
