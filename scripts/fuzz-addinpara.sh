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
fuzz_run "$build" addinpara_fuzz 4096 "$seconds"
