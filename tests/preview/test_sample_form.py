"""The sample skin (samples/skin/main.xml) end to end: the preview shows the
folder skin and the host the zipped one, every child where its layout puts
it, and the host's log answers a separator drag, a tab selection and a click
on a link. The rectangles below follow from the skin's numbers: a 720 x 540
client area, the root's 1-pixel inset, a 36-pixel title bar, a 24-pixel
status bar, and a body with inset 10 and child padding 10."""
import os
import unittest

import formtest
import winetest
from formtest import argb, rect_of

ROOT_BG = 0xFFF2F4F7
WHITE = 0xFFFFFFFF
BORDER = 0xFFC5CED9
OUTLINE = 0xFF85E4FF  # a scroll bar part without images

# (what it shows, rectangle, colour): the four inner corners have the colour,
# the pixels just outside the middle of each edge do not.
BLOCKS = [
    ('root border', (0, 0, 720, 540), 0xFF2D5B8C),
    ('minbtn: padding 5 above and below', (621, 6, 649, 32), 0xFF5B8DB8),
    ('maxbtn: child padding 4', (653, 6, 681, 32), 0xFF6A9BC6),
    ('closebtn: hidden restorebtn takes no room', (685, 6, 713, 32), 0xFFD9534F),
    ('sidebar: fixed width 220 inside inset 10', (11, 47, 231, 505), BORDER),
    ('left label: fixed height 24', (22, 94, 214, 118), 0xFFE8EEF5),
    ('centre label', (22, 126, 214, 150), 0xFFE8EEF5),
    ('right label', (22, 158, 214, 182), 0xFFE8EEF5),
    ('image, red quarter', (22, 258, 46, 282), 0xFFD9534F),
    ('image, green quarter', (46, 258, 70, 282), 0xFF5CB85C),
    ('image, blue quarter', (22, 282, 46, 306), 0xFF428BCA),
    ('image, orange quarter', (46, 282, 70, 306), 0xFFF0AD4E),
    ('adjustable share 86 clamped to maxheight 30', (22, 314, 214, 344), 0xFF7BC47F),
    ('adjustable share 86', (22, 352, 214, 438), 0xFFB8D8BA),
    ('tile layout: fixed height 130', (241, 47, 709, 177), WHITE),
    ('tile 1: itemsize 150 gives 3 columns of 152', (247, 53, 396, 103), 0xFF5B9BD5),
    ('tile 2: width 100 centred in its cell', (425, 53, 525, 103), 0xFFED7D31),
    ('tile 3: last cell keeps half the padding', (554, 53, 703, 103), 0xFFA5A5A5),
    ('tile 4: second row after child padding 6', (281, 109, 361, 159), 0xFFFFC000),
    ('tile 5', (402, 109, 548, 159), 0xFF4472C4),
    ('tile 6', (554, 109, 703, 159), 0xFF70AD47),
    ('tab layout', (241, 187, 441, 327), WHITE),
    ('selected page 1 inside inset 4', (245, 191, 437, 323), 0xFFFCE4D6),
    ('float container', (451, 187, 709, 327), BORDER),
    ('float pos from the left and top edges', (461, 197, 521, 237), 0xFF8E44AD),
    ('float pos from the right and bottom edges', (639, 277, 699, 317), 0xFF16A085),
    ('scrolled content 1, narrowed by the bar', (245, 341, 689, 371), 0xFFF4B183),
    ('scrolled content 2', (245, 375, 689, 405), 0xFFA9D18E),
    ('scrolled content 3, cut at the inner rectangle', (245, 409, 689, 431), 0xFF9DC3E6),
    ('vertical scroll bar', (689, 341, 705, 431), OUTLINE),
    ('child layout content', (241, 445, 709, 505), 0xFFEDE7F6),
    ('child layout square', (247, 451, 295, 499), 0xFF673AB7),
    ('status bar', (1, 515, 719, 539), 0xFFE1E7EE),
]

# Single points: (what it shows, point, colour).
POINTS = [
    ('title bar', (718, 36), 0xFF2D5B8C),
    ('logo: opaque centre', (22, 18), 0xFFFFC000),
    ('logo: opaque ring', (15, 18), WHITE),
    ('logo: transparent corner shows the title bar', (13, 9), 0xFF2D5B8C),
    ('the pixel left over by two adjustable shares', (118, 466), WHITE),
    # Range 76 over a 58-pixel track: a thumb of 31 pixels at the top.
    ('thumb bottom edge', (697, 387), OUTLINE),
    ('below the thumb', (697, 388), WHITE),
    ('above the second button', (697, 414), WHITE),
]

