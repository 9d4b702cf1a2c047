"""Writes the zip fixtures of the zip reader's tests with Python's zipfile and
plain byte patches, so that our own reader never vouches for its own input.

Usage: make_zip_fixtures.py <output folder>

Next to each archive, expected/<key>.bin holds the bytes of one entry.
"""
import io
import os
import random
import struct
import sys
import zipfile

OUT = sys.argv[1]
EXPECTED = os.path.join(OUT, 'expected')
BROKEN = os.path.join(OUT, 'broken')
for folder in (OUT, EXPECTED, BROKEN):
    os.makedirs(folder, exist_ok=True)

DOS_TIME = (2020, 1, 2, 3, 4, 6)
UT_MTIME = 1614834367   # 2021-03-04 05:06:07 UTC
UT_ATIME = 1656748800   # 2022-07-02 08:00:00 UTC
UT_CTIME = 946684800    # 2000-01-01 00:00:00 UTC


def rng_bytes(seed, n):
    r = random.Random(seed)
    return bytes(r.getrandbits(8) for _ in range(n))


def markup_text(seed, size):
    """Compressible text that still varies, like a skin's XML."""
    r = random.Random(seed)
    parts = ['<?xml version="1.0" encoding="utf-8"?>\n<Window size="800,600">\n']
    length = len(parts[0])
    while length < size:
        line = '  <Button name="btn%d" pos="%d,%d,%d,%d" text="item %d" normalimage="img/%d.png"/>\n' % (
            r.randrange(10000), r.randrange(800), r.randrange(600), r.randrange(800), r.randrange(600),
            r.randrange(100000), r.randrange(50))
        parts.append(line)
        length += len(line)
    return ''.join(parts).encode('ascii')[:size]


def ut_block(flags, *times, length=None):
    data = bytes([flags]) + b''.join(struct.pack('<i', t) for t in times)
    return b'UT' + struct.pack('<H', len(data) if length is None else length) + data


def info(name, method, extra=b'', external=None):
    zi = zipfile.ZipInfo(name, date_time=DOS_TIME)
    zi.compress_type = method
    zi.extra = extra
    zi.create_system = 3
    zi.external_attr = (0o644 << 16) if external is None else external
    return zi


def write(name, data):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)


def expect(key, data):
    with open(os.path.join(EXPECTED, key + '.bin'), 'wb') as f:
        f.write(data)


# --- skin.zip: every kind of entry the reader meets in a skin package -------

BTN = rng_bytes(1, 3000)
MAIN = markup_text(2, 100 * 1024)
CAFE = b'accented name in the ANSI code page\n'
LONG_NAME = 'long/' + 'n' * 295 + '.txt'
SKIN_COMMENT = bytes(range(32, 132))


def skin_zip():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w') as z:
        z.writestr(info(LONG_NAME, zipfile.ZIP_STORED), b'long')
        z.writestr(info('images/', zipfile.ZIP_STORED, external=(0o40775 << 16) | 0x10), b'')
        z.writestr(info('images/btn.png', zipfile.ZIP_STORED, ut_block(7, UT_MTIME, UT_ATIME, UT_CTIME)), BTN)
        z.writestr(info('xml/main.xml', zipfile.ZIP_DEFLATED), MAIN)
        z.writestr(info('empty.txt', zipfile.ZIP_DEFLATED), b'')
        # The "X" becomes 0xE9 below: zipfile itself writes only ASCII or UTF-8 names.
        z.writestr(info('cafX.txt', zipfile.ZIP_STORED), CAFE)
        z.writestr(info('readonly.txt', zipfile.ZIP_STORED, external=0o444 << 16), b'r')
        z.writestr(info('dosflags.txt', zipfile.ZIP_STORED, external=0x27), b'd')
        # Flags promise three times but the block holds only the first.
        z.writestr(info('ut-short.txt', zipfile.ZIP_STORED, ut_block(7, UT_MTIME, length=5)), b's')
        # A block longer than the extra field around it.
        z.writestr(info('ut-overrun.txt', zipfile.ZIP_STORED, ut_block(1, UT_MTIME, length=40)), b'o')
        z.writestr(info('packed.bz2', zipfile.ZIP_BZIP2), b'bzip2 data ' * 100)
        z.comment = SKIN_COMMENT
    data = buf.getvalue()
    assert data.count(b'cafX.txt') == 2
    return data.replace(b'cafX.txt', b'caf\xe9.txt')


