#!/usr/bin/env bash
# Builds the ".FLD" parser's libFuzzer target with clang and runs it.
# usage: scripts/fuzz-fld.sh [SECONDS]   (default 30)
# A crash leaves its input in build-fuzz-fld/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="$PWD/build-fuzz-fld"
CXX=clang++-14 cmake -S manager/comm/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
corpus="$build/corpus"
mkdir -p "$corpus"
printf '* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n' > "$corpus/data.fld"
printf '* created by VAZ\r\nfile\tCNF1300.BNF\r\nsize\t502\r\nrecord\t1\r\nfield\t500\r\n' > "$corpus/bnf.fld"
printf 'A,B\r\n\r\nC\rD\n' > "$corpus/lines.csv"
cd "$build"
./fld_fuzz -max_total_time="$seconds" ${FUZZ_RUNS:+-runs="$FUZZ_RUNS"} -max_len=4096 -timeout=10 -print_final_stats=1 "$corpus"
