#!/usr/bin/env bash
# Send over the line model: the manager's sender (zel1300 send) to the terminal simulator, beside
# lrzsz sb --ymodem (1 K blocks) to rb --ymodem, on the same line in the same run.
# Receive: the simulator and lrzsz sb sending a whole file to the manager's receiver (zel1300
# receive), beside sb to rb.
# usage: scripts/bench-line.sh [BUILD_DIR] [SIZE_KB] [SPEEDS] [DIRECTIONS]
#        (defaults: build 1024 "115200 460800" "send receive")
# Prints one row per speed and file kind: seconds, bytes/s as a share of the line limit, the ratio
# of our time to lrzsz's, and the processor time our side used as a share of one core. Each
# received file is compared with what was sent first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
kb=${2:-1024}
speeds=${3:-"115200 460800"}
directions=${4:-"send receive"}
linesim="$build/tools/linesim/linesim"
vazsim="$build/tools/vazsim/vazsim"
zel="$build/cli/zel1300"
command -v sb >/dev/null && command -v rb >/dev/null || { echo "bench-line: lrzsz is missing" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export ZEL_SETTINGS_DIR="$work/settings"

# The record file: records of 8,20,6 bytes + CR LF, about SIZE_KB; the whole file: random bytes.
python3 - "$work" "$kb" <<'PY'
import os, random, sys
work, kb = sys.argv[1], int(sys.argv[2])
n = kb * 1024 // 36
with open(os.path.join(work, "data.txt"), "wb") as f:
    for i in range(n):
        f.write(b"%08d%-20s%06d\r\n" % (i, b"item %d" % (i % 997), i % 1000000))
random.seed(1)
with open(os.path.join(work, "bench.pd4"), "wb") as f:
    f.write(bytes(random.getrandbits(8) for _ in range(kb * 1024)))
PY

now() { date +%s%N; }

# timed COMMAND...: runs our command and sets cpu to its user + system seconds.
timed() {
  /usr/bin/time -f '%U %S' -o "$work/cpu" "$@" || return 1
  cpu=$(awk '{ print $1 + $2 }' "$work/cpu")
}

# ours SPEED FILE NAME_AT_TERMINAL [ARGS...]: sets secs.
ours() {
  local speed=$1 file=$2 name=$3; shift 3
  local dir="$work/vaz" port="$work/ours.pty"
  rm -rf "$dir" "$port"; mkdir -p "$dir"
  "$vazsim" --folder "$dir" --once > "$work/vaz.out" &
  pids+=($!)
  local vaz=$!
  while ! grep -q '^PTY ' "$work/vaz.out"; do sleep 0.05; done
  "$linesim" --speed "$speed" --link-a "$port" pty "dev:$(sed -n 's/^PTY //p' "$work/vaz.out")" > /dev/null 2>&1 &
  pids+=($!)
  local line=$!
  while [ ! -e "$port" ]; do sleep 0.05; done
  local t0 t1
  t0=$(now)
  timed "$zel" send --device "$port" --speed "$speed" ${1+"$@"} "$file" >/dev/null 2>"$work/zel.err" || { cat "$work/zel.err" >&2; exit 1; }
  t1=$(now)
  kill "$line" 2>/dev/null || true
  wait "$vaz" "$line" 2>/dev/null || true
  cmp -s "$file" "$dir/$name" || { echo "bench-line: ours: $name arrived different" >&2; exit 1; }
  secs=$(echo "scale=3; ($t1 - $t0) / 1000000000" | bc)
}

# theirs SPEED FILE: sets secs.
theirs() {
  local speed=$1 file=$2
  local dir="$work/rb"
  rm -rf "$dir"; mkdir -p "$dir"
  local t0 t1
  t0=$(now)
  (cd "$dir" && "$linesim" --speed "$speed" "cmd:sb --ymodem -k -q $file" "cmd:rb --ymodem -u -y -b -q" 2>/dev/null) \
    || { echo "bench-line: lrzsz failed" >&2; exit 1; }
  t1=$(now)
  cmp -s "$file" "$dir/$(basename "$file")" || { echo "bench-line: lrzsz: file arrived different" >&2; exit 1; }
  secs=$(echo "scale=3; ($t1 - $t0) / 1000000000" | bc)
}

# received SPEED FILE PEER: our receiver, PEER "vazsim" or "sb" sending; sets secs.
received() {
  local speed=$1 file=$2 peer=$3
  local from="$work/from" dir="$work/got" port="$work/rx.pty"
  rm -rf "$from" "$dir" "$port"; mkdir -p "$from" "$dir"
  cp "$file" "$from/BENCH.PD4"
  local line
  if [ "$peer" = vazsim ]; then
    "$vazsim" --folder "$from" --send --resend > "$work/vaz.out" &
    pids+=($!)
    local vaz=$!
    while ! grep -q '^PTY ' "$work/vaz.out"; do sleep 0.05; done
    "$linesim" --speed "$speed" --link-a "$port" pty "dev:$(sed -n 's/^PTY //p' "$work/vaz.out")" > /dev/null 2>&1 &
    line=$!
  else
    (cd "$from" && exec "$linesim" --speed "$speed" --link-a "$port" pty "cmd:sb --ymodem -k -q BENCH.PD4" > /dev/null 2>&1) &
    line=$!
  fi
  pids+=($line)
  while [ ! -e "$port" ]; do sleep 0.05; done
  local t0 t1
  t0=$(now)
  timed "$zel" receive --device "$port" --speed "$speed" --once --folder "$dir" >/dev/null 2>"$work/zel.err" || { cat "$work/zel.err" >&2; exit 1; }
  t1=$(now)
  kill "$line" ${vaz:+"$vaz"} 2>/dev/null || true
  wait "$line" ${vaz:+"$vaz"} 2>/dev/null || true
  cmp -s "$file" "$dir/BENCH.PD4" || { echo "bench-line: ours: the received file differs" >&2; exit 1; }
  secs=$(echo "scale=3; ($t1 - $t0) / 1000000000" | bc)
}

share() { echo "scale=1; 100 * $1 / $2 / ($3 / 10)" | bc; }

row() {  # SPEED KIND SIZE OURS LRZSZ OURS_CPU
  printf '%-7s %-16s %9d | %7.2f %5s%% | %7.2f %5s%% | %.3f | %5s%%\n' "$1" "$2" "$3" "$4" "$(share "$3" "$4" "$1")" \
    "$5" "$(share "$3" "$5" "$1")" "$(echo "scale=4; $4 / $5" | bc)" "$(echo "scale=1; 100 * $6 / $4" | bc)"
}

printf '%-7s %-16s %9s | %7s %6s | %7s %6s | %s | %s\n' speed kind bytes ours_s line% lrzsz_s line% "ours/lrzsz time" "ours cpu"
for speed in $speeds; do
  if [[ $directions == *send* ]]; then
    for kind in records whole; do
      if [ "$kind" = records ]; then
        file="$work/data.txt"; name=DATA.TXT; extra=(--widths 8,20,6)
      else
        file="$work/bench.pd4"; name=BENCH.PD4; extra=()
      fi
      size=$(stat -c %s "$file")
      ours "$speed" "$file" "$name" "${extra[@]}"; a=$secs; c=$cpu
      theirs "$speed" "$file"; b=$secs
      row "$speed" "send $kind" "$size" "$a" "$b" "$c"
    done
  fi
  if [[ $directions == *receive* ]]; then
    file="$work/bench.pd4"
    size=$(stat -c %s "$file")
    theirs "$speed" "$file"; b=$secs
    received "$speed" "$file" vazsim; row "$speed" "receive vazsim" "$size" "$secs" "$b" "$cpu"
    received "$speed" "$file" sb; row "$speed" "receive sb" "$size" "$secs" "$b" "$cpu"
  fi
done
