"""Drives tests/sdk/programs/sdk_flow_probe.exe under Wine: one JSON command per line on
its stdin, one answer line back on its stdout."""
import json
import os
import tempfile
import unittest

import winetest
from certchains import openssl
from platform_standin import PlatformStandIn
from sdktest import TEST_MAC, log_lines, messages, program

PROBE_EXE = program('sdk_flow_probe.exe')


class FlowProbe(winetest.PipedProgram):
    def __init__(self, args=(), env=None, cwd=None, exe=PROBE_EXE):
        super().__init__([exe, *args], 'the probe', env=env, cwd=cwd)

    def answer(self, timeout=60):
        """The next answer line as bytes, without its line end."""
        return self.next_line(timeout)

    def call(self, *command, timeout=60):
        self.send(*command)
        return self.answer(timeout)

    def call_json(self, *command, timeout=60):
        return json.loads(self.call(*command, timeout=timeout))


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
        self._finished = False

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
        self._finished = True
        try:
            self.returncode = self.probe.close()
            return read_log(self.log_path)
        finally:
            # A probe that did not end in time ends with its test.
            self.probe.kill()
            self._tmp.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if not self._finished:
            self.finish()


class TrustedRootTestCase(unittest.TestCase):
    """A class whose root certificate is in the prefix's trusted store only
    while its tests run, put there through its probe. Its certificates live
    in `cls.tmp`."""

    @classmethod
    def make_root(cls, common_name):
        """A fresh `cls.tmp` with a root key and certificate, ca.key and
        ca.pem, valid for 2 days; gives the folder."""
        cls.tmp = tempfile.TemporaryDirectory()
        openssl('req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2', '-subj', '/CN=' + common_name,
                '-addext', 'basicConstraints=critical,CA:TRUE', '-addext', 'keyUsage=critical,keyCertSign',
                '-keyout', 'ca.key', '-out', 'ca.pem', cwd=cls.tmp.name)
        return cls.tmp.name

    @classmethod
    def trust(cls, root_pem):
        cls.root = root_pem
        cls.probe = FlowProbe()
        assert cls.probe.call('trust_root', cls.root) == b'ok'

    @classmethod
    def tearDownClass(cls):
        try:
            answer = cls.probe.call('untrust_root', cls.root)
        finally:
            cls.probe.close()
            cls.tmp.cleanup()
        if answer != b'ok':
            raise AssertionError('the class\'s root stays trusted: untrust_root answered %r' % answer)


class FlowTestCase(unittest.TestCase):
    """A test against a fresh stand-in platform, with flow sessions that
    point at it and end with the test."""

    def setUp(self):
        self.standin = PlatformStandIn().start()
        self.addCleanup(self.standin.stop)

    def session(self, **settings):
        session = FlowSession(self.standin, settings)
        self.addCleanup(session.__exit__)
        return session


def read_log(path):
    """The log file's lines as (level, message) pairs."""
    return messages(log_lines(path))
