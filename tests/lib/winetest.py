"""Helpers for host-side tests that run the Windows binaries under Wine."""
import os
import subprocess
import unittest

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
WINEPREFIX = os.environ.get('WINEPREFIX', os.path.expanduser('~/.cache/vmpc-build/wineprefix'))
DIST_DIR = os.path.abspath(os.environ.get('VMPC_DIST_DIR', os.path.join(REPO_ROOT, 'dist', 'win64')))
BUILD_DIR = os.path.abspath(os.environ.get('VMPC_BUILD_DIR', os.path.join(REPO_ROOT, 'build', 'win64')))

CRASH_MARK = 'wine: Unhandled'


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


def main():
    """Runs the calling module's tests; a failure or an error exits non-zero."""
    unittest.main(module='__main__', verbosity=2)
