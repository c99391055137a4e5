#!/usr/bin/env bash
# Builds the job settings file reader's libFuzzer target with clang and runs it.
# usage: scripts/fuzz-jobfile.sh [SECONDS]   (default 30)
# Seeds are the golden files; a crash leaves its input in build-fuzz/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
. scripts/fuzzlib.sh
build="$PWD/build-fuzz"
fuzz_build manager/jobfile/fuzz "$build"
corpus="$build/corpus"
cp tests/manager/jobfile/fixtures/*.bnf "$corpus/"
# Each input churns through full 350 KB job sets; under ASan's default 256 MB quarantine every
# allocation lands on fresh pages, and page faults take a fifth of the time. 16 MB still holds
# the memory freed by several inputs for use-after-free checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"
fuzz_run "$build" jobfile_fuzz 16384 "$seconds"
