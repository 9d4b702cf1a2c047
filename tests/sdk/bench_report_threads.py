"""Runs bench_report_threads.exe under Wine as a game would run it: beside
VMPCSDK.dll and a cfg.dat (made by openssl) whose collectors are the
stand-in's, which stalls every answer for 8 s. One fresh game process per
line: 1 thread making 3,200 report calls, then 16 threads making 200 each.

    python3 bench_report_threads.py [RUNS]
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lib'))
import winetest  # noqa: E402
from platform_standin import Answer, DSSP_PATH, ELK_PATH, PlatformStandIn  # noqa: E402
from sdktest import DLL, TEST_MAC, Folder, file_version, make_cfg  # noqa: E402

EXE = os.path.join(winetest.BUILD_DIR, 'tests', 'sdk', 'bench_report_threads.exe')
SHAPES = [(1, 3200), (16, 200)]
STALL_SECONDS = 8


def run_game(folder, threads, calls):
    exe = os.path.join(folder, 'bench_report_threads.exe')
    # Each run starts its log afresh, so no run pays for another's rotation.
    shutil.rmtree(os.path.join(folder, 'SDKLog'), ignore_errors=True)
    started = time.monotonic()
    proc = subprocess.run(['wine', exe, str(threads), str(calls), '-mac=' + TEST_MAC],
                          env=winetest.wine_env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=600)
    seconds = time.monotonic() - started
    for line in proc.stdout.decode(errors='replace').splitlines():
        if line != 'Log Uninit':  # the library's own farewell
            print(line)
    if proc.returncode != 0 or winetest.CRASH_MARK.encode() in proc.stderr:
        print('the game failed (exit code %d):\n%s' % (proc.returncode, proc.stderr.decode(errors='replace')))
        return False
    print('  the game left with its reports in flight after %.1f s in all, exit code 0' % seconds)
    return True


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    with PlatformStandIn() as standin, Folder('vmpc-bench-') as folder:
        standin.script(ELK_PATH, Answer(body='{"ok":1}', stall=STALL_SECONDS))
        standin.script(DSSP_PATH, Answer(body='{"ok":1}', stall=STALL_SECONDS))
        shutil.copy(EXE, folder.path)
        shutil.copy(DLL, folder.path)
        folder.put('cfg.dat', make_cfg(standin.settings(), file_version(DLL)))
        ok = True
        for _ in range(runs):
            for threads, calls in SHAPES:
                ok = run_game(folder.path, threads, calls) and ok
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
