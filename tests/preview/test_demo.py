"""The preview's part of the demonstration: both programs show the sample
skin and the preview the controls gallery, each screenshot is saved, and
every window ends with exit code 0 on Esc."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import formtest
import winetest

DEMO = os.path.join(winetest.REPO_ROOT, 'scripts', 'demo-preview.py')


def read_bytes(path):
    with open(path, 'rb') as source:
        return source.read()


class PreviewDemo(unittest.TestCase):
    def test_every_window_is_shown_saved_and_closed_with_exit_code_0(self):
        out_dir = tempfile.mkdtemp(prefix='demo-')
        self.addCleanup(shutil.rmtree, out_dir, True)
        proc = subprocess.run([sys.executable, DEMO, out_dir], env=winetest.wine_env(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=300)
        out = proc.stdout.decode('utf-8')
        self.assertEqual(proc.returncode, 0, out + proc.stderr.decode(errors='replace'))
        self.assertEqual(re.findall(r'window "(.*)" of class (\w+), (\d+) x (\d+)', out),
                         [('预览窗口', 'PreviewWnd', '720', '540'), ('预览窗口', 'PreviewWnd', '800', '600')])
        self.assertEqual(re.findall(r'Esc: exit code (\d+)', out), ['0', '0', '0'])
        shots = re.findall(r'screenshot: (.*)', out)
        self.assertEqual([os.path.basename(s) for s in shots],
                         ['zorvik-preview.png', 'zorvik-host.png', 'zorvik-gallery.png'])
        preview, host, gallery = (read_bytes(shot) for shot in shots)
        for png, (width, height) in ((preview, (720, 540)), (gallery, (800, 600))):
            self.assertEqual(png[:8], b'\x89PNG\r\n\x1a\n')
            # Width and height in the PNG header.
            self.assertEqual(png[16:24], width.to_bytes(4, 'big') + height.to_bytes(4, 'big'))
        # The zipped skin in the host looks like the folder skin in the preview.
        self.assertEqual(preview, host)


if __name__ == '__main__':
    winetest.main()
