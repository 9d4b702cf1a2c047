"""The sample host (samples/zorvik-host) on WindowImplBase as an application
meets it: forms from a folder or a zip, its notification log, the window
buttons' system commands and Esc."""
import os
import shutil
import tempfile
import unittest
import zipfile

import formtest
import winetest

FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="240,160">
  <Control name="closebtn" bkcolor="#FF336699" />
</Window>
'''


class HostProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()
        cls.folder = tempfile.mkdtemp(prefix='host-')
        with open(os.path.join(cls.folder, 'form.xml'), 'w', encoding='utf-8') as out:
            out.write(FORM)
        cls.zip = os.path.join(cls.folder, 'form skin.zip')
        with zipfile.ZipFile(cls.zip, 'w', zipfile.ZIP_DEFLATED) as archive:
            archive.writestr('forms/form.xml', FORM)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open_host(self, skin, form):
        host = formtest.Host(skin, form)
        self.addCleanup(host.stop)
        return host, self.driver.info(host.wait_ready())

    def test_a_click_from_closebtn_closes_the_window_with_code_8(self):
        host, window = self.open_host(self.folder, 'form.xml')
        host.command('notify', 'closebtn', 'click')
        self.assertEqual(host.next_record('notify'), ['click', 'closebtn', '0', '0'])
        self.assertEqual(host.next_record('close'), ['8'])
        self.assertEqual(host.close(), 0)
        self.assertTrue(self.driver.gone(window))

    def test_escape_closes_a_form_from_a_zip(self):
        host, window = self.open_host(self.zip, 'forms/form.xml')
        image = self.driver.capture(window)
        self.assertEqual((image.width, image.height), (240, 160))
        self.driver.key(window, formtest.VK_ESCAPE)
        self.assertEqual(host.next_record('close'), [str(2)])
        self.assertEqual(host.close(), 0)

    def test_each_notification_is_one_line_of_type_sender_and_parameters(self):
        host, window = self.open_host(self.folder, 'form.xml')
        host.command('notify', 'closebtn', 'itemselect', 7, -1)
        self.assertEqual(host.next_record('notify'), ['itemselect', 'closebtn', '7', '-1'])
        host.command('notify', 'nosuchcontrol', 'click')
        with self.assertRaisesRegex(AssertionError, 'no control named nosuchcontrol'):
            host.next_record('notify')
        self.driver.key(window, formtest.VK_ESCAPE)
        self.assertEqual(host.close(), 0)


if __name__ == '__main__':
    winetest.main()
