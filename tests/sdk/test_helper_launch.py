"""Starting the helper program: a game stand-in (the launch probe) starts a
recorder copied to <game folder>\\Utils\\Pagrum.exe, or, without it, the
launcher that started the game."""
import json
import os
import shutil
import unittest

import winetest
from sdktest import Folder, assert_not_started, place_recorder, program, wait_for_record, write_spawn_job

ERROR_FILE_NOT_FOUND = 2


class LaunchProbe(winetest.PipedProgram):
    """The probe in a game folder, started straight from Wine or through a
    copy of the spawner; one command in, one JSON answer out."""

    def __init__(self, game_folder, parent=None):
        self.exe = os.path.join(game_folder, 'launch_probe.exe')
        if not os.path.exists(self.exe):
            shutil.copy(program('launch_probe.exe'), self.exe)
        args = [self.exe]
        self._job = None
        if parent:
            self._job = write_spawn_job(self.exe, '"%s"' % winetest.to_windows_path(self.exe))
            args = [parent, winetest.to_windows_path(self._job)]
        super().__init__(args, 'the probe')

    def call(self, *command):
        self.send(*command)
        return json.loads(self.next_line(timeout=60))

    def launch(self, *arguments):
        return self.call('launch', list(arguments))

    def close(self, timeout=60):
        try:
            return super().close(timeout)
        finally:
            if self._job:
                os.unlink(self._job)
                self._job = None


class HelperLaunchTest(unittest.TestCase):
    def game(self, name='game'):
        folder = Folder()
        self.addCleanup(folder.__exit__)
        game = folder.join(name)
        os.makedirs(game)
        return folder, game

    def add_helper(self, game):
        return place_recorder(os.path.join(game, 'Utils', 'Pagrum.exe'))

    def test_helper_gets_its_path_a_blank_and_the_arguments_in_the_games_folder(self):
        _, game = self.game()
        helper = self.add_helper(game)
        path = winetest.to_windows_path(helper)
        cases = [
            (['-relogin'], path + ' -relogin'),
            (['-switchaccount'], path + ' -switchaccount'),
            (['-display_lang='], path + ' -display_lang='),
            (['-payurl=https://p.example/pay?a=1&b=2', '-paydata=eyJhIjoxfQ=='],
             path + ' -payurl=https://p.example/pay?a=1&b=2 -paydata=eyJhIjoxfQ=='),
            ([], path + ' '),
            # Blanks, tabs and quotes can't split the argument or add switches.
            (['-display_lang=en -payurl=x'], path + ' "-display_lang=en -payurl=x"'),
            (['-display_lang=a\tb'], path + ' "-display_lang=a\tb"'),
            (['-display_lang=x" -relogin "'], path + ' "-display_lang=x\\" -relogin \\""'),
            (['-display_lang=\u7b80\u4f53'], path + ' -display_lang=\u7b80\u4f53'),
        ]
        with LaunchProbe(game) as probe:
            for arguments, command_line in cases:
                with self.subTest(arguments=arguments):
                    self.assertEqual(probe.launch(*arguments),
                                     {'status': 0, 'helper_path': path})
                    self.assertEqual(wait_for_record(helper),
                                     (command_line, winetest.to_windows_path(game)))

    def test_helper_under_a_folder_with_blanks_is_quoted(self):
        _, game = self.game('Program Files')
        helper = self.add_helper(game)
        with LaunchProbe(game) as probe:
            self.assertEqual(probe.launch('-relogin')['status'], 0)
            self.assertEqual(wait_for_record(helper),
                             ('"%s" -relogin' % winetest.to_windows_path(helper),
                              winetest.to_windows_path(game)))

    def test_without_the_helper_the_launcher_that_started_the_game_takes_its_place(self):
        folder, game = self.game()
        launcher = folder.join('Launcher Dir', 'RiduRuvi.EXE')
        os.makedirs(os.path.dirname(launcher))
        shutil.copy(program('spawn.exe'), launcher)
        with LaunchProbe(game, parent=launcher) as probe:
            first = probe.launch('-relogin')
            self.assertEqual(first, {'status': 0, 'helper_path': winetest.to_windows_path(launcher)})
            self.assertEqual(wait_for_record(launcher),
                             ('"%s" -relogin' % winetest.to_windows_path(launcher),
                              winetest.to_windows_path(game)))
            # Kept for every later launch, even once the helper file exists.
            self.add_helper(game)
            self.assertEqual(probe.launch('-switchaccount'), first)
            self.assertEqual(wait_for_record(launcher)[0],
                             '"%s" -switchaccount' % winetest.to_windows_path(launcher))

    def test_without_the_helper_another_parent_is_not_started(self):
        folder, game = self.game()
        other = folder.join('other.exe')
        shutil.copy(program('spawn.exe'), other)
        for parent in [None, other]:
            with self.subTest(parent=parent):
                with LaunchProbe(game, parent=parent) as probe:
                    helper = winetest.to_windows_path(os.path.join(game, 'Utils', 'Pagrum.exe'))
                    self.assertEqual(probe.launch('-relogin'),
                                     {'status': ERROR_FILE_NOT_FOUND, 'helper_path': helper})
                assert_not_started(other)

    def test_an_empty_helper_path_falls_back_like_a_missing_file(self):
        folder, game = self.game()
        self.add_helper(game)
        with LaunchProbe(game) as probe:
            probe.call('set_helper_path', '')
            self.assertEqual(probe.launch('-relogin'),
                             {'status': ERROR_FILE_NOT_FOUND, 'helper_path': ''})

    def test_a_helper_that_is_no_program_answers_the_systems_error(self):
        _, game = self.game()
        helper = os.path.join(game, 'Utils', 'Pagrum.exe')
        os.makedirs(os.path.dirname(helper))
        with open(helper, 'wb') as f:
            f.write(b'not a program')
        with LaunchProbe(game) as probe:
            status = probe.launch('-relogin')['status']
        self.assertNotIn(status, (0, ERROR_FILE_NOT_FOUND))


if __name__ == '__main__':
    winetest.main()
