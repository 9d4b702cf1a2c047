"""Replies are bounded where they arrive: a compressed reply that inflates
past 16 MiB, from the platform or a collector, is cut off as it comes in and
fails like a transport failure, within the documented time and without
taking the game's memory; replies within the bound are read as ever."""
import json
import time

import winetest
from platform_standin import Answer, ELK_PATH, INIT_PATH, gzip_answer
from gamehost import GameHostTestCase

BOUND = 16 * 1024 * 1024
# What a game may see the library hold for a reply at most, the process's own
# start-up included.
MEMORY_CAP = 4 * BOUND + 100 * 1000 * 1000
# Four attempts of 5000 ms and three waits of 1500 ms.
TIME_BOUND = 24.5

CAUSE = 'Reply body passed %d bytes' % BOUND
# The init answer without its "data", which holds the settings.
SUCCESS = {'code': 200, 'event': 'init', 'msg': 'VelmoraSDK initialized success', 'status': 'success'}
REFUSED = {'code': 20000, 'event': 'init', 'status': 'error',
           'msg': 'VelmoraSDK Init failed:HTTP Req Error: FILESIZE_EXCEEDED - ' + CAUSE}
RETRY_LINE = ('info', 'VelmoraSDK_Init Req failed for FILESIZE_EXCEEDED,retry after 1500ms')
HEAD = '{"code":200,"msg":"ok"}'


class ReplyBoundTest(GameHostTestCase):
    def init(self, host):
        """The init answer without "data", and how long the call took."""
        started = time.monotonic()
        answer = json.loads(host.answer('VMPC_Init', '{}', 'record', timeout=180))
        elapsed = time.monotonic() - started
        del answer['data']
        return answer, elapsed

    def assert_within_bounds(self, elapsed, peak):
        figures = 'answered in %.1f s, peak working set %d MB' % (elapsed, peak // 10 ** 6)
        self.assertLess(elapsed, TIME_BOUND, figures)
        self.assertLess(peak, MEMORY_CAP, figures)

    def test_init_replies_inflating_past_the_bound_fail_as_transport_failures(self):
        cases = [
            ('2 GiB of blanks', 2 * 1024 ** 3),
            ('one byte over the bound', BOUND + 1),
        ]
        for name, size in cases:
            with self.subTest(name):
                self.standin.script(INIT_PATH, gzip_answer(HEAD, size))
                before = len(self.standin.requests(INIT_PATH))
                host = self.host()
                answer, elapsed = self.init(host)
                peak = host.peak_working_set()
                log = host.finish()
                self.assert_within_bounds(elapsed, peak)
                self.assertEqual(answer, REFUSED)
                self.assertEqual(len(self.standin.requests(INIT_PATH)) - before, 4)
                self.assertEqual([m for m in log if m[1].startswith('VelmoraSDK_Init Req failed')],
                                 [RETRY_LINE] * 3)
                self.assertIn(('error', 'HTTP Req Error VelmoraSDK Init : FILESIZE_EXCEEDED ' + CAUSE), log)

    def test_a_compressed_reply_of_exactly_the_bound_is_read(self):
        self.standin.script(INIT_PATH, gzip_answer(HEAD, BOUND))
        host = self.host()
        answer, elapsed = self.init(host)
        peak = host.peak_working_set()
        log = host.finish()
        self.assertEqual(answer, SUCCESS)
        self.assert_within_bounds(elapsed, peak)
        self.assertEqual(len(self.standin.requests(INIT_PATH)), 1)
        self.assertIn(('info', 'VelmoraSDK Init success'), log)

    def test_a_collector_reply_past_the_bound_fails_that_post_and_the_sender_goes_on(self):
        self.standin.script(ELK_PATH, gzip_answer('{"ok":1}', 2 * 1024 ** 3), Answer(body='{"ok":1}'))
        host = self.host()
        self.assertEqual(self.init(host)[0], SUCCESS)
        # Each post goes out only once the one before it has ended.
        first, second = self.standin.wait_for(ELK_PATH, 2, timeout=60)
        peak = host.peak_working_set()
        host.answer('VMPC_Report', '{"type":"login"}', 'record')
        self.standin.wait_for(ELK_PATH, 3)
        log = host.finish()
        figures = 'first post ended after %.1f s, peak working set %d MB' % (second.time - first.time,
                                                                              peak // 10 ** 6)
        self.assertLess(second.time - first.time, 5.5, figures)
        self.assertLess(peak, MEMORY_CAP, figures)
        self.assertIn(('error', 'HTTP Req Error ELK Report : FILESIZE_EXCEEDED ' + CAUSE), log)
        self.assertIn(('error', 'ELK Report VelmoraSDK_Init Failed:'), log)
        self.assertIn(('info', 'ELK Report VelmoraSDK_Init Success'), log)


if __name__ == '__main__':
    winetest.main()
