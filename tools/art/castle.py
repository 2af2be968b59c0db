"""The castle: a tall keep under a night sky, one window course per floor.

The hall shows a 96-px band of it, 24 px higher for each floor, so floor 0 sees the gate
and the moat, and the top floor the spire and its banner.
"""

import math

from common import Canvas, Rng, mix, shade

STONE = (70, 82, 122)
STONE_HI = (112, 126, 170)
STONE_LO = (40, 46, 76)
MORTAR = (28, 30, 54)
ROOF = (150, 44, 70)
ROOF_LO = (88, 22, 46)
WINDOW = (255, 214, 110)
WINDOW_LO = (200, 120, 40)


def night_sky(cv, seed, top=(6, 8, 30), bottom=(34, 28, 80)):
    for y in range(cv.h):
        c = mix(top, bottom, y / (cv.h - 1))
        cv.rect(0, y, cv.w - 1, y, c)
    rng = Rng(seed)
    for _ in range(cv.w * cv.h // 250):
        x, y = rng.below(cv.w), rng.below(cv.h)
        b = 120 + rng.below(136)
        cv.set(x, y, (b, b, min(255, b + 30)))


def masonry(cv, x0, y0, x1, y1, light=1.0):
    """Stone courses 6 px high, blocks 12 px long, lit from the left."""
    for y in range(y0, y1 + 1):
        course = (y - y0) // 6
        ox = 6 if course % 2 else 0
        for x in range(x0, x1 + 1):
            bx, by = (x - x0 + ox) % 12, (y - y0) % 6
            if by == 5 or bx == 11:
                c = MORTAR
            elif by == 0:
                c = STONE_HI
            else:
                c = STONE if bx > 1 else mix(STONE, STONE_HI, 0.5)
            side = (x - x0) / max(1, x1 - x0)
            cv.set(x, y, shade(c, light * (1.08 - 0.35 * side)))


def battlements(cv, x0, x1, y, merlon=6):
    for x in range(x0, x1 + 1, merlon * 2):
        masonry(cv, x, y - merlon, min(x1, x + merlon - 1), y - 1)
    cv.rect(x0, y, x1, y + 1, STONE_HI)


def window(cv, x, y, lit=True, w=6, h=9):
    cv.rect(x - 1, y - 1, x + w, y + h, MORTAR)
    cv.ellipse(x + (w - 1) / 2, y + 1, w / 2 + 0.5, 2.5, MORTAR)
    glass = WINDOW if lit else (30, 36, 70)
    cv.rect(x, y + 1, x + w - 1, y + h - 1, glass)
    cv.ellipse(x + (w - 1) / 2, y + 1.5, w / 2 - 0.2, 1.8, glass)
    if lit:
        cv.rect(x, y + h - 3, x + w - 1, y + h - 1, WINDOW_LO)
        cv.rect(x + w // 2, y + 1, x + w // 2, y + h - 1, MORTAR)


def cone_roof(cv, cx, base_y, half, height):
    for y in range(base_y - height, base_y + 1):
        t = (y - (base_y - height)) / height
        w = int(half * t + 0.5)
        for x in range(cx - w, cx + w + 1):
            stripe = ((x - cx) + 40) // 3 % 2
            c = ROOF if x < cx else ROOF_LO
            cv.set(x, y, shade(c, 1.0 + 0.15 * stripe))
    cv.rect(cx - half - 1, base_y, cx + half + 1, base_y + 1, ROOF_LO)


def banner(cv, x, y):
    cv.rect(x, y, x, y + 14, (200, 200, 210))
    for i in range(10):
        h = 5 - abs(i - 3) // 3
        cv.rect(x + 1 + i, y + 1 + int(math.sin(i / 2) + 1), x + 1 + i, y + h + 2, (255, 80, 90))


def build():
    cv = Canvas(240, 384)
    night_sky(cv, 9)
    cv.ellipse(196, 30, 11, 11, (250, 244, 210))
    cv.ellipse(200, 27, 9, 9, mix((6, 8, 30), (34, 28, 80), 27 / 383))
    # Outer wall and side towers stand on the lowest floors only.
    masonry(cv, 8, 288, 231, 383, 0.85)
    battlements(cv, 8, 231, 288)
    for tx in (8, 196):
        masonry(cv, tx, 206, tx + 35, 383, 0.95)
        battlements(cv, tx, tx + 35, 206, 5)
        cone_roof(cv, tx + 17, 196, 20, 36)
        for wy in range(222, 340, 24):
            window(cv, tx + 15, wy, lit=(wy // 24 + tx) % 3 != 0)
    # The keep climbs from the gate to the spire, a window course per floor.
    masonry(cv, 60, 96, 179, 383)
    for floor in range(12):
        y = 340 - 24 * floor
        if y < 110:
            break
        cv.rect(60, y + 14, 179, y + 14, STONE_HI)
        for k, wx in enumerate((74, 102, 132, 160)):
            if floor > 0 or k in (0, 3):
                window(cv, wx, y - 4, lit=(floor * 3 + k) % 4 != 1)
    battlements(cv, 56, 183, 96)
    masonry(cv, 84, 40, 155, 95)
    for wx in (98, 136):
        window(cv, wx, 58)
    battlements(cv, 80, 159, 40, 5)
    cone_roof(cv, 120, 34, 34, 28)
    banner(cv, 120, 0)
    # The gate and the moat below it.
    cv.ellipse(119.5, 338, 16, 14, MORTAR)
    cv.rect(104, 338, 135, 371, MORTAR)
    cv.ellipse(119.5, 339, 14, 12, (14, 10, 24))
    cv.rect(106, 339, 133, 371, (14, 10, 24))
    for x in range(108, 133, 5):
        cv.rect(x, 330, x, 358, (90, 90, 104))
    for y in range(372, 384):
        cv.rect(0, y, 239, y, mix((20, 40, 90), (10, 18, 50), (y - 372) / 11))
    rng = Rng(31)
    for _ in range(40):
        x, y = rng.below(240), 373 + rng.below(11)
        cv.set(x, y, (90, 120, 200))
    return cv
