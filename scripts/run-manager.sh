#!/usr/bin/env bash
# Starts the manager; without a display it runs inside a virtual X server.
set -euo pipefail
build=${1:-build}
manager="$build/manager/app/Zel1300Manager"
if [ ! -x "$manager" ]; then
  echo "The manager is not built yet; rendering the windows that exist to $build/gallery instead."
  exec "$build/tools/gallery/zel-gallery" "$build/gallery"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the manager in a virtual X server (xvfb-run)."
  exec xvfb-run -a "$manager"
fi
exec "$manager"