SKIN = skin_zip()
write('skin.zip', SKIN)
expect('btn', BTN)
expect('main', MAIN)
expect('cafe', CAFE)


# --- shift-jis.zip: a name in code page 932 whose second byte is 0x5C -------

HYO = b'a name in code page 932\n'
A_KANA = b'a name whose second byte folds\n'


def shift_jis_zip():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w') as z:
        z.writestr(info('images/XX.png', zipfile.ZIP_STORED), HYO)
        z.writestr(info('images/YY.png', zipfile.ZIP_STORED), A_KANA)
    data = buf.getvalue()
    assert data.count(b'images/XX.png') == 2 and data.count(b'images/YY.png') == 2
    # U+8868 is 0x95 0x5C in code page 932.
    data = data.replace(b'images/XX.png', '\u8868'.encode('cp932').join([b'images/', b'.png']))
    # U+30A2 is 0x83 0x41: its second byte is an ASCII letter's.
    return data.replace(b'images/YY.png', '\u30a2'.encode('cp932').join([b'images/', b'.png']))


write('shift-jis.zip', shift_jis_zip())
expect('hyo', HYO)
expect('akana', A_KANA)


# --- question.zip: an entry whose name holds "?", which the ANSI code page
# gives for a character it lacks --------------------------------------------

QUESTION = b'a question mark in the name\n'


def question_zip():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w') as z:
        z.writestr(info('images/?.png', zipfile.ZIP_STORED), QUESTION)
    return buf.getvalue()


write('question.zip', question_zip())
expect('question', QUESTION)


# --- base.zip: two plain entries, the seed of the broken archives ----------

ATXT = markup_text(3, 20000)
BBIN = rng_bytes(4, 1024)


def base_zip():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w') as z:
        z.writestr(info('a.txt', zipfile.ZIP_DEFLATED), ATXT)
        z.writestr(info('b.bin', zipfile.ZIP_STORED), BBIN)
    return buf.getvalue()


BASE = base_zip()
write('base.zip', BASE)
expect('a', ATXT)
expect('b', BBIN)


# --- descriptor.zip: sizes and CRC after the data, as streaming writers do --

class Unseekable(io.RawIOBase):
    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        self.data += b
        return len(b)


def descriptor_zip():
    sink = Unseekable()
    with zipfile.ZipFile(sink, 'w') as z:
        z.writestr(info('a.txt', zipfile.ZIP_DEFLATED), ATXT)
        z.writestr(info('b.bin', zipfile.ZIP_DEFLATED), BBIN)
    data = bytes(sink.data)
    assert struct.unpack_from('<H', data, 6)[0] & 0x8
    return data


write('descriptor.zip', descriptor_zip())

# --- archives with bytes in front of them ----------------------------------

PREFIX = rng_bytes(5, 5000)
# Concatenated: the archive's offsets don't count the prefix.
write('prefixed-raw.zip', PREFIX + BASE)
# Appended by zipfile: its offsets count from the start of the file.
appended = os.path.join(OUT, 'prefixed-append.zip')
with open(appended, 'wb') as f:
    f.write(PREFIX)
with zipfile.ZipFile(appended, 'a') as z:
    z.writestr(info('a.txt', zipfile.ZIP_DEFLATED), ATXT)
    z.writestr(info('b.bin', zipfile.ZIP_STORED), BBIN)

# The end record lies more than 65,535 bytes before the end of the file.
write('far-end.zip', BASE + b'\0' * 70000)

empty = io.BytesIO()
zipfile.ZipFile(empty, 'w').close()
assert len(empty.getvalue()) == 22
write('empty.zip', empty.getvalue())


# --- broken archives: base.zip with one fault each ---------------------------

def layout(data):
    """Offsets of the end record, of each central header and of each local
    header of an archive without a comment."""
    end = data.rindex(b'PK\x05\x06')
    count, cd_size, cd_offset = struct.unpack_from('<HII', data, end + 10)
    central = []
    pos = cd_offset
    for _ in range(count):
        central.append(pos)
        n, e, c = struct.unpack_from('<HHH', data, pos + 28)
        pos += 46 + n + e + c
    local = [struct.unpack_from('<I', data, p + 42)[0] for p in central]
    return end, central, local


END, CENTRAL, LOCAL = layout(BASE)
A_CENTRAL, B_CENTRAL = CENTRAL
A_LOCAL, B_LOCAL = LOCAL
A_DATA = A_LOCAL + 30 + 5
A_CSIZE = struct.unpack_from('<I', BASE, A_CENTRAL + 20)[0]


