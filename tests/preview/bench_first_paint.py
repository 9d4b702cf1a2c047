"""Benchmark: start to first paint of the sample form in the sample host,
beside a bare Win32 window program of the same size. Each program prints the
milliseconds from its process's creation to the end of its first paint and
ends; the wall time also counts Wine's start of the process. Run by
scripts/bench.sh after a build, on a display of its own."""
import os
import statistics
import subprocess
import time

import formtest
import winetest

RUNS = 10
BARE = os.path.join(formtest.BUILD_DIR, 'tests', 'preview', 'bare_window.exe')


def first_paint(args):
    started = time.monotonic()
    proc = subprocess.Popen(['wine', *args], env=winetest.wine_env(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    for line in proc.stdout:
        fields = line.decode().strip().split('\t')
        if fields[0] == 'firstpaint':
            wall = (time.monotonic() - started) * 1000
            proc.wait(timeout=60)
            return float(fields[1]), wall
    proc.wait(timeout=60)
    raise RuntimeError('%s printed no first paint' % args[0])


def report(label, args):
    first_paint(args)  # the first start of a program fills Wine's caches
    runs = [first_paint(args) for _ in range(RUNS)]
    inside = [r[0] for r in runs]
    wall = [r[1] for r in runs]
    print('%-44s in process: median %6.1f ms (min %6.1f, max %6.1f); wall: median %6.1f ms' % (
        label, statistics.median(inside), min(inside), max(inside), statistics.median(wall)))


def main():
    print('Start to first paint, %d runs each:' % RUNS)
    report('bare Win32 window, 720 x 540', [BARE])
    report('sample form in ZorvikHost (zip skin)',
           [formtest.HOST, formtest.to_windows_path(formtest.SAMPLE_SKIN_ZIP), 'main.xml', '--first-paint'])
    report('sample form in ZorvikHost (folder skin)',
           [formtest.HOST, formtest.to_windows_path(formtest.SAMPLE_SKIN), 'main.xml', '--first-paint'])


if __name__ == '__main__':
    main()