LINK = 0xFF1060C0
VK_END, VK_UP, VK_DOWN = 0x23, 0x26, 0x28


def check_blocks(test, image):
    for label, (left, top, right, bottom), colour in BLOCKS:
        with test.subTest(label):
            for x, y in ((left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)):
                test.assertEqual(image.pixel(x, y), argb(colour), 'corner (%d, %d)' % (x, y))
            middle_x, middle_y = (left + right) // 2, (top + bottom) // 2
            for x, y in ((left - 1, middle_y), (right, middle_y), (middle_x, top - 1), (middle_x, bottom)):
                if 0 <= x < image.width and 0 <= y < image.height:
                    test.assertNotEqual(image.pixel(x, y), argb(colour), 'outside (%d, %d)' % (x, y))
    for label, point, colour in POINTS:
        with test.subTest(label):
            test.assertEqual(image.pixel(*point), argb(colour))


def is_text(rgb):
    return max(rgb) < 160


class SampleForm(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()
        cls.driver.park_cursor()
        pid, window = cls.driver.open_preview(formtest.to_windows_path(os.path.join(formtest.SAMPLE_SKIN, 'main.xml')))
        cls.preview_window = window
        cls.preview_image = cls.driver.capture(window)
        cls.preview_hits = {point: cls.driver.hit_test(window, *point) for point in ((100, 18), (585, 18), (635, 18))}
        cls.driver.key(window, formtest.VK_ESCAPE)
        cls.preview_exit = cls.driver.exit_code(pid)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()

    def open_host(self):
        host = formtest.Host(formtest.SAMPLE_SKIN_ZIP, 'main.xml')
        self.addCleanup(host.stop)
        return host, self.driver.info(host.wait_ready())

    def close_host(self, host, window):
        self.driver.key(window, formtest.VK_ESCAPE)
        self.assertEqual(host.close(), 0)

    def test_the_preview_opens_the_folder_skin_centred_at_its_size(self):
        window = self.preview_window
        self.assertEqual((window['class'], window['caption']), ('PreviewWnd', '预览窗口'))
        left, top, right, bottom = window['rect']
        self.assertEqual((right - left, bottom - top), (720, 540))
        work = self.driver.work_area(window)
        self.assertEqual((left, top), ((work[0] + work[2]) // 2 - 360, (work[1] + work[3]) // 2 - 270))
        self.assertEqual(self.preview_exit, 0)

    def test_every_child_is_where_its_layout_puts_it(self):
        check_blocks(self, self.preview_image)

    def test_labels_draw_their_text_in_their_alignment(self):
        image = self.preview_image
        cases = {'left': (22, 94, 214, 118), 'centre': (22, 126, 214, 150), 'right': (22, 158, 214, 182)}
        spans = {}
        for label, rect in cases.items():
            points = image.points_where(rect, is_text)
            self.assertTrue(points, label)
            spans[label] = (min(x for x, _ in points), max(x for x, _ in points) + 1)
        # Text padding 6 on the left and right labels.
        self.assertTrue(28 <= spans['left'][0] <= 31, spans)
        self.assertLess(spans['left'][1], 118)
        self.assertTrue(205 <= spans['right'][1] <= 208, spans)
        self.assertGreater(spans['right'][0], 118)
        self.assertLessEqual(abs(sum(spans['centre']) / 2 - 118), 2, spans)

    def test_a_label_in_the_caption_band_drags_the_window_and_a_text_does_not(self):
        self.assertEqual(self.preview_hits[(100, 18)], formtest.HTCAPTION)
        self.assertEqual(self.preview_hits[(585, 18)], formtest.HTCLIENT)
        self.assertEqual(self.preview_hits[(635, 18)], formtest.HTCAPTION)
        host, window = self.open_host()
        self.assertEqual(self.driver.hit_test(window, 100, 18), formtest.HTCAPTION)
        self.assertEqual(self.driver.hit_test(window, 585, 18), formtest.HTCLIENT)
        self.assertEqual(self.driver.hit_test(window, 100, 527), formtest.HTCLIENT)
        self.close_host(host, window)

    def test_the_host_shows_the_zipped_skin_with_the_same_pixels(self):
        host, window = self.open_host()
        image = self.driver.capture(window)
        self.assertEqual((image.width, image.height), (720, 540))
        differing = [(x, y) for y in range(image.height) for x in range(image.width)
                     if image.pixel(x, y) != self.preview_image.pixel(x, y)]
        self.assertEqual(differing[:10], [])
        self.close_host(host, window)

    def test_maximising_and_restoring_swap_maxbtn_and_restorebtn(self):
        host, window = self.open_host()
        self.driver.message(window, formtest.WM_SYSCOMMAND, formtest.SC_MAXIMIZE)
        host.sync()
        self.assertTrue(self.driver.info(window)['zoomed'])
        self.assertEqual(host.dump('maxbtn')['visible'], '0')
        restore = host.dump('restorebtn')
        self.assertEqual(restore['visible'], '1')
        left, top, right, bottom = rect_of(restore['pos'])
        image = self.driver.capture(window)
        self.assertEqual(image.pixel(left, top), argb(0xFF79A9D4))
        self.driver.message(window, formtest.WM_SYSCOMMAND, formtest.SC_RESTORE)
        host.sync()
        self.assertFalse(self.driver.info(window)['zoomed'])
        self.assertEqual(host.dump('maxbtn')['visible'], '1')
        self.assertEqual(host.dump('restorebtn')['visible'], '0')
        self.close_host(host, window)

    def test_a_separator_drag_resizes_its_layout(self):
        host, window = self.open_host()
        self.assertEqual(host.dump('sidebar')['pos'], '11,47,231,505')
        # The sidebar's last 6 pixels are its separator.
        self.driver.drag(window, (228, 300), (258, 300), steps=6)
        host.sync()
        left, top, right, bottom = rect_of(host.dump('sidebar')['pos'])
        self.assertEqual((left, top, bottom), (11, 47, 505))
        self.assertTrue(231 < right <= 258, right)
        # The main column gives way: it starts child padding 10 further on.
        self.assertEqual(rect_of(host.dump('main')['pos']), (right + 10, 47, 709, 505))
        self.close_host(host, window)

    def test_keys_and_the_wheel_reach_the_scroller_through_the_focused_control(self):
        host, window = self.open_host()
        self.assertEqual(host.dump('scroller')['scrollrange'], '0,76')
        self.driver.click(window, 300, 356)
        host.sync()
        self.assertEqual(host.dump('bar1')['focused'], '1')
        positions = []
        for key in (VK_DOWN, VK_DOWN, VK_UP, VK_END):
            self.driver.key(window, key)
            host.sync()
            positions.append(int(host.dump('scroller')['scrollpos'].split(',')[1]))
        step = positions[0]
        self.assertGreater(step, 8)
        self.assertEqual(positions, [step, 2 * step, step, 76])
        self.driver.wheel(window, 300, 356, 120)
        host.sync()
        self.assertEqual(host.dump('scroller')['scrollpos'], '0,%d' % (76 - step))
        self.close_host(host, window)

    def test_tabselect_carries_the_new_and_the_old_index(self):
        host, window = self.open_host()
        self.assertEqual(host.dump('pages')['selected'], '1')
        host.command('select', 'pages', 2)
        self.assertEqual(host.wait_for_notification('tabselect'), ('tabselect', 'pages', 2, 1))
        host.command('select', 'pages', 0)
        self.assertEqual(host.wait_for_notification('tabselect'), ('tabselect', 'pages', 0, 2))
        host.sync()
        self.assertEqual(self.driver.capture(window).pixel(300, 250), argb(0xFFDDEBF7))
        self.close_host(host, window)

    def test_a_click_on_the_second_link_of_a_text_sends_link_1(self):
        host, window = self.open_host()
        links = rect_of(host.dump('links')['pos'])
        image = self.driver.capture(window)
        # Each link is underlined in the link colour: one long unbroken run
        # per line, longer than any stroke of a letter.
        underlines = []
        for y in range(links[1], links[3]):
            run = longest = 0
            for x in range(links[0], links[2]):
                run = run + 1 if image.pixel(x, y) == argb(LINK) else 0
                longest = max(longest, run)
            if longest >= 25 and (not underlines or y - underlines[-1][0] > 1):
                underlines.append((y, longest))
        self.assertEqual(len(underlines), 3, underlines)
        second = underlines[1][0]
        self.driver.click(window, links[0] + 10, second - 4)
        self.assertEqual(host.wait_for_notification('link'), ('link', 'links', 1, 0))
        self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
