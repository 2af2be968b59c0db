"""Writes the game's six pictures and its icons: /usr/bin/python3 tools/art/make_art.py [OUTDIR]

OUTDIR defaults to assets/ beside tools/; the icons go to OUTDIR/icons/glimmerdeep-SIZE.png.
The output depends on nothing but these sources."""

import os
import sys

sys.dont_write_bytecode = True

import backdrop  # noqa: E402
import castle  # noqa: E402
import icons  # noqa: E402
import pictures  # noqa: E402
import sheet  # noqa: E402
from common import PICTURE_SIZES, load_pixmaps, save_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def build_all():
    maps = load_pixmaps(os.path.join(HERE, 'sprites.txt'))
    chr_sheet = sheet.build()
    out = {
        'chr.png': chr_sheet,
        'back.png': backdrop.build(),
        'title.png': pictures.title(chr_sheet, maps),
        'ending.png': pictures.ending(chr_sheet, maps),
        'final.png': pictures.final(chr_sheet, maps),
        'castle.png': castle.build(),
    }
    for name, cv in out.items():
        if (cv.w, cv.h) != PICTURE_SIZES[name]:
            raise AssertionError('%s is %d x %d' % (name, cv.w, cv.h))
        if any(c is None or len(c) != 3 for c in cv.px):
            raise AssertionError('%s has an unpainted pixel' % name)
    return out


def icon_files():
    """{file name under OUTDIR: Canvas} of the icons."""
    maps = load_pixmaps(os.path.join(HERE, 'sprites.txt'))
    return {'icons/glimmerdeep-%d.png' % size: cv for size, cv in icons.build(maps).items()}


def main(argv):
    outdir = argv[1] if len(argv) > 1 else os.path.join(HERE, '..', '..', 'assets')
    for name, cv in build_all().items():
        save_png(cv, os.path.join(outdir, name))
    for name, cv in icon_files().items():
        save_png(cv, os.path.join(outdir, name), alpha=True)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
