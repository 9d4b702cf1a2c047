"""Small image files for tests, written by hand from their formats: PNG
(through zlib), 24-bit BMP and GIF with any number of frames, each with or
without a delay. Colours are (red, green, blue) or (red, green, blue, alpha)."""
import struct
import zlib


def png_bytes(width, height, color_at):
    """An RGBA PNG; color_at(x, y) gives each pixel."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            color = tuple(color_at(x, y))
            raw += bytes(color + (255,) * (4 - len(color)))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw))) +
            chunk(b'IEND', b''))


def bmp_bytes(width, height, color_at):
    """A bottom-up 24-bit BMP."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = tuple(color_at(x, y))[:3]
            row += bytes((b, g, r))
        pixels += row + b'\x00' * (stride - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


def _lzw_without_compression(indices, code_size):
    """Image data whose every code stands for one pixel: a clear code comes
    before the table would grow, so every code keeps code_size + 1 bits."""
    clear = 1 << code_size
    width = code_size + 1
    codes = [clear]
    run = 0
    for index in indices:
        if run == clear - 2:
            codes.append(clear)
            run = 0
        codes.append(index)
        run += 1
    codes.append(clear + 1)
    bits = 0
    count = 0
    out = bytearray()
    for code in codes:
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif_bytes(width, height, palette, frames):
    """An animated GIF. palette: up to 4 (r, g, b); frames: a list of
    (color index of every pixel, delay in hundredths of a second or None for
    a frame without a graphic control block)."""
    palette = list(palette) + [(0, 0, 0)] * (4 - len(palette))
    screen = struct.pack('<HHBBB', width, height, 0x80 | 0x01, 0, 0)  # global table of 4 colours
    colors = b''.join(bytes(c[:3]) for c in palette)
    body = b''
    if len(frames) > 1:
        body += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'  # loop for ever
    for indices, delay in frames:
        if delay is not None:
            body += b'\x21\xF9\x04' + struct.pack('<BHBB', 0x04, delay, 0, 0)
        data = _lzw_without_compression(indices, 2)
        blocks = b''.join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
        body += b'\x2C' + struct.pack('<HHHHB', 0, 0, width, height, 0) + b'\x02' + blocks + b'\x00'
    return b'GIF89a' + screen + colors + body + b';'


def write(path, data):
    with open(path, 'wb') as out:
        out.write(data)
