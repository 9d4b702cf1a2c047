"""Writes the image fixtures of the render engine's tests: every format by
its own small encoder here (PNG through zlib, BMP, GIF, TGA, PNM, PSD and a
baseline JPEG), so that the decoder never checks itself against files of its
own making.

Usage: make_image_fixtures.py <output folder>

Colours below are (red, green, blue, alpha).
"""
import os
import struct
import sys
import zipfile
import zlib

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

RED = (255, 0, 0, 255)
GREEN = (0, 255, 0, 255)
BLUE = (0, 0, 255, 255)
YELLOW = (255, 255, 0, 255)
CYAN = (0, 255, 255, 255)
MAGENTA = (255, 0, 255, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
ORANGE = (255, 128, 0, 255)


def write(name, data):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)


# ---- PNG -------------------------------------------------------------------

def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, rows, color_type, bit_depth=8, extra=b''):
    """rows: raw bytes of each row without the filter byte."""
    ihdr = struct.pack('>IIBBBBB', width, height, bit_depth, color_type, 0, 0, 0)
    raw = b''.join(b'\x00' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', ihdr) + extra + png_chunk(b'IDAT', zlib.compress(raw)) +
            png_chunk(b'IEND', b''))


def png_rgba(pixels):
    """pixels: list of rows of (r, g, b, a)."""
    rows = [bytes(c for p in row for c in p) for row in pixels]
    return png(len(pixels[0]), len(pixels), rows, 6)


def grid(width, height, color_at):
    return [[color_at(x, y) for x in range(width)] for y in range(height)]


# Premultiplying: red 200 at alpha 128 is stored as 100.
write('alpha.png', png_rgba([[(200, 100, 50, 128), (10, 20, 30, 255)]]))
write('opaque.png', png_rgba(grid(3, 2, lambda x, y: ORANGE)))


def nine_grid_color(x, y):
    # 12 x 12: 4-pixel corners and edges around a 4 x 4 centre.
    column = 0 if x < 4 else (1 if x < 8 else 2)
    row = 0 if y < 4 else (1 if y < 8 else 2)
    return [[RED, CYAN, GREEN],
            [WHITE, GREY, (0, 0, 128, 255)],
            [BLUE, MAGENTA, YELLOW]][row][column]


write('ninegrid.png', png_rgba(grid(12, 12, nine_grid_color)))
# Tiling: a 2 x 2 centre of four colours inside 1-pixel black corners.
TILE = {(0, 0): RED, (1, 0): GREEN, (0, 1): BLUE, (1, 1): WHITE}
write('tile.png', png_rgba(grid(4, 4, lambda x, y: TILE.get((x - 1, y - 1), (0, 0, 0, 255)))))
write('half.png', png_rgba(grid(4, 4, lambda x, y: (255, 0, 0, 128))))
write('strip.png', png_rgba([[RED, GREEN, BLUE]]))  # three sub-images of 1 pixel
# An opaque image with one opaque magenta pixel, for masks.
write('masked.png', png_rgba([[MAGENTA, GREEN], [GREEN, MAGENTA]]))
# Grey, grey with alpha, palette with transparency, 16 bits per channel.
write('grey.png', png(2, 1, [bytes([0, 200])], 0))
write('greyalpha.png', png(2, 1, [bytes([200, 255, 100, 0])], 4))
write('palette.png', png(2, 1, [bytes([0, 1])], 3,
                         extra=png_chunk(b'PLTE', bytes([255, 0, 0, 0, 0, 255])) +
                         png_chunk(b'tRNS', bytes([255, 0]))))
write('rgb16.png', png(1, 1, [struct.pack('>HHH', 0xFFFF, 0x8000, 0x0000)], 2, bit_depth=16))
# A busier picture for the benchmark and as material for mutations.
write('photo.png', png_rgba(grid(64, 64, lambda x, y: ((x * 4) & 255, (y * 4) & 255, (x * y) & 255,
                                                      255 if (x + y) % 5 else 128))))
# A header that claims 30000 x 30000 pixels (3.6 GB decoded) over a tiny body.
write('huge.png', png(30000, 30000, [b'\x00' * 3], 2))

# ---- BMP -------------------------------------------------------------------


def bmp24(pixels):
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    body = b''
    for row in reversed(pixels):  # bottom-up
        line = b''.join(bytes([b, g, r]) for (r, g, b, a) in row)
        body += line + b'\x00' * (stride - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + 40 + len(body), 0, 0, 14 + 40) + header + body


write('masked.bmp', bmp24([[MAGENTA, GREEN, BLUE], [RED, MAGENTA, WHITE]]))

# ---- GIF -------------------------------------------------------------------


