"""Writes the zipped skins that the markup parser's tests read, with Python's
zipfile, so that the archives do not come from our own code.

Usage: make_xml_zip_fixtures.py <xml fixture folder> <output folder>
"""
import os
import struct
import sys
import zipfile

SOURCE, OUT = sys.argv[1], sys.argv[2]
os.makedirs(OUT, exist_ok=True)
LIMIT = 4194304


def read(name):
    with open(os.path.join(SOURCE, name), 'rb') as f:
        return f.read()


def form_of_size(size):
    head, tail = b'<Window>', b'</Window>'
    return head + b' ' * (size - len(head) - len(tail)) + tail


def patch_field(archive, entry_name, central_offset, local_offset, value):
    """Sets one 32-bit field of an entry in both its headers, so that the two
    headers still agree."""
    data = bytearray(archive)
    pos = 0
    encoded = entry_name.encode('ascii')
    while True:
        pos = data.find(b'PK\x01\x02', pos)
        if pos < 0:
            raise SystemExit('entry not found: ' + entry_name)
        name_length = struct.unpack_from('<H', data, pos + 28)[0]
        if bytes(data[pos + 46:pos + 46 + name_length]) == encoded:
            break
        pos += 4
    local = struct.unpack_from('<I', data, pos + 42)[0]
    struct.pack_into('<I', data, pos + central_offset, value)
    struct.pack_into('<I', data, local + local_offset, value)
    return bytes(data)


def patch_crc(archive, entry_name, crc):
    """Only the data disagrees with the CRC-32 then."""
    return patch_field(archive, entry_name, 16, 14, crc)


def patch_uncompressed_size(archive, entry_name, size):
    return patch_field(archive, entry_name, 24, 22, size)


path = os.path.join(OUT, 'skin.zip')
with zipfile.ZipFile(path, 'w') as z:
    z.writestr(zipfile.ZipInfo('form.xml', (2020, 1, 2, 3, 4, 6)), read('form.xml'), zipfile.ZIP_DEFLATED)
    z.writestr(zipfile.ZipInfo('sub/form_bom.xml', (2020, 1, 2, 3, 4, 6)), read('form_bom.xml'),
               zipfile.ZIP_STORED)
    z.writestr('empty.xml', b'')
    z.writestr('fits.xml', form_of_size(LIMIT), zipfile.ZIP_DEFLATED)
    z.writestr('too_large.xml', form_of_size(LIMIT + 1), zipfile.ZIP_DEFLATED)
    z.writestr('bad_crc.xml', read('form.xml'), zipfile.ZIP_DEFLATED)
    z.writestr('broken.xml', b"<Window><Label text='x' /></Window>", zipfile.ZIP_DEFLATED)
    z.writestr('huge.xml', read('form.xml'), zipfile.ZIP_DEFLATED)
with open(path, 'rb') as f:
    archive = f.read()
with open(path, 'wb') as f:
    archive = patch_crc(archive, 'bad_crc.xml', 0x12345678)
    # Claims 2 GiB, far above anything a skin's reader inflates.
    f.write(patch_uncompressed_size(archive, 'huge.xml', 0x80000000))
