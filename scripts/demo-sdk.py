"""Shows VMPCSDK at work: the sample game runs under Wine in a fresh game
folder with VMPCSDK.dll, a cfg.dat made by scripts/make-cfg.sh and a stand-in
helper program, started by a stand-in launcher with the player's ids, against
the stand-in platform and collectors on 127.0.0.1. Afterwards it prints what
the helper program, the FAQ page and the platform received, and the SDK's log.

Run by scripts/demo.sh after the build, inside a Wine session."""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
sys.path[:0] = [os.path.join(REPO_ROOT, 'tests', 'lib'), os.path.join(REPO_ROOT, 'tests', 'sdk')]

import winetest  # noqa: E402
from gamehost import UrlScheme  # noqa: E402
from platform_standin import (DSSP_PATH, ELK_PATH, INIT_PATH, ORDER_PATH, PAY_PATH,  # noqa: E402
                              PlatformStandIn, json_answer)
from sdktest import DLL, file_version, make_cfg, place_recorder, program, write_spawn_job  # noqa: E402

SAMPLE = os.path.join(winetest.BUILD_DIR, 'samples', 'sample_game.exe')
FUSE_UID = '10086452'
CHANNEL_UID = 'vp_77aa91c3e5'
ORDER = {'game_order_id': 'SAMPLE-0001', 'order_id': 'PO-20240001', 'amount': '6.5'}
PAYMENT = {'pc_url': 'https://pay.velmora.example/cashier?order=PO-20240001',
           'order_id': 'PO-20240001'}


def indent(text, by='    '):
    return '\n'.join(by + line for line in text.splitlines())


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy(source, target)
    return target


def starts(recorder):
    """Every command line the stand-in program at `recorder` was started with."""
    try:
        with open(recorder + '.starts', encoding='utf-8') as f:
            return f.read().split('\n')[:-1]  # a line still being written doesn't count
    except FileNotFoundError:
        return []


def wait_for_starts(recorder, count, timeout=30):
    """The command lines of the stand-in at `recorder` once it has been
    started `count` times, or what it has by the deadline: the SDK starts the
    helper and the page without waiting for them."""
    deadline = time.monotonic() + timeout
    while len(starts(recorder)) < count and time.monotonic() < deadline:
        time.sleep(0.1)
    return starts(recorder)


def describe_helper_start(command_line):
    """The helper's command line, with its payment data decoded."""
    text = '    ' + command_line
    marker = ' -paydata='
    if marker in command_line:
        data = command_line.split(marker, 1)[1]
        text += '\n      (-paydata decodes to %s)' % base64.b64decode(data).decode('utf-8')
    return text


def main():
    if not os.path.exists(SAMPLE):
        sys.exit('%s is missing: run scripts/build.sh first' % SAMPLE)
    work = tempfile.mkdtemp(prefix='vmpc-demo-')
    game = os.path.join(work, 'Sample Game')
    scheme = UrlScheme()
    standin = PlatformStandIn().start()
    try:
        standin.script(ORDER_PATH, json_answer({'code': 200, 'status': 'success',
                                                'msg': 'order created', 'data': ORDER}))
        standin.script(PAY_PATH, json_answer({'code': 200, 'status': 'success',
                                              'msg': 'payment page ready', 'data': PAYMENT}))

        exe = copy(SAMPLE, os.path.join(game, 'sample_game.exe'))
        copy(DLL, os.path.join(game, 'VMPCSDK.dll'))
        helper = place_recorder(os.path.join(game, 'Utils', 'Pagrum.exe'))
        settings = dict(standin.settings(), url_faq=scheme.url)
        with open(os.path.join(game, 'cfg.dat'), 'wb') as f:
            f.write(make_cfg(settings, file_version(DLL)))
        launcher = copy(program('spawn.exe'), os.path.join(work, 'Launcher', 'riduruvi.exe'))

        line = '"%s" -fuse_uid=%s -channel_uid=%s -lang=en' % (
            winetest.to_windows_path(exe), FUSE_UID, CHANNEL_UID)
        job = write_spawn_job(exe, line, os.path.join(work, 'start.job'))
        print('The launcher starts the game:  %s' % line)
        print('cfg.dat points the SDK at the stand-in platform on %s\n' % standin.base_url)
        sys.stdout.flush()
        proc = subprocess.run(['wine', launcher, winetest.to_windows_path(job)], cwd=game,
                              env=winetest.wine_env(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=300)
        print(proc.stdout.decode('utf-8', errors='replace').rstrip())
        if proc.returncode != 0 or winetest.CRASH_MARK.encode() in proc.stderr:
            print(proc.stderr.decode('utf-8', errors='replace'))
            sys.exit('the sample game failed (exit code %d)' % proc.returncode)

        # The payment and the language switch start the helper; the FAQ opens the page.
        print('\nThe helper program Utils\\Pagrum.exe was started with:')
        print('\n'.join(describe_helper_start(s) for s in wait_for_starts(helper, 2)) or '    (nothing)')
        print('The FAQ page was opened with:')
        print('\n'.join('    ' + s for s in wait_for_starts(scheme.recorder, 1)) or '    (nothing)')

        print('The platform received:')
        for path in (INIT_PATH, ORDER_PATH, PAY_PATH):
            for request in standin.requests(path):
                note = ''
                if path == ORDER_PATH:
                    note = '  (c_sign %s)' % ('valid' if standin.order_sign_valid(request) else 'WRONG')
                print('    %s %s%s' % (request.method, request.path, note))
        print('The collectors received %d log events and %d data records so far:' % (
            len(standin.requests(ELK_PATH)), len(standin.requests(DSSP_PATH))))
        print('\n'.join('    %s: %s' % event for event in standin.elk_events()))

        with open(os.path.join(game, 'SDKLog', 'vmpc.log'), encoding='utf-8', errors='replace') as f:
            print('The SDK\'s log, SDKLog\\vmpc.log beside the game:')
            print(indent(f.read().rstrip()))
    finally:
        standin.stop()
        scheme.remove()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
