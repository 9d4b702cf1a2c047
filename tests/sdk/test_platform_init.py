"""Platform initialisation against the stand-in server: the signed query, the
attempts, every way the reply can fail, and the telemetry each case queues."""
import time
import unittest

import winetest
from platform_standin import Answer, INIT_PATH, PlatformStandIn, free_port, json_answer, signature
from flowprobe import PROBE_EXE, FlowProbe, FlowSession, FlowTestCase, read_log
import sdktest
from sdktest import TEST_MAC

SUCCESS = b'{"code":200,"data":null,"event":"init","msg":"VelmoraSDK initialized success","status":"success"}'
ALREADY = b'{"code":200,"data":null,"event":"init","msg":"VelmoraSDK already initialized.","status":"success"}'
RETRY_LINE = 'VelmoraSDK_Init Req failed for %s,retry after 1500ms'


def callback(code, msg, status='error'):
    return sdktest.sdk_answer('init', code, msg, status).encode()


class InitTest(FlowTestCase):
    def test_success_sends_the_signed_query_once(self):
        sdk = self.session()
        before = int(time.time())
        self.assertEqual(sdk.call('init'), SUCCESS)
        self.assertEqual(sdk.call('init'), ALREADY)
        log = sdk.finish()

        [request] = self.standin.requests(INIT_PATH)
        self.assertEqual(request.method, 'GET')
        self.assertEqual([k for k, _ in request.query], ['channel_code', 'game_code', 'mac', 'sign', 'timestamp'])
        query = dict(request.query)
        self.assertEqual(query['channel_code'], 'velmorapc')
        self.assertEqual(query['game_code'], 'QRB')
        self.assertEqual(query['mac'], TEST_MAC)
        self.assertRegex(query['timestamp'], r'^\d+$')
        self.assertLessEqual(abs(int(query['timestamp']) - before), 60)
        self.assertTrue(self.standin.query_sign_valid(request), request.raw_query)
        self.assertEqual(request.body, b'')

        self.assertIn(('info', 'VelmoraSDK Init success'), log)
        self.assertIn(('info', 'VelmoraSDK already initialized.'), log)
        self.assertEqual(self.standin.elk_events(), [('VelmoraSDK_Init', 'Start'), ('VelmoraSDK_Init', 'Success')])
        [(topic, record)] = self.standin.dssp_records()
        self.assertEqual(topic, 'publish_initiator_event')
        self.assertEqual(record['action_type'], 1)
        self.assertEqual(record['uid'], '')

    def test_empty_secret_sends_four_parameters_without_sign(self):
        sdk = self.session(client_secret='')
        self.assertEqual(sdk.call('init'), SUCCESS)
        sdk.finish()
        [request] = self.standin.requests(INIT_PATH)
        self.assertEqual([k for k, _ in request.query], ['channel_code', 'game_code', 'mac', 'timestamp'])

    def test_values_needing_escapes_are_signed_as_sent(self):
        # The signature covers the raw values; the query carries them encoded.
        sdk = self.session(game_code='Q&R B', channel_code='\u4e2d=1')
        self.assertEqual(sdk.call('init'), SUCCESS)
        sdk.finish()
        [request] = self.standin.requests(INIT_PATH)
        self.assertIn('game_code=Q%26R%20B', request.raw_query)
        self.assertIn('channel_code=%E4%B8%AD%3D1', request.raw_query)
        query = dict(request.query)
        expected = signature({k: v for k, v in query.items() if k != 'sign'}, self.standin.secret)
        self.assertEqual(query['sign'], expected)

    def test_closed_port_answers_20000_after_four_attempts(self):
        sdk = self.session(url_init='http://127.0.0.1:%d/init/info' % free_port())
        started = time.monotonic()
        answer = sdk.call('init')
        elapsed = time.monotonic() - started
        log = sdk.finish()
        prefix = b'{"code":20000,"data":null,"event":"init","msg":"VelmoraSDK Init failed:HTTP Req Error: COULDNT_CONNECT - '
        self.assertTrue(answer.startswith(prefix), answer)
        self.assertTrue(answer.endswith(b'","status":"error"}'), answer)
        self.assertEqual([m for m in log if m[1].startswith('VelmoraSDK_Init Req failed')],
                         [('info', RETRY_LINE % 'COULDNT_CONNECT')] * 3)
        self.assertIn(('error', 'VelmoraSDK Init failed'), log)
        self.assertGreaterEqual(elapsed, 4.5, 'three waits of 1500 ms')
        events = self.standin.elk_events()
        self.assertEqual(events[0], ('VelmoraSDK_Init', 'Start'))
        self.assertEqual(events[1][0], 'VelmoraSDK_Init_Failed')
        self.assertTrue(events[1][1].startswith('HTTP Req Error: COULDNT_CONNECT - '), events)
        self.assertEqual(len(events), 2)
        self.assertEqual(self.standin.dssp_records(), [])

    def test_each_attempt_is_a_new_request_1500_ms_apart(self):
        self.standin.script(INIT_PATH, Answer(drop=True))
        sdk = self.session()
        answer = sdk.call('init')
        log = sdk.finish()
        self.assertTrue(answer.startswith(b'{"code":20000,'), answer)
        self.assertIn(b'HTTP Req Error: GOT_NOTHING - ', answer)
        attempts = self.standin.requests(INIT_PATH)
        self.assertEqual(len(attempts), 4)
        for earlier, later in zip(attempts, attempts[1:]):
            self.assertGreaterEqual(later.time - earlier.time, 1.45)
        self.assertEqual(len([m for m in log if m == ('info', RETRY_LINE % 'GOT_NOTHING')]), 3)

    def test_a_reply_after_failed_attempts_ends_them(self):
        self.standin.script(INIT_PATH, Answer(drop=True), Answer(drop=True), json_answer({'code': 200}))
        sdk = self.session()
        self.assertEqual(sdk.call('init'), SUCCESS)
        log = sdk.finish()
        self.assertEqual(len(self.standin.requests(INIT_PATH)), 3)
        self.assertEqual(len([m for m in log if m[1].startswith('VelmoraSDK_Init Req failed')]), 2)

    def test_stalled_server_times_out_at_5000_ms(self):
        self.standin.script(INIT_PATH, Answer(stall=7), json_answer({'code': 200}))
        sdk = self.session()
        started = time.monotonic()
        self.assertEqual(sdk.call('init'), SUCCESS)
        elapsed = time.monotonic() - started
        log = sdk.finish()
        self.assertIn(('info', RETRY_LINE % 'OPERATION_TIMEDOUT'), log)
        self.assertGreaterEqual(elapsed, 6.4, 'a 5000 ms time-out and a 1500 ms wait')

    def test_http_500_answers_20001_after_one_attempt(self):
        self.standin.script(INIT_PATH, json_answer({'code': 200}, status=500))
        sdk = self.session()
        self.assertEqual(sdk.call('init'), callback(20001, 'VelmoraSDK Init failed:HTTP Resp Error: 500'))
        log = sdk.finish()
        self.assertEqual(len(self.standin.requests(INIT_PATH)), 1)
        self.assertIn(('error', 'HTTP Resp Error 500'), log)
        self.assertEqual(self.standin.elk_events(),
                         [('VelmoraSDK_Init', 'Start'), ('VelmoraSDK_Init_Failed', 'HTTP Resp Error: 500')])

    def test_replies_that_are_not_a_success(self):
        type_error = 'VelmoraSDK Init JSON parse failed: [json.exception.type_error.302] type must be %s, but is %s'
        cases = [
            # body, callback, log events after "Start"
            (b'<html>', None, [('VelmoraSDK_Init_Json_Failed', '<html>')]),
            (b'{"code":"200"}', callback(20002, type_error % ('number', 'string')),
             [('VelmoraSDK_Init_Failed', '{"code":"200"}'), ('VelmoraSDK_Init_Json_Failed', '{"code":"200"}')]),
            (b'{"msg":"x"}', callback(20002, type_error % ('number', 'null')),
             [('VelmoraSDK_Init_Failed', '{"msg":"x"}'), ('VelmoraSDK_Init_Json_Failed', '{"msg":"x"}')]),
            (b'{"msg":"bad game","code":4001}', callback(4001, 'VelmoraSDK Init failed: bad game'),
             [('VelmoraSDK_Init_Failed', '{"code":4001,"msg":"bad game"}')]),
            (b'{"code":4001}', callback(20002, type_error % ('string', 'null')),
             [('VelmoraSDK_Init_Failed', '{"code":4001}'), ('VelmoraSDK_Init_Json_Failed', '{"code":4001}')]),
            # Read as a number, a boolean would be code 1, and 2^32 + 200 or 200.5 would be code 200.
            (b'{"code":true,"msg":"x"}', callback(20002, type_error % ('number', 'boolean')),
             [('VelmoraSDK_Init_Failed', '{"code":true,"msg":"x"}'),
              ('VelmoraSDK_Init_Json_Failed', '{"code":true,"msg":"x"}')]),
            (b'{"code":4294967496,"msg":"x"}',
             callback(20002, 'VelmoraSDK Init JSON parse failed: number out of range: 4294967496'),
             [('VelmoraSDK_Init_Failed', '{"code":4294967496,"msg":"x"}'),
              ('VelmoraSDK_Init_Json_Failed', '{"code":4294967496,"msg":"x"}')]),
            (b'{"code":200.5,"msg":"x"}',
             callback(20002, 'VelmoraSDK Init JSON parse failed: not a whole number: 200.5'),
             [('VelmoraSDK_Init_Failed', '{"code":200.5,"msg":"x"}'),
              ('VelmoraSDK_Init_Json_Failed', '{"code":200.5,"msg":"x"}')]),
            (b'{"code":-4001.9,"msg":"x"}', callback(-4001, 'VelmoraSDK Init failed: x'),
             [('VelmoraSDK_Init_Failed', '{"code":-4001.9,"msg":"x"}')]),
            (b'[200]', callback(20002, 'VelmoraSDK Init JSON parse failed: [json.exception.type_error.305] '
                                       'cannot use operator[] with a string argument with array'),
             [('VelmoraSDK_Init_Json_Failed', '[200]')]),
        ]
        for body, expected, events in cases:
            with self.subTest(body=body):
                self.standin.script(INIT_PATH, Answer(body=body))
                with FlowSession(self.standin) as sdk:
                    answer = sdk.call('init')
                    state = sdk.call('state')
                    log = sdk.finish()
                if expected is None:
                    self.assertTrue(answer.startswith(
                        b'{"code":20002,"data":null,"event":"init","msg":"VelmoraSDK Init JSON parse failed: '
                        b'[json.exception.parse_error.101] parse error at line 1, column 1'), answer)
                else:
                    self.assertEqual(answer, expected)
                self.assertIn(b'"platform_state":0', state)
                self.assertEqual(self.standin.elk_events()[-len(events) - 1:],
                                 [('VelmoraSDK_Init', 'Start')] + events)
                if expected is not None and expected.startswith(b'{"code":20002'):
                    self.assertIn('Failed to parse VelmoraSDK response: ', ' '.join(m for _, m in log))
                self.assertEqual(self.standin.dssp_records(), [])

    def test_numeric_code_of_any_kind_is_a_success(self):
        self.standin.script(INIT_PATH, Answer(body=b'{"code":200.0,"msg":5,"data":[1]}'))
        sdk = self.session()
        self.assertEqual(sdk.call('init'), SUCCESS)

    def test_reply_with_invalid_utf8_still_answers(self):
        self.standin.script(INIT_PATH, Answer(body=b'\xff\xfe{"code":'))
        sdk = self.session()
        answer = sdk.call('init')
        sdk.finish()
        answer.decode('utf-8')  # the callback text is valid UTF-8
        self.assertTrue(answer.startswith(b'{"code":20002,'), answer)
        [start, failed] = self.standin.elk_events()
        self.assertEqual(failed, ('VelmoraSDK_Init_Json_Failed', '\ufffd\ufffd{"code":'))

    def test_failed_init_leaves_the_client_uninitialised(self):
        self.standin.script(INIT_PATH, json_answer({'code': 500, 'msg': 'busy'}), json_answer({'code': 200}))
        sdk = self.session()
        self.assertEqual(sdk.call('init'), callback(500, 'VelmoraSDK Init failed: busy'))
        self.assertEqual(sdk.call('init'), SUCCESS)
        self.assertEqual(sdk.call('init'), ALREADY)
        sdk.finish()
        self.assertEqual(len(self.standin.requests(INIT_PATH)), 2)


