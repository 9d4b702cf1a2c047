"""The controls gallery (samples/skin/gallery.xml) in the preview: the window
opens at the form's size without an error box, every kind of control is built
and drawn where the form's layout puts it, and Esc ends the preview with
exit code 0. A control the builder no longer makes, or an attribute it no
longer reads, leaves a sampled pixel with the wrong colour.

The points follow from the form's numbers: an 800 x 600 client area, the
root's 1-pixel inset, a 36-pixel title bar, a 24-pixel status bar, a body
with inset 10 and three columns (x 11-247, 257-493 and 503-789) of panels
with inset 10,8,10,10, an 18-pixel heading and child padding 8."""
import os
import struct
import unittest
import zlib

import formtest
import winetest
from formtest import argb

WHITE = 0xFFFFFFFF
PAGE = 0xFFF7F9FB


def skin_pixel(name, x, y):
    """(r, g, b) of an opaque pixel of one of the skin's PNG files (8-bit
    RGBA rows without filtering, as samples/make_gallery_images.py writes
    them)."""
    with open(os.path.join(formtest.SAMPLE_SKIN, name), 'rb') as source:
        data = source.read()
    width, height, depth, colour_type = struct.unpack_from('>IIBB', data, 16)
    assert (depth, colour_type) == (8, 6), name
    chunks, offset = b'', 8
    while offset < len(data):
        length, kind = struct.unpack_from('>I4s', data, offset)
        if kind == b'IDAT':
            chunks += data[offset + 8:offset + 8 + length]
        offset += 12 + length
    stride = 1 + width * 4
    row = zlib.decompress(chunks)[y * stride:(y + 1) * stride]
    assert row[0] == 0, 'row %d of %s is filtered' % (y, name)
    r, g, b, a = row[1 + x * 4:5 + x * 4]
    assert a == 255, '(%d, %d) of %s is not opaque' % (x, y, name)
    return (r, g, b)


# (what it shows, client point, expected (r, g, b)).
POINTS = [
    # Buttons: 96 x 30 in two rows from (21, 81); the state images are
    # nine-grids with 5-pixel corners, so their left edge maps one to one.
    ('image button: the normal cell of button.png', (23, 96), skin_pixel('button.png', 2, 15)),
    ('disabled button: the disabled cell', (127, 96), skin_pixel('button.png', 122, 15)),
    ('colour button: its background', (25, 123), argb(0xFFE8EEF5)),
    ('colour button: its border', (21, 134), argb(0xFF8A9BB0)),
    ('fade button: the border of its normal image', (125, 134), skin_pixel('fadebutton.png', 0, 15)),
    # Check boxes and radio buttons: rows of 22 from y 203 with padding 2,
    # the 16-pixel images 3 pixels down; radio buttons from x 133.
    ('checked check box', (23, 214), skin_pixel('check.png', 34, 8)),
    ('unchecked check box', (22, 238), skin_pixel('check.png', 1, 8)),
    ('disabled checked check box', (23, 262), skin_pixel('check.png', 34, 8)),
    ('radio button off: its ring', (134, 214), skin_pixel('radio.png', 1, 8)),
    ('radio button off: its centre', (141, 214), skin_pixel('radio.png', 8, 8)),
    ('selected radio button: its dot', (141, 238), skin_pixel('radio.png', 40, 8)),
    ('radio button off after the selected one', (141, 262), skin_pixel('radio.png', 8, 8)),
    # Progress 65 of 100 over x 21-193 at y 328-342: filled to x 132.
    ('progress: the fill', (115, 335), skin_pixel('progress.png', 30, 7)),
    ('progress: the track', (150, 335), skin_pixel('progress.png', 10, 7)),
    # Slider 40 of 100 over x 21-193 at y 351-367: its 16-pixel thumb at x 83.
    ('slider: the fill', (40, 359), skin_pixel('slider.png', 30, 8)),
    ('slider: the track', (150, 359), skin_pixel('slider.png', 10, 8)),
    ('slider: the thumb ring', (84, 359), skin_pixel('thumb.png', 1, 8)),
    ('slider: the thumb centre', (91, 359), skin_pixel('thumb.png', 8, 8)),
    # Options of group "pages" at y 421-447: 64 wide from x 21.
    ('selected option', (24, 424), argb(0xFF4F86BD)),
    ('option not selected', (95, 424), argb(WHITE)),
    ('option not selected: its border', (100, 421), argb(0xFF4F86BD)),
    # The animated tab layout at (21, 455, 237, 555) shows its first page.
    ('animated tab layout', (30, 545), argb(PAGE)),
    # The combo box at (267, 81, 483, 107): its arrow strip's normal cell is
    # 20 wide at the right end inside the border, a line at its left.
    ('combo box: its background', (270, 94), argb(WHITE)),
    ('combo box: its border', (267, 94), argb(0xFF8A9BB0)),
    ('combo box: the arrow cell', (462, 94), skin_pixel('arrow.png', 0, 12)),
    # Text entry from y 161: rows of 26 with padding 8, 72-pixel captions,
    # then the edits and the date-time picker to x 483; the rich edit below
    # them to the panel's end.
    ('edit: its border', (339, 174), argb(0xFF8A9BB0)),
    ('edit: its background', (342, 164), argb(WHITE)),
    ('date-time picker: its border', (339, 276), argb(0xFF8A9BB0)),
    ('rich edit: its border', (267, 420), argb(0xFF8A9BB0)),
    # The list at (513, 81, 779, 251): a 24-pixel header, rows of 24.
    ('list header', (520, 84), argb(0xFFE8EEF5)),
    ('list header: the first column ends at x 624', (623, 94), argb(0xFFC5CED9)),
    ('list: second row', (700, 135), argb(WHITE)),
    ('list: the selected third row', (700, 160), argb(0xFFC9DDF2)),
    ('list: the line under the first row', (700, 129), argb(0xFFE8EEF5)),
    # The tree from (514, 306): nodes of 18, the folder button first (its
    # image from x 515), then the indent (16 more a level), then the check
    # box.
    ('tree: "Documents" is expanded', (523, 314), skin_pixel('folder.png', 24, 7)),
    ('tree: "Documents" is not checked', (534, 315), skin_pixel('check.png', 1, 8)),
    ('tree: "Letters" has no folder image', (523, 332), argb(WHITE)),
    ('tree: "Reports" is checked', (553, 351), skin_pixel('check.png', 34, 8)),
    ('tree: "2024" one level deeper is checked', (569, 369), skin_pixel('check.png', 34, 8)),
    ('tree: the selected "Holidays"', (700, 420), argb(0xFFC9DDF2)),
    ('tree: "Music" is collapsed', (522, 459), skin_pixel('folder.png', 7, 8)),
]


