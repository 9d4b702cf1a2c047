"""Writes the files of the controls' tests: solid squares in named colours
(state images), a two-colour bar (fill images that show whether they are cut
or stretched), animated GIFs with and without frame delays, a BMP, a broken
GIF, and a form for a child layout.

Usage: make_control_fixtures.py <output folder>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'lib'))
import imagefiles  # noqa: E402

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

SOLIDS = {
    'red': (255, 0, 0),
    'green': (0, 160, 0),
    'blue': (0, 0, 255),
    'yellow': (255, 255, 0),
    'cyan': (0, 255, 255),
    'magenta': (255, 0, 255),
    'grey': (128, 128, 128),
    'orange': (255, 128, 0),
}


def path(name):
    return os.path.join(OUT, name)


for name, color in SOLIDS.items():
    imagefiles.write(path(name + '.png'), imagefiles.png_bytes(16, 16, lambda x, y, c=color: c))

# 100 x 10: the left half red, the right half blue.
imagefiles.write(path('halves.png'),
                 imagefiles.png_bytes(100, 10, lambda x, y: (255, 0, 0) if x < 50 else (0, 0, 255)))

# Three frames of 8 x 8, red, green and blue, shown for 10, 0 and 5 hundredths.
RGB = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]
FRAMES = [[i] * 64 for i in range(3)]
imagefiles.write(path('anim.gif'), imagefiles.gif_bytes(8, 8, RGB, list(zip(FRAMES, [10, 0, 5]))))
imagefiles.write(path('nodelay.gif'), imagefiles.gif_bytes(8, 8, RGB, [(f, None) for f in FRAMES]))
imagefiles.write(path('still.bmp'), imagefiles.bmp_bytes(8, 8, lambda x, y: (0, 0, 255)))
good = imagefiles.gif_bytes(8, 8, RGB, list(zip(FRAMES, [10, 0, 5])))
imagefiles.write(path('broken.gif'), good[:30])

# An animated tab layout that a child layout builds before it has a window.
with open(path('child_tabs.xml'), 'w', encoding='utf-8') as out:
    out.write('<Window><AnimationTabLayout name="tabs" selectedid="1">'
              '<Control name="first" bkcolor="#FFFF0000" /><Control name="second" bkcolor="#FF00FF00" />'
              '</AnimationTabLayout></Window>')
