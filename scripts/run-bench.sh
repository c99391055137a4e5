#!/usr/bin/env bash
# Runs every benchmark program of the build.
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
# Whole transfers over the line model beside lrzsz, and the record conversion beside gawk.
scripts/bench-line.sh "$build"
scripts/bench-convert-gawk.sh "$build"
scripts/bench-master-xfs.sh "$build"
if command -v farm-bench >/dev/null; then scripts/bench-import.sh "$build"; fi
