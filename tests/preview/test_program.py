"""ZorvikPreview.exe as a user meets it: the help and error boxes with their
exit codes, paths with blanks, the window it opens, Esc and Alt+F4, and the
frame's hit test."""
import os
import shutil
import tempfile
import time
import unittest

import formtest
import winetest
from formtest import to_windows_path

# A form that needs nothing but the control base: one control over the whole
# client area, a 30-pixel caption band and 4-pixel sizing borders.
SIMPLE_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="300,200" caption="0,0,0,30" sizebox="4,4,4,4">
  <Control name="closebtn" bkcolor="#FFFF0000" />
</Window>
'''

# Deeper than the markup parser's limit of 256 levels.
DEEP_FORM = '<Window>' + '<Control>' * 300 + '</Control>' * 300 + '</Window>'

# Forms that would build themselves without end.
CYCLES = {
    'include_self.xml': '<Window size="200,100"><VerticalLayout><Include source="include_self.xml" />'
                        '</VerticalLayout></Window>',
    'child_self.xml': '<Window size="200,100"><ChildLayout xmlfile="child_self.xml" /></Window>',
    'huge_count.xml': '<Window size="200,100"><VerticalLayout><Include source="part.xml" count="2147483647" />'
                      '</VerticalLayout></Window>',
    'part.xml': '<Window><Control height="1" /></Window>',
    # Few enough copies, but together more controls or text than the
    # program can hold.
    'many_controls.xml': '<Window size="200,100"><VerticalLayout><Include source="rows.xml" count="10000" />'
                         '</VerticalLayout></Window>',
    'rows.xml': '<Rows>' + '<Control height="1" />' * 100 + '</Rows>',
    'much_text.xml': '<Window size="200,100"><VerticalLayout><Include source="long.xml" count="10000" />'
                     '</VerticalLayout></Window>',
    'long.xml': '<Long><Label text="%s" /></Long>' % ('x' * 1000000),
}

# Forms made of thousands of whole forms, each with its window settings and
# its file: read and applied once per copy, they took up to a minute under
# Wine to open or to fail.
SLOW_CYCLES = {
    # Ten thousand copies and no control: the error box.
    'sized_self.xml': '<Window size="286,259"><Include source="sized_self.xml" count="10000" /></Window>',
    'labelled_self.xml': '<Window size="286,259"><VerticalLayout><Label text="hello" />'
                         '<Include source="labelled_self.xml" count="100" /></VerticalLayout></Window>',
    'tiled_self.xml': '<Window size="286,259"><TileLayout columns="3"><Label text="hello" />'
                      '<Include source="tiled_self.xml" count="100" /></TileLayout></Window>',
    'sized_parts.xml': '<Window size="286,259"><HorizontalLayout><Include source="sized_part.xml" count="10000" />'
                       '</HorizontalLayout></Window>',
    'sized_part.xml': '<Window size="286,259"><Label text="x" name="n" /><Button text="b" /></Window>',
    # Ten thousand includes of one copy each.
    'sized_includes.xml': '<Window size="286,259"><HorizontalLayout>%s</HorizontalLayout></Window>'
                          % ('<Include source="sized_part.xml" />' * 10000),
    # Settings that reach the platform: opacity, tray icon and shadow.
    'settings_self.xml': '<Window size="286,259" alpha="200" trayiconid="1" traytiptext="tip" showshadow="true" '
                         'shadowsize="6"><VerticalLayout bkcolor="#FF336699"><Label text="hello" />'
                         '<Include source="settings_self.xml" count="10000" /></VerticalLayout></Window>',
    'child_layouts_self.xml': '<Window size="286,259"><VerticalLayout><Label text="a" />'
                              '<ChildLayout xmlfile="child_layouts_self.xml" />'
                              '<ChildLayout xmlfile="child_layouts_self.xml" /></VerticalLayout></Window>',
}
# Generous beside the second or so each takes now.
SLOW_CYCLE_BOUND_S = 10


class PreviewProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()
        cls.folder = tempfile.mkdtemp(prefix='preview-')
        cls.blank_folder = os.path.join(cls.folder, 'my  skins')
        os.makedirs(cls.blank_folder)
        files = {
            'simple.xml': SIMPLE_FORM,
            os.path.join('my  skins', 'simple form.xml'): SIMPLE_FORM,
            'broken.xml': '<Window size="300,200"><Control></Window>',
            'deep.xml': DEEP_FORM,
            'readme.txt': SIMPLE_FORM,
            'upper.XML': SIMPLE_FORM,
            **CYCLES,
            **SLOW_CYCLES,
        }
        for name, text in files.items():
            with open(os.path.join(cls.folder, name), 'w', encoding='utf-8') as out:
                out.write(text)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def path(self, name):
        return to_windows_path(os.path.join(self.folder, name))

    def start(self, argument=''):
        return self.driver.start_preview(argument)

    def open_window(self, argument):
        return self.driver.open_preview(argument)

    def close_with_escape(self, pid, window):
        self.driver.key(window, formtest.VK_ESCAPE)
        self.assertEqual(self.driver.exit_code(pid), 0)

    def test_help_box_for_no_path_or_a_path_not_ending_in_lower_case_xml(self):
        cases = {
            'no argument': '',
            'blanks only': '   ',
            'upper-case suffix': self.path('upper.XML'),
            'another file type': self.path('readme.txt'),
            'text after a quoted path': '"%s" more' % self.path('simple.xml'),
        }
        for label, argument in cases.items():
            with self.subTest(label):
                pid = self.start(argument)
                box = self.driver.box(formtest.HELP_CAPTION, pid=pid)
                self.assertEqual(box['texts'], [formtest.HELP_TEXT])
                self.assertEqual([b['id'] for b in box['buttons']], [formtest.IDOK])
                self.assertTrue(self.driver.absent('PreviewWnd', pid=pid, wait_ms=0))
                self.driver.press(box)
                self.assertEqual(self.driver.exit_code(pid), 0)

    def test_error_box_and_exit_code_1_when_the_form_cannot_be_loaded(self):
        cases = {
            'missing file': self.path('absent.xml'),
            'malformed markup': self.path('broken.xml'),
            'nesting beyond the limit': self.path('deep.xml'),
        }
        for label, argument in cases.items():
            with self.subTest(label):
                pid = self.start(argument)
                box = self.driver.box(formtest.ERROR_CAPTION, pid=pid)
                self.assertEqual(box['texts'], [formtest.ERROR_TEXT])
                self.assertTrue(box['icon'])
                self.driver.press(box)
                self.assertEqual(self.driver.exit_code(pid), 1)

    def test_self_building_forms_end_in_a_form_or_the_error_box(self):
        for name in ('include_self.xml', 'child_self.xml', 'huge_count.xml', 'many_controls.xml', 'much_text.xml'):
            with self.subTest(name):
                pid = self.start(self.path(name))
                shown = self.driver.find(None, None, pid=pid)
                if shown['class'] == 'PreviewWnd':
                    self.driver.wait_idle(pid)
                    self.close_with_escape(pid, shown)
                else:
                    box = self.driver.box(formtest.ERROR_CAPTION, pid=pid)
                    self.assertEqual(box['texts'], [formtest.ERROR_TEXT])
                    self.driver.press(box)
                    self.assertEqual(self.driver.exit_code(pid), 1)

    def test_forms_built_of_many_whole_forms_open_fail_and_close_within_seconds(self):
        cases = {'sized_self.xml': 1, 'labelled_self.xml': 0, 'tiled_self.xml': 0, 'sized_parts.xml': 0,
                 'sized_includes.xml': 0, 'settings_self.xml': 0, 'child_layouts_self.xml': 0}
        bound_ms = SLOW_CYCLE_BOUND_S * 1000
        for name, exit_code in cases.items():
            with self.subTest(name):
                started = time.monotonic()
                pid = self.start(self.path(name))
                if exit_code == 0:
                    shown = self.driver.find('PreviewWnd', None, pid=pid, timeout_ms=bound_ms)
                    self.driver.wait_idle(pid, timeout_ms=bound_ms)
                    self.assertLess(time.monotonic() - started, SLOW_CYCLE_BOUND_S)
                    closing = time.monotonic()
                    self.driver.key(shown, formtest.VK_ESCAPE)
                else:
                    box = self.driver.box(formtest.ERROR_CAPTION, pid=pid, timeout_ms=bound_ms)
                    self.assertLess(time.monotonic() - started, SLOW_CYCLE_BOUND_S)
                    self.assertEqual(box['texts'], [formtest.ERROR_TEXT])
                    closing = time.monotonic()
                    self.driver.press(box)
                self.assertEqual(self.driver.exit_code(pid, timeout_ms=bound_ms), exit_code)
                self.assertLess(time.monotonic() - closing, SLOW_CYCLE_BOUND_S)

    def test_a_path_with_blanks_opens_quoted_or_not(self):
        path = to_windows_path(os.path.join(self.blank_folder, 'simple form.xml'))
        for label, argument in {'unquoted': path, 'quoted as the shell drops it': '"%s"' % path}.items():
            with self.subTest(label):
                pid, window = self.open_window(argument)
                self.assertEqual(window['caption'], '预览窗口')
                self.close_with_escape(pid, window)

    def test_the_window_is_centred_with_the_client_size_of_the_form(self):
        pid, window = self.open_window(self.path('simple.xml'))
        self.assertEqual(window['class'], 'PreviewWnd')
        self.assertEqual(window['caption'], '预览窗口')
        # No caption or frame: the client area is the whole window.
        self.assertEqual(window['client'], window['rect'])
        left, top, right, bottom = window['rect']
        self.assertEqual((right - left, bottom - top), (300, 200))
        work = self.driver.work_area(window)
        self.assertEqual(left, (work[0] + work[2]) // 2 - 150)
        self.assertEqual(top, (work[1] + work[3]) // 2 - 100)
        self.close_with_escape(pid, window)

    def test_alt_f4_ends_the_program_with_exit_code_0(self):
        pid, window = self.open_window(self.path('simple.xml'))
        self.driver.key(window, formtest.VK_F4, alt=True)
        self.assertEqual(self.driver.exit_code(pid), 0)

    def test_the_frame_hit_test_follows_sizebox_and_caption(self):
        pid, window = self.open_window(self.path('simple.xml'))
        cases = [
            ((1, 100), formtest.HTLEFT), ((297, 100), formtest.HTRIGHT),
            ((150, 1), formtest.HTTOP), ((150, 197), formtest.HTBOTTOM),
            ((1, 1), formtest.HTTOPLEFT), ((298, 2), formtest.HTTOPRIGHT),
            ((2, 198), formtest.HTBOTTOMLEFT), ((298, 198), formtest.HTBOTTOMRIGHT),
            # Inside the borders: a plain control in the caption band drags
            # the window; below the band everything is client area.
            ((4, 29), formtest.HTCAPTION), ((296, 4), formtest.HTCAPTION),
            ((150, 30), formtest.HTCLIENT), ((4, 196), formtest.HTCLIENT),
        ]
        for point, expected in cases:
            with self.subTest(point=point):
                self.assertEqual(self.driver.hit_test(window, *point), expected)
        self.close_with_escape(pid, window)

    def test_a_maximised_window_has_no_sizing_borders(self):
        pid, window = self.open_window(self.path('simple.xml'))
        self.driver.message(window, formtest.WM_SYSCOMMAND, formtest.SC_MAXIMIZE)
        self.assertTrue(self.driver.info(window)['zoomed'])
        self.assertEqual(self.driver.hit_test(window, 1, 100), formtest.HTCLIENT)
        self.assertEqual(self.driver.hit_test(window, 1, 1), formtest.HTCAPTION)
        self.close_with_escape(pid, window)


if __name__ == '__main__':
    winetest.main()
