#!/usr/bin/env bash
# Compiles the Win32 serial port, safe file and standard error capture classes with the mingw-w64 cross compiler (objects only).
# Usage: scripts/check-win32.sh [build folder]   (default: build-win32 in the repository)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-win32}"
qt_headers="$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || true)"
[ -n "$qt_headers" ] || qt_headers=/usr/include/x86_64-linux-gnu/qt6
cmake -S "$root/manager/comm/link/win32check" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DQT_HOST_HEADERS="$qt_headers" >/dev/null
cmake --build "$build"
echo "check-win32: the Win32 serial port and safe files compile"
