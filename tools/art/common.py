"""Shared pieces of the art generator: palette, a small canvas, pixel maps, a PRNG.

Everything here is integer or plain IEEE arithmetic so that a run gives the same
pixels, and therefore the same PNG bytes, every time.
"""

import os
import zlib

from PIL import Image

# The sprite sheet's transparent colour. No visible pixel may use it.
KEY = (0x18, 0x18, 0x18)


def hexrgb(text):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


# One palette for the whole game; pixel maps name colours by one character.
PALETTE = {
    '.': None,             # transparent
    'k': hexrgb('120c1c'),  # outline
    # heroine
    'H': hexrgb('ffe27a'), 'h': hexrgb('f6a624'), 'j': hexrgb('b05a14'),  # hair
    's': hexrgb('ffdcb8'), 'S': hexrgb('e8a47c'),                         # skin
    'r': hexrgb('e4283c'), 'R': hexrgb('ff7488'), 'q': hexrgb('8c1430'),  # dress
    'a': hexrgb('fff6ee'), 'A': hexrgb('c0b4dc'),                         # apron
    'b': hexrgb('6e3418'), 'B': hexrgb('b0642c'),                         # boots
    'e': hexrgb('2a1a48'), 'w': hexrgb('ffffff'), 'm': hexrgb('c83c5a'),
    'i': hexrgb('3a8cff'),                                                # eye colour
    # monster
    'P': hexrgb('b488f4'), 'p': hexrgb('7a48c4'), 'd': hexrgb('46207c'),
    'n': hexrgb('f2e6c2'), 'N': hexrgb('a8946c'),                         # horns, claws
    'Y': hexrgb('ffec3c'), 'o': hexrgb('ff7a1c'),                         # eyes
    'x': hexrgb('a8102c'),                                                # mouth
    # jewel
    'G': hexrgb('c4fff0'), 'g': hexrgb('3cf0b4'), 'f': hexrgb('12a878'),
    'F': hexrgb('0a5e4a'),
    # sparkles and stars
    'W': hexrgb('fffbe0'), 'y': hexrgb('ffe040'), 'z': hexrgb('9ad8ff'),
}

# Named colours used by the procedural painters.
C = {
    'black': (0, 0, 0),
    'white': (255, 255, 255),
    'outline': PALETTE['k'],
    'stone_hi': hexrgb('dcdce8'), 'stone': hexrgb('a4a4b8'),
    'stone_lo': hexrgb('6a6a84'), 'stone_dk': hexrgb('3c3c52'),
    'wood_hi': hexrgb('f0b470'), 'wood': hexrgb('c07c3c'), 'wood_lo': hexrgb('7c4420'),
    'rune_s': hexrgb('8ad4ff'), 'rune_s_hi': hexrgb('e4f6ff'), 'rune_s_lo': hexrgb('2e78c8'),
    'rune_l': hexrgb('ffd040'), 'rune_l_hi': hexrgb('fff4b0'), 'rune_l_lo': hexrgb('c07810'),
    'brick': hexrgb('2c4c9c'), 'brick_hi': hexrgb('4c74cc'), 'brick_lo': hexrgb('18285c'),
    'mortar': hexrgb('0e1638'),
    'glyph': hexrgb('f0f4ff'), 'glyph_lo': hexrgb('7888c8'),
    'alert': hexrgb('ff5030'), 'alert_lo': hexrgb('a01808'),
}


def mix(c1, c2, t):
    """Blend two colours, t in 0..1, rounded to integers."""
    return tuple(int(a + (b - a) * t + 0.5) for a, b in zip(c1, c2))


def shade(c, f):
    return tuple(max(0, min(255, int(v * f + 0.5))) for v in c)


