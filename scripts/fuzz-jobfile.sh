#!/usr/bin/env bash
# Builds the job settings file reader's libFuzzer target with clang and runs it.
# usage: scripts/fuzz-jobfile.sh [SECONDS]   (default 30)
# Seeds are the golden files; a crash leaves its input in build-fuzz/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="$PWD/build-fuzz"
CXX=clang++-14 cmake -S manager/jobfile/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
corpus="$build/corpus"
mkdir -p "$corpus"
cp tests/manager/jobfile/fixtures/*.bnf "$corpus/"
cd "$build"
./jobfile_fuzz -max_total_time="$seconds" ${FUZZ_RUNS:+-runs="$FUZZ_RUNS"} -max_len=16384 -timeout=10 -print_final_stats=1 "$corpus"
