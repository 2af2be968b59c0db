"""The sprite sheet: board tiles, the heroine and the monster, hall tiles,
the game-over picture and the HUD glyphs."""

import math
import os

from common import C, KEY, Canvas, Rng, load_pixmaps, mix, pixmap_canvas, shade

HERE = os.path.dirname(os.path.abspath(__file__))


def cell():
    """An empty 32 x 32 cell; None marks the pixels that stay transparent."""
    return Canvas(32, 32, None)


def radial(cv, cx, cy, r0, r1, colour):
    """Paint the pixels whose centre lies at distance r0 <= d < r1 from (cx, cy)."""
    for y in range(cv.h):
        for x in range(cv.w):
            d = math.hypot(x - cx, y - cy)
            if r0 <= d < r1:
                cv.set(x, y, colour)


def rune_dot(cv, x, y, hi, lo):
    cv.set(x, y, hi)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        cv.set(x + dx, y + dy, lo)


# ---- board tiles -------------------------------------------------------------

def small_circle(cv=None):
    cv = cv or cell()
    radial(cv, 15.5, 15.5, 7.2, 11.6, C['outline'])
    radial(cv, 15.5, 15.5, 8.0, 10.9, C['rune_s_lo'])
    radial(cv, 15.5, 15.5, 8.6, 10.3, C['rune_s'])
    radial(cv, 15.5, 15.5, 9.2, 9.8, C['rune_s_hi'])
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        x, y = int(15.5 + 4.6 * math.cos(a) + 0.5), int(15.5 + 4.6 * math.sin(a) + 0.5)
        rune_dot(cv, x, y, C['rune_s_hi'], C['rune_s_lo'])
    return cv


def large_circle():
    cv = cell()
    cx = cy = 15.5
    radial(cv, cx, cy, 12.0, 16.3, C['outline'])
    radial(cv, cx, cy, 12.8, 15.7, C['rune_l_lo'])
    radial(cv, cx, cy, 13.4, 15.1, C['rune_l'])
    radial(cv, cx, cy, 14.0, 14.6, C['rune_l_hi'])
    radial(cv, cx, cy, 9.4, 10.6, C['rune_l_lo'])
    points = []
    for k in range(6):
        a = -math.pi / 2 + k * math.pi / 3
        points.append((int(cx + 9.6 * math.cos(a) + 0.5), int(cy + 9.6 * math.sin(a) + 0.5)))
    for start in (0, 1):
        tri = points[start::2]
        for i in range(3):
            (x0, y0), (x1, y1) = tri[i], tri[(i + 1) % 3]
            cv.line(x0, y0, x1, y1, C['rune_l'])
    for k in range(6):
        a = k * math.pi / 3
        x, y = int(cx + 11.7 * math.cos(a) + 0.5), int(cy + 11.7 * math.sin(a) + 0.5)
        cv.set(x, y, C['rune_l_hi'])
    cv.rect(15, 15, 16, 16, C['rune_l_hi'])
    return cv


def ladder(cv=None):
    cv = cv or cell()
    for x0 in (5, 23):
        cv.rect(x0, 0, x0 + 3, 31, C['outline'])
        cv.rect(x0 + 1, 0, x0 + 2, 31, C['wood'])
        cv.rect(x0 + 1, 0, x0 + 1, 31, C['wood_hi'])
    for y0 in (3, 11, 19, 27):
        cv.rect(9, y0, 22, y0 + 3, C['outline'])
        cv.rect(9, y0 + 1, 22, y0 + 2, C['wood'])
        cv.rect(9, y0 + 1, 22, y0 + 1, C['wood_hi'])
        cv.set(7, y0 + 2, C['wood_lo'])
        cv.set(24, y0 + 2, C['wood_lo'])
    return cv


def stone_block(seed):
    """The heroine's stone: a bevelled grey block filling the cell, corners cut."""
    cv = cell()
    rng = Rng(seed)
    cv.rect(0, 0, 31, 31, C['outline'])
    cv.rect(1, 1, 30, 30, C['stone'])
    cv.rect(1, 1, 30, 2, C['stone_hi'])
    cv.rect(1, 1, 2, 30, C['stone_hi'])
    cv.rect(1, 29, 30, 30, C['stone_lo'])
    cv.rect(29, 1, 30, 30, C['stone_lo'])
    cv.rect(3, 3, 28, 3, mix(C['stone'], C['stone_hi'], 0.5))
    for _ in range(26):
        x, y = 4 + rng.below(24), 4 + rng.below(24)
        cv.set(x, y, mix(C['stone'], C['stone_lo'], 0.6))
        cv.set(x + 1, y, mix(C['stone'], C['stone_hi'], 0.4))
    for x, y in ((0, 0), (31, 0), (0, 31), (31, 31)):
        cv.clear(x, y)
    for x, y in ((1, 1), (30, 1), (1, 30), (30, 30)):
        cv.set(x, y, C['outline'])
    return cv


