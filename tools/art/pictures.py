"""The three full-screen pictures: title, ending and final. All are 480 x 384 and
built from the game's own sprites plus painted scenery."""

import math

import castle
from backdrop import hsv
from common import KEY, PALETTE, Canvas, Rng, mix, pixmap_canvas, shade
from letters import draw_logo, logo_size, small_text_centred

W, H = 480, 384


def gem(rows, hue, scale=1):
    """The board jewel recoloured to another hue."""
    colours = dict(PALETTE)
    colours.update({'G': hsv(hue, 0.2, 1.0), 'g': hsv(hue, 0.75, 0.95),
                    'f': hsv(hue, 0.85, 0.66), 'F': hsv(hue, 0.9, 0.38)})
    return pixmap_canvas(rows, len(rows[0]), len(rows), palette=colours).scaled(scale)


def twinkle(cv, x, y, size, colour):
    """A four-pointed glint."""
    for i in range(-size, size + 1):
        c = colour if abs(i) < size else mix(colour, (0, 0, 0), 0.5)
        cv.set(x + i, y, c)
        cv.set(x, y + i, c)
    if size > 2:
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            cv.set(x + dx, y + dy, mix(colour, (0, 0, 0), 0.3))


def sprite(sheet, row, col, scale):
    return sheet.crop(32 * col, 32 * row, 32, 32).scaled(scale)


def put_sprite(cv, sheet, row, col, x, y, scale):
    cv.paste(sprite(sheet, row, col, scale), x, y, skip=KEY)


def title(sheet, maps):
    cv = Canvas(W, H)
    for y in range(H):
        cv.rect(0, y, W - 1, y, mix((14, 10, 40), (3, 3, 10), y / (H - 1)))

    def edge(y):
        return int(54 + 20 * math.sin(y / 23.0) + 11 * math.sin(y / 7.3 + 1) + 6 * math.sin(y / 3.1))

    rock = (36, 28, 62)
    rng = Rng(41)
    for y in range(H):
        left, right = edge(y), W - 1 - edge(y + 37)
        for x in list(range(0, left)) + list(range(right + 1, W)):
            d = min(abs(x - left), abs(x - right))
            c = shade(rock, 0.6 + 0.4 * max(0.0, 1 - d / 40))
            if rng.chance(1, 9):
                c = shade(c, 1.25)
            cv.set(x, y, c)
        cv.set(left, y, (80, 64, 130))
        cv.set(right, y, (80, 64, 130))
    for i in range(20):
        x = 40 + 20 * i + (i * 7) % 11
        length = 8 + (i * 13) % 19
        for j in range(length):
            half = int((length - j) / length * 4)
            cv.rect(x - half, j, x + half, j, shade(rock, 0.9 - j * 0.02))
    jewel = maps['jewel']
    for k, (x, y) in enumerate(((16, 34), (28, 176), (12, 262), (452, 28), (446, 176),
                                (466, 262))):
        cv.paste(gem(jewel, (k * 83 + 150) % 360), x - 11, y - 9)
    logo_w, logo_h = logo_size('Glimmerdeep', 6)
    x0, y0 = (W - logo_w) // 2, 62
    for j in range(-90, logo_h + 90):
        for i in range(-40, logo_w + 40):
            d = math.hypot(i - logo_w / 2, (j - logo_h / 2) * 3) / (logo_w / 2 + 40)
            if d < 1:
                x, y = x0 + i, y0 + j
                cv.set(x, y, mix(cv.get(x, y), (70, 40, 120), 0.45 * (1 - d)))
    draw_logo(cv, 'Glimmerdeep', x0, y0, 6,
              tops=((255, 246, 160), (170, 250, 255)), bottoms=((236, 120, 20), (40, 120, 230)),
              split=7)
    for x, y, s in ((x0 + 6, y0 - 6, 4), (x0 + 200, y0 + 2, 3), (x0 + 300, y0 - 8, 5),
                    (x0 + logo_w - 4, y0 + 50, 3), (x0 + 96, y0 + 58, 2)):
        twinkle(cv, x, y, s, (255, 255, 230))
    small_text_centred(cv, 'JEWELS OF THE DEEP CASTLE', 150, (150, 200, 255), (20, 20, 60))
    # Rock floor under the key prompt; the heroine and a monster on ledges either side of
    # the menu, clear of the prompt's line.
    stone = sheet.crop(160, 0, 32, 32)
    for x in range(0, W, 32):
        cv.paste(stone, x, 364)
    for x0 in (40, 376):
        for x in (x0, x0 + 32):
            cv.paste(stone.crop(0, 0, 32, 16), x, 300)
            cv.rect(x, 315, x + 31, 315, PALETTE['k'])
    put_sprite(cv, sheet, 1, 6, 40, 236, 2)
    put_sprite(cv, sheet, 2, 0, 376, 236, 2)
    return cv


def dawn(cv):
    stops = [(0, (18, 20, 64)), (120, (92, 60, 130)), (200, (230, 120, 110)), (250, (255, 200, 120))]
    for y in range(H):
        for (ya, ca), (yb, cb) in zip(stops, stops[1:]):
            if ya <= y <= yb or (y > yb and (yb, cb) == stops[-1]):
                t = min(1.0, (y - ya) / (yb - ya))
                cv.rect(0, y, W - 1, y, mix(ca, cb, t))
    rng = Rng(5)
    for _ in range(70):
        x, y = rng.below(W), rng.below(110)
        cv.set(x, y, mix((255, 255, 255), (18, 20, 64), y / 140))


def hills(cv, base, amp, period, phase, colour):
    for x in range(W):
        top = int(base - amp * (0.6 + 0.4 * math.sin(x / period + phase))
                  - amp * 0.3 * math.sin(x / (period * 0.37) + phase * 2))
        cv.rect(x, top, x, H - 1, colour)


