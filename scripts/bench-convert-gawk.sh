#!/usr/bin/env bash
# The receiver's record conversion beside LC_ALL=C gawk with FIELDWIDTHS, on a received record
# file of 8 fields (CP932 text and numbers). Both CSV outputs must be byte-identical before
# anything is timed. usage: scripts/bench-convert-gawk.sh [BUILD_DIR] [SIZE_MB] [RUNS]
# (defaults: build 100 3); prints the median of RUNS for each.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
mb=${2:-100}
runs=${3:-3}
tool="$build/bench/rxconvert_file"
command -v gawk >/dev/null || { echo "bench-convert-gawk: gawk is missing" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
widths="13,8,20,6,10,8,16,7"

python3 - "$work/in.txt" "$mb" <<'PY'
import random, sys
random.seed(1)
kanji = [bytes([0x88 + random.randrange(8), 0x40 + random.randrange(0x3F)]) for _ in range(200)]
kana = [bytes([0x82, 0x9F + i]) for i in range(80)] + [bytes([0xB1 + i]) for i in range(40)]
def text(width):
    out = b""
    while True:
        piece = random.choice(kanji + kana + [b"A", b"b", b"-"])
        if len(out) + len(piece) > width - random.randrange(4):
            return out.ljust(width)
        out += piece
def record():
    return (b"%013d" % random.randrange(10**13) + text(8) + text(20) + b"%6d" % random.randrange(999999)
            + text(10) + b"%08d" % random.randrange(10**8) + text(16) + b"%7.1f" % (random.random() * 9999) + b"\r\n")
pool = b"".join(record() for _ in range(4096))
with open(sys.argv[1], "wb") as f:
    for _ in range(int(sys.argv[2]) * 1024 * 1024 // len(pool)):
        f.write(pool)
PY

# The same CSV as the receiver: trailing blanks cut, a value with a comma or quote quoted.
cat > "$work/csv.awk" <<'AWK'
BEGIN { RS = "\r\n"; ORS = "\r\n"; OFS = "," }
{
  for (i = 1; i <= NF; i++) {
    sub(/[ ]+$/, "", $i)
    if ($i ~ /[",]/) { gsub(/"/, "\"\"", $i); $i = "\"" $i "\"" }
  }
  print
}
AWK
awkCsv() { LC_ALL=C gawk -v FIELDWIDTHS="${widths//,/ }" -f "$work/csv.awk" "$work/in.txt" > "$work/awk.csv"; }
oursCsv() { "$tool" csv "$widths" "$work/in.txt" "$work/ours.csv"; }
oursData() { "$tool" data "$widths" "$work/in.txt" "$work/ours.txt"; }

oursCsv; awkCsv; oursData
cmp "$work/ours.csv" "$work/awk.csv" || { echo "bench-convert-gawk: the CSV outputs differ" >&2; exit 1; }
cmp "$work/ours.txt" "$work/in.txt" || { echo "bench-convert-gawk: the fixed-length output differs" >&2; exit 1; }

median() {  # FUNCTION: median seconds of RUNS
  local t=()
  for _ in $(seq "$runs"); do
    local t0; t0=$(date +%s%N); "$1"; t+=($(( $(date +%s%N) - t0 )))
  done
  printf '%s\n' "${t[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" | awk '{ printf "%.3f", $1 / 1e9 }'
}
size=$(stat -c %s "$work/in.txt")
a=$(median oursCsv); b=$(median awkCsv); c=$(median oursData)
mbps() { awk -v s="$size" -v t="$1" 'BEGIN { printf "%.0f", s / t / 1e6 }'; }
echo "input $size bytes, $(( size / 90 )) records of $widths + CR LF; CSV outputs byte-identical"
echo "to CSV:          ours $a s ($(mbps "$a") MB/s)   gawk $b s ($(mbps "$b") MB/s)   gawk/ours $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", b / a }')x"
echo "to fixed-length: ours $c s ($(mbps "$c") MB/s)"