def is_text(rgb):
    return max(rgb) < 160


class Gallery(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()
        cls.driver.park_cursor()
        cls.pid, cls.window = cls.driver.open_preview(
            formtest.to_windows_path(os.path.join(formtest.SAMPLE_SKIN, 'gallery.xml')))
        cls.no_error_box = cls.driver.absent('#32770', formtest.ERROR_CAPTION, pid=cls.pid)
        cls.image = cls.driver.capture(cls.window)
        cls.driver.key(cls.window, formtest.VK_ESCAPE)
        cls.exit_code = cls.driver.exit_code(cls.pid)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()

    def test_the_window_opens_at_the_form_size_and_esc_ends_it_with_0(self):
        self.assertTrue(self.no_error_box)
        self.assertEqual((self.window['class'], self.window['caption']), ('PreviewWnd', '预览窗口'))
        left, top, right, bottom = self.window['rect']
        self.assertEqual((right - left, bottom - top), (800, 600))
        self.assertEqual(self.exit_code, 0)

    def test_every_control_is_drawn_where_the_form_puts_it(self):
        for label, point, expected in POINTS:
            with self.subTest(label):
                self.assertEqual(self.image.pixel(*point), expected, point)

    def test_the_gif_shows_a_frame(self):
        # Eight dots on a circle of radius 11 around the middle of the 32 x
        # 32 control at (32, 462); whatever the frame, each dot is one of the
        # spinner's blues.
        for dx, dy in ((0, -11), (11, 0), (0, 11), (-11, 0)):
            with self.subTest((dx, dy)):
                r, g, b = self.image.pixel(48 + dx, 478 + dy)
                self.assertGreater(b - r, 30, (r, g, b))

    def test_an_empty_edit_shows_its_tip_in_the_tip_colour(self):
        drawn = [self.image.pixel(*point)
                 for point in self.image.points_where((340, 196, 482, 220), lambda rgb: rgb != argb(WHITE))]
        self.assertTrue(drawn)
        # Smoothed text is nowhere darker than its colour, and its stems have it.
        self.assertEqual(min(drawn, key=sum), argb(0xFF9AA6B2))

    def test_texts_are_drawn(self):
        cases = {
            'combo box: the selected item "Verdana"': (273, 82, 400, 106),
            'list: "readme.txt" in the first column': (514, 106, 623, 130),
            'list: "Text" in the third column': (684, 106, 778, 130),
            'tree: "Documents"': (551, 306, 700, 324),
            'edit: "Hello, Zorvik"': (340, 162, 482, 186),
            'password edit: its stars': (340, 230, 482, 254),
            'date-time picker: the date': (340, 264, 482, 288),
            'rich edit: its first line': (273, 302, 477, 318),
        }
        for label, rect in cases.items():
            with self.subTest(label):
                self.assertTrue(self.image.points_where(rect, is_text))


if __name__ == '__main__':
    winetest.main()
