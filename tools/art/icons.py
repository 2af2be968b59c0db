"""The program's icons, 16 to 256 pixels, from the game's own sprites.

From 32 pixels up the icon is the heroine cheering, at whole multiples of her sprite's pixels;
48 pixels has room for a jewel beside her. Below 32 she would be a smudge, so the small sizes
show her jewel: the board's at 22 and 24, its 16-pixel redrawing at 16. Pixels left None
are transparent in the PNG (Canvas.set never paints None, so pasting keeps what is under)."""

from common import Canvas, pixmap_canvas

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def centred(rows, size):
    """A pixel map centred in a square of size pixels, transparent around it."""
    out = Canvas(size, size, None)
    out.paste(pixmap_canvas(rows, len(rows[0]), len(rows)),
              (size - len(rows[0])) // 2, (size - len(rows)) // 2)
    return out


def cheering(maps):
    """The heroine cheering, standing on the bottom of a 32-pixel square."""
    return pixmap_canvas(maps['hero_cheer_0'], 32, 32, None, bottom=1)


def with_jewel(maps):
    out = Canvas(48, 48, None)
    hero = pixmap_canvas(maps['hero_cheer_0'], 32, 32, None, bottom=0)
    out.paste(hero, -3, 14)
    jewel = maps['jewel']
    out.paste(pixmap_canvas(jewel, len(jewel[0]), len(jewel)), 25, 6)
    return out


def build(maps):
    """{size: Canvas} for every icon size."""
    base = cheering(maps)
    icons = {16: centred(maps['jewel_small'], 16), 22: centred(maps['jewel'], 22),
             24: centred(maps['jewel'], 24), 32: base, 48: with_jewel(maps)}
    for size in (64, 128, 256):
        icons[size] = base.scaled(size // 32)
    for size, cv in icons.items():
        if (cv.w, cv.h) != (size, size):
            raise AssertionError('icon %d is %d x %d' % (size, cv.w, cv.h))
    return icons
