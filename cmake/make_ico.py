#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file (each entry a PNG, as Windows Vista and later
read them): make_ico.py OUT.ico IN.png...
"""
import struct
import sys


def main() -> int:
    out, pictures = sys.argv[1], []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            print(f"{name} is not a PNG picture", file=sys.stderr)
            return 1
        width, height = struct.unpack(">II", data[16:24])
        pictures.append((width, height, data))
    pictures.sort()
    offset = 6 + 16 * len(pictures)
    icon = struct.pack("<HHH", 0, 1, len(pictures))
    for width, height, data in pictures:
        # 256 is written as 0: the entry's size fields are one byte each.
        icon += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(icon + b"".join(data for _, _, data in pictures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
