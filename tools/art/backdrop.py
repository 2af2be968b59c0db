"""The backdrop strip: 30 background patterns over 30 wall blocks, 32 x 32 each.

Every pattern repeats with a period that divides 32, so a board of them shows no seams.
Backgrounds stay dark so that sprites and jewels read on them; walls are lit, bevelled blocks.
"""

import colorsys
import math

from common import Canvas, Rng, mix, shade


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)
    return (int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5))


def periodic_noise(seed, cells=4):
    """Smooth value noise that wraps every 32 pixels; returns a 32 x 32 grid of 0..1."""
    rng = Rng(seed)
    grid = [[rng.below(1000) / 999 for _ in range(cells)] for _ in range(cells)]
    step = 32 // cells
    out = []
    for y in range(32):
        row = []
        for x in range(32):
            gx, gy = x // step, y // step
            fx, fy = (x % step) / step, (y % step) / step
            fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
            a = grid[gy][gx]
            b = grid[gy][(gx + 1) % cells]
            c = grid[(gy + 1) % cells][gx]
            d = grid[(gy + 1) % cells][(gx + 1) % cells]
            row.append(a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy)
        out.append(row)
    return out


# ---- background patterns: each returns a value 0..1 for a pixel -------------

def bg_bricks(x, y, n):
    ox = 8 if (y // 8) % 2 else 0
    if y % 8 == 7 or (x + ox) % 16 == 15:
        return 0.0
    return 0.55 + 0.25 * n[y][x] - (0.15 if y % 8 == 0 else 0)


def bg_tiles(x, y, n):
    if x % 16 == 0 or y % 16 == 0:
        return 0.15
    return 0.45 + (0.2 if ((x // 16) + (y // 16)) % 2 else 0) + 0.15 * n[y][x]


def bg_stripes(x, y, n):
    return 0.3 + 0.35 * (((x + y) // 4) % 2) + 0.2 * n[y][x]


def bg_dots(x, y, n):
    d = math.hypot((x % 8) - 3.5, (y % 8) - 3.5)
    return 0.25 + 0.2 * n[y][x] + (0.5 if d < 1.8 else 0)


def bg_waves(x, y, n):
    v = math.sin((x / 32) * 2 * math.pi * 2 + math.sin(y / 32 * 2 * math.pi) * 1.5)
    return 0.35 + 0.25 * v * v + 0.2 * n[y][x] + (0.2 if (y + int(4 * v)) % 8 == 0 else 0)


def bg_scales(x, y, n):
    row = y // 8
    cx = (x + (8 if row % 2 else 0)) % 16 - 8
    d = math.hypot(cx + 0.5, (y % 8) - 8)
    edge = abs(d - 7.5) < 0.9
    return 0.2 + 0.45 * (1 - min(1.0, d / 9)) + (0.35 if edge else 0) + 0.1 * n[y][x]


def bg_weave(x, y, n):
    bx, by = (x // 8) % 2, (y // 8) % 2
    along = y % 8 if bx == by else x % 8
    return 0.3 + 0.4 * math.sin(along / 8 * math.pi) + 0.1 * n[y][x] - (0.2 if along == 0 else 0)


def bg_cave(x, y, n):
    v = n[y][x]
    return 0.2 + 0.6 * v * v + (0.15 if 0.48 < v < 0.52 else 0)


def bg_diamonds(x, y, n):
    u, v = (x + y) % 16, (x - y) % 16
    line = u == 0 or v == 0
    return 0.3 + 0.2 * n[y][x] + (0.45 if line else 0) + (0.15 if (u < 8) == (v < 8) else 0)


def bg_planks(x, y, n):
    plank = x // 8
    seam = x % 8 == 0 or (y + plank * 11) % 32 == 0
    grain = 0.5 + 0.5 * math.sin((y / 32 * 4 + plank * 0.7) * math.pi + n[y][x] * 3)
    return 0.0 if seam else 0.35 + 0.25 * grain + 0.1 * n[y][x]


BACK_KINDS = [bg_bricks, bg_tiles, bg_stripes, bg_dots, bg_waves,
              bg_scales, bg_weave, bg_cave, bg_diamonds, bg_planks]


def background(k):
    """Pattern k: ten textures, each in three hues; column 1 is the editor's quiet blue."""
    kind = BACK_KINDS[(k * 7) % 10] if k != 1 else bg_tiles
    hue = (k * 47 + 200) % 360 if k != 1 else 222
    sat = 0.55 + 0.3 * ((k * 5) % 3) / 2
    n = periodic_noise(100 + k)
    dark, light = hsv(hue, sat, 0.07), hsv(hue + 12, sat * 0.8, 0.42 if k != 1 else 0.32)
    cv = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            cv.set(x, y, mix(dark, light, max(0.0, min(1.0, kind(x, y, n)))))
    if kind is bg_cave:
        sparkle(cv, 300 + k, hsv(hue + 40, 0.3, 0.8))
    return cv


def sparkle(cv, seed, colour):
    rng = Rng(seed)
    for _ in range(5):
        cv.set(rng.below(32), rng.below(32), colour)


# ---- wall blocks -------------------------------------------------------------

def bevel(cv, base, x0=0, y0=0, x1=31, y1=31, width=2):
    hi, lo = mix(base, (255, 255, 255), 0.45), shade(base, 0.45)
    for i in range(width):
        cv.rect(x0 + i, y0 + i, x1 - i, y0 + i, hi)
        cv.rect(x0 + i, y0 + i, x0 + i, y1 - i, hi)
        cv.rect(x0 + i, y1 - i, x1 - i, y1 - i, lo)
        cv.rect(x1 - i, y0 + i, x1 - i, y1 - i, lo)
    cv.set(x1 - width + 1, y0, hi)
    cv.set(x0, y1 - width + 1, hi)


def textured(cv, base, n, amount, x0=0, y0=0, x1=31, y1=31):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            cv.set(x, y, shade(base, 1 - amount / 2 + amount * n[y][x]))


def wall_block(cv, base, n):
    textured(cv, base, n, 0.25)
    bevel(cv, base)


def wall_quad(cv, base, n):
    textured(cv, base, n, 0.3)
    for x0, y0 in ((0, 0), (16, 0), (0, 16), (16, 16)):
        bevel(cv, base, x0, y0, x0 + 15, y0 + 15, 2)


def wall_bricks(cv, base, n):
    textured(cv, base, n, 0.3)
    for row in range(4):
        ox = 8 if row % 2 else 0
        for bx in range(-1, 2):
            x0 = bx * 16 + ox
            bevel(cv, base, max(0, x0), 8 * row, min(31, x0 + 15), 8 * row + 7, 1)


def wall_studs(cv, base, n):
    textured(cv, base, n, 0.15)
    bevel(cv, base)
    for sx, sy in ((6, 6), (25, 6), (6, 25), (25, 25)):
        cv.ellipse(sx, sy, 2.2, 2.2, shade(base, 0.4))
        cv.ellipse(sx - 0.5, sy - 0.5, 1.5, 1.5, mix(base, (255, 255, 255), 0.6))
    cv.rect(10, 15, 21, 16, shade(base, 0.6))


def wall_crate(cv, base, n):
    textured(cv, base, n, 0.25)
    bevel(cv, base, width=3)
    lo, hi = shade(base, 0.55), mix(base, (255, 255, 255), 0.3)
    for i in range(4, 28):
        cv.set(i, i, lo)
        cv.set(i + 1, i, hi)
        cv.set(31 - i, i, lo)


def wall_crystal(cv, base, n):
    for y in range(32):
        for x in range(32):
            facet = ((x + y) // 8 + (x - y + 32) // 8) % 3
            cv.set(x, y, shade(base, 0.75 + 0.2 * facet + 0.1 * n[y][x]))
    bevel(cv, base)
    for x, y in ((8, 7), (22, 12), (13, 23)):
        cv.set(x, y, (255, 255, 255))


def wall_cobble(cv, base, n):
    textured(cv, base, n, 0.2)
    rng = Rng(int(base[0] * 7 + base[1] * 3 + base[2]))
    seeds = [(rng.below(32), rng.below(32)) for _ in range(6)]
    for y in range(32):
        for x in range(32):
            ds = sorted(min(math.hypot(x - sx - ox, y - sy - oy)
                            for ox in (-32, 0, 32) for oy in (-32, 0, 32)) for sx, sy in seeds)
            if ds[1] - ds[0] < 1.2:
                cv.set(x, y, shade(base, 0.4))
            elif ds[1] - ds[0] < 2.4:
                cv.set(x, y, mix(base, (255, 255, 255), 0.25))
    bevel(cv, base, width=1)


def wall_rings(cv, base, n):
    textured(cv, base, n, 0.2)
    bevel(cv, base)
    cv.ellipse(15.5, 15.5, 10, 10, shade(base, 0.5), inner=(7, 7))
    cv.ellipse(15, 15, 9, 9, mix(base, (255, 255, 255), 0.4), inner=(7.5, 7.5))
    cv.ellipse(15.5, 15.5, 3, 3, mix(base, (255, 255, 255), 0.5))


def wall_layers(cv, base, n):
    for y in range(32):
        for x in range(32):
            band = (y + int(3 * math.sin(x / 32 * 2 * math.pi))) // 6 % 3
            cv.set(x, y, shade(base, 0.7 + 0.17 * band + 0.12 * n[y][x]))
    bevel(cv, base, width=1)


def wall_mossy(cv, base, n):
    textured(cv, base, n, 0.3)
    bevel(cv, base)
    moss = (70, 150, 50)
    for y in range(2, 30):
        for x in range(2, 30):
            if n[(y * 3) % 32][x] > 0.72 and y < 14:
                cv.set(x, y, mix(cv.get(x, y), moss, 0.7))


WALL_KINDS = [wall_block, wall_quad, wall_bricks, wall_studs, wall_crate,
              wall_crystal, wall_cobble, wall_rings, wall_layers, wall_mossy]


def wall(k):
    """Wall k: ten builds in three hues; column 3 is the editor's plain sandstone quarters,
    far from the grey of the heroine's stones."""
    kind = WALL_KINDS[(k * 3) % 10] if k != 3 else wall_quad
    hue = (k * 61 + 20) % 360
    base = hsv(hue, 0.38 + 0.12 * (k % 3), 0.58 + 0.08 * (k % 2)) if k != 3 else (170, 118, 74)
    cv = Canvas(32, 32)
    kind(cv, base, periodic_noise(500 + k, 8))
    cv.frame(0, 0, 31, 31, shade(base, 0.25))
    return cv


def build():
    strip = Canvas(960, 64)
    for k in range(30):
        strip.paste(background(k), 32 * k, 0)
        strip.paste(wall(k), 32 * k, 32)
    return strip
