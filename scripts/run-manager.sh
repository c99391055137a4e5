#!/usr/bin/env bash
# Starts the manager.
#   make run                 COM1 is a simulated terminal (tools/vazsim on a pseudo-terminal)
#   make run PORT=/dev/ttyUSB0   COM1 is that device
# Settings live under the build folder (they persist between runs) unless ZEL_SETTINGS_DIR is set;
# ZEL_REAL_SETTINGS=1 uses the user's own settings.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
port=${PORT:-}
manager="$build/program/Zel1300Manager"
run="$build/run"
mkdir -p "$run/received" "$run/send" "$run/terminal" "$run/outbox"

if [ -z "${ZEL_REAL_SETTINGS:-}" ]; then
  export ZEL_SETTINGS_DIR="${ZEL_SETTINGS_DIR:-$run/settings}"
fi

sim_pid=""
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "$port" ]; then
  # A terminal that keeps what it receives in terminal/ and sends what its outbox holds, each file
  # once. Its outbox starts with a collected data file and its layout, so "データ受信" brings
  # something back.
  scripts_dir=$(dirname "$0")
  "$scripts_dir/seed-terminal.sh" "$run/outbox"
  rm -f "$run/vaz-tty"
  "$build/tools/vazsim/vazsim" --folder "$run/terminal" --outbox "$run/outbox" --link "$run/vaz-tty" --send > "$run/vazsim.log" 2>&1 &
  sim_pid=$!
  for _ in $(seq 100); do [ -e "$run/vaz-tty" ] && break; sleep 0.05; done
  [ -e "$run/vaz-tty" ] || { echo "the terminal simulator did not start; see $run/vazsim.log"; exit 1; }
  port="$run/vaz-tty"
  echo "Simulated terminal on $(readlink "$port") (COM1); it keeps what it receives in $run/terminal"
  echo "and sends what $run/outbox holds (each file once); log: $run/vazsim.log"
fi

first_run=""
[ -d "${ZEL_SETTINGS_DIR:-/nonexistent}" ] || first_run=1
if [ -z "${ZEL_REAL_SETTINGS:-}" ]; then
  if [ -n "$first_run" ]; then
    # Default folders so the manager starts without asking; the user may change them.
    "$build/cli/zel1300" port COM1 --device "$port" --receive-folder "$run/received" --send-folder "$run/send"
  else
    "$build/cli/zel1300" port COM1 --device "$port"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the manager in a virtual X server (xvfb-run)."
  xvfb-run -a "$manager"
else
  "$manager"
fi
