#!/usr/bin/env python3
"""Writes the AI code table "AiCode.Tbl" from the GS1 Barcode Syntax Dictionary.

Each line is 7 bytes and CR LF, the layout "4,1,2" the terminal reads:
  bytes 1-4  the AI, left-aligned and padded with spaces
  byte  5    "F" for an AI of predefined fixed length, "V" for a variable one
  bytes 6-7  the longest data length of the AI, two decimal digits

usage: make-aicode-table.py DICTIONARY OUTPUT
"""
import re
import sys


def components_length(components):
    """Total of the longest lengths of the AI's data components ("N13,csum [X..17]" -> 30)."""
    total = 0
    for comp in components:
        comp = comp.strip("[]")
        m = re.match(r"^([NXYZ])(\.\.)?(\d+)", comp)
        if m:
            total += int(m.group(3))
    return total


def expand(ai_field):
    if "-" in ai_field:
        first, last = ai_field.split("-")
        return [str(n).zfill(len(first)) for n in range(int(first), int(last) + 1)]
    return [ai_field]


def main():
    source, target = sys.argv[1], sys.argv[2]
    rows = []
    for raw in open(source, encoding="utf-8"):
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        fields = line.split()
        ai_field = fields[0]
        rest = fields[1:]
        flags = ""
        if rest and re.fullmatch(r"[*?!\"$%&'()+,./:;<=>@\[\\\]^_`{|}~-]+", rest[0]):
            flags = rest.pop(0)
        components = [f for f in rest if re.match(r"^\[?[NXYZ](\.\.)?\d", f)]
        length = components_length(components)
        if length <= 0 or length > 99:
            sys.exit(f"AI {ai_field}: data length {length} does not fit two digits")
        kind = "F" if "*" in flags else "V"
        for ai in expand(ai_field):
            if len(ai) > 4:
                sys.exit(f"AI {ai} is longer than 4 characters")
            rows.append(f"{ai:<4}{kind}{length:02d}")
    with open(target, "wb") as out:
        for r in rows:
            out.write(r.encode("ascii") + b"\r\n")


if __name__ == "__main__":
    main()
