#!/usr/bin/env bash
# Importing 100,000 rows of 6 columns into a master file, side by side with a peer reading the
# same source: the .xlsx import beside python3-openpyxl reading the sheet in read-only mode, the
# .mdb import beside mdb-export of the same table.
# usage: scripts/bench-import.sh [BUILD_DIR] [ROWS] [RUNS]   (defaults: build 100000 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
rows=${2:-100000}
runs=${3:-5}
zel="$build/cli/zel1300"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
columns="コード,品名,単価,重量,入荷日,備考"
widths="13,20,10,10,19,20"

/usr/bin/python3 - "$work/book.xlsx" "$rows" <<'PY'
import datetime, random, sys
from openpyxl import Workbook
random.seed(1)
book = Workbook(write_only=True)
sheet = book.create_sheet("商品")
sheet.append(["コード", "品名", "単価", "重量", "入荷日", "備考"])
names = ["赤い本", "青いペン", "ノート A4", "消しゴム", "定規 30cm"]
day = datetime.date(2023, 1, 1)
for i in range(int(sys.argv[2])):
    sheet.append([4900000000000 + i, random.choice(names), round(random.random() * 9999, 2),
                  random.random() * 50, day + datetime.timedelta(days=i % 700), "入荷 %d" % i])
book.save(sys.argv[1])
PY

cat > "$work/openpyxl-read.py" <<'PY'
import sys
from openpyxl import load_workbook
book = load_workbook(sys.argv[1], read_only=True)
for row in book["商品"].iter_rows(values_only=True):
    pass
PY

# farm-bench times a failing command as readily as a working one: each import runs once first.
xlsx_import=("$zel" master import "$work/book.xlsx" --table 商品 --columns "$columns" --out "$work/x.dat" --widths "$widths")
"${xlsx_import[@]}"
echo "== .xlsx: zel1300 master import (A) vs openpyxl read-only (B), $rows rows"
farm-bench -n "$runs" --timeout 1800 --vs "/usr/bin/python3 $work/openpyxl-read.py $work/book.xlsx" -- "${xlsx_import[@]}"

# The generated database's 商品 has the same six columns.
/usr/bin/python3 scripts/make-access-fixture.py --bench "$rows" "$work/book.mdb"
mdb_import=("$zel" master import "$work/book.mdb" --table 商品 --columns "$columns" --out "$work/m.dat" --widths "$widths")
"${mdb_import[@]}"
echo "== .mdb: zel1300 master import (A) vs mdb-export (B), $rows rows"
farm-bench -n "$runs" --timeout 1800 --vs "mdb-export $work/book.mdb 商品" -- "${mdb_import[@]}"
