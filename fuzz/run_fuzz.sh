#!/bin/sh
# Runs every fuzz target built in <build>/fuzz: first over its kept
# regression inputs, then fuzzing for <seconds> from its starting corpus, all
# targets at once. Findings land in <build>/fuzz-runs/<target>/; any
# finding, crash or regression failure fails the run.
#   fuzz/run_fuzz.sh <build> <seconds>
set -u
build="$(cd "$1" && pwd)"
seconds=$2
source_dir="$(cd "$(dirname "$0")" && pwd)"
runs="$build/fuzz-runs"
mkdir -p "$runs"

found=0
pids=""
for binary in "$build"/fuzz/*_fuzz; do
  [ -x "$binary" ] || continue
  found=1
  target=$(basename "$binary")
  work="$runs/$target"
  mkdir -p "$work/corpus"
  regressions="$source_dir/regressions/$target"
  seeds="$source_dir/corpus/$target"
  [ -d "$seeds" ] || seeds=""
  (
    cd "$work" || exit 1
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
      "$binary" -runs=0 "$regressions"/* >replay.log 2>&1 || { echo "$target: a regression input fails (see $work/replay.log)"; exit 1; }
    fi
    "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/" "$work/corpus" $seeds >fuzz.log 2>&1 ||
      { echo "$target: finding (see $work/fuzz.log)"; exit 1; }
    echo "$target: $(grep -E '^stat::number_of_executed_units' fuzz.log | awk '{print $2}') runs, no finding"
  ) &
  pids="$pids $!"
done
[ $found = 1 ] || { echo "No fuzz targets built."; exit 1; }

failed=0
for pid in $pids; do wait "$pid" || failed=1; done
exit $failed
