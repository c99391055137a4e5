#!/usr/bin/env bash
# Builds the Debian package from an existing build folder (make package), checks it with lintian,
# installs it as a user would (apt-get install ./FILE.deb), runs the installed command line on the
# shipped sample, and removes the package again.
# Usage: scripts/check-package.sh [build folder]   (as root, or with sudo; default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "${1:-$root/build}" && cd "${1:-$root/build}" && pwd)"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
program=/usr/lib/zel1300
fail() { echo "check-package: $*" >&2; exit 1; }

rm -f "$build"/zel1300_*.deb
make -C "$root" --no-print-directory package BUILD_DIR="$build" </dev/null
debs=("$build"/zel1300_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one zel1300_*.deb in $build"
deb=${debs[0]}
echo "check-package: $(dpkg-deb -f "$deb" Package Version Depends | tr '\n' ' ')"

# Warnings are shown; an error fails.
lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2)

dpkg -s zel1300 >/dev/null 2>&1 && fail "zel1300 is installed already; remove it first (apt-get purge zel1300)"
remove() { $SUDO apt-get purge -y -qq zel1300 >/dev/null; }
trap remove EXIT
$SUDO apt-get install -y -qq "$deb" >/dev/null

[ "$(command -v zel1300)" = /usr/bin/zel1300 ] || fail "zel1300 on the PATH is $(command -v zel1300)"
for command in zel1300 Zel1300Manager vazsim linesim; do
  [ "$(readlink -f "/usr/bin/$command")" = "$program/$command" ] || fail "/usr/bin/$command does not lead to $program"
done
# The program folder of the build, all of it, is the installed one.
(cd "$build/program" && find . -mindepth 1) | while read -r entry; do
  [ -e "$program/$entry" ] || fail "$program lacks ${entry#./} of the build's program folder"
done
# Every settings program that "AddIn.lst" names (after the 12-byte add-in name) is there to start.
tr -d '\r' < "$program/AddIn.lst" | cut -c13- | while read -r settings; do
  [ -x "$program/$settings" ] || fail "AddIn.lst names $settings, which $program lacks"
done
/usr/bin/zel1300 --help | grep -q '^usage: zel1300 COMMAND' || fail "zel1300 --help shows no usage"
sample=/usr/share/zel1300/examples/SAMPLE.BNF
[ "$(/usr/bin/zel1300 job check "$sample")" = "$sample: OK, 1 jobs, 0 masters" ] || fail "the sample job set does not check"
desktop-file-validate /usr/share/applications/invalid.zel1300.manager.desktop
appstreamcli validate --no-net /usr/share/metainfo/invalid.zel1300.manager.metainfo.xml
[ -s /usr/share/man/man1/zel1300.1.gz ] || fail "no manual page"

remove
trap - EXIT
[ ! -e /usr/bin/zel1300 ] && [ ! -e "$program" ] || fail "the package left files behind"
echo "check-package: $(basename "$deb") built, installed, run and removed in $SECONDS s"
