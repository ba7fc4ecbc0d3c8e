#!/bin/sh
# Runs clang-tidy (the checks of .clang-tidy) over the production code, from
# the compile commands of a build directory; any finding fails.
#   sh tools/clang_tidy.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-release}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: build first"; exit 1; }
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
[ -n "$tidy" ] || { echo "clang-tidy is not installed (Debian package clang-tidy)"; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)
log="$build/clang-tidy.log"
find platform console devices ti92 kit tilink text transfer selector sim tui editor shell app cli screens -name '*.cpp' 2>/dev/null |
  xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet --extra-arg=-Wno-sign-conversion >"$log" 2>/dev/null || true
if grep -q "warning:\|error:" "$log"; then
  grep "warning:\|error:" "$log" | sort -u
  echo "clang-tidy: $(grep -c 'warning:\|error:' "$log") findings"
  exit 1
fi
echo "clang-tidy: no findings"
