"""Looks at the pictures the way the game will: /usr/bin/python3 tools/art/preview.py PNGDIR OUTDIR

Writes OUTDIR/contact.png (all six pictures at twice size) and OUTDIR/mock_board.png
(a play board built from the strip and the sheet with the key colour, at twice size)."""

import os
import sys

from PIL import Image

KEY = (0x18, 0x18, 0x18)

# A small stage: '#' wall, '=' small circle, '-' large circle, '*' jewel, 'H' ladder,
# '$' jewel on a ladder, 'I' rock, 'M' stone on a small circle, '1'..'4' crumbling.
BOARD = [
    "###############",
    "#*    H    -  #",
    "#IIII H  IIIII#",
    "#     H       #",
    "#  =  IIIIIH  #",
    "# MM1234   H* #",
    "#          H  #",
    "#IIIHIIIIIIII #",
    "#   H   ==  * #",
    "#   $  --   III",
    "#*  H  IIM    #",
    "###############",
]
TILE = {' ': 0, '=': 1, '-': 2, '*': 3, '$': 6, 'H': 7, 'I': 8, 'M': 12,
        '1': 13, '2': 14, '3': 15, '4': 16, '#': 17}
OVERLAY = [0, 1, 2, 2, 2, 3, 4, 5, 5, 5, 5, 6, 7, 8, 9, 10]


def keyed_paste(dst, src, x, y):
    """Paste src over dst, leaving out the key colour: the game's mask-then-frame copy."""
    m = Image.new('L', src.size, 0)
    m.putdata([0 if p == KEY else 255 for p in src.convert('RGB').getdata()])
    dst.paste(src, (x, y), m)


def tile_strip(chr_img, back_img, wall, background):
    strip = Image.new('RGB', (576, 32))
    bg = back_img.crop((32 * background, 0, 32 * background + 32, 32))
    for t in range(17):
        strip.paste(bg, (32 * t, 0))
    strip.paste(back_img.crop((32 * wall, 32, 32 * wall + 32, 64)), (544, 0))
    for t, c in enumerate(OVERLAY):
        keyed_paste(strip, chr_img.crop((32 * c, 0, 32 * c + 32, 32)), 32 * (t + 1), 0)
    return strip


def mock_board(chr_img, back_img):
    strip = tile_strip(chr_img, back_img, 3, 1)
    board = Image.new('RGB', (480, 384))
    for r, line in enumerate(BOARD):
        for c, ch in enumerate(line):
            t = TILE[ch]
            board.paste(strip.crop((32 * t, 0, 32 * t + 32, 32)), (32 * c, 32 * r))

    def actor(row, cell, x, y):
        keyed_paste(board, chr_img.crop((32 * cell, 32 * row, 32 * cell + 32, 32 * row + 32)), x, y)

    actor(1, 4, 96, 96)        # heroine walking right
    actor(2, 0, 320, 192)      # monster walking left
    actor(2, 2, 352, 208)      # monster climbing
    actor(1, 2, 128, 240)      # heroine climbing, seen as a second look
    for col, g in enumerate([10, 0, 7, 12, 1, 2]):
        board.paste(chr_img.crop((8 * g, 128, 8 * g + 8, 140)), (424 + 8 * col, 356))
    for col, g in enumerate([11, 0, 1, 13, 4, 5]):
        alert = 128 if col > 3 else 0
        board.paste(chr_img.crop((8 * g + alert, 128, 8 * g + alert + 8, 140)),
                    (424 + 8 * col, 368))
    return board


def contact(images):
    """Everything at twice size on one grey sheet: the sheet and the strip on top,
    the screens and the castle below."""
    def big(img):
        return img.resize((img.width * 2, img.height * 2), Image.NEAREST)

    sheet = Image.new('RGB', (3410, 1088), (90, 90, 100))
    sheet.paste(big(images['chr.png']), (10, 10))
    for half in range(2):
        part = images['back.png'].crop((480 * half, 0, 480 * half + 480, 64))
        sheet.paste(big(part), (800, 10 + 140 * half))
    for k, name in enumerate(['title.png', 'ending.png', 'final.png', 'castle.png']):
        sheet.paste(big(images[name]), (10 + 970 * k, 310))
    return sheet


def main(argv):
    src, dst = argv[1], argv[2]
    images = {n: Image.open(os.path.join(src, n)).convert('RGB')
              for n in ('chr.png', 'back.png', 'castle.png', 'title.png', 'ending.png',
                        'final.png')}
    os.makedirs(dst, exist_ok=True)
    contact(images).save(os.path.join(dst, 'contact.png'))
    board = mock_board(images['chr.png'], images['back.png'])
    board.resize((960, 768), Image.NEAREST).save(os.path.join(dst, 'mock_board.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
