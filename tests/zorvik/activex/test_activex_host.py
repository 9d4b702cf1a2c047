"""Hosted COM controls in the sample host, as an application meets them:
test objects of ZorvikTestObjects.dll reached through "modulename" or, after
regsvr32 registered them in this run, by CLSID and ProgID through COM; and
Wine's own WebBrowser object. The objects write their calls to the host's
stdout as "object" lines (ZORVIK_TEST_OBJECTS_LOG=stdout)."""
import os
import shutil
import tempfile
import unittest

import formtest
import winetest

DLL = os.path.join(formtest.BUILD_DIR, 'tests', 'zorvik', 'activex', 'ZorvikTestObjects.dll')
WINDOWLESS = '{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}'
RED = (230, 20, 20)
GREEN = (20, 160, 40)
WHITE = (255, 255, 255)
WM_CLOSE = 0x0010
WM_LBUTTONDOWN = 513
WM_LBUTTONUP = 514
WM_KEYDOWN = 256

# A 320x200 window with a white layout and an inset of 20: a single control
# covers (20, 20)-(300, 180).
FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="320,200">
  <HorizontalLayout bkcolor="#FFFFFFFF" inset="20,20,20,20">%s</HorizontalLayout>
</Window>
'''


def himetric(pixels):
    """Pixels at Wine's 96 dots per inch in hundredths of a millimetre, rounded as MulDiv rounds."""
    return (pixels * 2540 + 48) // 96


class HostedObjects(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()
        cls.folder = tempfile.mkdtemp(prefix='activex-')
        dll = formtest.to_windows_path(DLL)
        forms = {
            'windowless.xml': FORM % ('<ActiveX name="ax" modulename="%s" clsid="%s" />' % (dll, WINDOWLESS)),
            # Through the registration: a ProgID and a CLSID without a module.
            'registered.xml': FORM % ('<ActiveX name="win" clsid="ZorvikTest.Windowed" />'
                                      '<ActiveX name="less" clsid="%s" />' % WINDOWLESS),
            # The windowed object alone in a layout of its own.
            'boxed.xml': FORM % '<HorizontalLayout name="box"><ActiveX name="win" clsid="ZorvikTest.Windowed" />'
                                '</HorizontalLayout>',
            'unknown.xml': FORM % '<ActiveX name="none" clsid="ZorvikTest.NoSuchObject" />',
            'childlayout.xml': FORM % '<ChildLayout xmlfile="child.xml" />',
            'child.xml': '<Window><ActiveX name="ax" delaycreate="false" modulename="%s" clsid="%s" /></Window>'
                         % (dll, WINDOWLESS),
            'browser.xml': FORM % '<WebBrowser name="web" homepage="about:blank" autonavi="true" />',
        }
        for name, text in forms.items():
            with open(os.path.join(cls.folder, name), 'w', encoding='utf-8') as out:
                out.write(text)
        # A second registration writes the same values again.
        for _ in range(2):
            proc = winetest.run('regsvr32', ['/s', dll])
            assert proc.returncode == 0, 'regsvr32 failed: %r' % proc.stderr

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open_host(self, form):
        host = formtest.Host(self.folder, form, env={'ZORVIK_TEST_OBJECTS_LOG': 'stdout'})
        self.addCleanup(host.stop)
        return host, host.wait_ready()

    def close_host(self, host, window):
        self.driver.post(window, WM_CLOSE)
        self.assertEqual(host.finish(), 0)
        self.assertTrue(self.driver.gone(window))

    @staticmethod
    def wait_for_object_call(host, start):
        """Reads the host's lines until an object logs a call that starts so;
        real input comes after anything posted, so a "sync" would not wait for it."""
        while not '\t'.join(host.next_record('object')).startswith(start):
            pass

    @staticmethod
    def object_lines(host):
        return ['\t'.join(fields[1:]) for fields in host.records if fields[0] == 'object']

    def test_a_windowless_object_paints_and_takes_input_in_its_hit_area(self):
        host, window = self.open_host('windowless.xml')
        lines = self.object_lines(host)
        self.assertIn('Windowless\tDoVerb\t-5\t20,20,300,180', lines)
        self.assertIn('Windowless\tSetExtent\t1\t%d\t%d' % (himetric(280), himetric(160)), lines)
        notes = host.notifications()
        self.assertLess(notes.index(('showactivex', 'ax', 0, 0)), notes.index(('windowinit', '', 0, 0)))

        image = self.driver.capture(window)
        for point in [(20, 20), (160, 100), (299, 179)]:
            self.assertEqual(image.pixel(*point), RED, point)
        for point in [(19, 100), (300, 100), (160, 19), (160, 180)]:
            self.assertEqual(image.pixel(*point), WHITE, point)

        # A key before the control has the focus stays with the window.
        self.driver.key(window, ord('A'))
        host.sync()
        # The left half is the object's: the click is its own.
        self.driver.click(window, 60, 100)
        self.wait_for_object_call(host, 'Windowless\tOnWindowMessage\t514\t')
        host.sync()
        messages = [line for line in self.object_lines(host) if line.startswith('Windowless\tOnWindowMessage\t')]
        self.assertEqual([m.split('\t')[2] for m in messages if m.split('\t')[2] in ('256', '513')], ['513'])
        self.assertNotIn(('setfocus', 'ax', 0, 0), host.notifications())
        # The right half is the framework's, which focuses the control; keys
        # then reach the object.
        self.driver.click(window, 250, 100)
        self.assertEqual(host.wait_for_notification('setfocus'), ('setfocus', 'ax', 0, 0))
        self.driver.key(window, ord('A'))
        host.sync()
        messages = [line.split('\t') for line in self.object_lines(host) if '\tOnWindowMessage\t' in line]
        self.assertEqual([(m[2], m[3]) for m in messages if m[2] in ('256', '513')], [('513', '1'), ('256', '65')])

        self.close_host(host, window)
        lines = self.object_lines(host)
        closed = host.records.index(['close', '0'])
        after = ['\t'.join(f[1:]) for f in host.records[closed:] if f[0] == 'object']
        order = [after.index(line) for line in ('Windowless\tSetSite\tnull', 'Windowless\tClose\t1',
                                                'Windowless\tSetClientSite\tnull', 'Windowless\tDestroyed\t0')]
        self.assertEqual(order, sorted(order))

    def test_registered_objects_come_by_progid_and_clsid_and_a_windowed_one_follows_its_control(self):
        host, window = self.open_host('registered.xml')
        lines = self.object_lines(host)
        self.assertIn('Windowed\tCreated', lines)
        self.assertIn('Windowless\tCreated', lines)
        win = formtest.rect_of(host.dump('win')['pos'])
        less = formtest.rect_of(host.dump('less')['pos'])
        hosts = [c for c in self.driver.children(window) if c['class'] == 'ActiveXWnd']
        self.assertEqual(len(hosts), 1)
        self.assertEqual(hosts[0]['caption'], 'UIActiveX')
        self.assertEqual(tuple(hosts[0]['rect']), win)
        self.assertTrue(hosts[0]['visible'])
        image = self.driver.capture(window)
        self.assertEqual(image.pixel((win[0] + win[2]) // 2, (win[1] + win[3]) // 2), GREEN)
        self.assertEqual(image.pixel((less[0] + less[2]) // 2, (less[1] + less[3]) // 2), RED)

        host.command('set', 'win', 'width', '60')
        host.sync()
        moved = formtest.rect_of(host.dump('win')['pos'])
        self.assertEqual(moved[2] - moved[0], 60)
        self.assertEqual(tuple(self.driver.children(window)[0]['rect']), moved)
        self.assertIn('Windowed\tSetObjectRects\t0,0,60,160', self.object_lines(host))

        host.command('set', 'win', 'visible', 'false')
        host.sync()
        hosts = [c for c in self.driver.children(window) if c['class'] == 'ActiveXWnd']
        self.assertFalse(hosts[0]['visible'])
        image = self.driver.capture(window)
        self.assertNotEqual(image.pixel(moved[0] + 30, moved[1] + 80), GREEN)
        self.close_host(host, window)
        self.assertIn('Windowed\tDestroyed\t0', self.object_lines(host))

    def test_a_focused_windowed_object_hidden_by_code_and_deleted_by_its_focus_loss_handler(self):
        # Wine's checking heap fills freed blocks, so that a control read
        # after its deletion fails at once.
        for target in ('win', 'box'):
            for removal in ('self-now', 'parent-now'):
                with self.subTest(target=target, removal=removal):
                    host = formtest.Host(self.folder, 'boxed.xml',
                                         env={'ZORVIK_TEST_OBJECTS_LOG': 'stdout', 'WINEDEBUG': 'warn+heap'})
                    self.addCleanup(host.stop)
                    window = host.wait_ready()
                    win = formtest.rect_of(host.dump('win')['pos'])
                    # A press on the form at the control gives it the form's focus.
                    point = ((win[1] + win[3]) // 2 << 16) | (win[0] + win[2]) // 2
                    self.driver.post(window, WM_LBUTTONDOWN, 1, point)
                    self.driver.post(window, WM_LBUTTONUP, 0, point)
                    host.sync()
                    host.command('focus')
                    self.assertEqual(host.next_record('focus')[0], 'win')
                    host.command('removeon', 'killfocus', 'win', removal)
                    host.command('set', target, 'visible', 'false')
                    self.assertEqual(host.next_record('removed'), ['win'])
                    host.sync()
                    self.assertEqual([c for c in self.driver.children(window) if c['class'] == 'ActiveXWnd'], [])
                    self.close_host(host, window)

    def test_an_unknown_progid_leaves_an_empty_control(self):
        host, window = self.open_host('unknown.xml')
        state = host.dump('none')
        self.assertEqual(state['created'], '1')
        self.assertEqual(state['getcontrol'], '0x8000000A')
        self.assertEqual(self.driver.capture(window).pixel(160, 100), WHITE)
        self.close_host(host, window)

    def test_a_child_layout_form_with_an_object_asked_for_at_once_opens(self):
        host, window = self.open_host('childlayout.xml')
        lines = self.object_lines(host)
        self.assertIn('Windowless\tDoVerb\t-5\t20,20,300,180', lines)
        self.assertEqual(self.driver.capture(window).pixel(160, 100), RED)
        self.close_host(host, window)

    # Wine creates its own WebBrowser object but, without its browser engine
    # here, shows no page: the form must open and close without a dialog.
    def test_a_form_with_wines_web_browser_opens_and_closes_quietly(self):
        host, window = self.open_host('browser.xml')
        self.assertIn(('showactivex', 'web', 0, 0), host.notifications())
        state = host.dump('web')
        self.assertEqual((state['created'], state['getcontrol']), ('1', '0x00000000'))
        self.assertIn(('ActiveXWnd', 'UIActiveX'),
                      [(c['class'], c['caption']) for c in self.driver.children(window)])
        self.assertTrue(self.driver.absent('#32770', wait_ms=1500))
        self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
