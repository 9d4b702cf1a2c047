"""Writes the images of the list, combo box and tree tests with a small PNG
encoder of its own, so that the framework's decoder never reads files of
its own making. Importable by the process tests, which write their skins
themselves.

Usage: make_list_images.py <output folder>
"""
import os
import struct
import sys
import zlib

# Colours are (red, green, blue, alpha).
RED = (255, 0, 0, 255)
GREEN = (0, 255, 0, 255)
BLUE = (0, 0, 255, 255)
YELLOW = (255, 255, 0, 255)
MAGENTA = (255, 0, 255, 255)
CYAN = (0, 255, 255, 255)
ORANGE = (255, 128, 0, 255)

# The arrow strip of a combo box: five parts of 20 x 20, one colour each
# (normal, hot, pushed, focused, disabled).
ARROW_PARTS = [RED, GREEN, BLUE, YELLOW, MAGENTA]


def _chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(pixels):
    """pixels: rows of (r, g, b, a)."""
    height, width = len(pixels), len(pixels[0])
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    raw = b''.join(b'\x00' + bytes(c for p in row for c in p) for row in pixels)
    return b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', header) + _chunk(b'IDAT', zlib.compress(raw)) + _chunk(b'IEND', b'')


def solid(width, height, color):
    return png([[color] * width for _ in range(height)])


def arrow_strip():
    return png([[ARROW_PARTS[x // 20] for x in range(100)] for _ in range(20)])


IMAGES = {
    'red.png': lambda: solid(16, 16, RED),
    'green.png': lambda: solid(16, 16, GREEN),
    'blue.png': lambda: solid(16, 16, BLUE),
    'yellow.png': lambda: solid(16, 16, YELLOW),
    'cyan.png': lambda: solid(16, 16, CYAN),
    'orange.png': lambda: solid(16, 16, ORANGE),
    'arrow.png': arrow_strip,
}


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for name, make in IMAGES.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(make())


if __name__ == '__main__':
    write_all(sys.argv[1])
    open(os.path.join(sys.argv[1], 'stamp'), 'w').close()
