"""Drives tests/sdk/programs/sdk_flow_probe.exe under Wine: one JSON command per line on
its stdin, one answer line back on its stdout."""
import json
import re
import tempfile
import os
import queue
import subprocess
import threading

import winetest

PROBE_EXE = os.path.join(winetest.BUILD_DIR, 'tests', 'sdk', 'programs', 'sdk_flow_probe.exe')


class FlowProbe:
    def __init__(self, args=(), env=None, cwd=None, exe=PROBE_EXE):
        self._proc = subprocess.Popen(['wine', exe, *args], cwd=cwd, env=winetest.wine_env(env),
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE)
        self._lines = queue.Queue()
        self._stderr = []
        self._readers = [threading.Thread(target=self._read_stdout, daemon=True),
                         threading.Thread(target=self._read_stderr, daemon=True)]
        for reader in self._readers:
            reader.start()
        self.stderr = b''

    def _read_stdout(self):
        for line in self._proc.stdout:
            self._lines.put(line)
        self._lines.put(None)

    def _read_stderr(self):
        for chunk in self._proc.stderr:
            self._stderr.append(chunk)

    def send(self, *command):
        """Writes one command without waiting for its answer."""
        data = json.dumps(list(command), ensure_ascii=False).encode('utf-8') + b'\n'
        self._proc.stdin.write(data)
        self._proc.stdin.flush()

    def answer(self, timeout=60):
        """The next answer line as bytes, without its line end."""
        try:
            line = self._lines.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError('no answer from the probe within %d s' % timeout)
        if line is None:
            raise AssertionError('the probe ended early:\n' + b''.join(self._stderr).decode(errors='replace'))
        return line.rstrip(b'\n')

    def call(self, *command, timeout=60):
        self.send(*command)
        return self.answer(timeout)

    def call_json(self, *command, timeout=60):
        return json.loads(self.call(*command, timeout=timeout))

    def close(self, timeout=120):
        """Ends the probe's input, waits for it and returns its exit code."""
        if self._proc.stdin and not self._proc.stdin.closed:
            self._proc.stdin.close()
        rc = self._proc.wait(timeout=timeout)
        for reader in self._readers:
            reader.join(timeout=10)
        self._proc.stdout.close()
        self._proc.stderr.close()
        self.stderr = b''.join(self._stderr)
        if winetest.CRASH_MARK.encode() in self.stderr:
            raise AssertionError('the probe crashed:\n' + self.stderr.decode(errors='replace'))
        return rc

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self._proc.poll() is None:
            try:
                self.close(timeout=60)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                raise


# The MAC the tests give the SDK, as the launcher would on the command line.
TEST_MAC = '00-1A-2B-3C-4D-5E'

LOG_LINE = re.compile(r'^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] \[P:\d+ T: *\d+\] \[(info |error)\] (.*)$')


class FlowSession:
    """A probe whose URL settings point at `standin`, logging with the SDK's
    own rotating log into a fresh folder. finish() ends it, after everything
    queued has been posted, and returns the log as (level, message) pairs."""

    def __init__(self, standin, settings=None):
        self._tmp = tempfile.TemporaryDirectory()
        self.log_path = os.path.join(self._tmp.name, 'SDKLog', 'vmpc.log')
        self.probe = FlowProbe()
        self.call_ok('log_init', winetest.to_windows_path(self.log_path))
        values = dict(standin.settings())
        values['mac'] = TEST_MAC
        values.update(settings or {})
        for key, value in values.items():
            self.call_ok('set', key, value)
        self.returncode = None

    def call(self, *command, timeout=60):
        return self.probe.call(*command, timeout=timeout)

    def call_ok(self, *command):
        answer = self.probe.call(*command)
        if answer != b'ok':
            raise AssertionError('%r answered %r' % (command, answer))

    def log(self):
        """The log so far, as (level, message) pairs."""
        self.call_ok('flush_log')
        return read_log(self.log_path)

    def finish(self):
        self.returncode = self.probe.close()
        try:
            return read_log(self.log_path)
        finally:
            self._tmp.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.returncode is None:
            self.finish()


def read_log(path):
    lines = []
    with open(path, 'rb') as f:
        for raw in f.read().split(b'\r\n'):
            if not raw:
                continue
            match = LOG_LINE.match(raw.decode('utf-8', errors='replace'))
            if not match:
                raise AssertionError('log line out of pattern: %r' % raw)
            lines.append((match.group(1).strip(), match.group(2)))
    return lines
