"""Helpers for host-side tests that run the Windows binaries under Wine."""
import ctypes
import json
import os
import queue
import subprocess
import threading
import unittest

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
WINEPREFIX = os.environ.get('WINEPREFIX', os.path.expanduser('~/.cache/vmpc-build/wineprefix'))
DIST_DIR = os.path.abspath(os.environ.get('VMPC_DIST_DIR', os.path.join(REPO_ROOT, 'dist', 'win64')))
BUILD_DIR = os.path.abspath(os.environ.get('VMPC_BUILD_DIR', os.path.join(REPO_ROOT, 'build', 'win64')))

CRASH_MARK = 'wine: Unhandled'

# Wine here has no preloader to reserve the low addresses that Windows
# programs expect. With address randomisation the loader's heap now and then
# lands where the shared user data must go, and a new process dies before it
# runs ("failed to map the shared user data"; CreateProcess fails with
# ERROR_INTERNAL_ERROR). Every program the tests start inherits this fixed
# layout from here, and so does every process those programs start.
ADDR_NO_RANDOMIZE = 0x0040000


def _fix_address_layout():
    libc = ctypes.CDLL(None, use_errno=True)
    current = libc.personality(0xffffffff)
    if current != -1 and not current & ADDR_NO_RANDOMIZE:
        libc.personality(current | ADDR_NO_RANDOMIZE)


_fix_address_layout()


def drive_c():
    """The Linux folder that Wine shows as drive C:."""
    return os.path.join(WINEPREFIX, 'drive_c')


def to_windows_path(path):
    """Wine shows the Linux root as drive Z:, so any absolute path maps there."""
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def wine_env(extra=None):
    env = dict(os.environ)
    env.setdefault('WINEDEBUG', '-all')
    env.setdefault('WINEDLLOVERRIDES', 'mscoree,mshtml=')
    env['WINEPREFIX'] = WINEPREFIX
    if extra:
        env.update(extra)
    return env


def run(exe, args=(), cwd=None, env=None, timeout=120, stdin=None):
    """Runs a Windows program under Wine and returns the finished process with
    stdout and stderr as bytes. A crash line on stderr fails the calling test."""
    proc = subprocess.run(['wine', exe, *args], cwd=cwd, env=wine_env(env),
                          stdin=stdin if stdin is not None else subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if CRASH_MARK.encode() in proc.stderr:
        raise AssertionError('%s crashed:\n%s' % (exe, proc.stderr.decode(errors='replace')))
    return proc


class PipedProgram:
    """A Windows program under Wine that takes one JSON command per line on
    its stdin. Threads of its own read its stdout lines and its stderr, so a
    wait for a line ends at a deadline instead of hanging the test, and a
    program that writes much to stderr never blocks."""

    def __init__(self, args, name, env=None, cwd=None):
        self.name = name
        self.stderr = b''
        self.returncode = None
        self._proc = subprocess.Popen(['wine', *args], cwd=cwd, env=wine_env(env),
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE)
        self._lines = queue.Queue()
        self._stderr = []
        self._readers = [threading.Thread(target=self._read_stdout, daemon=True),
                         threading.Thread(target=self._read_stderr, daemon=True)]
        for reader in self._readers:
            reader.start()

    def _read_stdout(self):
        for line in self._proc.stdout:
            self._lines.put(line)
        self._lines.put(None)

    def _read_stderr(self):
        for chunk in self._proc.stderr:
            self._stderr.append(chunk)

    def send(self, *command):
        """Writes one command without waiting for an answer."""
        self._proc.stdin.write(json.dumps(list(command), ensure_ascii=False).encode('utf-8') + b'\n')
        self._proc.stdin.flush()

    def next_line(self, timeout):
        """The next line of its stdout as bytes, without the line end."""
        try:
            line = self._lines.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError('no line from %s within %d s' % (self.name, timeout))
        if line is None:
            raise AssertionError('%s ended early:\n%s' % (
                self.name, b''.join(self._stderr).decode(errors='replace')))
        return line.rstrip(b'\n')

    def remaining_lines(self):
        """After close: the lines of its stdout that nothing has read yet."""
        lines = []
        while not self._lines.empty():
            line = self._lines.get_nowait()
            if line is None:
                break
            lines.append(line.rstrip(b'\n'))
        return lines

    def running(self):
        return self._proc.poll() is None

    def close(self, timeout=120):
        """Ends its input, waits for it and gives its exit code; a crash line
        on its stderr fails the calling test."""
        if self.returncode is not None:
            return self.returncode
        if not self._proc.stdin.closed:
            self._proc.stdin.close()
        returncode = self._proc.wait(timeout=timeout)
        for reader in self._readers:
            reader.join(timeout=2)
        # Wine's desktop process, started by the first program that needs it,
        # keeps that program's pipes open: a reader still blocked on one is
        # left to end with the test, for closing the pipe under it would hang.
        if not any(reader.is_alive() for reader in self._readers):
            self._proc.stdout.close()
            self._proc.stderr.close()
        self.stderr = b''.join(self._stderr)
        self.returncode = returncode
        if CRASH_MARK.encode() in self.stderr:
            raise AssertionError('%s crashed:\n%s' % (self.name, self.stderr.decode(errors='replace')))
        return returncode

    def kill(self):
        if self.running():
            self._proc.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.returncode is None:
            try:
                self.close(timeout=60)
            finally:
                self.kill()


def main():
    """Runs the calling module's tests; a failure or an error exits non-zero."""
    unittest.main(module='__main__', verbosity=2)
