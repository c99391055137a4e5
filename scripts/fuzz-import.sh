#!/usr/bin/env bash
# Builds the import readers' libFuzzer target with clang and runs it, seeded with the test
# fixtures and a small generated workbook (first byte modulo 8: 0 .xlsx, 3 a reader answer, 6 .xls,
# 7 .mdb); every workbook and database is read by the table reader program.
# usage: scripts/fuzz-import.sh [SECONDS]   (default 30)
# A crash leaves its input in build-fuzz-import/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
. scripts/fuzzlib.sh
build="$PWD/build-fuzz-import"
fuzz_build manager/master/import/fuzz "$build"
corpus="$build/corpus"
{ printf '\006'; cat tests/manager/master/import/fixtures/sample.xls; } > "$corpus/sample.xls"
{ printf '\007'; cat tests/manager/master/import/fixtures/sample.mdb; } > "$corpus/sample.mdb"
{ printf '\000'; cat tests/manager/master/import/fixtures/formats.xlsx; } > "$corpus/formats.xlsx"
/usr/bin/python3 - "$corpus/book.xlsx" <<'PY'
import io, sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/workbook.xml", f'<workbook {ns} xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/sharedStrings.xml", f'<sst {ns}><si><t>code</t></si><si><t>漢字</t><rPh sb="0" eb="2"><t>カンジ</t></rPh></si></sst>')
    z.writestr("xl/styles.xml", f'<styleSheet {ns}><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>')
    z.writestr("xl/worksheets/sheet1.xml", f'<worksheet {ns}><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row><row r="3"><c r="A3"><v>42.5</v></c><c r="B3" s="1"><v>45000</v></c></row></sheetData></worksheet>')
open(sys.argv[1], "wb").write(b"\0" + buf.getvalue())
PY
fuzz_run "$build" import_fuzz 65536 "$seconds"