class Rng:
    """xorshift32: a tiny PRNG whose sequence never depends on the Python version."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def below(self, n):
        return self.next() % n

    def chance(self, num, den):
        return self.next() % den < num


class Canvas:
    """An RGB picture as a flat list of tuples, with the few primitives the painters need."""

    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        if c is not None and 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def clear(self, x, y):
        """Make a pixel transparent (only on canvases that allow None)."""
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = None

    def rect(self, x0, y0, x1, y1, c):
        """Filled rectangle, corners inclusive."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.px[y * self.w + x] = c

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0, c)
        self.rect(x0, y1, x1, y1, c)
        self.rect(x0, y0, x0, y1, c)
        self.rect(x1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, c, inner=None):
        """Filled ellipse centred on (cx, cy), radii in pixels; with inner=(irx, iry) a ring.
        Centres may be half-integers so that even-sized shapes stay symmetric."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                u, v = (x - cx) / rx, (y - cy) / ry
                if u * u + v * v > 1.0:
                    continue
                if inner:
                    u, v = (x - cx) / inner[0], (y - cy) / inner[1]
                    if u * u + v * v <= 1.0:
                        continue
                self.set(x, y, c)

    def paste(self, other, dx, dy, skip=None):
        """Copy another canvas in; pixels equal to skip are left out."""
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y * other.w + x]
                if c != skip:
                    self.set(dx + x, dy + y, c)

    def crop(self, x0, y0, w, h):
        out = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                out.px[y * w + x] = self.get(x0 + x, y0 + y)
        return out

    def mirrored(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                out.px[y * self.w + x] = self.px[y * self.w + self.w - 1 - x]
        return out

    def scaled(self, f):
        out = Canvas(self.w * f, self.h * f)
        for y in range(out.h):
            for x in range(out.w):
                out.px[y * out.w + x] = self.px[(y // f) * self.w + x // f]
        return out

    def image(self):
        img = Image.new('RGB', (self.w, self.h))
        img.putdata(self.px)
        return img


def load_pixmaps(path, palette=PALETTE):
    """Read a pixel-map file: blocks headed '== name', rows of palette characters.
    Rows shorter than the longest row of their block are padded with '.'.
    Lines starting with '#' are comments."""
    maps, name, rows = {}, None, []

    def finish():
        if name is not None:
            width = max(len(r) for r in rows)
            maps[name] = [r.ljust(width, '.') for r in rows]

    with open(path, encoding='ascii') as f:
        for raw in f:
            line = raw.rstrip('\n').rstrip()
            if line.startswith('#') or not line:
                continue
            if line.startswith('== '):
                finish()
                name, rows = line[3:].strip(), []
            else:
                for ch in line:
                    if ch not in palette:
                        raise ValueError('%s: %s: unknown colour %r' % (path, name, ch))
                rows.append(line)
    finish()
    return maps


def pixmap_canvas(rows, w=32, h=32, fill=None, bottom=0, palette=PALETTE):
    """A cell with the map centred horizontally and standing `bottom` pixels above the floor.
    Transparent pixels stay None until the sheet turns them into the key colour."""
    out = Canvas(w, h, fill)
    mh, mw = len(rows), len(rows[0])
    x0, y0 = (w - mw) // 2, h - bottom - mh
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            out.set(x0 + x, y0 + y, palette[ch])
    return out


def _chunk(kind, data):
    body = kind + data
    return len(data).to_bytes(4, 'big') + body + (zlib.crc32(body) & 0xFFFFFFFF).to_bytes(4, 'big')


def save_png(canvas, path, alpha=False):
    """Plain 8-bit RGB PNG, filter 0 on every row, no metadata chunks.
    Written by hand so the bytes depend only on the pixels and zlib. With alpha the PNG is RGBA
    and a None pixel is fully transparent (icons); otherwise every pixel must be painted."""
    raw = bytearray()
    for y in range(canvas.h):
        raw.append(0)
        for c in canvas.px[y * canvas.w:(y + 1) * canvas.w]:
            if alpha:
                raw.extend((0, 0, 0, 0) if c is None else c + (255,))
            else:
                raw.extend(c)
    colour_type = 6 if alpha else 2
    head = (canvas.w.to_bytes(4, 'big') + canvas.h.to_bytes(4, 'big')
            + bytes([8, colour_type, 0, 0, 0]))
    data = (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', head)
            + _chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + _chunk(b'IEND', b''))
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


# The six pictures and the sizes the game expects of them.
PICTURE_SIZES = {
    'chr.png': (384, 140), 'back.png': (960, 64), 'title.png': (480, 384),
    'ending.png': (480, 384), 'final.png': (480, 384), 'castle.png': (240, 384),
}
