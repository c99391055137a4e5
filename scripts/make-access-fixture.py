#!/usr/bin/python3
"""Writes the small Access databases of the import reader's tests, page by page:

    scripts/make-access-fixture.py sample.mdb      # Jet 4 (Access 2000-2003)
    scripts/make-access-fixture.py sample.accdb    # Access 2007 (ACE)

Both hold the same two user tables, the catalogue (MSysObjects) that lists them and one usage
map per table; no indexes, no memo pages. 4096-byte pages:

    0  header            3  MSysObjects rows   6  table 得意先
    1  usage maps        4  table 商品          7  得意先 rows
    2  MSysObjects       5  商品 rows

Text is UCS-2; 商品.備考 is marked for unicode compression, as Access marks new text columns,
and holds its values in the compressed form wherever that is shorter.

    scripts/make-access-fixture.py --bench ROWS big.mdb|big.accdb

writes, for timing imports, only the table 商品 with ROWS rows of seeded random values (the same
on every run), on as many data pages as they fill; its usage map lists every one of them, in
the map row while they lie within its reach, else on usage map pages (type 0x05) after the data.
"""
import datetime
import os
import random
import struct
import sys

PAGE = 4096

# Column types.
INT, LONG, MONEY, DOUBLE, DATETIME, TEXT, OLE = 0x03, 0x04, 0x05, 0x07, 0x08, 0x0A, 0x0B
FIXED_SIZE = {INT: 2, LONG: 4, MONEY: 8, DOUBLE: 8, DATETIME: 8}


class Column:
    def __init__(self, name, kind, chars=0, compressed=False):
        self.name, self.kind, self.compressed = name, kind, compressed
        self.fixed = kind in FIXED_SIZE
        self.size = FIXED_SIZE[kind] if self.fixed else 2 * chars


def serial(when):
    """A date serial: days since 1899-12-30 with the time of day as the fraction."""
    if isinstance(when, datetime.datetime):
        delta = when - datetime.datetime(1899, 12, 30)
    else:
        delta = when - datetime.date(1899, 12, 30)
    return delta.days + delta.seconds / 86400


def ucs2(text):
    if any(ord(c) > 0xFFFF for c in text):
        raise ValueError(f"{text!r}: UCS-2 holds no character beyond U+FFFF")
    return text.encode("utf-16-le")


def compressed(text):
    """The compressed form: FF FE, then one byte a character while their high bytes are zero;
    a zero byte switches between that and two bytes a character. None when it does not apply
    (a character whose low byte is zero would read as a switch) or would not be shorter."""
    if any(ord(c) & 0xFF == 0 for c in text):
        return None
    out, narrow = bytearray(b"\xff\xfe"), True
    for c in text:
        if (ord(c) < 0x100) != narrow:
            out.append(0)
            narrow = not narrow
        out += bytes([ord(c)]) if narrow else ucs2(c)
    return bytes(out) if len(out) < 2 * len(text) else None


def encode(col, value):
    if col.kind == INT:
        return struct.pack("<h", value)
    if col.kind == LONG:
        return struct.pack("<i", value)
    if col.kind == MONEY:  # ten-thousandths
        return struct.pack("<q", value)
    if col.kind == DOUBLE:
        return struct.pack("<d", value)
    if col.kind == DATETIME:
        return struct.pack("<d", serial(value))
    if col.kind == TEXT:
        data = (col.compressed and compressed(value)) or ucs2(value)
        if len(data) > col.size:
            raise ValueError(f"{value!r} is longer than column {col.name}")
        return data
    raise ValueError(f"column {col.name}: no values of type {col.kind:#x}")


def layout(columns):
    """Each column's number, its place in the variable-length table, its offset among the
    fixed-length values (after the column count), and the size of all fixed values."""
    places, var, fixed = [], 0, 0
    for col in columns:
        if col.fixed:
            places.append((0, fixed))
            fixed += col.size
        else:
            places.append((var, 0))
            var += 1
    return places, fixed


