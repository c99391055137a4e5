#!/usr/bin/env bash
# Builds the ".FLD" parser's libFuzzer target with clang and runs it.
# usage: scripts/fuzz-fld.sh [SECONDS]   (default 30)
# A crash leaves its input in build-fuzz-fld/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
. scripts/fuzzlib.sh
build="$PWD/build-fuzz-fld"
fuzz_build manager/comm/fuzz "$build"
corpus="$build/corpus"
printf '* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t108\r\nrecords\t3\r\nfields\t8 20 6\r\n' > "$corpus/data.fld"
printf '* created by VAZ\r\nfile\tCNF1300.BNF\r\nsize\t502\r\nrecord\t1\r\nfield\t500\r\n' > "$corpus/bnf.fld"
printf 'A,B\r\n\r\nC\rD\n' > "$corpus/lines.csv"
fuzz_run "$build" fld_fuzz 4096 "$seconds"
