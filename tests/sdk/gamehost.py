"""Drives the game stand-in tests/sdk/programs/game_host.exe, which links the
real VMPCSDK.dll: a fresh game folder holds the host, the library, a cfg.dat
made by openssl and, unless told otherwise, a recorder as the helper program
Utils\\Pagrum.exe. The host may be started by the spawner with an exact
command line, and the spawner may play the launcher riduruvi.exe.

Also here: registry and URL-scheme set-up in the Wine prefix, undone after."""
import atexit
import json
import os
import shutil
import subprocess
import tempfile
import unittest
import uuid

import winetest
from platform_standin import PlatformStandIn
from sdktest import (DLL, TEST_MAC, Folder, file_version, make_cfg, messages, place_recorder, program,
                     wait_for_record, write_spawn_job)


def without_telemetry(log):
    """The log without the telemetry senders' lines, which come from threads
    of their own at any point."""
    return [line for line in log
            if not line[1].startswith(('ELK Report', 'DSSP Report', 'HTTP Req Error', 'HTTP Resp Error'))]


def wine_reg(*args):
    subprocess.run(['wine', 'reg', *args], env=winetest.wine_env(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def wine_regedit(text):
    """Imports a .reg text into the prefix (64-bit view)."""
    with tempfile.NamedTemporaryFile('w', suffix='.reg', delete=False, encoding='utf-16') as f:
        f.write('Windows Registry Editor Version 5.00\r\n\r\n' + text)
    try:
        subprocess.run(['wine', 'regedit', '/S', winetest.to_windows_path(f.name)],
                       env=winetest.wine_env(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
    finally:
        os.unlink(f.name)


def reg_text(value):
    return value.replace('\\', '\\\\').replace('"', '\\"')


class UrlScheme:
    """A URL scheme of the user's, opened by a recorder: what the shell hands
    to the scheme's program lands in the recorder's .cmdline file."""

    def __init__(self):
        self.name = 'vmpc-test-%s' % uuid.uuid4().hex[:10]
        self._folder = tempfile.mkdtemp(prefix='vmpc-scheme-')
        self.recorder = place_recorder(os.path.join(self._folder, 'faq_page.exe'))
        key = 'HKEY_LOCAL_MACHINE\\Software\\Classes\\' + self.name
        command = '"%s" "%%1"' % winetest.to_windows_path(self.recorder)
        wine_regedit('[%s]\r\n@="URL:VMPC test page"\r\n"URL Protocol"=""\r\n\r\n'
                     '[%s\\shell\\open\\command]\r\n@="%s"\r\n' % (key, key, reg_text(command)))

    @property
    def url(self):
        return self.name + '://help.example/faq'

    def opened(self, timeout=30):
        """The command line the page's program got, once it has run."""
        return wait_for_record(self.recorder, timeout)[0]

    def remove(self):
        wine_regedit('[-HKEY_LOCAL_MACHINE\\Software\\Classes\\%s]\r\n' % self.name)
        shutil.rmtree(self._folder, ignore_errors=True)


_faq_scheme = None


def faq_scheme():
    """One scheme for the whole test program, removed when it ends; every host
    points its FAQ address there, so no test ever opens a real browser."""
    global _faq_scheme
    if _faq_scheme is None:
        _faq_scheme = UrlScheme()
        atexit.register(_faq_scheme.remove)
    return _faq_scheme


class LauncherRegistry:
    """The launcher's "InstPath" under HKLM for a game code of its own, in the
    64-bit view or, as a 32-bit installer would write it, below WOW6432Node."""

    def __init__(self, channel_code='velmorapc', server_id='10046'):
        self.game_code = 'VT%s' % uuid.uuid4().hex[:8]
        self.key = 'HKLM\\SOFTWARE\\%s\\%s\\%s' % (self.game_code, channel_code, server_id)

    def write(self, inst_path, view, value_type='REG_SZ'):
        wine_reg('add', self.key, '/v', 'InstPath', '/t', value_type, '/d', inst_path, '/f',
                 '/reg:%d' % view)

    def remove(self):
        for view in (32, 64):
            try:
                wine_reg('delete', 'HKLM\\SOFTWARE\\' + self.game_code, '/f', '/reg:%d' % view)
            except subprocess.CalledProcessError:
                pass  # never written in this view


class GameHost:
    """The host in a fresh game folder; `settings` go into its cfg.dat over
    the stand-in's addresses. With `command_line` the spawner starts it, or a
    copy of the spawner named riduruvi.exe when `launcher_parent` is set (or
    named `launcher_parent` when that is a file name)."""

    def __init__(self, standin=None, settings=None, command_line=None, launcher_parent=False,
                 helper=True, folder_name='game'):
        self._folder = Folder()
        self.game = self._folder.join(folder_name)
        os.makedirs(self.game)
        self.exe = os.path.join(self.game, 'game_host.exe')
        shutil.copy(program('game_host.exe'), self.exe)
        shutil.copy(DLL, self.game)
        values = {'url_faq': faq_scheme().url}
        if standin:
            values.update(standin.settings())
        values.update(settings or {})
        with open(os.path.join(self.game, 'cfg.dat'), 'wb') as f:
            f.write(make_cfg(values, file_version(DLL)))
        self.helper = os.path.join(self.game, 'Utils', 'Pagrum.exe')
        if helper:
            place_recorder(self.helper)

        self.launcher = None
        self._job = None
        if command_line is not None:
            line = '"%s" -mac=%s %s' % (winetest.to_windows_path(self.exe), TEST_MAC, command_line)
            self._job = write_spawn_job(self.exe, line)
            spawner = program('spawn.exe')
            if launcher_parent:
                name = launcher_parent if isinstance(launcher_parent, str) else 'riduruvi.exe'
                self.launcher = self._folder.join('Launcher', name)
                os.makedirs(os.path.dirname(self.launcher))
                shutil.copy(spawner, self.launcher)
                spawner = self.launcher
            args = [spawner, winetest.to_windows_path(self._job)]
        else:
            args = [self.exe, '-mac=' + TEST_MAC]
        self._program = winetest.PipedProgram(args, 'the game host')
        self.callbacks = []
        self.returncode = None

    def _next(self, timeout):
        message = json.loads(self._program.next_line(timeout))
        if 'host_error' in message:
            raise AssertionError('game host: ' + message['host_error'])
        if 'callback' in message:
            self.callbacks.append(message)
        return message

    def send(self, *command):
        self._program.send(*command)

    def call(self, *command, timeout=90):
        """Calls an export; gives the answers that came before it returned."""
        self.send(*command)
        before = len(self.callbacks)
        while True:
            message = self._next(timeout)
            if message.get('returned') == command[0]:
                return self.callbacks[before:]

    def answer(self, *command, timeout=90):
        """Calls an export that answers before it returns; gives the answer's
        text, checked to come on the calling thread."""
        [answer] = self.call(*command, timeout=timeout)
        if not answer['caller_thread']:
            raise AssertionError('%s answered on another thread' % command[0])
        return answer['callback']

    def pid(self):
        """The host's process id, as its log lines name it."""
        self.send('pid')
        while True:
            message = self._next(60)
            if 'pid' in message:
                return message['pid']

    def wait(self, count, timeout=60):
        """Waits until `count` answers came in since start; gives them all."""
        self.send('wait', count, int(timeout * 1000))
        while True:
            message = self._next(timeout + 30)
            if 'answers' in message and 'calls' not in message:
                return self.callbacks

    def reports(self, threads, calls, timeout=300):
        self.send('reports', threads, calls)
        while True:
            message = self._next(timeout)
            if 'answered_once' in message:
                return message

    def peak_working_set(self, timeout=30):
        """The most memory the host's process has held so far, in bytes."""
        self.send('memory')
        while True:
            message = self._next(timeout)
            if 'peak_working_set' in message:
                return message['peak_working_set']

    def storm(self, threads, rounds, order_text, timeout=400):
        self.send('storm', threads, rounds, order_text)
        while True:
            message = self._next(timeout)
            if 'calls' in message:
                return message

    def end(self, timeout=120):
        """Ends the host's input and waits for it."""
        if self.returncode is None:
            self.returncode = self._program.close(timeout)

    def finish(self, timeout=120):
        """Ends the host's input, waits for it and gives its log as (level,
        message) pairs."""
        self.end(timeout)
        return messages(self._folder.log_lines(os.path.join(os.path.basename(self.game),
                                                            'SDKLog', 'vmpc.log')))

    def log_lines(self):
        """After finish(): the log file's lines as they stand."""
        return self._folder.log_lines(os.path.join(os.path.basename(self.game), 'SDKLog', 'vmpc.log'))

    def close(self):
        try:
            if self.returncode is None:
                self.finish()
        finally:
            self._program.kill()
            if self._job:
                os.unlink(self._job)
            self._folder.__exit__(None, None, None)


class GameHostTestCase(unittest.TestCase):
    """A test against a fresh stand-in platform, with game hosts that point at
    it (or at another stand-in) and are closed with the test."""

    def setUp(self):
        self.standin = PlatformStandIn().start()
        self.addCleanup(self.standin.stop)

    def host(self, standin=None, **kwargs):
        host = GameHost(standin or self.standin, **kwargs)
        self.addCleanup(host.close)
        return host
