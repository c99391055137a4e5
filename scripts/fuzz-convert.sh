#!/usr/bin/env bash
# Builds the data conversions' libFuzzer target with clang and runs it.
# usage: scripts/fuzz-convert.sh [SECONDS]   (default 30)
# A crash leaves its input in build-fuzz-convert/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
. scripts/fuzzlib.sh
build="$PWD/build-fuzz-convert"
fuzz_build manager/comm/fuzz/convert "$build"
corpus="$build/corpus"
# Layout bytes (options, cut, fields, widths) before each fixture: records, CSV, quoted CSV.
printf '\000\021\002\010\024' > "$corpus/records"
printf '10000001item 1              100001\r\n10000002item 2              100002\r\n' >> "$corpus/records"
printf '\001\007\002\004\003' > "$corpus/csv"
printf '1,ab,\r\n"x,y",""""\r\n,,\r\n' >> "$corpus/csv"
printf '\017\003\003\002\002\002\202\240\202\242abcdef\r\n' > "$corpus/sjis"
fuzz_run "$build" convert_fuzz 4096 "$seconds"
