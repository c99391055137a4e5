#!/usr/bin/env bash
# Puts a small collected data file and its field definition into a simulated terminal's outbox
# (only when the outbox holds no such file yet).
set -euo pipefail
dir=$1
mkdir -p "$dir"
[ -e "$dir/NYUKA.DAT" ] && exit 0
# Layout 13,20,6: item code, name, quantity (CP932 bytes, CR LF records).
printf '4901234567894%-20s000012\r\n' 'Apple juice' > "$dir/NYUKA.DAT"
printf '4909876543210%-20s000003\r\n' 'Green tea' >> "$dir/NYUKA.DAT"
printf '4900000000017%-20s000120\r\n' 'Rice crackers' >> "$dir/NYUKA.DAT"
size=$(stat -c %s "$dir/NYUKA.DAT")
printf '* created by VAZ\r\nfile\tNYUKA.DAT\r\nsize\t%s\r\nrecords\t3\r\nfields\t13 20 6\r\n' "$size" > "$dir/NYUKA.FLD"
