"""The telemetry reporter against the stand-in's two collectors: the bytes
on the wire, the sender threads that keep the game's thread free, and failed
posts that are logged once and never resent."""
import winetest
from platform_standin import Answer, DSSP_PATH, ELK_PATH
from flowprobe import FlowTestCase
from sdktest import LINE, TEST_MAC, log_lines

ELK_NAME = 'pc_client_qrb_native_official'


def thread_lines(path):
    """(thread id, message) of each line of the log file."""
    return [(m.group(3).strip(), m.group(5)) for m in map(LINE.fullmatch, log_lines(path))]


class TelemetryTest(FlowTestCase):
    def test_log_event_body_header_and_escaped_json_detail(self):
        sdk = self.session()
        sdk.call_ok('enqueue_elk', 'VelmoraSDK_Init_Failed', '{"code":4001,"msg":"\u4e2d"}')
        log = sdk.finish()
        [request] = self.standin.requests(ELK_PATH)
        self.assertEqual(request.method, 'POST')
        self.assertEqual(request.raw_query, '')
        self.assertEqual(request.body, (
            '[{"data_name":"%s","info":{"detail":"{\\"code\\":4001,\\"msg\\":\\"\u4e2d\\"}",'
            '"event_name":"VelmoraSDK_Init_Failed"},"mac":"%s"}]' % (ELK_NAME, TEST_MAC)).encode('utf-8'))
        self.assertEqual(request.header('Content-Type'), 'application/json')
        self.assertEqual(request.header('client-key'), 'Tq7wLm2RxV9bK')
        self.assertIn(('info', 'ELK Report VelmoraSDK_Init_Failed Success'), log)

    def test_data_record_body_query_and_headers(self):
        sdk = self.session()
        record = {'b': [1, 2.5], 'a': '\u00e9 x', 'c': None}
        sdk.call_ok('enqueue_dssp', 'sdk_web_heart_001', record)
        log = sdk.finish()
        [request] = self.standin.requests(DSSP_PATH)
        self.assertEqual(request.method, 'POST')
        self.assertEqual(request.raw_query, 'opt=put&type=json')
        self.assertEqual(request.body, (
            '{"para":[{"data":[{"a":"\u00e9 x","b":[1,2.5],"c":null}],"mq":"sdk_web_heart_001"}],'
            '"type":"object"}').encode('utf-8'))
        self.assertEqual(request.header('Content-Type'), 'application/json')
        self.assertIsNone(request.header('client-key'))
        self.assertIn(('info', 'DSSP Report {"ok":1} Success'), log)

    def test_entries_arrive_in_the_order_queued(self):
        sdk = self.session()
        for n in range(20):
            sdk.call_ok('enqueue_elk', 'E%d' % n, str(n))
            sdk.call_ok('enqueue_dssp', 'T', {'n': n})
        sdk.finish()
        self.assertEqual(self.standin.elk_events(), [('E%d' % n, str(n)) for n in range(20)])
        self.assertEqual(self.standin.dssp_records(), [('T', {'n': n}) for n in range(20)])

    def post_in_order_once_each(self, count):
        """Queues `count` entries for each collector, ends the session and
        checks that every entry arrived once, in order, without a failure."""
        sdk = self.session()
        for n in range(count):
            sdk.call_ok('enqueue_elk', 'E%d' % n, str(n))
            sdk.call_ok('enqueue_dssp', 'T', {'n': n})
        log = sdk.finish()
        self.assertEqual(self.standin.elk_events(), [('E%d' % n, str(n)) for n in range(count)])
        self.assertEqual(self.standin.dssp_records(), [('T', {'n': n}) for n in range(count)])
        self.assertFalse([m for _, m in log if 'Failed:' in m], log)

    def test_each_sender_keeps_one_connection_while_the_collector_keeps_it_alive(self):
        self.post_in_order_once_each(20)
        elk = {r.connection for r in self.standin.requests(ELK_PATH)}
        dssp = {r.connection for r in self.standin.requests(DSSP_PATH)}
        self.assertEqual(len(elk), 1, 'log events came on connections %r' % elk)
        self.assertEqual(len(dssp), 1, 'data records came on connections %r' % dssp)
        self.assertNotEqual(elk, dssp)
        self.assertEqual(self.standin.connections(), 2)

    def check_every_entry_arrives_once_with_each_answer_closing(self, close):
        self.standin.script(ELK_PATH, Answer(body='{"ok":1}', close=close))
        self.standin.script(DSSP_PATH, Answer(body='{"ok":1}', close=close))
        self.post_in_order_once_each(30)
        # Each post came on a connection of its own: every closed one was
        # replaced.
        self.assertEqual(len({r.connection for r in self.standin.requests()}), 60)

    def test_a_collector_closing_after_each_answer_unannounced_gets_every_entry_once(self):
        self.check_every_entry_arrives_once_with_each_answer_closing('unannounced')

    def test_a_collector_announcing_its_close_after_each_answer_gets_every_entry_once(self):
        self.check_every_entry_arrives_once_with_each_answer_closing('announced')

    def test_a_stalled_answer_on_a_kept_connection_times_out_and_is_not_resent(self):
        # The stand-in would answer after 7 s; the post gives up at 5000 ms.
        self.standin.script(ELK_PATH, Answer(body='{"ok":1}'), Answer(stall=7), Answer(body='{"ok":1}'))
        sdk = self.session()
        for n in range(3):
            sdk.call_ok('enqueue_elk', 'E%d' % n, str(n))
        log = sdk.finish()
        self.assertEqual(self.standin.elk_events(), [('E%d' % n, str(n)) for n in range(3)])
        first, second, third = self.standin.requests(ELK_PATH)
        self.assertEqual(first.connection, second.connection)
        self.assertNotEqual(second.connection, third.connection)
        self.assertGreaterEqual(third.time - second.time, 4.9)
        self.assertTrue(any(m.startswith('HTTP Req Error ELK Report : OPERATION_TIMEDOUT ') for _, m in log), log)
        self.assertEqual([m for _, m in log if 'Failed:' in m], ['ELK Report E1 Failed:'])

    def test_producers_return_while_the_collectors_hold_their_answers(self):
        self.standin.script(ELK_PATH, Answer(hold=True))
        self.standin.script(DSSP_PATH, Answer(hold=True))
        sdk = self.session()
        sdk.call_ok('enqueue_elk', 'First', 'x')
        sdk.call_ok('enqueue_dssp', 'T', {'n': 1})
        # Both senders are now inside a post that the stand-in holds.
        self.standin.wait_for(ELK_PATH, 1)
        self.standin.wait_for(DSSP_PATH, 1)
        report = sdk.call('report', '{"type":"login"}', timeout=20)
        self.assertTrue(report.startswith(b'{"code":200,'), report)
        for n in range(10):
            sdk.call_ok('enqueue_elk', 'More', str(n))
        self.assertEqual(len(self.standin.requests(ELK_PATH)), 1, 'one post at a time')
        self.standin.release()
        sdk.finish()
        names = [name for name, _ in self.standin.elk_events()]
        self.assertEqual(names, ['First', 'VelmoraSDK_Tick'] + ['More'] * 10)
        self.assertEqual([t for t, _ in self.standin.dssp_records()], ['T', 'sdk_web_heart_001'])

    def test_init_answers_while_the_log_sender_posts_its_events(self):
        self.standin.script(ELK_PATH, Answer(hold=True))
        sdk = self.session()
        self.assertTrue(sdk.call('init').startswith(b'{"code":200,'))
        self.standin.release()
        sdk.call_ok('shutdown')
        sdk.call_ok('flush_log')
        lines = thread_lines(sdk.log_path)
        sdk.finish()
        messages = [m for _, m in lines]
        success = messages.index('VelmoraSDK Init success')
        caller = lines[success][0]
        posted = [i for i, m in enumerate(messages) if m.startswith('ELK Report VelmoraSDK_Init ')]
        self.assertEqual(len(posted), 2, messages)
        # The held "Start" post ended only after init had answered, on
        # another thread than the caller's.
        self.assertGreater(posted[0], success)
        self.assertTrue(all(lines[i][0] != caller for i in posted), lines)
        self.assertEqual(self.standin.elk_events(), [('VelmoraSDK_Init', 'Start'), ('VelmoraSDK_Init', 'Success')])

    def test_failed_posts_are_logged_once_and_not_resent(self):
        self.standin.script(ELK_PATH, Answer(status=500, body='no'))
        self.standin.script(DSSP_PATH, Answer(drop=True))
        sdk = self.session()
        sdk.call_ok('enqueue_elk', 'Lost', 'x')
        sdk.call_ok('enqueue_dssp', 'lost_topic', {'n': 1})
        log = sdk.finish()
        self.assertEqual(len(self.standin.requests(ELK_PATH)), 1)
        self.assertEqual(len(self.standin.requests(DSSP_PATH)), 1)
        self.assertIn(('error', 'HTTP Resp Error 500'), log)
        self.assertIn(('error', 'ELK Report Lost Failed:'), log)
        self.assertIn(('error', 'DSSP Report lost_topic Failed:'), log)
        self.assertTrue(any(m.startswith('HTTP Req Error DSSP Report : GOT_NOTHING ') for _, m in log), log)

    def test_direct_sends_return_the_reply_text_or_nothing(self):
        self.standin.script(ELK_PATH, Answer(body='elk says hi'))
        sdk = self.session()
        self.assertEqual(sdk.call('send_elk', 'Now', 'd'), b'"elk says hi"')
        self.assertEqual(sdk.call('send_dssp', 'T', {'n': 1}), b'"{\\"ok\\":1}"')
        self.assertEqual(len(self.standin.requests(ELK_PATH)), 1, 'posted before the call returned')
        self.standin.script(ELK_PATH, Answer(status=204))
        self.assertEqual(sdk.call('send_elk', 'Now', 'd'), b'""')
        sdk.finish()

    def test_queued_entries_are_posted_before_shutdown_and_later_ones_dropped(self):
        sdk = self.session()
        for n in range(50):
            sdk.call_ok('enqueue_elk', 'Before', str(n))
        sdk.call_ok('shutdown')
        self.assertEqual(len(self.standin.requests(ELK_PATH)), 50)
        sdk.call_ok('enqueue_elk', 'After', 'x')
        sdk.call_ok('enqueue_dssp', 'After', {})
        sdk.finish()
        self.assertEqual(len(self.standin.requests(ELK_PATH)), 50)
        self.assertEqual(self.standin.requests(DSSP_PATH), [])


if __name__ == '__main__':
    winetest.main()
