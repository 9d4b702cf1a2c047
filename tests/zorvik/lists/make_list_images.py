"""Writes the images of the list, combo box and tree tests: solid squares
(state images, check boxes, icons) and the arrow strip of a combo box, five
20 x 20 parts in a row (normal, hot, pushed, focused, disabled). The process
tests import it to write their skins.

Usage: make_list_images.py <output folder>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'lib'))
import imagefiles  # noqa: E402

SOLIDS = {
    'red': (255, 0, 0),
    'green': (0, 255, 0),
    'blue': (0, 0, 255),
    'yellow': (255, 255, 0),
    'cyan': (0, 255, 255),
    'orange': (255, 128, 0),
}
ARROW_PARTS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255)]


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    images = {name + '.png': imagefiles.png_bytes(16, 16, lambda x, y, c=color: c) for name, color in SOLIDS.items()}
    images['arrow.png'] = imagefiles.png_bytes(100, 20, lambda x, y: ARROW_PARTS[x // 20])
    for name, data in images.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    write_all(sys.argv[1])