def rock():
    return stone_block(5)


def engraved_rune(cv, glow):
    """The small circle showing through the stone: it marks a stone that will crumble."""
    lo = mix(C['stone_dk'], C['rune_s_lo'], 0.6 * glow)
    mid = mix(C['stone_lo'], C['rune_s'], glow)
    hi = mix(C['stone_hi'], C['rune_s_hi'], glow)
    radial(cv, 15.5, 15.5, 6.4, 9.4, lo)
    radial(cv, 15.5, 15.5, 7.0, 8.8, mid)
    radial(cv, 15.5, 15.5, 7.6, 8.2, hi)
    cv.rect(15, 15, 16, 16, mid)


# Cracks, each a polyline; a later stage shows more of them.
CRACKS = [
    [(11, 1), (13, 6), (12, 10), (15, 13)],
    [(30, 12), (25, 14), (22, 18), (18, 17)],
    [(4, 30), (8, 25), (7, 21), (12, 19)],
    [(23, 30), (21, 25), (17, 22)],
    [(1, 9), (5, 11), (8, 15)],
    [(26, 1), (24, 6), (20, 9)],
]


def line_points(x0, y0, x1, y1):
    probe = Canvas(32, 32, None)
    probe.line(x0, y0, x1, y1, (1, 1, 1))
    return [(i % 32, i // 32) for i, c in enumerate(probe.px) if c]


def crack(cv, pts, gap):
    dark = C['outline'] if gap else C['stone_dk']
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        cv.line(x0, y0, x1, y1, dark)
        if gap:
            for x, y in line_points(x0 + 1, y0, x1 + 1, y1):
                cv.clear(x, y)
        cv.line(x0 + 1, y0 + 1, x1 + 1, y1 + 1, C['stone_hi'] if not gap else C['outline'])


def chip(cv, corner, size):
    """Knock a triangle off a corner; the broken edge gets an outline."""
    sx = 1 if corner[0] == 0 else -1
    sy = 1 if corner[1] == 0 else -1
    for i in range(size + 1):
        for j in range(size + 1 - i):
            x, y = corner[0] + sx * i, corner[1] + sy * j
            if i + j < size:
                cv.clear(x, y)
            else:
                cv.set(x, y, C['outline'])


def crumble(stage):
    """Stage 0 is the whole stone on a small circle; 1..4 crack it up ever more."""
    cv = stone_block(6 + stage)
    if stage >= 2:
        dim = 1.0 - 0.12 * (stage - 1)
        cv.px = [c if c in (None, C['outline']) else shade(c, dim) for c in cv.px]
    engraved_rune(cv, 1.0 - 0.2 * stage)
    shown = [0, 2, 3, 5, 6][stage]
    for n, pts in enumerate(CRACKS[:shown]):
        crack(cv, pts, stage == 4 and n < 4)
    chips = {2: [((31, 0), 4)], 3: [((31, 0), 6), ((0, 31), 5)],
             4: [((31, 0), 8), ((0, 31), 7), ((0, 0), 5), ((31, 31), 4)]}
    for corner, size in chips.get(stage, []):
        chip(cv, corner, size)
    if stage == 4:
        for x, y in ((27, 18), (6, 6), (20, 27)):
            cv.rect(x, y, x + 1, y + 1, C['outline'])
    return cv


def tile_row(maps):
    jewel = maps['jewel']
    ladder_jewel = ladder()
    ladder_jewel.paste(pixmap_canvas(jewel, bottom=7), 0, 0)
    return [small_circle(), large_circle(), pixmap_canvas(jewel, bottom=7), ladder_jewel,
            ladder(), rock()] + [crumble(s) for s in range(5)]


# ---- actors ------------------------------------------------------------------

def actor_rows(maps):
    p = {name: pixmap_canvas(rows) for name, rows in maps.items()}
    cheer = [p['hero_cheer_0'], p['hero_cheer_1']]
    hero = [p['hero_left_0'], p['hero_left_1'],
            p['hero_climb_0'], p['hero_climb_0'].mirrored(),
            p['hero_left_0'].mirrored(), p['hero_left_1'].mirrored(),
            p['hero_front_0'], p['hero_front_1']] + cheer + [p['hero_dazed']]
    monster = [p['mon_left_0'], p['mon_left_1'],
               p['mon_climb_0'], p['mon_climb_0'].mirrored(),
               p['mon_left_0'].mirrored(), p['mon_left_1'].mirrored(),
               p['mon_grin_0'], p['mon_grin_1']] + cheer + [p['mon_beaten']]
    return hero, monster


# ---- hall tiles --------------------------------------------------------------

def bricks(cv, y0, y1, bright=1.0):
    """Blue brick courses 8 px high, bricks 16 px long; repeats every 32 px both ways."""
    rng = Rng(77)
    tint = [[0.86 + rng.below(28) / 100 for _ in range(2)] for _ in range(4)]
    for y in range(y0, y1 + 1):
        course = (y // 8) % 4
        ox = 8 if course % 2 else 0
        for x in range(32):
            bx = (x + ox) % 16
            by = y % 8
            if by == 7 or bx == 15:
                c = C['mortar']
            elif by == 0 or bx == 0:
                c = C['brick_hi']
            elif by == 6 or bx == 14:
                c = C['brick_lo']
            else:
                c = shade(C['brick'], tint[course][((x + ox) // 16) % 2])
            cv.set(x, y, shade(c, bright))


def ledge(cv, y0=24):
    cv.rect(0, y0, 31, y0, C['stone_hi'])
    cv.rect(0, y0 + 1, 31, 29, C['stone'])
    cv.rect(0, 30, 31, 30, C['stone_lo'])
    cv.rect(0, 31, 31, 31, C['stone_dk'])
    cv.rect(0, y0, 0, 31, C['stone_lo'])
    cv.rect(16, y0 + 2, 16, 29, C['stone_lo'])
    cv.set(17, y0 + 3, C['stone_hi'])


def hall_circle(colour, lo):
    cv = hall_ledge()
    for y in range(14, 24):
        for x in range(6, 26):
            t = (y - 13) / 11 * (1 - abs(x - 15.5) / 11)
            cv.set(x, y, mix(cv.get(x, y), colour, 0.55 * t))
    cv.ellipse(15.5, 25.5, 13.5, 4.2, C['outline'], inner=(10.5, 2.4))
    cv.ellipse(15.5, 25.5, 12.6, 3.5, lo, inner=(10.8, 2.5))
    cv.ellipse(15.5, 25.0, 12.0, 3.0, colour, inner=(11.0, 2.3))
    for x, y in ((9, 17), (22, 15), (15, 12)):
        cv.set(x, y, mix(colour, C['white'], 0.6))
    return cv


def hall_ledge():
    cv = Canvas(32, 32)
    bricks(cv, 0, 23)
    ledge(cv)
    return cv


def hall_open():
    cv = Canvas(32, 32)
    bricks(cv, 0, 31, 0.5)
    for y in range(0, 8):
        for x in range(32):
            cv.set(x, y, shade(cv.get(x, y), 0.4 + y * 0.075))
    return cv


def hall_sign():
    cv = hall_ledge()
    cv.rect(3, 3, 28, 21, C['outline'])
    cv.rect(4, 4, 27, 20, C['stone'])
    cv.rect(4, 4, 27, 4, C['stone_hi'])
    cv.rect(4, 4, 4, 20, C['stone_hi'])
    cv.rect(4, 20, 27, 20, C['stone_lo'])
    cv.rect(27, 4, 27, 20, C['stone_lo'])
    for row, spans in ((8, ((7, 12), (14, 17), (19, 24))), (12, ((7, 10), (12, 20), (22, 24))),
                       (16, ((9, 15), (17, 22)))):
        for x0, x1 in spans:
            cv.rect(x0, row, x1, row, C['stone_dk'])
            cv.rect(x0, row + 1, x1, row + 1, C['stone_hi'])
    return cv


def hall_door():
    """Two leaves of 16 px; the hall squeezes each one sideways to open the gate."""
    cv = Canvas(32, 32)
    bricks(cv, 0, 31, 0.8)
    wood, hi, lo = C['wood_lo'], C['wood'], shade(C['wood_lo'], 0.6)
    cv.ellipse(15.5, 12.5, 15.5, 12.5, C['outline'])
    cv.rect(0, 12, 31, 31, C['outline'])
    cv.ellipse(15.5, 12.5, 14.2, 11.2, wood)
    cv.rect(1, 12, 30, 31, wood)
    for x in (4, 9, 22, 27):
        cv.rect(x, 3 if x in (9, 22) else 6, x, 31, lo)
        cv.rect(x + 1, 3 if x in (9, 22) else 6, x + 1, 31, hi)
    for y in (8, 22):
        cv.rect(1, y, 30, y + 1, C['stone_lo'])
        cv.rect(1, y, 30, y, C['stone_hi'])
    cv.rect(15, 1, 16, 31, C['outline'])
    for x in (12, 19):
        cv.rect(x, 15, x + 1, 17, C['rune_l'])
        cv.set(x, 15, C['rune_l_hi'])
    return cv


def hall_stairs():
    cv = Canvas(32, 32)
    bricks(cv, 0, 31, 0.7)
    for k in range(4):
        y0, x1 = 8 * k, 8 * k + 7
        cv.rect(0, y0, x1, y0 + 7, C['stone'])
        cv.rect(0, y0, x1, y0 + 1, C['stone_hi'])
        cv.rect(x1 - 8, y0 + 2, x1 - 8, y0 + 7, C['stone_lo'])
        cv.rect(x1, y0, x1, y0 + 7, C['outline'])
        cv.rect(0, y0 + 6, x1, y0 + 7, C['stone_lo'])
        cv.rect(x1 + 1, y0 + 1, x1 + 2, y0 + 7, C['brick_lo'])
    return cv


def hall_light():
    cv = Canvas(32, 32)
    bricks(cv, 0, 31)
    warm = (255, 244, 196)
    for y in range(32):
        for x in range(32):
            t = max(0.0, 1 - abs((x - 16) - (y - 16) * 0.35) / 10) * (0.35 + y / 80)
            cv.set(x, y, mix(cv.get(x, y), warm, min(0.75, t)))
    for x, y in ((12, 5), (19, 12), (15, 20), (22, 26)):
        cv.set(x, y, C['white'])
    return cv


def hall_wall():
    """Plain blue brick; its lowest course is a capstone so the top-floor corridor
    still has a floor under the doors."""
    cv = Canvas(32, 32)
    bricks(cv, 0, 31)
    cv.rect(0, 24, 31, 24, C['brick_hi'])
    cv.rect(0, 25, 31, 30, shade(C['brick'], 0.8))
    cv.rect(0, 31, 31, 31, C['mortar'])
    cv.rect(0, 24, 0, 31, C['mortar'])
    return cv


def hall_row():
    wall = hall_wall()
    return [Canvas(32, 32), hall_open(), hall_ledge(),
            hall_circle((244, 244, 255), (150, 150, 200)),
            hall_circle((90, 170, 255), (30, 70, 180)),
            hall_circle(C['rune_l'], C['rune_l_lo']),
            hall_sign(), hall_door(), hall_stairs(), wall, hall_light()]


# ---- game over and HUD -------------------------------------------------------

def game_over(maps):
    """64 x 64: the dazed heroine, twice size, on a dim red disc."""
    cv = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.hypot(x - 31.5, y - 31.5)
            if d < 31.5:
                cv.set(x, y, mix((110, 16, 40), (24, 4, 20), d / 31.5))
    cv.paste(pixmap_canvas(maps['hero_dazed']).scaled(2), 0, 0)
    return cv


def glyph_strip():
    names = [str(d) for d in range(10)] + ['M', 'T', 'slash', 'colon', 'dash']
    strip = Canvas(256, 12)
    for alert, base in ((False, 0), (True, 128)):
        fill = C['alert'] if alert else C['glyph']
        low = C['alert_lo'] if alert else C['glyph_lo']
        maps = load_pixmaps(os.path.join(HERE, 'glyphs.txt'),
                            palette={'.': None, '#': fill, '+': low})
        for g, name in enumerate(names):
            strip.paste(pixmap_canvas(maps[name], 8, 12, (0, 0, 0),
                                      palette={'.': None, '#': fill, '+': low}), base + 8 * g, 0)
    return strip


# ---- the sheet ---------------------------------------------------------------

def place(sheet, cv, x, y):
    """Copy a cell in, turning its transparent pixels into the key colour."""
    if KEY in cv.px:
        raise AssertionError('a visible pixel at (%d, %d) uses the key colour' % (x, y))
    for j in range(cv.h):
        for i in range(cv.w):
            c = cv.get(i, j)
            sheet.set(x + i, y + j, KEY if c is None else c)


def build():
    maps = load_pixmaps(os.path.join(HERE, 'sprites.txt'))
    sheet = Canvas(384, 140, (0, 0, 0))
    sheet.rect(0, 0, 351, 95, KEY)
    hero, monster = actor_rows(maps)
    for row, cells in enumerate([tile_row(maps), hero, monster, hall_row()]):
        assert len(cells) == 11
        for c, cv in enumerate(cells):
            place(sheet, cv, 32 * c, 32 * row)
    over = game_over(maps)
    place(sheet, over.crop(0, 0, 32, 64), 352, 0)
    place(sheet, over.crop(32, 0, 32, 64), 352, 64)
    place(sheet, glyph_strip(), 0, 128)
    for y in range(140):
        for x in range(384):
            if sheet.get(x, y) == KEY and not (y < 96 and x < 352):
                raise AssertionError('key colour outside the actor and tile rows at (%d, %d)'
                                     % (x, y))
    return sheet
