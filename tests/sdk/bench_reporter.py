"""Runs bench_reporter.exe under Wine against the stand-in collectors: they
hold every answer while the game's calls are timed, then answer again while
the queues drain. Ends with how many connections the stand-in accepted and
whether every queued event reached it (exit code 1 when not)."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lib'))
import winetest  # noqa: E402
from platform_standin import Answer, DSSP_PATH, ELK_PATH, PlatformStandIn  # noqa: E402

EXE = os.path.join(winetest.BUILD_DIR, 'tests', 'sdk', 'bench_reporter.exe')


def main():
    reports = int(sys.argv[1]) if len(sys.argv) > 1 else 5000
    with PlatformStandIn() as standin, tempfile.TemporaryDirectory() as tmp:
        standin.script(ELK_PATH, Answer(hold=True))
        standin.script(DSSP_PATH, Answer(hold=True))
        settings = standin.settings()
        log_path = winetest.to_windows_path(os.path.join(tmp, 'SDKLog', 'vmpc.log'))
        proc = subprocess.Popen(['wine', EXE, settings['url_elk'], settings['url_dssp'], log_path, str(reports)],
                                env=winetest.wine_env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        queued = {}
        for raw in proc.stdout:
            line = raw.decode(errors='replace').rstrip('\r\n')
            if line == 'stalled':
                standin.script(ELK_PATH, Answer(body='{"ok":1}'))
                standin.script(DSSP_PATH, Answer(body='{"ok":1}'))
                standin.release()
                proc.stdin.write(b'go\n')
                proc.stdin.flush()
            elif line.startswith('queued_'):
                name, count = line.split()
                queued[name] = int(count)
            else:
                print(line, flush=True)
        if proc.wait() != 0:
            print('bench_reporter failed with exit code %d' % proc.returncode)
            return 1
        got_elk = len(standin.requests(ELK_PATH))
        got_dssp = len(standin.requests(DSSP_PATH))
        connections = standin.connections()
    print('stand-in received %d of %d log events and %d of %d data records' %
          (got_elk, queued['queued_elk'], got_dssp, queued['queued_dssp']))
    events = got_elk + got_dssp
    print('connections opened: %d, %.1f per 1,000 events' % (connections, connections * 1000.0 / max(events, 1)))
    if (got_elk, got_dssp) != (queued['queued_elk'], queued['queued_dssp']):
        print('LOST EVENTS')
        return 1
    print('every queued event reached the stand-in')
    return 0


if __name__ == '__main__':
    sys.exit(main())
