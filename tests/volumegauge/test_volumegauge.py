"""VolumeGauge's output checked against what Linux itself reports.

Under Wine, drive C: is a folder of the Linux file system, so its sizes must be
those that statvfs gives for that folder."""
import json
import os
import string
import tempfile
import unittest

import winetest

EXE = os.path.join(winetest.DIST_DIR, 'VolumeGauge.exe')
USAGE = b'{"total":0,"available":0,"free":0,"msg":"Usage: VolumeGauge <DriveLetter>"}'
ZERO = b'{"total":0,"available":0,"free":0}'
# Free space moves while the two reads happen (logs, other tests); the total doesn't.
SLACK = 256 * 1024 * 1024


def statvfs_sizes(path):
    st = os.statvfs(path)
    return {'total': st.f_blocks * st.f_frsize,
            'available': st.f_bavail * st.f_frsize,
            'free': st.f_bfree * st.f_frsize}


def missing_drive_letter():
    dosdevices = os.path.join(winetest.WINEPREFIX, 'dosdevices')
    present = {name[0].lower() for name in os.listdir(dosdevices)}
    for letter in reversed(string.ascii_lowercase[3:]):
        if letter not in present:
            return letter.upper()
    raise unittest.SkipTest('every drive letter is mapped')


class VolumeGaugeTest(unittest.TestCase):
    def gauge(self, *args, cwd=None):
        proc = winetest.run(EXE, args, cwd=cwd)
        self.assertEqual(proc.stderr, b'', 'nothing may go to stderr')
        return proc

    def assert_sizes_of(self, proc, linux_path):
        self.assertEqual(proc.returncode, 0)
        self.assertTrue(proc.stdout.endswith(b'}'), 'no line end after the object')
        self.assertEqual(proc.stdout.count(b' '), 0, 'no blanks')
        got = json.loads(proc.stdout)
        self.assertEqual(list(got), ['total', 'available', 'free'])
        want = statvfs_sizes(linux_path)
        self.assertEqual(got['total'], want['total'])
        self.assertAlmostEqual(got['available'], want['available'], delta=SLACK)
        # Wine has no view of blocks reserved for root and reports the caller's
        # available bytes as the volume's free bytes; Windows reports f_bfree.
        self.assertTrue(abs(got['free'] - want['free']) <= SLACK or
                        abs(got['free'] - want['available']) <= SLACK,
                        'free %d is neither f_bfree %d nor f_bavail %d' %
                        (got['free'], want['free'], want['available']))
        self.assertLessEqual(got['available'], got['free'])
        self.assertLessEqual(got['free'], got['total'])

    def test_wrong_argument_count_prints_usage_and_exits_1(self):
        for args in [(), ('C:', 'D:')]:
            with self.subTest(args=args):
                proc = self.gauge(*args)
                self.assertEqual(proc.stdout, USAGE)
                self.assertEqual(proc.returncode, 1)

    def test_drive_c_matches_statvfs(self):
        for arg in ['C:', 'C:\\', 'c:', 'C:\\windows', 'C:\\windows\\']:
            with self.subTest(arg=arg):
                self.assert_sizes_of(self.gauge(arg), winetest.drive_c())

    def test_empty_argument_measures_root_of_current_drive(self):
        self.assert_sizes_of(self.gauge('', cwd=winetest.drive_c()), winetest.drive_c())

    def test_folder_on_another_volume_reports_that_volume(self):
        with tempfile.TemporaryDirectory(dir='/dev/shm') as shm:
            if os.statvfs(shm).f_fsid == os.statvfs(winetest.drive_c()).f_fsid:
                self.skipTest('/dev/shm is not a separate volume here')
            self.assert_sizes_of(self.gauge(winetest.to_windows_path(shm)), shm)

    def test_missing_drive_prints_zero_object_and_exits_0(self):
        proc = self.gauge(missing_drive_letter() + ':')
        self.assertEqual(proc.stdout, ZERO)
        self.assertEqual(len(proc.stdout), 34)
        self.assertEqual(proc.returncode, 0)

    def test_letter_without_colon_is_a_relative_folder(self):
        with tempfile.TemporaryDirectory() as cwd:
            proc = self.gauge('C', cwd=cwd)
            self.assertEqual(proc.stdout, ZERO)
            self.assertEqual(proc.returncode, 0)
            os.mkdir(os.path.join(cwd, 'C'))
            self.assert_sizes_of(self.gauge('C', cwd=cwd), cwd)


if __name__ == '__main__':
    winetest.main()
