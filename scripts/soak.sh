#!/usr/bin/env bash
# Fault soak: transfers through the line model with injected faults, in four pairings — our sender
# to the terminal simulator and to lrzsz rb, lrzsz sb and the simulator to our receiver.
# usage: scripts/soak.sh [N] [BUILD_DIR] [PARALLEL]   (defaults: 200 build 6)
#        SOAK_FIRST=I starts at transfer I (default 0), so a long soak can run in parts.
#        SOAK_WRAP="strace -tt -o F" runs our program under a tracer (sending pairings).
# Transfer i uses seed i; its pairing and fault kind cycle with i, so any case can be rerun alone
# (scripts/soak.sh case I BUILD_DIR keeps its folder and prints it); the file of transfer i is
# drawn from seed i too. A CORRUPT or HUNG transfer keeps its folder.
# After each transfer one of:
#   ok      the file arrived byte-identical and the result code says so
#   failed  the result code names a failure, and (our receiver) no partial file stands in the
#           receive folder and the previous file of that name is intact
#   CORRUPT anything else: a success with a wrong file, a partial file, a damaged previous file
#   HUNG    a side still ran after the time bound
#   LEFT    our program ended by itself but left its private temporary folder
# Exits 1 when any transfer is CORRUPT, HUNG or LEFT.
set -euo pipefail
cd "$(dirname "$0")/.."
Speed=460800
Bound=150
Pairs=(ours-vazsim ours-rb sb-ours vazsim-ours)
Faults=(drop flip duplicate stall cut mixed)
# The sender is always the line's end A, so a cut counts the bytes of the file's direction.

faultArgs() {   # I SIZE: the linesim options of transfer I's fault kind
  local i=$1 size=$2
  case ${Faults[$((i % 6))]} in
    drop) echo "--drop 0.001" ;;
    flip) echo "--flip 0.001" ;;
    duplicate) echo "--duplicate 0.001" ;;
    stall) echo "--stall 0.0003:$((500 + i % 7 * 400))" ;;
    cut) echo "--cut-after $((140 + (i * 7919) % (size + 1000)))" ;;   # after block 0: a file has begun
    mixed) echo "--drop 0.0003 --flip 0.0003 --duplicate 0.0003 --stall 0.0001:1000" ;;
  esac
}

waitFor() {     # FILE PATTERN: until FILE holds a line matching PATTERN (5 s at most)
  for _ in $(seq 100); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done
  return 1
}

