"""Loading VMPCSDK.dll into a stand-in game: the log file it writes beside the
game, its rotation, what reaches stdout when the game exits, and the game's
own texts in its lines."""
import json
import os
import re
import unittest

import winetest
from gamehost import GameHostTestCase, faq_scheme
from platform_standin import ORDER_PATH, json_answer
from sdktest import DLL, LINE, Folder, compact, file_version, log_lines, messages, program, read_bytes

FIVE_MIB = 5 * 1024 * 1024


def run_host(folder, *args):
    proc = winetest.run(folder.join('sdk_host.exe'), args, cwd=folder.path)
    return proc, proc.stdout.decode('utf-8', errors='replace').replace('\r\n', '\n')


def host_folder(folder, dll_relative='VMPCSDK.dll'):
    folder.copy(program('sdk_host.exe'))
    folder.copy(DLL, dll_relative)
    return folder


class LogFileTest(unittest.TestCase):
    def setUp(self):
        self.version = file_version(DLL)

    def test_fresh_folder_gets_init_cfg_and_success_lines_in_order(self):
        with host_folder(Folder()) as folder:
            proc, out = run_host(folder)
            self.assertEqual(proc.returncode, 0, out)
            pid, tid = re.search(r'host pid=(\d+) tid=(\d+)', out).groups()

            lines = folder.log_lines()
            self.assertEqual(messages(lines), [
                ('info', 'Log Init'),
                ('error', 'CFG File Not Exist'),
                ('info', 'VMPC SDK Load Success [%s]' % self.version),
            ])
            first = re.fullmatch(r'\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] \[P:(\d+) T:(.{6})\] '
                                 r'\[info \] Log Init', lines[0])
            self.assertIsNotNone(first, lines[0])
            self.assertEqual(first.group(1), pid)
            self.assertEqual(first.group(2), tid.rjust(6))
            self.assertEqual(out.splitlines()[-2:], ['host exiting', 'Log Uninit'])

    def test_version_in_the_log_is_the_dlls_file_version_not_the_default(self):
        self.assertRegex(self.version, r'^\d+\.\d+\.\d+\.\d+$')
        self.assertNotEqual(self.version, '3.0.0.1')

    def test_free_library_leaves_the_sdk_pinned_until_process_exit(self):
        with host_folder(Folder()) as folder:
            proc, out = run_host(folder, '--free')
            self.assertEqual(proc.returncode, 0, out)
            self.assertEqual(out.splitlines()[-4:], [
                'host loaded', 'host freed, still mapped', 'host exiting', 'Log Uninit'])
            self.assertEqual(out.count('Log Uninit'), 1)

    def test_log_goes_beside_the_game_and_cfg_is_read_beside_the_library(self):
        with Folder() as folder:
            folder.copy(program('sdk_host.exe'))
            folder.copy(DLL, 'sdk/VMPCSDK.dll')
            # cfg.dat beside the game, not beside the library: not read.
            folder.put('cfg.dat', b'AAAA')
            proc, out = run_host(folder, '--dll=' + winetest.to_windows_path(folder.join('sdk', 'VMPCSDK.dll')))
            self.assertEqual(proc.returncode, 0, out)
            self.assertFalse(os.path.exists(folder.join('sdk', 'SDKLog')))
            self.assertIn(('error', 'CFG File Not Exist'), messages(folder.log_lines()))

    def test_game_folder_with_a_non_ascii_name(self):
        with Folder('vmpc-\u6e38\u620f game-') as folder:
            host_folder(folder)
            proc, out = run_host(folder)
            self.assertEqual(proc.returncode, 0, out)
            self.assertEqual(messages(folder.log_lines())[-1],
                             ('info', 'VMPC SDK Load Success [%s]' % self.version))

    def test_appends_to_the_existing_log(self):
        with host_folder(Folder()) as folder:
            run_host(folder)
            run_host(folder)
            self.assertEqual([m for _, m in messages(folder.log_lines())].count('Log Init'), 2)
            self.assertFalse(os.path.exists(folder.join('SDKLog', 'vmpc.1.log')))

    def test_full_log_rotates_dropping_the_oldest_of_five(self):
        with host_folder(Folder()) as folder:
            names = ['vmpc.log'] + ['vmpc.%d.log' % n for n in range(1, 6)]
            seeded = {}
            for name in names:
                tag = ('seed %s\r\n' % name).encode()
                seeded[name] = tag + b'x' * (FIVE_MIB - len(tag))
                folder.put(os.path.join('SDKLog', name), seeded[name])

            proc, out = run_host(folder)
            self.assertEqual(proc.returncode, 0, out)

            log_dir = folder.join('SDKLog')
            self.assertEqual(sorted(os.listdir(log_dir)), sorted(names))
            read = lambda name: read_bytes(os.path.join(log_dir, name))
            self.assertEqual(read('vmpc.1.log'), seeded['vmpc.log'])
            for n in range(1, 5):
                self.assertEqual(read('vmpc.%d.log' % (n + 1)), seeded['vmpc.%d.log' % n],
                                 'vmpc.%d.log should have moved up one' % n)
            self.assertEqual(messages(log_lines(os.path.join(log_dir, 'vmpc.log')))[0],
                             ('info', 'Log Init'))

    def test_file_in_place_of_the_log_folder_prints_failure_and_still_loads(self):
        with host_folder(Folder()) as folder:
            folder.put('SDKLog', b'not a folder')
            proc, out = run_host(folder)
            self.assertEqual(proc.returncode, 0, out)
            lines = out.splitlines()
            failure = [i for i, l in enumerate(lines) if l.startswith('Log initialization failed: ')]
            self.assertEqual(len(failure), 1, out)
            self.assertIn('vmpc.log', lines[failure[0]])
            success = [i for i, l in enumerate(lines)
                       if l.endswith('VMPC SDK Load Success [%s]' % self.version)]
            self.assertEqual(len(success), 1, out)
            self.assertLess(failure[0], success[0])
            self.assertEqual(lines[-1], 'Log Uninit')
            self.assertEqual(read_bytes(folder.join('SDKLog')), b'not a folder')


