#!/usr/bin/env bash
# Runs every fuzz target in turn for the same time: the job settings reader, the ".FLD" parser and
# line splitter, the data conversions, the receive engine when its target is present, the
# import readers and the add-in settings programs' parameter loaders.
# usage: scripts/fuzz.sh [SECONDS]   (default 30 each)
#        FUZZ_RUNS=N also ends each target after N executions, whichever comes first.
# Prints the executions each target reached; fails on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
for target in jobfile fld convert rxengine import addinpara; do
  script="scripts/fuzz-$target.sh"
  [ -x "$script" ] || continue
  echo "== fuzz $target, $seconds s"
  log="${TMPDIR:-/tmp}/zel-fuzz-$target.log"
  status=0
  "$script" "$seconds" > "$log" 2>&1 || status=$?
  grep -E '^stat::number_of_executed_units|ERROR|SUMMARY|^Done' "$log" || true
  [ "$status" -eq 0 ] || { echo "fuzz $target: a finding or a build failure, see $log" >&2; exit 1; }
done
