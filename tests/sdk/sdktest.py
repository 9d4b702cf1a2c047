"""Helpers shared by the SDK's Python tests: fresh folders holding the test
programs, cfg.dat files made by scripts/make-cfg.sh (openssl), the log file's
lines, the file version read straight from a PE file, the spawner's jobs,
the recorders that stand in for outside programs, and the SDK's answer text."""
import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time

import winetest

PROGRAMS = os.path.join(winetest.BUILD_DIR, 'tests', 'sdk', 'programs')
DLL = os.path.join(winetest.DIST_DIR, 'VMPCSDK.dll')
MAKE_CFG = os.path.join(winetest.REPO_ROOT, 'scripts', 'make-cfg.sh')
PROBE_VERSION = '3.0.12.345'

# The MAC the tests give the SDK, as the launcher would on the command line,
# so that records don't depend on the machine.
TEST_MAC = '00-1A-2B-3C-4D-5E'

# "[2025-03-01 12:00:00] [P:4242 T:  5120] [info ] ->VMPC_Init"
LINE = re.compile(r'\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\] \[P:(\d+) T:([ \d]{6})\] '
                  r'\[(info |error)\] (.*)')


def compact(obj):
    """JSON text as the SDK writes it: compact, keys in order, raw UTF-8."""
    return json.dumps(obj, separators=(',', ':'), sort_keys=True, ensure_ascii=False)


def sdk_answer(event, code, msg, status='error', data=None):
    """The text a game's callback receives."""
    return compact({'code': code, 'data': data, 'event': event, 'msg': msg, 'status': status})


def read_bytes(path):
    with open(path, 'rb') as f:
        return f.read()


def program(name):
    return os.path.join(PROGRAMS, name)


def file_version(path):
    """The fixed file version of a PE file's version resource, found by the
    signature of its fixed-information block."""
    data = read_bytes(path)
    at = data.find(struct.pack('<I', 0xFEEF04BD))
    if at < 0:
        raise AssertionError('%s has no version resource' % path)
    ms, ls = struct.unpack_from('<II', data, at + 8)
    return '%d.%d.%d.%d' % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def make_cfg(settings, version):
    """cfg.dat bytes for a settings dict or raw JSON text, through the script."""
    text = settings if isinstance(settings, str) else json.dumps(settings)
    with tempfile.NamedTemporaryFile('w', suffix='.json', delete=False, encoding='utf-8') as f:
        f.write(text)
    try:
        return subprocess.run(['bash', MAKE_CFG, f.name, version], check=True,
                              stdout=subprocess.PIPE).stdout
    finally:
        os.unlink(f.name)


def openssl_encrypt(plain, version, pad=True):
    """Raw AES-256-ECB enciphering with the cfg.dat key, for plaintexts that
    the script's padding can't produce; gives the Base64 text."""
    header = read_bytes(os.path.join(winetest.REPO_ROOT, 'sdk', 'src', 'CfgKey.h')).decode()
    head = re.search(r'kCfgKeyHead\[\] = "(.*)";', header).group(1)
    tail = re.search(r'kCfgKeyTail\[\] = "(.*)";', header).group(1)
    digest = subprocess.run(['openssl', 'dgst', '-md5', '-r'], input=(head + version + tail).encode(),
                            check=True, stdout=subprocess.PIPE).stdout[:32]
    args = ['openssl', 'enc', '-aes-256-ecb', '-nosalt', '-K', digest.hex(), '-base64', '-A']
    if not pad:
        args.append('-nopad')
    return subprocess.run(args, input=plain, check=True, stdout=subprocess.PIPE).stdout


class Folder:
    """A fresh folder that is removed afterwards."""

    def __init__(self, name='vmpc-sdk-'):
        self.path = tempfile.mkdtemp(prefix=name)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)

    def join(self, *parts):
        return os.path.join(self.path, *parts)

    def put(self, relative, content):
        path = self.join(relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(content)
        return path

    def copy(self, source, relative=None):
        target = self.join(relative or os.path.basename(source))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy(source, target)
        return target

    def log_lines(self, relative='SDKLog/vmpc.log'):
        return log_lines(self.join(relative))


def log_lines(path):
    """Lines of a log file; each must end in CR LF."""
    data = read_bytes(path)
    if data and not data.endswith(b'\r\n'):
        raise AssertionError('log does not end in CR LF: %r' % data[-40:])
    return [line.decode('utf-8', errors='replace') for line in data.split(b'\r\n')[:-1]]


def messages(lines):
    """(level, message) of each line in the SDK's line pattern."""
    out = []
    for line in lines:
        m = LINE.fullmatch(line)
        if not m:
            raise AssertionError('line not in the log pattern: %r' % line)
        out.append((m.group(4).strip(), m.group(5)))
    return out


def write_spawn_job(program_path, command_line, path=None):
    """The spawner's job file, which names the program and gives its exact
    command line; a new temporary file unless `path` is given."""
    if path is None:
        with tempfile.NamedTemporaryFile('wb', suffix='.spawn', delete=False) as f:
            path = f.name
    with open(path, 'wb') as f:
        f.write((winetest.to_windows_path(program_path) + '\n' + command_line).encode('utf-8'))
    return path


def spawn(program_path, command_line, no_wait=False, env=None, timeout=60):
    """Starts a Windows program with exactly the given command line."""
    job = write_spawn_job(program_path, command_line)
    try:
        args = (['--no-wait'] if no_wait else []) + [winetest.to_windows_path(job)]
        return winetest.run(program('spawn.exe'), args, env=env, timeout=timeout)
    finally:
        os.unlink(job)


def probe_report(proc):
    if proc.returncode != 0:
        raise AssertionError('probe exited %d: %r %r' % (proc.returncode, proc.stdout, proc.stderr))
    return json.loads(proc.stdout.decode('utf-8').strip().splitlines()[-1])


def run_probe_at(probe, command_line=None, env=None, no_wait=False):
    """Runs the start-up probe copied to the path probe and gives its JSON
    report. With a command line the probe is started through the spawner."""
    if command_line is None:
        return probe_report(winetest.run(probe, env=env))
    quoted = '"%s" %s' % (winetest.to_windows_path(probe), command_line)
    return probe_report(spawn(probe, quoted, no_wait=no_wait, env=env))


def run_probe(folder, command_line=None, env=None, no_wait=False, relative='sdk_probe.exe'):
    """Same as run_probe_at with the probe copied into folder first."""
    probe = folder.join(relative)
    if not os.path.exists(probe):
        folder.copy(program('sdk_probe.exe'), relative)
    return run_probe_at(probe, command_line, env, no_wait)


def place_recorder(path):
    """A recorder at path, standing in for an outside program there."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    shutil.copy(program('record_cmdline.exe'), path)
    return path


def wait_for_record(exe, timeout=30):
    """(command line, working folder) that the recorder at exe wrote, once it
    has; the record is removed so that the next start writes a fresh one."""
    record = exe + '.cmdline'
    deadline = time.monotonic() + timeout
    while not os.path.exists(record):
        if time.monotonic() > deadline:
            raise AssertionError('%s was not started within %d s' % (exe, timeout))
        time.sleep(0.05)
    command_line = read_bytes(record).decode('utf-8')
    folder = read_bytes(exe + '.cwd').decode('utf-8')
    os.unlink(record)
    os.unlink(exe + '.cwd')
    return command_line, folder


def assert_not_started(exe, settle=1.5):
    """Fails when the recorder at exe was started, allowing a start already
    on its way the time to show."""
    time.sleep(settle)
    if os.path.exists(exe + '.cmdline'):
        raise AssertionError(exe + ' was started')