class CfgFileTest(unittest.TestCase):
    def test_the_sdk_finds_the_platform_through_cfg_dat(self):
        with PlatformStandIn() as standin, sdktest.Folder() as folder:
            exe = folder.copy(PROBE_EXE, 'game.exe')
            # Without a version resource the program's file version reads 1.0.0.0.
            folder.put('cfg.dat', sdktest.make_cfg(dict(standin.settings(), game_code='CFG'), '1.0.0.0'))
            probe = FlowProbe(args=['-mac=' + TEST_MAC], exe=exe)
            self.assertEqual(probe.call('global_init'), b'ok')
            self.assertEqual(probe.call('init'), SUCCESS)
            probe.close()
            log = read_log(folder.join('SDKLog', 'vmpc.log'))
            [request] = standin.requests(INIT_PATH)
            self.assertEqual(dict(request.query)['game_code'], 'CFG')
            self.assertEqual(dict(request.query)['mac'], TEST_MAC)
            self.assertTrue(standin.query_sign_valid(request))
            self.assertEqual(standin.elk_events(), [('VelmoraSDK_Init', 'Start'), ('VelmoraSDK_Init', 'Success')])
        self.assertNotIn(('error', 'CFG File Not Exist'), log)
        self.assertIn(('info', 'VelmoraSDK Init success'), log)


if __name__ == '__main__':
    winetest.main()
