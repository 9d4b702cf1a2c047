"""The runner of the GoogleTest programs under Wine (scripts/wine-test-guard.sh)
ends with the program.

A process that a program starts inherits its output and may outlive it:
Wine's desktop process, started by the first program that needs a desktop,
lives until no program has used the desktop for a moment, which the other
programs of a test run can put off for minutes. A runner that read the
output to its end waited for that process, long after the program had
printed its summary and ended."""
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'tests', 'lib'))

import winetest  # noqa: E402

GUARD = os.path.join(REPO, 'scripts', 'wine-test-guard.sh')
SUMMARY = ('echo [==========] 1 test from 1 test suite ran. (0 ms total)\r\n'
           'echo [  PASSED  ] 1 test.\r\n')
# Far more than a run takes, far less than the held output would last.
DEADLINE = 120


class ProgramFolder:
    """Batch programs in a folder of their own: `program` starts a child that
    holds its output until the folder's release file appears."""

    def __init__(self, test, body):
        tmp = tempfile.TemporaryDirectory()
        test.addCleanup(tmp.cleanup)
        self.release = os.path.join(tmp.name, 'release')
        # The child is released even when the test fails, so that it never
        # outlives the test.
        test.addCleanup(lambda: open(self.release, 'w').close())
        child = os.path.join(tmp.name, 'child.bat')
        with open(child, 'w', newline='') as f:
            f.write('@echo off\r\nfor /l %%%%i in (1,1,900) do if not exist %s ping -n 2 127.0.0.1 >nul\r\n'
                    % winetest.to_windows_path(self.release))
        self.program = os.path.join(tmp.name, 'program.bat')
        with open(self.program, 'w', newline='') as f:
            f.write('@echo off\r\nstart /b cmd /c %s\r\n%s' % (winetest.to_windows_path(child), body))

    def args(self):
        return ['cmd', '/c', winetest.to_windows_path(self.program)]


class WineTestGuardTest(unittest.TestCase):
    def guard(self, body):
        folder = ProgramFolder(self, body)
        return subprocess.run(['bash', GUARD, *folder.args()], capture_output=True, text=True,
                              env=winetest.wine_env(), timeout=DEADLINE)

    def test_ends_with_the_program_while_a_child_holds_its_output(self):
        proc = self.guard(SUMMARY)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertIn('[  PASSED  ] 1 test.', proc.stdout)

    def test_still_fails_a_program_without_a_summary_or_with_a_crash(self):
        rows = [
            ('no summary', 'echo [ RUN      ] Some.Test\r\n', 'no GoogleTest summary'),
            ('crash line', 'echo wine: Unhandled page fault\r\n' + SUMMARY, 'the program crashed'),
        ]
        for label, body, reason in rows:
            with self.subTest(label):
                proc = self.guard(body)
                self.assertEqual(proc.returncode, 1, proc.stdout)
                self.assertIn(reason, proc.stderr)


if __name__ == '__main__':
    unittest.main()