class GameTextsInTheLogTest(GameHostTestCase):
    """What a game passes may hold line breaks, NUL, terminal escapes and
    broken UTF-8; each log call still writes one line of UTF-8 text."""

    def test_control_characters_and_broken_utf8_are_escaped_within_the_callers_line(self):
        self.standin.script(ORDER_PATH, json_answer({'code': 200, 'status': 'success', 'msg': 'placed',
                                                     'data': {'game_order_id': 'G-1'}}))
        host = self.host()
        pid = host.pid()
        forged = 't\n[2024-01-01 00:00:00] [P:1 T:1] [error] FORGED'
        self.assertEqual(json.loads(host.answer('VMPC_Report', json.dumps({'type': forged}), 'record'))['code'],
                         200)
        kept = '\u5347\u7ea7\t\U0001f600 C:\\game\\new'  # CJK, tab, a 4-byte character, backslashes
        host.answer('VMPC_Report', compact({'type': kept}), 'record')
        host.call('VMPC_Payment', '{"order_id":"a\\nb\\u0000c","price":6.5,"product_id":"gem_6"}', 'record')
        host.wait(3)
        host.call('VMPC_EventFAQ', 'red\x1b[31m\r\nline')
        faq_scheme().opened()
        host.call('VMPC_EventFAQ', {'hex': b'bad\xff\xfeutf8'.hex()})
        faq_scheme().opened()
        host.answer('VMPC_Init', {'hex': b'{"game_ver":"v\xff"}'.hex()}, 'record')
        host.end()

        data = read_bytes(os.path.join(host.game, 'SDKLog', 'vmpc.log'))
        self.assertNotIn(b'\x00', data)
        text = data.decode('utf-8')  # strict: broken UTF-8 fails here
        self.assertTrue(text.endswith('\r\n'), repr(text[-40:]))
        lines = text[:-2].split('\r\n')
        for line in lines:
            match = LINE.fullmatch(line)
            self.assertIsNotNone(match, 'not a line of its own: %r' % line)
            self.assertEqual(int(match.group(2)), pid, line)
            self.assertFalse([c for c in line if (c < ' ' and c != '\t') or c == '\x7f'], repr(line))
        log = messages(lines)
        for expected in [
                ('info', 'VelmoraSDK Report t\\n[2024-01-01 00:00:00] [P:1 T:1] [error] FORGED success, '
                         'FuseUID: , RoleID: null,RoleName: null'),
                ('info', 'VelmoraSDK Report %s success, FuseUID: , RoleID: null,RoleName: null' % kept),
                ('info', 'VelmoraSDK Order success, FuseUID: , OfferID: a\\nb\\x00c'),
                ('info', 'Event red\\x1B[31m\\r\\nline FAQ'),
                ('info', 'Event bad\\xFF\\xFEutf8 FAQ'),
                ('error', 'VMPCManager::Init param Parse Exception [json.exception.parse_error.101] parse error at '
                          'line 1, column 15: syntax error while parsing value - invalid string: ill-formed UTF-8 '
                          'byte; last read: \'"v\\xFF\''),
        ]:
            self.assertIn(expected, log)


if __name__ == '__main__':
    winetest.main()
