#!/usr/bin/env bash
# Installs the Debian packages Zel1300 needs to build, test and run.
# Idempotent: quiet and quick when everything is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev
  mdbtools-dev mdbtools libfreexl-dev libzip-dev python3-xlwt python3-openpyxl
  fonts-noto-cjk
  xvfb xauth imagemagick openbox xdotool
  python3 lrzsz socat gawk bc time
  xfsprogs
  g++-mingw-w64-x86-64
  librsvg2-bin lintian desktop-file-utils appstream
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
