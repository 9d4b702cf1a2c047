"""The preview's part of the demonstration: both programs show the sample
skin, each screenshot is saved, and both end with exit code 0 on Esc."""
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


class PreviewDemo(unittest.TestCase):
    def test_both_programs_are_shown_saved_and_closed_with_exit_code_0(self):
        out_dir = tempfile.mkdtemp(prefix='demo-')
        self.addCleanup(shutil.rmtree, out_dir, True)
        proc = subprocess.run([sys.executable, DEMO, out_dir], env=winetest.wine_env(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=300)
        out = proc.stdout.decode('utf-8')
        self.assertEqual(proc.returncode, 0, out + proc.stderr.decode(errors='replace'))
        self.assertIn('window "预览窗口" of class PreviewWnd, 720 x 540', out)
        self.assertEqual(re.findall(r'Esc: exit code (\d+)', out), ['0', '0'])
        shots = re.findall(r'screenshot: (.*)', out)
        self.assertEqual([os.path.basename(s) for s in shots], ['zorvik-preview.png', 'zorvik-host.png'])
        first, second = (open(shot, 'rb').read() for shot in shots)
        self.assertEqual(first[:8], b'\x89PNG\r\n\x1a\n')
        # Width and height in the PNG header.
        self.assertEqual(first[16:24], (720).to_bytes(4, 'big') + (540).to_bytes(4, 'big'))
        # The zipped skin in the host looks like the folder skin in the preview.
        self.assertEqual(first, second)


if __name__ == '__main__':
    winetest.main()
