#!/usr/bin/env bash
# The master benchmarks of "上書き保存" on XFS with shared blocks (reflink), on a loop-mounted image
# this script makes and removes again, beside cp + sync on the same file system. Needs root for the
# loop mount; prints a note and stops without failing where mounting is not permitted.
set -euo pipefail
build=${1:-build}
bench="$build/bench/bench_master"
[ -x "$bench" ] || { echo "bench-master-xfs: $bench is not built" >&2; exit 1; }
command -v mkfs.xfs >/dev/null || { echo "bench-master-xfs: mkfs.xfs missing (xfsprogs; scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
image="$work/xfs.img"
mnt="$work/mnt"
cleanup() {
  mountpoint -q "$mnt" && umount "$mnt"
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$mnt"
truncate -s 3G "$image"
mkfs.xfs -q -m reflink=1 "$image"
if ! mount -o loop "$image" "$mnt" 2>"$work/mount.err"; then
  echo "bench-master-xfs: skipped, the image could not be loop-mounted: $(cat "$work/mount.err")"
  exit 0
fi
ZEL_BENCH_DIR="$mnt" "$bench" --benchmark_filter='BM_ChangeOneAndSaveInPlace|BM_ChangeOneAndSave/|BM_CpSameFileAndSync'
