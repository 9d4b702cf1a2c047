"""The system helpers against real processes, drives, time zones and network
adapters under Wine, read through the probe."""
import os
import shutil
import unittest
import uuid

import winetest
from sdktest import PROBE_VERSION, Folder, program, run_probe, run_probe_at
from test_command_line import linux_default_route_mac


class SystemHelpersTest(unittest.TestCase):
    def test_parent_is_the_program_that_started_us(self):
        with Folder() as folder:
            report = run_probe(folder, '-x')
            self.assertEqual(report['parent'].lower(),
                             winetest.to_windows_path(program('spawn.exe')).lower())

    def test_parent_that_has_exited_gives_empty(self):
        with Folder() as folder:
            report = run_probe(folder, '-probe_wait_parent', no_wait=True)
            self.assertEqual(report['parent'], '')

    def test_module_folder_and_version(self):
        with Folder() as folder:
            report = run_probe(folder, relative=os.path.join('sub dir', 'sdk_probe.exe'))
            self.assertEqual(report['module_dir'], winetest.to_windows_path(folder.join('sub dir')))
            self.assertEqual(report['module_version'], PROBE_VERSION)

    def test_module_folder_of_a_drive_root_keeps_its_backslash(self):
        probe = os.path.join(winetest.drive_c(), 'vmpc-probe-%s.exe' % uuid.uuid4().hex[:8])
        log_dir = os.path.join(winetest.drive_c(), 'SDKLog')
        had_log_dir = os.path.exists(log_dir)
        shutil.copy(program('sdk_probe.exe'), probe)
        try:
            report = run_probe_at(probe)
            self.assertEqual(report['module_dir'], 'C:\\')
            self.assertEqual(report['settings']['helper_path'], 'C:\\Utils\\Pagrum.exe')
            self.assertTrue(os.path.exists(os.path.join(log_dir, 'vmpc.log')))
        finally:
            os.unlink(probe)
            if not had_log_dir:
                shutil.rmtree(log_dir, ignore_errors=True)

    def test_time_zone_text(self):
        # POSIX-style TZ values: the offset is positive west of UTC.
        cases = [('XXX0', 'GMT+00:00'), ('XXX-8', 'GMT+08:00'), ('XXX5', 'GMT-05:00'),
                 ('XXX3:30', 'GMT-03:30'), ('XXX-5:45', 'GMT+05:45'), ('XXX-0:30', 'GMT+00:30'),
                 ('XXX0:30', 'GMT-00:30'), ('XXX-12', 'GMT+12:00')]
        for tz, text in cases:
            with self.subTest(tz=tz):
                with Folder() as folder:
                    self.assertEqual(run_probe(folder, env={'TZ': tz})['time_zone'], text)

    def test_mac_is_that_of_the_default_routes_adapter(self):
        expected = linux_default_route_mac()
        if expected is None:
            self.skipTest('this machine has no default route')
        with Folder() as folder:
            self.assertEqual(run_probe(folder)['mac_address'], expected)


if __name__ == '__main__':
    winetest.main()
