#!/usr/bin/env python3
"""Writes a stand-in Dat/data1.dat of the right form (111 stages of 13 lines, then 24 hall
texts; Shift-JIS, CR LF) until the real stages are designed.

Every stage is a small clearable room: the heroine on the floor, jewels along it and a ladder
up to one more jewel. Usage: make_placeholder_data1.py [OUT]
"""
import sys

EDITOR_STAGE = [
    "B             B",
    "B             B",
    "B             B",
    "B             B",
    "B             B",
    "B             B",
    "B             B",
    "B             B",
    "B        +    B",
    "B       BBH   B",
    "B P  +    H + B",
    "BBBBBBBBBBBBBBB",
]


def room(n):
    """A room whose jewel count and ladder column vary with the stage number."""
    rows = [list("B             B") for _ in range(11)] + [list("BBBBBBBBBBBBBBB")]
    rows[10][1] = "P"
    ladder = 4 + n % 8
    for y in range(6, 11):
        rows[y][ladder] = "H"
    rows[5][ladder] = "^" if n % 2 else "+"
    if n % 2 == 0:
        rows[6][ladder] = "H"
    for x in range(3, 13, 3):
        if rows[10][x] == " ":
            rows[10][x] = "+"
    return ["".join(r) for r in rows]


def header(n):
    wall = "0123456789:;<=>?@ABCDEFGHIJKLM"[n % 30]
    back = "0123456789:;<=>?@ABCDEFGHIJKLM"[(n * 7) % 30]
    return f"{wall}{back}010130"


def hall_texts():
    texts = []
    for floor in range(12):
        if floor == 0:
            texts += ["練習の間;まずはここで;基本を覚えよう", "練習の間・上;扉の向こうへ進もう"]
        elif floor == 11:
            texts += ["最上階;全ての扉を開けよう", "扉の奥に;何かがあるらしい"]
        else:
            texts += [f"{floor}階 下の回廊;宝石を集めよう", f"扉{floor}階 上の回廊;先へ進むには;鍵が要る"]
    return texts


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "Dat/data1.dat"
    lines = ["31010130"] + EDITOR_STAGE
    for n in range(1, 111):
        lines += [header(n)] + room(n)
    lines += hall_texts()
    assert len(lines) == 1467, len(lines)
    with open(out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
