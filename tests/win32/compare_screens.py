#!/usr/bin/env python3
"""Compares a window's picture with the headless backend's picture of the same screen.

usage: compare_screens.py WINDOW.png OFFSET_X OFFSET_Y REFERENCE.png TEXT.txt [DIFF.png]

The reference sits at (OFFSET_X, OFFSET_Y) of the window's picture (inside its border). Pixels
inside the rectangles of TEXT.txt ("x y w h" a line), widened by a margin for the other
system's font metrics, are not compared. Prints the number of other pixels that differ and
exits 1 when there is any; DIFF.png marks them in red over the reference.
"""
import sys

from PIL import Image

MARGIN_X, MARGIN_Y = 6, 3  # text of the same size set by another rasteriser, centred alike


def main() -> int:
    window = Image.open(sys.argv[1]).convert("RGB")
    ox, oy = int(sys.argv[2]), int(sys.argv[3])
    reference = Image.open(sys.argv[4]).convert("RGB")
    masked = set()
    with open(sys.argv[5], encoding="ascii") as rects:
        for line in rects:
            x, y, w, h = (int(v) for v in line.split())
            for j in range(max(0, y - MARGIN_Y), min(reference.height, y + h + MARGIN_Y)):
                for i in range(max(0, x - MARGIN_X), min(reference.width, x + w + MARGIN_X)):
                    masked.add((i, j))
    if window.width < ox + reference.width or window.height < oy + reference.height:
        print(f"window picture {window.size} cannot hold the reference {reference.size} "
              f"at ({ox}, {oy})")
        return 1
    ref, win = reference.load(), window.load()
    diff = reference.copy()
    marks = diff.load()
    differing = 0
    for y in range(reference.height):
        for x in range(reference.width):
            if (x, y) not in masked and ref[x, y] != win[x + ox, y + oy]:
                differing += 1
                marks[x, y] = (255, 0, 0)
    if len(sys.argv) > 6:
        diff.save(sys.argv[6])
    compared = reference.width * reference.height - len(masked)
    print(f"{differing} of {compared} pixels outside the text differ")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
