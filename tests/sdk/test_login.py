"""Login through the real library: the game host is started by the spawner
with the launcher's ids (or without them), by a stand-in launcher or by
another program, with the launcher's "InstPath" in the prefix's registry."""
import json
import os

import winetest
from gamehost import GameHostTestCase, LauncherRegistry
from platform_standin import ELK_PATH, PlatformStandIn
from sdktest import TEST_MAC, Folder, assert_not_started, place_recorder, sdk_answer, wait_for_record

INIT_TEXT = '{"game_ver":"1.0"}'


def login_answer(code, msg, data=None, status='error'):
    return sdk_answer('login', code, msg, status, data)


FUSE_EMPTY = login_answer(20101, 'FuseUID is empty.')
NOT_LAUNCHED = 'VelmoraSDK_Login_Not_Launched_By_Launcher'


class LoginTest(GameHostTestCase):
    def host(self, command_line, init=True, **kwargs):
        host = super().host(command_line=command_line, **kwargs)
        if init:
            host.answer('VMPC_Init', INIT_TEXT, 'record')
        return host

    def login(self, host):
        """The login's one answer, which must come on another thread after
        VMPC_Login returned."""
        before = len(host.callbacks)
        self.assertEqual(host.call('VMPC_Login', 'gated'), [])
        answers = host.wait(before + 1)[before:]
        self.assertEqual(len(answers), 1, answers)
        self.assertFalse(answers[0]['caller_thread'])
        self.assertTrue(answers[0]['after_return'])
        return answers[0]['callback']

    def elk_events(self, count):
        self.standin.wait_for(ELK_PATH, count)
        return self.standin.elk_events()

    def registry(self):
        registry = LauncherRegistry()
        self.addCleanup(registry.remove)
        return registry

    def launcher_folder(self, name='Launcher Home'):
        folder = Folder()
        self.addCleanup(folder.__exit__)
        launcher = place_recorder(folder.join(name, 'riduruvi.exe'))
        return folder.join(name), launcher

    def test_before_init_answers_20100_and_reads_nothing(self):
        host = self.host('-fuse_uid=F1 -channel_uid=C1', init=False)
        self.assertEqual(self.login(host), login_answer(20100, 'VelmoraSDK not initialized.'))
        self.assertEqual(self.elk_events(1), [('VelmoraSDK_Login_Failed', 'SDK not initialized')])
        # No ids were taken: binding names no user.
        host.answer('VMPC_BindAccount', '{}', 'record')
        self.assertEqual(self.elk_events(2)[1], ('VelmoaSDK_BindAccount_Failed', ''))
        self.assertIn(('error', 'VelmoraSDK not initialized.'), host.finish())

    def test_both_ids_answer_200_with_every_command_line_key(self):
        folder, other_helper = self.launcher_folder('Other Helper')
        launcher_value = winetest.to_windows_path(other_helper)
        host = self.host('-fuse_uid=F0012345 -channel_uid=CH98765432 -launcher "%s" -lang=en '
                         '-data a=b word -fuse_uid=second' % launcher_value)
        data = {'channel_uid': 'CH98765432', 'data': 'a=b', 'fuse_uid': 'F0012345', 'lang': 'en',
                'launcher': launcher_value, 'mac': TEST_MAC}
        self.assertEqual(self.login(host),
                         login_answer(200, 'VelmoraSDK Login success from command line', data, 'success'))
        self.assertIn(('VelmoraSDK_Login_Success', 'F0012345_CH98765432'), self.elk_events(3))

        # The "launcher" value is the helper from now on.
        host.answer('VMPC_SwitchAccount', 'record')
        self.assertEqual(wait_for_record(other_helper)[0], '"%s" -switchaccount' % launcher_value)
        self.assertFalse(os.path.exists(host.helper + '.cmdline'))

        log = host.finish()
        self.assertIn(('info', 'VelmoraSDK Login with FuseUID: F0012345, ChannelUID: CH*****432'), log)
        self.assertNotIn('CH98765432', '\n'.join(message for _, message in log))

    def test_without_the_launcher_key_the_helper_stays_under_the_game(self):
        host = self.host('-fuse_uid=F1 -channel_uid=C1 -launcher=')
        self.assertEqual(json.loads(self.login(host))['code'], 200)
        host.answer('VMPC_SwitchAccount', 'record')
        self.assertEqual(wait_for_record(host.helper)[0],
                         '%s -switchaccount' % winetest.to_windows_path(host.helper))

    def test_fuse_uid_without_channel_uid_answers_20102_and_keeps_the_fuse_uid(self):
        host = self.host('-fuse_uid=F77 -channel_uid=')
        self.assertEqual(self.login(host), login_answer(20102, 'ChannelUID is empty'))
        host.answer('VMPC_BindAccount', '{}', 'record')
        events = self.elk_events(4)
        self.assertIn(('VelmoraSDK_Login_Failed', 'ChannelUID is empty'), events)
        self.assertIn(('VelmoaSDK_BindAccount_Failed', 'F77'), events)
        self.assertIn(('error', 'VelmoraSDK Login failed: ChannelUID is empty.'), host.finish())

    def test_started_by_the_launcher_without_ids_answers_20101_and_starts_nothing(self):
        # The launcher is known by its file name in any case; the report names
        # it as it is.
        for name in ['riduruvi.exe', 'RiduRuvi.EXE']:
            with self.subTest(launcher=name), PlatformStandIn() as standin:
                registry = self.registry()
                inst, launcher = self.launcher_folder()
                registry.write(winetest.to_windows_path(inst), 64)
                line = '-game_code=%s -lang=en' % registry.game_code
                host = self.host(line, launcher_parent=name, standin=standin)
                self.assertEqual(self.login(host), FUSE_EMPTY)
                command_line = '"%s" -mac=%s %s' % (winetest.to_windows_path(host.exe), TEST_MAC, line)
                standin.wait_for(ELK_PATH, 3)
                self.assertIn(('VelmoraSDK_Login_Failed', 'FuseUID is empty_%s_%s' % (name, command_line)),
                              standin.elk_events())
                assert_not_started(launcher)
                log = host.finish()
                self.assertIn(('error', 'VelmoraSDK Login failed: FuseUID is empty.'), log)
                self.assertFalse(any('not launched by Launcher' in message for _, message in log))

    def test_the_launcher_is_started_from_its_registered_folder(self):
        # The plain key first; the WOW6432Node one (a 32-bit installer's) only
        # when the plain one has no plain-text value. The key is named by the
        # game's, channel's and server's settings as the command line left them.
        cases = [
            ([(64, 'REG_SZ', 'inst')], {}),
            ([(32, 'REG_SZ', 'inst')], {}),
            ([(64, 'REG_SZ', 'inst'), (32, 'REG_SZ', 'other')], {}),
            ([(64, 'REG_EXPAND_SZ', 'other'), (32, 'REG_SZ', 'inst')], {}),
            ([(64, 'REG_SZ', 'inst')], {'channel_code': 'chan7', 'server_id': '77'}),
        ]
        for writes, settings in cases:
            with self.subTest(writes=writes, settings=settings), PlatformStandIn() as standin:
                registry = LauncherRegistry(**settings)
                self.addCleanup(registry.remove)
                folders = {'inst': self.launcher_folder(), 'other': self.launcher_folder()}
                for view, value_type, folder in writes:
                    registry.write(winetest.to_windows_path(folders[folder][0]), view, value_type)
                keys = dict(settings, game_code=registry.game_code)
                line = ' '.join('-%s=%s' % item for item in sorted(keys.items()))
                host = self.host(line, standin=standin)
                self.assertEqual(self.login(host), FUSE_EMPTY)
                inst, launcher = folders['inst']
                command_line, working_folder = wait_for_record(launcher)
                self.assertEqual(command_line.strip('"'), winetest.to_windows_path(launcher))
                self.assertEqual(working_folder, winetest.to_windows_path(inst))
                assert_not_started(folders['other'][1])
                standin.wait_for(ELK_PATH, 4)
                self.assertIn((NOT_LAUNCHED, 'Invoke Success'), standin.elk_events())
                self.assertIn(('info', 'VelmoraSDK not launched by Launcher. Invoke Success'),
                              host.finish())

    def test_without_a_registry_entry_nothing_is_started(self):
        registry = self.registry()
        host = self.host('-game_code=%s -lang=en' % registry.game_code)
        self.assertEqual(self.login(host), FUSE_EMPTY)
        self.assertIn((NOT_LAUNCHED, 'Failed Missing Reg Info'), self.elk_events(4))
        self.assertIn(('error', 'VelmoraSDK not launched by Launcher. Invoke Failed.Missing Reg Info'),
                      host.finish())

    def test_a_registered_folder_without_the_launcher_logs_the_system_error(self):
        registry = self.registry()
        empty = Folder()
        self.addCleanup(empty.__exit__)
        registry.write(winetest.to_windows_path(empty.path), 64)
        host = self.host('-game_code=' + registry.game_code)
        self.assertEqual(self.login(host), FUSE_EMPTY)
        self.assertIn((NOT_LAUNCHED, 'Invoke Failed. Error: 2'), self.elk_events(4))
        self.assertIn(('error', 'VelmoraSDK not launched by Launcher. Invoke Failed. Error: 2'),
                      host.finish())


if __name__ == '__main__':
    winetest.main()
