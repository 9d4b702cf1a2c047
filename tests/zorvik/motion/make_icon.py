"""Writes a 16 x 16 32-bit icon file (one image, opaque blue) for the tray tests."""
import struct
import sys

size = 16
header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
pixels = struct.pack('<I', 0xFF2040C0) * (size * size)
mask = b'\x00' * (4 * size)  # one 32-bit-aligned row of mask bits per line
image = header + pixels + mask
directory = struct.pack('<HHH', 0, 1, 1)
entry = struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 6 + 16)
with open(sys.argv[1], 'wb') as out:
    out.write(directory + entry + image)
