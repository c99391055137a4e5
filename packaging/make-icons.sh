#!/usr/bin/env bash
# Draws the application icon from the main window's terminal picture: the picture centred on a
# square canvas as SVG, and that rendered to PNG at the usual sizes, in the hicolor layout:
#   OUTDIR/scalable/apps/NAME.svg  OUTDIR/SIZExSIZE/apps/NAME.png
# Usage: packaging/make-icons.sh TERMINAL_SVG OUTDIR NAME SIZE...   (rsvg-convert: librsvg2-bin)
set -euo pipefail
source_svg=$1 out=$2 name=$3
shift 3

# The picture's own size, from the attributes of its root element.
root=$(grep -m1 -o '<svg [^>]*>' "$source_svg")
width=$(sed -n 's/.* width="\([0-9.]*\)".*/\1/p' <<<"$root")
height=$(sed -n 's/.* height="\([0-9.]*\)".*/\1/p' <<<"$root")
[ -n "$width" ] && [ -n "$height" ] || { echo "make-icons: no width and height on the root of $source_svg" >&2; exit 1; }
side=$(awk -v w="$width" -v h="$height" 'BEGIN { print (w > h ? w : h) }')
box=$(awk -v w="$width" -v h="$height" -v s="$side" 'BEGIN { print -(s - w) / 2, -(s - h) / 2, s, s }')

mkdir -p "$out/scalable/apps"
svg="$out/scalable/apps/$name.svg"
sed "1,/<svg /s|<svg [^>]*>|<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"$box\">|" \
  "$source_svg" > "$svg"
for size in "$@"; do
  mkdir -p "$out/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$out/${size}x${size}/apps/$name.png"
done