def row(columns, values):
    """A row: column count, fixed values, variable values, then from the end backwards the
    null mask, the variable count, the variable offsets and the end of the data."""
    assert len(values) == len(columns)
    places, fixed_size = layout(columns)
    fixed = bytearray(fixed_size)
    variable = {}
    mask = bytearray((len(columns) + 7) // 8)
    for number, (col, value, (var, off)) in enumerate(zip(columns, values, places)):
        if value is None:
            continue
        mask[number // 8] |= 1 << (number % 8)
        data = encode(col, value)
        if col.fixed:
            fixed[off:off + len(data)] = data
        else:
            variable[var] = data
    out = bytearray(struct.pack("<H", len(columns))) + fixed
    var_count = sum(1 for c in columns if not c.fixed)
    if var_count:
        offsets = []
        for var in range(var_count):
            offsets.append(len(out))
            out += variable.get(var, b"")
        out += struct.pack("<H", len(out))
        for off in reversed(offsets):
            out += struct.pack("<H", off)
        out += struct.pack("<H", var_count)
    return bytes(out + mask)


def data_page(owner, rows):
    """A data page of the table whose definition is on page owner; rows fill it from the end."""
    page = bytearray(PAGE)
    page[0:2] = b"\x01\x01"
    struct.pack_into("<IH", page, 4, owner, 0)
    struct.pack_into("<H", page, 0x0C, len(rows))
    end = PAGE
    for i, data in enumerate(rows):
        end -= len(data)
        page[end:end + len(data)] = data
        struct.pack_into("<H", page, 0x0E + 2 * i, end)
    free = end - (0x0E + 2 * len(rows))
    if free < 0:
        raise ValueError("the rows do not fit on one page")
    struct.pack_into("<H", page, 2, free)
    return page


def pack(rows):
    """The rows in order, grouped as they fill data pages; a table without rows keeps one."""
    pages, current, used = [], [], 0x0E
    for data in rows:
        if current and used + 2 + len(data) > PAGE:
            pages.append(current)
            current, used = [], 0x0E
        current.append(data)
        used += 2 + len(data)
    return pages + [current]


MAP_ROW = 64  # the size Access gives both maps of a table
MAP_ROW_PAGES = 8 * (MAP_ROW - 5)
MAP_PAGE_PAGES = 8 * (PAGE - 4)


def usage_map(pages):
    """A usage map held in the row itself: map type 0, first page 0, one bit a page."""
    bits = bytearray(MAP_ROW - 5)
    for p in pages:
        bits[p // 8] |= 1 << (p % 8)
    return b"\x00" + struct.pack("<I", 0) + bytes(bits)


def map_pages(pages, first):
    """A usage map kept on pages of its own, numbered from first: the map row (type 1) lists
    them, and map page i has one bit for each of pages i * MAP_PAGE_PAGES onwards."""
    count = max(pages) // MAP_PAGE_PAGES + 1
    if 1 + 4 * count > MAP_ROW:
        raise ValueError("the table outgrows the pages one map row can list")
    maps = [bytearray(PAGE) for _ in range(count)]
    for m in maps:
        m[0:2] = b"\x05\x01"
    for p in pages:
        i, bit = divmod(p, MAP_PAGE_PAGES)
        maps[i][4 + bit // 8] |= 1 << (bit % 8)
    listed = b"".join(struct.pack("<I", first + i) for i in range(count))
    return (b"\x01" + listed).ljust(MAP_ROW, b"\0"), maps


def tdef_page(columns, rows, system, usage_row):
    """A table definition page: counts, usage and free-space maps (rows of page 1), then the
    column descriptors and the column names."""
    places, _ = layout(columns)
    # The body starts at byte 8 of the page: its length, then the row count at 8, the table
    # type at 32, the column and index counts, and the two maps as (page 1, row) at 47.
    body = bytearray(55)
    struct.pack_into("<I", body, 8, len(rows))
    body[32] = 0x53 if system else 0x4E
    var_count = sum(1 for c in columns if not c.fixed)
    struct.pack_into("<HHHII", body, 33, len(columns), var_count, len(columns), 0, 0)
    struct.pack_into("<II", body, 47, (1 << 8) | usage_row, (1 << 8) | (usage_row + 1))
    for number, (col, (var, off)) in enumerate(zip(columns, places)):
        flags = 0x03 if col.fixed else 0x02
        sort = 0x0409 if col.kind == TEXT else 0
        body += struct.pack("<B4xHHHHHBB4xHH", col.kind, number, var, number, sort, 0, flags,
                            0x01 if col.compressed else 0, off, col.size)
    for col in columns:
        name = ucs2(col.name)
        body += struct.pack("<H", len(name)) + name
    body += b"\xff\xff"
    if 8 + len(body) > PAGE:
        raise ValueError("the table definition does not fit on one page")
    page = bytearray(PAGE)
    page[0:2] = b"\x02\x01"
    struct.pack_into("<H", page, 2, PAGE - 8 - len(body) - 8)
    page[8:8 + len(body)] = body
    struct.pack_into("<I", page, 8, len(body))
    return page


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(), 0, 0
    for byte in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def header_page(ace):
    """Page 0. The bytes from 0x18 are masked with RC4 under a fixed key; underneath, a zero
    page key (pages not encrypted), no password, sort order General, a creation date."""
    page = bytearray(PAGE)
    page[0:4] = b"\x00\x01\x00\x00"
    page[4:20] = b"Standard ACE DB\x00" if ace else b"Standard Jet DB\x00"
    struct.pack_into("<I", page, 0x14, 2 if ace else 1)
    hidden = bytearray(128)
    struct.pack_into("<H", hidden, 0x3C - 0x18, 1252)
    struct.pack_into("<I", hidden, 0x6E - 0x18, 0x0409)
    struct.pack_into("<d", hidden, 0x72 - 0x18, serial(datetime.datetime(2024, 4, 1, 9, 0, 0)))
    page[0x18:0x98] = rc4(struct.pack("<I", 0x6B39DAC7), hidden)
    return page


SYSTEM_FLAGS = 0x80000002 - (1 << 32)  # the flags column is a signed long
TABLE_TYPE = 1

CATALOG = [Column("Id", LONG), Column("ParentId", LONG), Column("Name", TEXT, 128),
           Column("Type", INT), Column("DateCreate", DATETIME), Column("DateUpdate", DATETIME),
           Column("Flags", LONG), Column("LvProp", OLE)]

GOODS = [Column("コード", LONG), Column("品名", TEXT, 50), Column("単価", MONEY),
         Column("重量", DOUBLE), Column("入荷日", DATETIME),
         Column("備考", TEXT, 100, compressed=True)]
GOODS_ROWS = [
    [42, "漢字", 19955000, 0.1 + 0.2, datetime.date(2023, 3, 15), "ABC"],
    [-7, "赤い 本", 120000, 1e16, datetime.datetime(2023, 3, 15, 12, 0, 0), None],
    [2147483647, "ｶﾀｶﾅ", -1, -1.5, datetime.datetime(1899, 12, 30, 18, 0, 0), "箱入り 12個"],
    [0, None, None, None, None, "Mix漢字abc"],
]

CUSTOMERS = [Column("ID", LONG), Column("名前", TEXT, 20)]
CUSTOMER_ROWS = [[1, "山田 太郎"], [2, ""]]


def database(ace, tables):
    """Pages 0 header, 1 usage maps, 2 and 3 MSysObjects; then each of tables (name, columns,
    rows) as its definition followed by its data pages; usage map pages last."""
    created = datetime.datetime(2024, 4, 1, 9, 0, 0)
    packed = [pack([row(columns, r) for r in rows]) for _, columns, rows in tables]
    tdefs, end = [], 4
    for data in packed:
        tdefs.append(end)
        end += 1 + len(data)
    catalog_rows = [[2, 0, "MSysObjects", TABLE_TYPE, created, created, SYSTEM_FLAGS, None]]
    catalog_rows += [[tdef, 0, name, TABLE_TYPE, created, created, 0, None]
                     for tdef, (name, _, _) in zip(tdefs, tables)]
    catalog = pack([row(CATALOG, r) for r in catalog_rows])
    if len(catalog) != 1:
        raise ValueError("the catalogue does not fit on one page")
    maps, pages, extra = [], [], []
    all_tables = [(CATALOG, catalog_rows, True)] + [(c, r, False) for _, c, r in tables]
    for n, ((columns, rows, system), tdef, data) in enumerate(
            zip(all_tables, [2] + tdefs, [catalog] + packed)):
        numbers = range(tdef + 1, tdef + 1 + len(data))
        if numbers[-1] < MAP_ROW_PAGES:
            maps.append(usage_map(numbers))
        else:
            own, map_page_list = map_pages(numbers, end + len(extra))
            maps.append(own)
            extra += map_page_list
        maps.append(usage_map([]))
        pages.append(tdef_page(columns, rows, system, 2 * n))
        pages += [data_page(tdef, d) for d in data]
    return b"".join([header_page(ace), data_page(0, maps)] + pages + extra)


def bench_rows(count):
    """count rows for 商品 of seeded random values: names and remarks in Japanese, half-width
    kana and ASCII, a few of them null or empty, dates with and without a time of day. Each
    value's text fits the widths 13,20,10,10,19,20 (bytes in Shift_JIS) of the import bench."""
    rng = random.Random(1300)
    colours = ["赤い", "青い", "白い", "黒の", "ｶﾗｰ", "大きな", "小さな", ""]
    things = ["本", "ボールペン", "ノート A4", "消しゴム", "定規 30cm", "ﾊｻﾐ", "封筒 長3",
              "ホッチキス", "付箋", "Clip"]
    notes = ["箱入り {}個", "入荷 {}", "lot-{}", "Mix漢字abc {}", "在庫僅少", "ﾒｰｶｰ直送 #{}",
             "取り寄せ（{}日）"]
    first = datetime.datetime(1995, 1, 1)
    rows = []
    for _ in range(count):
        name = f"{rng.choice(colours)}{rng.choice(things)} {rng.randrange(1, 1000)}"
        when = first + datetime.timedelta(days=rng.randrange(12000))
        if rng.random() < 0.5:
            when += datetime.timedelta(seconds=rng.randrange(86400))
        if rng.random() < 0.8:
            weight = rng.randrange(10 ** 7) / 1000
        else:
            weight = round(rng.uniform(-1e3, 1e3), 5)
        values = [rng.randrange(-2 ** 31, 2 ** 31), name, rng.randrange(-10 ** 6, 10 ** 9),
                  weight, when, rng.choice(notes).format(rng.randrange(100000))]
        for i in range(1, 6):
            if rng.random() < 0.02:
                values[i] = None
        if rng.random() < 0.01:
            values[1] = ""
        rows.append(values)
    return rows


def main():
    args = sys.argv[1:]
    bench = len(args) == 3 and args[0] == "--bench" and args[1].isdigit()
    if len(args) != (3 if bench else 1) or os.path.splitext(args[-1])[1] not in (".mdb", ".accdb"):
        sys.exit("usage: make-access-fixture.py [--bench ROWS] OUT.mdb|OUT.accdb")
    if bench:
        tables = [("商品", GOODS, bench_rows(int(args[1])))]
    else:
        tables = [("商品", GOODS, GOODS_ROWS), ("得意先", CUSTOMERS, CUSTOMER_ROWS)]
    with open(args[-1], "wb") as f:
        f.write(database(args[-1].endswith(".accdb"), tables))


if __name__ == "__main__":
    main()