def ending(sheet, maps):
    """Dawn over the castle gate; the heroine steps out of the dark doorway."""
    cv = Canvas(W, H)
    dawn(cv)
    cv.ellipse(408, 222, 30, 30, (255, 236, 170))
    cv.ellipse(408, 222, 23, 23, (255, 250, 220))
    hills(cv, 262, 26, 40.0, 0.5, (120, 70, 110))
    hills(cv, 290, 18, 27.0, 2.0, (70, 44, 84))
    # The gate house: a wall with battlements and a black arch.
    castle.masonry(cv, 120, 232, 359, 351)
    castle.battlements(cv, 120, 359, 232)
    for tx in (120, 324):
        castle.masonry(cv, tx, 196, tx + 35, 351, 1.1)
        castle.battlements(cv, tx, tx + 35, 196, 5)
        castle.cone_roof(cv, tx + 17, 186, 22, 40)
        castle.window(cv, tx + 15, 220)
    cv.ellipse(239.5, 296, 30, 26, castle.MORTAR)
    cv.rect(209, 296, 270, 351, castle.MORTAR)
    cv.ellipse(239.5, 297, 27, 23, (0, 0, 0))
    cv.rect(212, 297, 267, 351, (0, 0, 0))
    for x in (168, 296):
        castle.window(cv, x, 262)
    # The path and the meadow.
    for y in range(352, H):
        cv.rect(0, y, W - 1, y, mix((60, 110, 60), (30, 70, 40), (y - 352) / 31))
        half = 30 + (y - 352) * 2
        cv.rect(240 - half, y, 239 + half, y, mix((196, 170, 130), (150, 120, 90), (y - 352) / 31))
    rng = Rng(12)
    for _ in range(60):
        x, y = rng.below(W), 354 + rng.below(30)
        if abs(x - 240) > 34 + (y - 352) * 2:
            cv.set(x, y, ((255, 240, 120), (255, 140, 170), (240, 240, 255))[rng.below(3)])
    jewel = maps['jewel']
    for k, x in enumerate((40, 96, 384, 440)):
        cv.paste(gem(jewel, (k * 90 + 140) % 360), x - 11, 340)
    small_text_centred(cv, 'CONGRATULATIONS!', 28, (255, 236, 140), (70, 30, 20), 3)
    small_text_centred(cv, 'EVERY STAGE IS CLEAR', 70, (255, 255, 255), (40, 30, 80), 2)
    assert all(cv.get(x, y) == (0, 0, 0) for x in range(224, 256) for y in range(318, 352))
    return cv


def crystal(cv, cx, cy, w, h):
    """A tall faceted crystal, brighter on its left faces."""
    top, mid, bottom = cy - h // 2, cy - h // 6, cy + h // 2
    for y in range(top, bottom + 1):
        if y < mid:
            half = w * (y - top) / (mid - top)
        else:
            half = w * (1 - 0.55 * (y - mid) / (bottom - mid))
        for x in range(int(cx - half), int(cx + half) + 1):
            u = (x - cx) / max(1.0, half)
            facet = 0 if u < -0.45 else 1 if u < 0 else 2 if u < 0.45 else 3
            base = [(210, 255, 250), (110, 240, 220), (40, 190, 190), (20, 120, 150)][facet]
            cv.set(x, y, mix(base, (255, 255, 255), 0.35 * max(0.0, 1 - (y - top) / h)))
        cv.set(int(cx - half) - 1, y, (10, 40, 60))
        cv.set(int(cx + half) + 1, y, (10, 40, 60))


def final(sheet, maps):
    """The treasure of the deep: a great crystal, heaps of jewels, everyone celebrating."""
    cv = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            d = math.hypot(x - 240, (y - 128) * 1.2) / 320
            cv.set(x, y, mix((70, 40, 120), (8, 4, 20), min(1.0, d)))
    for k in range(16):
        a = k * math.pi / 8 + 0.2
        for r in range(60, 300):
            if (r // 6 + k) % 3:
                x, y = int(240 + r * math.cos(a)), int(128 + r * math.sin(a) * 0.9)
                if 0 <= x < W and 0 <= y < H:
                    cv.set(x, y, mix(cv.get(x, y), (200, 180, 255), 0.35 * (1 - r / 300)))
    crystal(cv, 240, 130, 42, 150)
    for x, y, s in ((216, 84, 5), (260, 140, 4), (238, 196, 3), (300, 76, 3), (172, 116, 3)):
        twinkle(cv, x, y, s, (255, 255, 240))
    jewel = maps['jewel']
    rng = Rng(77)
    for _ in range(70):
        x = rng.below(W)
        heap = 40 * math.exp(-((x - 240) / 160) ** 2)
        y = int(330 - heap + rng.below(40))
        cv.paste(gem(jewel, rng.below(360)), x - 11, y)
    for y in range(360, H):
        cv.rect(0, y, W - 1, y, mix((60, 40, 90), (20, 12, 40), (y - 360) / 23))
    put_sprite(cv, sheet, 1, 8, 192, 246, 3)
    put_sprite(cv, sheet, 2, 6, 72, 290, 2)
    put_sprite(cv, sheet, 2, 7, 344, 290, 2)
    put_sprite(cv, sheet, 2, 4, 10, 310, 2)
    put_sprite(cv, sheet, 2, 0, 406, 310, 2)
    small_text_centred(cv, 'THE END', 14, (255, 240, 170), (60, 20, 60), 5)
    small_text_centred(cv, 'THANK YOU FOR PLAYING', 364, (255, 255, 255), (30, 20, 60), 2)
    return cv