def lzw_encode(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    width = min_code_size + 1
    bits = 0
    count = 0
    out = bytearray()

    def emit(code):
        nonlocal bits, count
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8

    emit(clear)
    current = (indices[0],)
    for index in indices[1:]:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        current = (index,)
    emit(table[current])
    # The decoder adds one more entry on reading the last code, and may widen
    # its codes before it reads the end code.
    if next_code == (1 << width) and width < 12:
        width += 1
    emit(end)
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(width, height, palette, indices):
    size_bits = 1
    while (1 << (size_bits + 1)) < len(palette):
        size_bits += 1
    entries = 1 << (size_bits + 1)
    colors = b''.join(bytes(c[:3]) for c in palette) + b'\x00\x00\x00' * (entries - len(palette))
    screen = struct.pack('<HHBBB', width, height, 0x80 | size_bits, 0, 0)
    image = b',' + struct.pack('<HHHHB', 0, 0, width, height, 0)
    min_code = max(2, size_bits + 1)
    data = lzw_encode(indices, min_code)
    blocks = b''.join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return b'GIF89a' + screen + colors + image + bytes([min_code]) + blocks + b'\x00;'


GIF_PALETTE = [RED, GREEN, BLUE, WHITE]
write('four.gif', gif(4, 4, GIF_PALETTE, [(x + y) % 4 for y in range(4) for x in range(4)]))

# ---- TGA -------------------------------------------------------------------


def tga(pixels, rle):
    height = len(pixels)
    width = len(pixels[0])
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    body = b''
    for row in pixels:  # top-down (descriptor bit 5)
        encoded = [bytes([b, g, r, a]) for (r, g, b, a) in row]
        if rle:
            body += bytes([0x80 | (len(encoded) - 1)]) + encoded[0] if len(set(encoded)) == 1 else \
                bytes([len(encoded) - 1]) + b''.join(encoded)
        else:
            body += b''.join(encoded)
    return header + body


write('plain.tga', tga([[RED, (0, 255, 0, 128)], [BLUE, WHITE]], rle=False))
write('rle.tga', tga([[CYAN, CYAN, CYAN], [RED, GREEN, BLUE]], rle=True))

# ---- PNM -------------------------------------------------------------------

write('rgb8.ppm', b'P6\n2 1\n255\n' + bytes([255, 0, 0, 0, 0, 255]))
write('rgb16.ppm', b'P6\n2 1\n65535\n' + struct.pack('>6H', 0xFFFF, 0, 0, 0, 0x8080, 0xFFFF))
write('grey8.pgm', b'P5\n2 1\n255\n' + bytes([10, 250]))

# ---- PSD -------------------------------------------------------------------


def psd(pixels):
    height = len(pixels)
    width = len(pixels[0])
    header = b'8BPS' + struct.pack('>H6xHIIHH', 1, 3, height, width, 8, 3)
    planes = b''.join(bytes(p[channel] for row in pixels for p in row) for channel in range(3))
    return header + struct.pack('>III', 0, 0, 0) + struct.pack('>H', 0) + planes


write('rgb.psd', psd([[RED, GREEN], [BLUE, WHITE]]))

# ---- JPEG ------------------------------------------------------------------


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.bits = 0
        self.count = 0

    def put(self, code, length):
        for i in range(length - 1, -1, -1):
            self.bits = (self.bits << 1) | ((code >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.bits)
                if self.bits == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.bits = 0
                self.count = 0

    def finish(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.out)


def jpeg_flat_grey(width, height, offset):
    """A baseline greyscale JPEG whose every pixel is 128 + offset: only DC
    coefficients (8 x offset), all AC coefficients zero."""
    dc = 8 * offset
    category = dc.bit_length()

    def segment(marker, payload):
        return bytes([0xFF, marker]) + struct.pack('>H', len(payload) + 2) + payload

    quant = segment(0xDB, bytes([0]) + bytes([1] * 64))
    frame = segment(0xC0, struct.pack('>BHHB', 8, height, width, 1) + bytes([1, 0x11, 0]))
    # DC: symbol 0 is "0", symbol `category` is "10". AC: end of block is "0".
    dc_bits = [1, 1] + [0] * 14
    dc_table = segment(0xC4, bytes([0x00]) + bytes(dc_bits) + bytes([0, category]))
    ac_bits = [1] + [0] * 15
    ac_table = segment(0xC4, bytes([0x10]) + bytes(ac_bits) + bytes([0x00]))
    scan = segment(0xDA, bytes([1, 1, 0x00, 0, 63, 0]))
    writer = BitWriter()
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    for i in range(blocks):
        if i == 0:
            writer.put(0b10, 2)
            writer.put(dc, category)
        else:
            writer.put(0, 1)
        writer.put(0, 1)  # end of block
    return b'\xFF\xD8' + quant + frame + dc_table + ac_table + scan + writer.finish() + b'\xFF\xD9'


write('grey.jpg', jpeg_flat_grey(16, 16, 20))

# ---- A zipped skin -----------------------------------------------------------

with zipfile.ZipFile(os.path.join(OUT, 'skin.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    with open(os.path.join(OUT, 'opaque.png'), 'rb') as f:
        z.writestr('img/opaque.png', f.read())

with open(os.path.join(OUT, 'stamp'), 'w') as f:
    f.write('ok\n')
