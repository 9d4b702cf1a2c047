"""The display a test or demo run starts for itself (scripts/session.sh).

Other X servers may hold a display's socket name without a lock file on this
machine (servers of other containers, runs starting at the same moment); a run
must then take another display, and when none starts it must say why."""
import os
import socket
import subprocess
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
# Sources the scripts the way test.sh does, under the same strict settings.
START = ('set -euo pipefail; source "$REPO/scripts/env.sh"; source "$REPO/scripts/session.sh"; '
         'start_display; echo "DISPLAY=$DISPLAY"; kill "$VMPC_XVFB_PID"')


def run_start(env_extra=None):
    env = dict(os.environ, REPO=REPO)
    env.update(env_extra or {})
    return subprocess.run(['bash', '-c', START], env=env, capture_output=True, text=True, timeout=60)


def hold_socket_names(numbers):
    held = []
    for n in numbers:
        s = socket.socket(socket.AF_UNIX)
        try:
            s.bind('\0/tmp/.X11-unix/X%d' % n)
            s.listen(1)
            held.append(s)
        except OSError:
            s.close()  # a real server holds it already: just as good
    return held


class StartDisplayTest(unittest.TestCase):
    def test_display_numbers_held_elsewhere_are_passed_over(self):
        held = hold_socket_names(list(range(0, 8)) + list(range(91, 100)))
        try:
            proc = run_start()
        finally:
            for s in held:
                s.close()
        self.assertEqual(proc.returncode, 0, proc.stderr)
        line = [l for l in proc.stdout.splitlines() if l.startswith('DISPLAY=:')]
        self.assertEqual(len(line), 1, proc.stdout)
        number = int(line[0].split(':')[1])
        self.assertNotIn(number, list(range(0, 8)) + list(range(91, 100)))

    def test_a_display_that_cannot_start_says_why(self):
        with tempfile.TemporaryDirectory() as bin_dir:
            fake = os.path.join(bin_dir, 'Xvfb')
            with open(fake, 'w') as f:
                f.write('#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n')
            os.chmod(fake, 0o755)
            proc = run_start({'PATH': bin_dir + os.pathsep + os.environ['PATH']})
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn('could not start Xvfb', proc.stderr)
        self.assertIn('Fatal server error: no screens found', proc.stderr)
        self.assertNotIn('DISPLAY=', proc.stdout)


if __name__ == '__main__':
    unittest.main()
