"""Two fonts drawn here: a 5 x 7 capital font for captions and the tall logo letters."""

from common import mix, shade

# 5 x 7 capitals; rows top to bottom, '#' is ink.
SMALL = {
    'A': '.###.|#...#|#...#|#####|#...#|#...#|#...#',
    'B': '####.|#...#|#...#|####.|#...#|#...#|####.',
    'C': '.###.|#...#|#....|#....|#....|#...#|.###.',
    'D': '####.|#...#|#...#|#...#|#...#|#...#|####.',
    'E': '#####|#....|#....|####.|#....|#....|#####',
    'F': '#####|#....|#....|####.|#....|#....|#....',
    'G': '.###.|#...#|#....|#.###|#...#|#...#|.####',
    'H': '#...#|#...#|#...#|#####|#...#|#...#|#...#',
    'I': '.###.|..#..|..#..|..#..|..#..|..#..|.###.',
    'J': '..###|...#.|...#.|...#.|#..#.|#..#.|.##..',
    'K': '#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#',
    'L': '#....|#....|#....|#....|#....|#....|#####',
    'M': '#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#',
    'N': '#...#|##..#|#.#.#|#..##|#...#|#...#|#...#',
    'O': '.###.|#...#|#...#|#...#|#...#|#...#|.###.',
    'P': '####.|#...#|#...#|####.|#....|#....|#....',
    'Q': '.###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#',
    'R': '####.|#...#|#...#|####.|#.#..|#..#.|#...#',
    'S': '.####|#....|#....|.###.|....#|....#|####.',
    'T': '#####|..#..|..#..|..#..|..#..|..#..|..#..',
    'U': '#...#|#...#|#...#|#...#|#...#|#...#|.###.',
    'V': '#...#|#...#|#...#|#...#|#...#|.#.#.|..#..',
    'W': '#...#|#...#|#...#|#.#.#|#.#.#|##.##|#...#',
    'X': '#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#',
    'Y': '#...#|#...#|.#.#.|..#..|..#..|..#..|..#..',
    'Z': '#####|....#|...#.|..#..|.#...|#....|#####',
    '0': '.###.|#...#|#..##|#.#.#|##..#|#...#|.###.',
    '1': '..#..|.##..|..#..|..#..|..#..|..#..|.###.',
    '2': '.###.|#...#|....#|...#.|..#..|.#...|#####',
    '3': '####.|....#|....#|.###.|....#|....#|####.',
    '4': '...#.|..##.|.#.#.|#..#.|#####|...#.|...#.',
    '5': '#####|#....|####.|....#|....#|#...#|.###.',
    '6': '.###.|#....|#....|####.|#...#|#...#|.###.',
    '7': '#####|....#|...#.|..#..|..#..|..#..|..#..',
    '8': '.###.|#...#|#...#|.###.|#...#|#...#|.###.',
    '9': '.###.|#...#|#...#|.####|....#|....#|.###.',
    '!': '..#..|..#..|..#..|..#..|..#..|.....|..#..',
    '.': '.....|.....|.....|.....|.....|.....|..#..',
    '-': '.....|.....|.....|.###.|.....|.....|.....',
    ' ': '.....|.....|.....|.....|.....|.....|.....',
}

# Logo letters, ten rows: ascenders from row 0, x-height from row 2, baseline row 7.
LOGO = {
    'G': ['.####.', '##..##', '##....', '##....', '##.###', '##..##', '##..##', '.#####'],
    'l': ['##', '##', '##', '##', '##', '##', '##', '##'],
    'i': ['##', '..', '##', '##', '##', '##', '##', '##'],
    'm': ['', '', '#######.', '##.##.##', '##.##.##', '##.##.##', '##.##.##', '##.##.##'],
    'e': ['', '', '.####.', '##..##', '######', '##....', '##..##', '.####.'],
    'r': ['', '', '##.###', '####..', '##....', '##....', '##....', '##....'],
    'd': ['....##', '....##', '.#####', '##..##', '##..##', '##..##', '##..##', '.#####'],
    'p': ['', '', '#####.', '##..##', '##..##', '##..##', '##..##', '#####.', '##....',
          '##....'],
}


def small_text(cv, text, x, y, colour, shadow=None, scale=1):
    """Draw capitals with their top-left at (x, y); returns the width drawn."""
    for i, ch in enumerate(text):
        rows = SMALL[ch].split('|')
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit == '#':
                    px, py = x + (6 * i + c) * scale, y + r * scale
                    if shadow:
                        cv.rect(px + scale, py + scale, px + 2 * scale - 1, py + 2 * scale - 1,
                                shadow)
                    cv.rect(px, py, px + scale - 1, py + scale - 1, colour)
    return len(text) * 6 * scale - scale


def small_text_centred(cv, text, y, colour, shadow=None, scale=1):
    width = len(text) * 6 * scale - scale
    small_text(cv, text, (cv.w - width) // 2, y, colour, shadow, scale)


def logo_cells(word):
    """The set of lit font cells of a word and its size in cells."""
    cells, x = set(), 0
    for ch in word:
        rows = LOGO[ch]
        width = max(len(r) for r in rows)
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit == '#':
                    cells.add((x + c, r))
        x += width + 1
    return cells, x - 1, 10


def draw_logo(cv, word, x0, y0, unit, tops, bottoms, split=None):
    """Bevelled block letters: each font cell is a unit x unit tile. Letters before `split`
    take the first colour pair, the rest the second. A dark rim and a drop shadow frame it."""
    cells, w, h = logo_cells(word)
    boundary = logo_cells(word[:split])[1] + 1 if split else w + 1
    rim, drop = (20, 8, 30), (8, 4, 16)
    for grow, colour, off in ((2, drop, 4), (2, rim, 0)):
        for (cx, cy) in cells:
            x, y = x0 + cx * unit + off, y0 + cy * unit + off
            cv.rect(x - grow, y - grow, x + unit - 1 + grow, y + unit - 1 + grow, colour)
    for (cx, cy) in cells:
        second = cx >= boundary
        top, bottom = (tops[1], bottoms[1]) if second else (tops[0], bottoms[0])
        for j in range(unit):
            t = (cy * unit + j) / (8 * unit)
            base = mix(top, bottom, min(1.0, t))
            for i in range(unit):
                c = base
                if j == 0 and (cx, cy - 1) not in cells:
                    c = mix(base, (255, 255, 255), 0.6)
                elif i == 0 and (cx - 1, cy) not in cells:
                    c = mix(base, (255, 255, 255), 0.3)
                elif j == unit - 1 and (cx, cy + 1) not in cells:
                    c = shade(base, 0.55)
                elif i == unit - 1 and (cx + 1, cy) not in cells:
                    c = shade(base, 0.7)
                cv.set(x0 + cx * unit + i, y0 + cy * unit + j, c)
    return w * unit, h * unit


def logo_size(word, unit):
    _, w, h = logo_cells(word)
    return w * unit, h * unit