def patched(*edits):
    data = bytearray(BASE)
    for offset, fmt, value in edits:
        struct.pack_into(fmt, data, offset, value)
    return bytes(data)


def both(central_field, local_field, fmt, value):
    """The same field of entry a.txt in its central and its local header."""
    return [(A_CENTRAL + central_field, fmt, value), (A_LOCAL + local_field, fmt, value)]


def corrupt_deflate():
    data = bytearray(BASE)
    for i in range(A_DATA + A_CSIZE // 3, A_DATA + A_CSIZE // 3 + 64):
        data[i] ^= 0x5A
    return bytes(data)


a_crc = struct.unpack_from('<I', BASE, A_CENTRAL + 16)[0]
a_size = len(ATXT)
broken = {
    # Directory and end record.
    'truncated-directory': BASE[:B_CENTRAL] + BASE[END:],
    'cut-in-directory': BASE[:B_CENTRAL + 20],
    'directory-offset-huge': patched((END + 16, '<I', 0xFFFFFF00)),
    'directory-size-huge': patched((END + 12, '<I', 0xFFFFFFF0)),
    'entry-counts-differ': patched((END + 8, '<H', 1)),
    'second-disk': patched((END + 4, '<H', 1)),
    'entry-count-too-high': patched((END + 8, '<H', 7), (END + 10, '<H', 7)),
    'bad-central-signature': patched((A_CENTRAL, '<I', 0x02014B51)),
    # Local headers.
    'local-offset-huge': patched((A_CENTRAL + 42, '<I', 0xFFFFFFF0)),
    'local-offset-wrong': patched((A_CENTRAL + 42, '<I', B_LOCAL)),
    'bad-local-signature': patched((A_LOCAL, '<I', 0x04034B51)),
    'local-method-differs': patched((A_LOCAL + 8, '<H', 0)),
    'local-name-length-differs': patched((A_LOCAL + 26, '<H', 4)),
    'local-extra-huge': patched((A_LOCAL + 28, '<H', 0xFFFF)),
    # Sizes.
    'uncompressed-size-huge': patched(*both(24, 22, '<I', 0xFFFFFFF0)),
    'compressed-size-huge': patched(*both(20, 18, '<I', 0xFFFFFFF0)),
    'stored-sizes-differ': patched((B_CENTRAL + 20, '<I', 500), (B_LOCAL + 18, '<I', 500)),
    'entry-truncated': patched(*both(20, 18, '<I', A_CSIZE // 2)),
    'uncompressed-size-short': patched(*both(24, 22, '<I', a_size - 1)),
    'uncompressed-size-long': patched(*both(24, 22, '<I', a_size + 1)),
    # Data.
    'corrupt-deflate': corrupt_deflate(),
    'wrong-crc': patched(*both(16, 14, '<I', a_crc ^ 1)),
}
for name, data in broken.items():
    with open(os.path.join(BROKEN, name + '.zip'), 'wb') as f:
        f.write(data)


# --- large.zip: entries whose data a file archive takes in several reads ----

# Both hold more data than the reader takes from a file at once (the markup
# deflates to some 800 KiB), so that it reads again in the middle of each.
LARGE_MARKUP = markup_text(7, 4 * 1024 * 1024)
NOISE = rng_bytes(8, 640 * 1024)


def large_zip():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w') as z:
        z.writestr(info('large.xml', zipfile.ZIP_DEFLATED), LARGE_MARKUP)
        z.writestr(info('noise.bin', zipfile.ZIP_STORED), NOISE)
    return buf.getvalue()


write('large.zip', large_zip())
expect('large', LARGE_MARKUP)
expect('noise', NOISE)


# --- bench.zip: one large deflated entry and its raw deflate stream ---------

BENCH = markup_text(6, 16 * 1024 * 1024)
bench = io.BytesIO()
with zipfile.ZipFile(bench, 'w') as z:
    z.writestr(info('bench.xml', zipfile.ZIP_DEFLATED), BENCH)
bench = bench.getvalue()
write('bench.zip', bench)
_, _, (bench_local,) = layout(bench)
n, e = struct.unpack_from('<HH', bench, bench_local + 26)
csize = struct.unpack_from('<I', bench, bench_local + 18)[0]
start = bench_local + 30 + n + e
write('bench.deflate', bench[start:start + csize])