runCase() {     # I BUILD WORK: one transfer; prints its verdict line
  local i=$1 build=$2 work=$3
  local linesim="$build/tools/linesim/linesim" vazsim="$build/tools/vazsim/vazsim" zel="$build/cli/zel1300"
  local pair=${Pairs[$(((i / 6) % 4))]} fault=${Faults[$((i % 6))]} began=$SECONDS
  local size=$((1 + (i * 104729) % 24000))
  local faults; faults="--speed $Speed --seed $i $(faultArgs "$i" "$size")"
  local sent="$work/sent" got="$work/got" port="$work/port"
  mkdir -p "$sent" "$got"
  export ZEL_SETTINGS_DIR="$work/settings"
  # A temporary folder per transfer, so what a receive leaves there can be seen.
  export TMPDIR="$work/tmp"
  mkdir -p "$TMPDIR"
  python3 -c 'import random, sys; random.seed(int(sys.argv[1])); sys.stdout.buffer.write(random.randbytes(int(sys.argv[2])))' \
    "$i" "$size" > "$sent/SOAK.PD4"
  local previous="previous file $i"
  local rc=0 others=()
  case $pair in
    ours-vazsim)
      "$vazsim" --folder "$got" --once > "$work/vaz.out" 2>&1 & others+=($!)
      waitFor "$work/vaz.out" '^PTY ' || { echo "CASE $i $pair $fault $size - HUNG (simulator did not start)"; return; }
      # shellcheck disable=SC2086
      "$linesim" $faults --link-a "$port" pty "dev:$(sed -n 's/^PTY //p' "$work/vaz.out")" > /dev/null 2>"$work/line.err" & others+=($!)
      ;;
    ours-rb)
      # shellcheck disable=SC2086
      (cd "$got" && exec "$linesim" $faults --link-a "$port" pty "cmd:rb --ymodem -u -y -b -q" > /dev/null 2>"$work/line.err") & others+=($!)
      ;;
    sb-ours)
      printf '%s' "$previous" > "$got/SOAK.PD4"
      # shellcheck disable=SC2086
      (cd "$sent" && exec "$linesim" $faults --link-b "$port" "cmd:sb --ymodem -k -q SOAK.PD4" pty > /dev/null 2>"$work/line.err") & others+=($!)
      ;;
    vazsim-ours)
      printf '%s' "$previous" > "$got/SOAK.PD4"
      "$vazsim" --folder "$sent" --send --resend > "$work/vaz.out" 2>&1 & others+=($!)
      waitFor "$work/vaz.out" '^PTY ' || { echo "CASE $i $pair $fault $size - HUNG (simulator did not start)"; return; }
      # shellcheck disable=SC2086
      "$linesim" $faults --link-b "$port" "dev:$(sed -n 's/^PTY //p' "$work/vaz.out")" pty > /dev/null 2>"$work/line.err" & others+=($!)
      ;;
  esac
  for _ in $(seq 100); do [ -e "$port" ] && break; sleep 0.05; done
  if [[ $pair == ours-* ]]; then
    timeout "$Bound" ${SOAK_WRAP:-} "$zel" send --device "$port" --speed "$Speed" "$sent/SOAK.PD4" > /dev/null 2>"$work/zel.err" || rc=$?
  else
    timeout "$Bound" "$zel" receive --device "$port" --speed "$Speed" --once --folder "$got" > /dev/null 2>"$work/zel.err" || rc=$?
  fi
  # The peers' own time-outs are not ours to wait for.
  kill "${others[@]}" 2>/dev/null || true
  wait "${others[@]}" 2>/dev/null || true

  local verdict stray
  stray=$(find "$got" -mindepth 1 ! -name SOAK.PD4 | head -1)
  # A receive that lost its line waits for the terminal until the user stops it; the line may
  # go before the file (nothing stored) or after it, before the end of the batch.
  if [ "$rc" -eq 124 ] && [[ $pair == *-ours && $fault == cut ]] && [ -z "$stray" ] \
     && [ "$(cat "$got/SOAK.PD4" 2>/dev/null)" = "$previous" ]; then
    verdict="failed (line gone: the receive still waits for the terminal, nothing stored)"
  elif [ "$rc" -eq 124 ] && [[ $pair == *-ours && $fault == cut ]] && [ -z "$stray" ] \
     && cmp -s "$sent/SOAK.PD4" "$got/SOAK.PD4"; then
    verdict="failed (arrived whole; the line went before the end of the batch)"
  elif [ "$rc" -eq 124 ]; then
    verdict=HUNG
  elif cmp -s "$sent/SOAK.PD4" "$got/SOAK.PD4"; then
    verdict=ok
    [ "$rc" -eq 0 ] || verdict="failed (arrived whole, the end was lost)"
  elif [ "$rc" -eq 0 ]; then
    verdict="CORRUPT (success reported, the file differs)"
  elif [[ $pair == *-ours ]]; then
    if [ "$(cat "$got/SOAK.PD4" 2>/dev/null)" != "$previous" ]; then
      verdict="CORRUPT (the previous file is damaged)"
    elif [ -n "$stray" ]; then
      verdict="CORRUPT (partial file $(basename "$stray"))"
    else
      verdict=failed
    fi
  else
    verdict=failed
  fi
  # Our program, ended by itself, removes its private temporary folder.
  if [ "$rc" -ne 124 ] && [ -n "$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'Pelcor-*')" ]; then
    verdict="LEFT (a temporary folder stayed behind; $verdict)"
  fi
  echo "CASE $i $pair $fault $size $rc $((SECONDS - began))s $verdict"
}

if [ "${1:-}" = case ]; then
  i=$2; build=$(realpath "${3:-build}"); work=$(mktemp -d)
  runCase "$i" "$build" "$work"
  echo "kept: $work"
  exit 0
fi
if [ "${1:-}" = one ]; then     # internal: one transfer of a parallel run, its folder removed
  work=$(mktemp -d); line=$(runCase "$2" "$3" "$work"); echo "$line"
  # A bad case keeps its folder: the sent file, what arrived and the logs.
  if [[ $line == *CORRUPT* || $line == *HUNG* || $line == *LEFT* ]]; then echo "  kept: $work"; else rm -rf "$work"; fi
  exit 0
fi

n=${1:-200}
build=$(realpath "${2:-build}")
parallel=${3:-6}
command -v sb >/dev/null && command -v rb >/dev/null || { echo "soak: lrzsz is missing" >&2; exit 2; }
log=$(mktemp)
start=$(date +%s)
seq "${SOAK_FIRST:-0}" $((${SOAK_FIRST:-0} + n - 1)) | xargs -P "$parallel" -I{} "$0" one {} "$build" | tee "$log"
echo "soak: $n transfers in $(( $(date +%s) - start )) s at $Speed bit/s:" \
  "$(grep -c ' ok$' "$log" || true) ok," \
  "$(grep -c ' failed' "$log" || true) failed cleanly," \
  "$(grep -c 'CORRUPT' "$log" || true) corrupt," \
  "$(grep -c 'HUNG' "$log" || true) hung," \
  "$(grep -c 'LEFT' "$log" || true) left a temporary folder"
for p in "${Pairs[@]}"; do
  echo "  $p: $(grep -c " $p .* ok$" "$log" || true) ok, $(grep -c " $p .* failed" "$log" || true) failed cleanly"
done
! grep -q 'CORRUPT\|HUNG\|LEFT' "$log"
