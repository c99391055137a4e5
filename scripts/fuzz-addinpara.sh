#!/usr/bin/env bash
# Builds the add-in settings programs' parameter loader target with clang and runs it, seeded with
# the golden sets of the programs' tests (written by the target itself).
# usage: scripts/fuzz-addinpara.sh [SECONDS]   (default 30)
# A crash leaves its input in build-fuzz-addinpara/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
. scripts/fuzzlib.sh
build="$PWD/build-fuzz-addinpara"
fuzz_build addins/fuzz "$build"
export ZEL_ADDINPARA_SEEDS="$build/corpus"
# Every input allocates a few hundred small strings; under ASan's default 256 MB quarantine the
# resident size climbs to a gigabyte within minutes. 16 MB still holds several inputs' frees.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"
fuzz_run "$build" addinpara_fuzz 4096 "$seconds"
