"""Command-line overrides at start-up: the probe is started by the spawner
with an exact command line, over a cfg.dat that already changed settings."""
import unittest

import winetest
from sdktest import PROBE_VERSION, Folder, make_cfg, program, read_bytes, run_probe, spawn

COMMAND_LINE_KEYS = ['pid', 'lang', 'area', 'currency', 'game_code', 'game_app_key', 'server_id',
                     'temp_id', 'notify_id', 'channel_code', 'sub_channel_id']


def linux_default_route_mac():
    with open('/proc/net/route') as f:
        for line in f.read().splitlines()[1:]:
            fields = line.split()
            if fields[1] == '00000000':
                with open('/sys/class/net/%s/address' % fields[0]) as a:
                    return a.read().strip().upper().replace(':', '-')
    return None


class CommandLineTest(unittest.TestCase):
    def settings(self, command_line, cfg=None):
        with Folder() as folder:
            folder.put('cfg.dat', make_cfg(cfg or {'lang': 'de', 'pid': 'CFG-PID'}, PROBE_VERSION))
            return run_probe(folder, command_line)['settings']

    def test_spawner_passes_the_command_line_byte_for_byte(self):
        with Folder() as folder:
            recorder = folder.copy(program('record_cmdline.exe'))
            literal = 'rec  -a="b c"\t\\"x\\ \u00e9 "unbalanced'
            proc = spawn(recorder, literal)
            self.assertEqual(proc.returncode, 0)
            self.assertEqual(read_bytes(recorder + '.cmdline').decode('utf-8'), literal)

    def test_command_line_beats_cfg(self):
        settings = self.settings('-lang=en -pid "a b"')
        self.assertEqual(settings['lang'], 'en')
        self.assertEqual(settings['pid'], 'a b')

    def test_cfg_stays_where_the_command_line_says_nothing(self):
        for line in ['-lang=', '-lang', '-lang= -pid=', '-Lang=en', '-lang=en=x', '']:
            with self.subTest(line=line):
                settings = self.settings(line)
                self.assertEqual((settings['lang'], settings['pid']), ('de', 'CFG-PID'))

    def test_switch_forms(self):
        cases = [('---lang=xx', 'xx'), ('-lang xx', 'xx'), ('-lang=en -lang=fr', 'en'),
                 ('-lang=\u7b80\u4f53', '\u7b80\u4f53'), ('-lang "zh hant"', 'zh hant'),
                 ('-lang "unbalanced rest', 'unbalanced rest')]
        for line, lang in cases:
            with self.subTest(line=line):
                self.assertEqual(self.settings(line)['lang'], lang)

    def test_all_command_line_keys_and_only_those(self):
        line = ' '.join('-%s=cl-%s' % (k, k) for k in COMMAND_LINE_KEYS)
        line += ' -client_secret=cl -url_init=cl -sdk_version=cl -game_ver=cl -channel_app_id=cl'
        settings = self.settings(line)
        for key in COMMAND_LINE_KEYS:
            self.assertEqual(settings[key], 'cl-' + key, key)
        for key in ['client_secret', 'url_init', 'sdk_version', 'game_ver', 'channel_app_id']:
            self.assertNotEqual(settings[key], 'cl', key)

    def test_mac_from_the_command_line_or_from_the_machine(self):
        self.assertEqual(self.settings('-mac=AA-BB-CC')['mac'], 'AA-BB-CC')
        expected = linux_default_route_mac()
        settings = self.settings('-lang=en')
        if expected is None:
            self.assertRegex(settings['mac'], r'^([0-9A-F]{2}-){5}[0-9A-F]{2}$|^$')
        else:
            self.assertEqual(settings['mac'], expected)
        self.assertEqual(self.settings('-mac=')['mac'], settings['mac'])

    def test_helper_path_is_under_the_programs_folder(self):
        with Folder() as folder:
            report = run_probe(folder, '-lang=en')
            self.assertEqual(report['settings']['helper_path'],
                             winetest.to_windows_path(folder.join('Utils', 'Pagrum.exe')))


if __name__ == '__main__':
    winetest.main()
