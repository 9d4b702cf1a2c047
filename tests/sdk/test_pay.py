"""Payment against the stand-in server: the body the platform receives, the
helper program started with the payment page and data or with the reply for
4003 and 4004, every reply that must start nothing, and the telemetry."""
import base64
import json

import winetest
from platform_standin import Answer, PAY_PATH, json_answer
from flowprobe import FlowSession, FlowTestCase
from sdktest import Folder, assert_not_started, compact as compact_text, place_recorder, sdk_answer, wait_for_record

ERROR_FILE_NOT_FOUND = 2
RESP_FAILED = 'Pay Resp JSON parse failed: '
TYPE_ERROR = '[json.exception.type_error.302] type must be %s, but is %s'

ORDER_DATA = {'game_order_id': 'G-1', 'order_id': 'PO-1', 'amount': '6.5', 'ch': 'old', 'sign': 's1'}


def compact(obj):
    return compact_text(obj).encode()


def callback(code, msg, status='error', data=None):
    return sdk_answer('velmora_pay', code, msg, status, data).encode()


def pay_events(standin):
    return [e for e in standin.elk_events() if '_Pay' in e[0] or 'LaunchPagrum' in e[0]]


class PayTest(FlowTestCase):
    def setUp(self):
        super().setUp()
        self.folder = Folder()
        self.addCleanup(self.folder.__exit__)
        self.helper = place_recorder(self.folder.join('game', 'Utils', 'Pagrum.exe'))

    def session(self, **settings):
        """A logged-in session whose helper is the recorder."""
        sdk = super().session(**settings)
        sdk.call_ok('helper_path', winetest.to_windows_path(self.helper))
        sdk.call_ok('login_ids', 'F1', 'C1')
        return sdk

    def test_success_starts_the_helper_with_the_page_and_the_payment_data(self):
        data = {'pc_url': 'https://pay.example/p?o=PO-9&l=zh', 'order_id': 'PO-9',
                'extra': {'b': 1, 'a': '\u4e2d'}}
        self.standin.script(PAY_PATH, json_answer({'code': 200, 'status': 'success', 'msg': 'paid', 'data': data}))
        sdk = self.session(temp_id='T5')
        answer = sdk.call('pay', ORDER_DATA)
        command_line, _ = wait_for_record(self.helper)
        log = sdk.finish()

        self.assertEqual(answer, callback(200, 'paid', 'success', data))
        [request] = self.standin.requests(PAY_PATH)
        self.assertEqual(request.method, 'POST')
        self.assertEqual(request.header('Content-Type'), 'application/json')
        expected_body = dict(ORDER_DATA, ch='velmorapc', gm='QRB', tmp_id='T5')
        self.assertEqual(request.body, compact(expected_body))

        prefix = winetest.to_windows_path(self.helper) + ' -payurl=' + data['pc_url'] + ' -paydata='
        self.assertTrue(command_line.startswith(prefix), command_line)
        self.assertEqual(base64.b64decode(command_line[len(prefix):], validate=True), compact(data))

        self.assertIn(('info', 'VelmoraSDK Pay for FuseUID: F1, game_order_id: G-1'), log)
        self.assertIn(('info', 'VelmoraSDK Pay success, FuseUID: F1, order_id: PO-9'), log)
        self.assertEqual(pay_events(self.standin), [('VelmoraSDK_Pay', 'F1_G-1'), ('VelmoraSDK_Pay_Success', 'F1_PO-9')])

    def test_codes_4003_and_4004_hand_the_whole_reply_to_the_helper(self):
        for code in (4003, 4004):
            with self.subTest(code=code):
                reply = b'{"code":%d, "status":"fail","msg":"\xe9\x99\x90\xe9\xa2\x9d","data":{"x":1}}' % code
                self.standin.script(PAY_PATH, Answer(body=reply))
                with FlowSession(self.standin) as sdk:
                    sdk.call_ok('helper_path', winetest.to_windows_path(self.helper))
                    answer = sdk.call('pay', ORDER_DATA)
                    command_line, _ = wait_for_record(self.helper)
                    log = sdk.finish()
                self.assertEqual(answer, callback(code, '\u9650\u989d', 'fail'))
                self.assertEqual(command_line, '%s -paycode=%s' % (winetest.to_windows_path(self.helper),
                                                                   base64.b64encode(reply).decode()))
                self.assertIn(('error', 'Velmora Pay failed,Code:%d Msg:\u9650\u989d' % code), log)
                self.assertEqual(pay_events(self.standin)[-1],
                                 ('Velmora_Pay_Failed', '\u9650\u989d Resp:' + reply.decode()))

    def test_helper_that_cannot_start(self):
        missing = self.folder.join('nowhere', 'Pagrum.exe')
        data = {'pc_url': 'https://pay.example/p', 'order_id': 'PO-9'}
        cases = [
            # reply, callback, log line, telemetry after "VelmoraSDK_Pay"
            ({'code': 200, 'status': 'success', 'msg': 'paid', 'data': data},
             callback(20003, 'Launch Pagrum failed: %d' % ERROR_FILE_NOT_FOUND, data=data),
             'Velmora Pay failed: Launch Pagrum failed: %d' % ERROR_FILE_NOT_FOUND,
             [('Velmora_Pay_Failed', 'Launch Pagrum failed: %d' % ERROR_FILE_NOT_FOUND)]),
            ({'code': 4003, 'status': 'fail', 'msg': 'limit'}, callback(4003, 'limit', 'fail'),
             'VelmoraSDK Order LaunchPagrum Failed : %d' % ERROR_FILE_NOT_FOUND,
             [('VelmoraSDK_Order_LaunchPagrum_Failed', str(ERROR_FILE_NOT_FOUND)),
              ('Velmora_Pay_Failed', 'limit Resp:{"code":4003,"status":"fail","msg":"limit"}')]),
        ]
        for reply, expected, log_line, events in cases:
            with self.subTest(code=reply['code']):
                self.standin.script(PAY_PATH, json_answer(reply))
                with FlowSession(self.standin) as sdk:
                    sdk.call_ok('helper_path', winetest.to_windows_path(missing))
                    answer = sdk.call('pay', ORDER_DATA)
                    log = sdk.finish()
                self.assertEqual(answer, expected)
                self.assertIn(('error', log_line), log)
                self.assertEqual(pay_events(self.standin)[-len(events) - 1:], [('VelmoraSDK_Pay', '_G-1')] + events)

    def test_replies_that_start_nothing(self):
        def reply(data=None, **members):
            body = {'code': 200, 'status': 'success', 'msg': 'ok'}
            if data is not None:
                body['data'] = data
            body.update(members)
            return compact(body)

        empty_url = 'Pay URL is empty'
        cases = [
            # reply body, callback (None: a parse error), log line
            (reply({'pc_url': '', 'order_id': 'PO'}), callback(20106, empty_url), 'Velmora Pay failed: ' + empty_url),
            # A reply that names no page is refused like one whose page is empty.
            (reply({'order_id': 'PO'}), callback(20106, empty_url), None),
            (reply(), callback(20106, empty_url), None),
            (reply(['https://pay.example/p']), callback(20106, empty_url), None),
            (reply({'pc_url': 'https://pay.example/p'}), callback(20002, RESP_FAILED + TYPE_ERROR % ('string', 'null')),
             'Velmora Pay failed: ' + RESP_FAILED + TYPE_ERROR % ('string', 'null')),
            (reply({'pc_url': 'https://pay.example/p', 'order_id': 5}),
             callback(20002, RESP_FAILED + TYPE_ERROR % ('string', 'number')), None),
            (reply({'pc_url': 7, 'order_id': 'PO'}), callback(20002, RESP_FAILED + TYPE_ERROR % ('string', 'number')),
             None),
            (b'{"code":4001,"status":"fail","msg":"closed","data":{"pc_url":"https://pay.example/p"}}',
             callback(4001, 'closed', 'fail'), 'Velmora Pay failed,Code:4001 Msg:closed'),
            (b'{"code":200,"msg":"ok"}', callback(20002, RESP_FAILED + TYPE_ERROR % ('string', 'null')), None),
            (reply({'pc_url': 'https://pay.example/p', 'order_id': 'PO'}, code=True),
             callback(20002, RESP_FAILED + TYPE_ERROR % ('number', 'boolean')), None),
            (reply({'pc_url': 'https://pay.example/p', 'order_id': 'PO'}, code=2 ** 32 + 200),
             callback(20002, RESP_FAILED + 'number out of range: 4294967496'), None),
            (b'<html>', None, None),
        ]
        for body, expected, log_line in cases:
            with self.subTest(body=body):
                self.standin.script(PAY_PATH, Answer(body=body))
                with FlowSession(self.standin) as sdk:
                    sdk.call_ok('helper_path', winetest.to_windows_path(self.helper))
                    answer = sdk.call('pay', ORDER_DATA)
                    log = sdk.finish()
                if expected is None:
                    prefix = b'{"code":20002,"data":null,"event":"velmora_pay","msg":"' + RESP_FAILED.encode()
                    self.assertTrue(answer.startswith(prefix + b'[json.exception.parse_error.101]'), answer)
                else:
                    self.assertEqual(answer, expected)
                msg = json.loads(answer)['msg']
                if log_line:
                    self.assertIn(('error', log_line), log)
                self.assertEqual(pay_events(self.standin)[-1], ('Velmora_Pay_Failed', msg + ' Resp:' + body.decode()))
        assert_not_started(self.helper)

    def test_order_data_without_a_text_game_order_id_is_not_sent(self):
        cases = [
            ({'game_order_id': 5, 'order_id': 'PO'}, TYPE_ERROR % ('string', 'number')),
            ({}, TYPE_ERROR % ('string', 'null')),
            (None, '[json.exception.type_error.305] cannot use operator[] with a string argument with null'),
            (['G-1'], '[json.exception.type_error.305] cannot use operator[] with a string argument with array'),
        ]
        sdk = self.session()
        for data, error in cases:
            with self.subTest(data=data):
                msg = 'Pay Req JSON parse failed: ' + error
                self.assertEqual(sdk.call('pay', data), callback(20002, msg))
                self.assertIn(('error', 'VelmoraSDK Pay failed: ' + msg), sdk.log())
        sdk.finish()
        self.assertEqual(self.standin.requests(PAY_PATH), [])
        self.assertEqual(pay_events(self.standin),
                         [('VelmoraSDK_Pay_Failed', 'Pay Req JSON parse failed: ' + error + ' Req:' +
                           compact(data).decode()) for data, error in cases])

    def test_http_500_answers_20001_after_one_attempt(self):
        self.standin.script(PAY_PATH, json_answer({'code': 200}, status=500))
        sdk = self.session()
        msg = 'Order Pay failed: HTTP Resp Error: 500'
        self.assertEqual(sdk.call('pay', ORDER_DATA), callback(20001, msg))
        log = sdk.finish()
        self.assertEqual(len(self.standin.requests(PAY_PATH)), 1)
        self.assertIn(('error', 'Velmora Pay failed: ' + msg), log)
        self.assertEqual(pay_events(self.standin)[-1], ('Velmora_Pay_Failed', msg))
        assert_not_started(self.helper)

    def test_unreachable_server_answers_20000_after_four_attempts(self):
        self.standin.script(PAY_PATH, Answer(drop=True))
        sdk = self.session()
        answer = sdk.call('pay', ORDER_DATA)
        log = sdk.finish()
        msg = json.loads(answer)['msg']
        self.assertTrue(msg.startswith('Order Pay failed: HTTP Req Error: GOT_NOTHING - '), answer)
        self.assertEqual(answer, callback(20000, msg))
        self.assertEqual(len(self.standin.requests(PAY_PATH)), 4)
        self.assertEqual([m for m in log if m[1].startswith('VelmoraSDK_Pay Req failed')],
                         [('info', 'VelmoraSDK_Pay Req failed for GOT_NOTHING,retry after 1500ms')] * 3)
        self.assertTrue(any(m[1].startswith('HTTP Req Error VelmoraSDK Order Create : GOT_NOTHING') for m in log), log)
        self.assertEqual(pay_events(self.standin)[-1], ('Velmora_Pay_Failed', msg))


if __name__ == '__main__':
    winetest.main()
