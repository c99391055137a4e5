#!/usr/bin/env bash
# Builds the receive engine's libFuzzer target with clang and runs it.
# usage: scripts/fuzz-rxengine.sh [SECONDS]   (default 30)
# A crash leaves its input in build-fuzz-rxengine/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
. scripts/fuzzlib.sh
build="$PWD/build-fuzz-rxengine"
fuzz_build manager/comm/fuzz/rxengine "$build"
corpus="$build/corpus"
# Seeds: a whole file and a record file with its definition, as a sender puts them on the line,
# cut into reads of the target's format (see rxengine_fuzz.cpp).
python3 - "$corpus" <<'PY'
import os, sys
def crc(b):
    c = 0
    for x in b:
        c ^= x << 8
        for _ in range(8):
            c = ((c << 1) ^ 0x1021) if c & 0x8000 else c << 1
            c &= 0xFFFF
    return c.to_bytes(2, "big")
def frame(n, payload, size):
    body = payload.ljust(size, b"\x1a" if n else b"\0")
    return (b"\x01" if size == 128 else b"\x02") + bytes([n & 255, 255 - (n & 255)]) + body + crc(body)
def reads(stream):
    out = bytearray(b"\x00")
    for i in range(0, len(stream), 200):
        chunk = stream[i:i + 200]
        out += bytes([len(chunk), 1]) + chunk
    return bytes(out)
data = bytes((i * 31) & 255 for i in range(1500))
whole = frame(0, b"PROG.PD4\x001500", 128) + frame(1, data[:1024], 1024) + frame(2, data[1024:], 1024) \
    + b"\x04\x04" + frame(0, b"", 128)
fld = b"* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t72\r\nrecords\t2\r\nfields\t8 20 6\r\n"
rec = b"10000001" + b"a" * 20 + b"100001\r\n" + b"10000002" + b"b" * 20 + b"100002\r\n"
records = frame(0, b"DATA.FLD\x00%d" % len(fld), 128) + frame(1, fld, 128) + b"\x04\x04" \
    + frame(0, b"DATA.TXT\x00%d" % len(rec), 128) + frame(1, rec, 128) + b"\x04\x04" + frame(0, b"", 128)
open(os.path.join(sys.argv[1], "whole"), "wb").write(reads(whole))
open(os.path.join(sys.argv[1], "records"), "wb").write(reads(records))
PY
fuzz_run "$build" rxengine_fuzz 8192 "$seconds"
