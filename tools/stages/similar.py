#!/usr/bin/env python3
"""Lists pairs of stages whose layouts are nearly the same.

    similar.py [MIN_CELLS]

Two stages count as one layout when fewer than MIN_CELLS cells (default 30) differ between
them, in place or mirrored left to right. Exits 1 when any pair does.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stages as st  # noqa: E402

MIN_CELLS = 30


def differing(a, b):
    return sum(x != y for ra, rb in zip(a, b) for x, y in zip(ra, rb))


def mirrored(rows):
    return [row[::-1] for row in rows]


def close_pairs(stages, min_cells=MIN_CELLS):
    """(first, second, cells differing) for every pair of stages 1.. closer than min_cells."""
    found = []
    main = [s for s in stages if s.number > 0]
    for i, a in enumerate(main):
        for b in main[i + 1:]:
            cells = min(differing(a.rows, b.rows), differing(a.rows, mirrored(b.rows)))
            if cells < min_cells:
                found.append((a.number, b.number, cells))
    return found


def main():
    min_cells = int(sys.argv[1]) if len(sys.argv) > 1 else MIN_CELLS
    pairs = close_pairs(st.read_all(), min_cells)
    for a, b, cells in pairs:
        print(f"stages {a} and {b} differ in only {cells} cells")
    return 1 if pairs else 0


if __name__ == "__main__":
    sys.exit(main())
