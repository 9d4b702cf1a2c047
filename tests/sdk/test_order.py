"""Order creation against the stand-in server: the body the platform receives
and its client signature, the price text, every way the game's text or the
reply can fail, and the telemetry each case queues."""
import json
import time

import winetest
from platform_standin import Answer, ORDER_PATH, json_answer
from flowprobe import FlowSession, FlowTestCase
from sdktest import TEST_MAC, compact as compact_text, sdk_answer

RETRY_LINE = 'VelmoraSDK_Order Req failed for %s,retry after 1500ms'
REQ_FAILED = 'Order Req JSON parse failed: '
RESP_FAILED = 'Order Resp JSON parse failed: '
TYPE_ERROR = '[json.exception.type_error.302] type must be %s, but is %s'


def callback(code, msg, status='error', data=None):
    return sdk_answer('order', code, msg, status, data).encode()


def compact(obj):
    return compact_text(obj).encode()


def order_events(standin):
    return [e for e in standin.elk_events() if e[0].startswith('VelmoraSDK_Order')]


class OrderTest(FlowTestCase):
    def test_body_carries_the_game_fields_settings_and_client_signature(self):
        reply = {'code': 200, 'status': 'success', 'msg': 'created', 'data': {'game_order_id': 'O-1', 'amount': '6.5'}}
        self.standin.script(ORDER_PATH, json_answer(reply))
        sdk = self.session(pid='P9', notify_id='N7', area='TW')
        sdk.call_ok('login_ids', 'F1', 'C1')
        sdk.call('report', '{"type":"login","role_name":"Ann"}')
        game_order = ('{"order_id":"O-1","price":6.5,"extension":{"k":[1,"x"]},"fuse_uid":"GF","game_app_key":"GK",'
                      '"product_id":1001,"product_name":"Gems 60","role_id":"r1","role_name":"\u963f\u5170",'
                      '"server_code":3,"server_name":"S 3","sign":"gs","timestamp":1700000000,"ignored":"x"}')
        before = int(time.time())
        answer = sdk.call('order', game_order)
        log = sdk.finish()

        self.assertEqual(answer, callback(200, 'created', 'success', reply['data']))
        [request] = self.standin.requests(ORDER_PATH)
        self.assertEqual(request.method, 'POST')
        self.assertEqual(request.header('Content-Type'), 'application/json')
        body = request.json()
        self.assertEqual(request.body, compact(body), 'compact, keys in order, raw UTF-8')
        self.assertTrue(self.standin.order_sign_valid(request), body)
        c_timestamp = body.pop('c_timestamp')
        self.assertIsInstance(c_timestamp, int)
        self.assertLessEqual(abs(c_timestamp - before), 60)
        self.assertRegex(body.pop('c_sign'), r'^[0-9a-f]{32}$')
        self.assertRegex(body.pop('time_zone'), r'^GMT[+-]\d\d:\d\d$')
        self.assertEqual(body, {
            'game_code': 'QRB', 'channel_code': 'velmorapc', 'extension': {'k': [1, 'x']}, 'fuse_uid': 'GF',
            'game_app_key': 'GK', 'order_id': 'O-1', 'price': '6.5', 'product_id': '1001',
            'product_name': 'Gems 60', 'role_id': '"r1"', 'role_name': '\u963f\u5170', 'role_level': 'null',
            'server_code': '3', 'server_name': 'S 3', 'sign': 'gs', 'timestamp': 1700000000,
            'notify_id': 'N7', 'os_type': 7, 'os_ver': '', 'pid': 'P9', 'mac': TEST_MAC, 'dev_id': TEST_MAC,
            'device_id': TEST_MAC, 'area_code': 'TW', 'account_area_code': 'TW'})

        self.assertIn(('info', 'VelmoraSDK Start Order For F1 ["Ann"]'), log)
        self.assertIn(('info', 'VelmoraSDK Order success, FuseUID: F1, OfferID: O-1'), log)
        self.assertEqual(order_events(self.standin),
                         [('VelmoraSDK_Order_Start', 'F1_O-1'), ('VelmoraSDK_Order_Success', 'F1_O-1')])

    def test_missing_game_fields_are_sent_as_null(self):
        sdk = self.session()
        answer = sdk.call('order', '{"order_id":"O-2","price":"6.00"}')
        log = sdk.finish()
        self.assertEqual(answer, callback(200, 'ok', 'success', {}))
        [request] = self.standin.requests(ORDER_PATH)
        body = request.json()
        self.assertEqual(len(body), 28)
        self.assertTrue(self.standin.order_sign_valid(request), body)
        for key in ('extension', 'fuse_uid', 'game_app_key', 'product_name', 'role_name', 'server_name', 'sign',
                    'timestamp'):
            self.assertIsNone(body[key], key)
        for key in ('product_id', 'role_id', 'role_level', 'server_code'):
            self.assertEqual(body[key], 'null', key)
        self.assertEqual(body['price'], '6.00')
        # Before any login the user is empty everywhere it is named.
        self.assertIn(('info', 'VelmoraSDK Start Order For  []'), log)
        self.assertEqual(order_events(self.standin),
                         [('VelmoraSDK_Order_Start', '_O-2'), ('VelmoraSDK_Order_Success', '_O-2')])

    def test_price_text(self):
        cases = [
            ('6', '6'), ('6.0', '6'), ('6.5', '6.5'), ('6.05', '6.05'), ('19.999', '20'), ('100', '100'),
            ('0', '0'), ('-1.5', '-1.5'), ('0.005', '0.01'), ('-0.001', '0'), ('"6.00"', '6.00'),
            ('" 7 "', ' 7 '),
            # More cents than 32 bits hold; their last digit must survive.
            ('42949673.06', '42949673.06'), ('9e16', '90000000000000000'),
        ]
        sdk = self.session()
        for literal, _ in cases:
            answer = sdk.call('order', '{"order_id":"P","price":%s}' % literal)
            self.assertEqual(answer, callback(200, 'ok', 'success', {}), literal)
        sdk.finish()
        requests = self.standin.requests(ORDER_PATH)
        self.assertEqual([r.json()['price'] for r in requests], [text for _, text in cases])
        for request in requests:
            self.assertTrue(self.standin.order_sign_valid(request), request.body)

    def test_refused_order_texts_send_nothing(self):
        cases = [
            # order text, callback msg (None: a parse error), ELK events after the refusal
            ('', 'Order Bill data is empty', False),
            ('{}', REQ_FAILED + TYPE_ERROR % ('string', 'null'), False),
            ('{"order_id":7,"price":6}', REQ_FAILED + TYPE_ERROR % ('string', 'number'), False),
            ('[1]', REQ_FAILED + '[json.exception.type_error.305] cannot use operator[] with a string argument '
                                 'with array', False),
            ('{"order_id":', None, False),
            ('{"order_id":"O1"}', REQ_FAILED + TYPE_ERROR % ('number', 'null'), True),
            ('{"order_id":"O1","price":true}', REQ_FAILED + TYPE_ERROR % ('number', 'boolean'), True),
            ('{"order_id":"O1","price":{"v":6}}', REQ_FAILED + TYPE_ERROR % ('number', 'object'), True),
            ('{"order_id":"O1","price":1e300}', REQ_FAILED + 'price out of range: 1e+300', True),
            ('{"order_id":"O1","price":-1e17}', REQ_FAILED + 'price out of range: -1e+17', True),
            ('{"order_id":"O1","price":1.7e308}', REQ_FAILED + 'price out of range: 1.7e+308', True),
            ('{"order_id":"O1","price":1e999}',
             REQ_FAILED + "[json.exception.out_of_range.406] number overflow parsing '1e999'", False),
        ]
        for text, msg, started in cases:
            with self.subTest(text=text):
                with FlowSession(self.standin) as sdk:
                    sdk.call_ok('login_ids', 'F1', 'C1')
                    answer = sdk.call('order', text)
                    log = sdk.finish()
                if msg is None:
                    prefix = b'{"code":20002,"data":null,"event":"order","msg":"' + REQ_FAILED.encode()
                    self.assertTrue(answer.startswith(prefix + b'[json.exception.parse_error.101]'), answer)
                    msg = json.loads(answer)['msg']
                else:
                    self.assertEqual(answer, callback(20105 if not text else 20002, msg))
                self.assertIn(('error', 'VelmoraSDK Order failed: ' + msg), log)
                detail = msg + ' Bill:' + text if text else msg
                expected = [('VelmoraSDK_Order_Start', 'F1_O1')] if started else []
                self.assertEqual(order_events(self.standin)[-len(expected) - 1:],
                                 expected + [('VelmoraSDK_Order_Failed', detail)])
        self.assertEqual(self.standin.requests(ORDER_PATH), [])

    def test_unreachable_server_answers_20000_after_four_attempts(self):
        self.standin.script(ORDER_PATH, Answer(drop=True))
        sdk = self.session()
        answer = sdk.call('order', '{"order_id":"O1","price":6}')
        log = sdk.finish()
        msg = json.loads(answer)['msg']
        self.assertTrue(msg.startswith('Order failed: HTTP Req Error: GOT_NOTHING - '), answer)
        self.assertEqual(answer, callback(20000, msg))
        self.assertEqual(len(self.standin.requests(ORDER_PATH)), 4)
        self.assertEqual([m for m in log if m[1].startswith('VelmoraSDK_Order Req')],
                         [('info', RETRY_LINE % 'GOT_NOTHING')] * 3)
        self.assertIn(('error', 'VelmoraSDK Order failed ' + msg), log)
        self.assertEqual(order_events(self.standin)[-1], ('VelmoraSDK_Order_Failed', msg))

    def test_http_500_answers_20001_after_one_attempt(self):
        self.standin.script(ORDER_PATH, json_answer({'code': 200, 'status': 'success', 'msg': 'ok'}, status=500))
        sdk = self.session()
        answer = sdk.call('order', '{"order_id":"O1","price":6}')
        log = sdk.finish()
        self.assertEqual(answer, callback(20001, 'Order failed: HTTP Resp Error: 500'))
        self.assertEqual(len(self.standin.requests(ORDER_PATH)), 1)
        self.assertIn(('error', 'VelmoraSDK Order failed Order failed: HTTP Resp Error: 500'), log)
        self.assertEqual(order_events(self.standin)[-1],
                         ('VelmoraSDK_Order_Failed', 'Order failed: HTTP Resp Error: 500'))

    def test_replies(self):
        refused = b'{"code":4001,"status":"fail","msg":"sold out","data":{"left":0}}'
        cases = [
            # reply body, callback (None: a parse error), ELK detail of the failure (None: success)
            (refused, callback(4001, 'sold out', 'fail', {'left': 0}), 'sold out Resp:' + refused.decode()),
            (b'{"code":200.0,"status":"success","msg":"ok"}', callback(200, 'ok', 'success'), None),
            (b'{"code":200,"msg":"x","data":{"a":1}}', callback(20002, RESP_FAILED + TYPE_ERROR % ('string', 'null')),
             RESP_FAILED + TYPE_ERROR % ('string', 'null') + ' Resp:{"code":200,"msg":"x","data":{"a":1}}'),
            (b'{"code":"200","status":"success","msg":"ok"}',
             callback(20002, RESP_FAILED + TYPE_ERROR % ('number', 'string')),
             RESP_FAILED + TYPE_ERROR % ('number', 'string') + ' Resp:{"code":"200","status":"success","msg":"ok"}'),
            # Read as a number, a boolean would be code 1 and 2^32 + 200 would be a success.
            (b'{"code":true,"status":"success","msg":"ok"}',
             callback(20002, RESP_FAILED + TYPE_ERROR % ('number', 'boolean')),
             RESP_FAILED + TYPE_ERROR % ('number', 'boolean') + ' Resp:{"code":true,"status":"success","msg":"ok"}'),
            (b'{"code":4294967496,"status":"success","msg":"ok"}',
             callback(20002, RESP_FAILED + 'number out of range: 4294967496'),
             RESP_FAILED + 'number out of range: 4294967496 Resp:{"code":4294967496,"status":"success","msg":"ok"}'),
            (b'<html>', None, None),
        ]
        for body, expected, detail in cases:
            with self.subTest(body=body):
                self.standin.script(ORDER_PATH, Answer(body=body))
                with FlowSession(self.standin) as sdk:
                    sdk.call_ok('login_ids', 'F1', 'C1')
                    answer = sdk.call('order', '{"order_id":"O1","price":6}')
                    log = sdk.finish()
                last_event = order_events(self.standin)[-1]
                if expected is None:
                    prefix = b'{"code":20002,"data":null,"event":"order","msg":"' + RESP_FAILED.encode()
                    self.assertTrue(answer.startswith(prefix + b'[json.exception.parse_error.101]'), answer)
                    msg = json.loads(answer)['msg']
                    self.assertIn(('error', 'VelmoraSDK Order failed: ' + msg), log)
                    self.assertEqual(last_event, ('VelmoraSDK_Order_Failed', msg + ' Resp:<html>'))
                    continue
                self.assertEqual(answer, expected)
                if detail is None:
                    self.assertEqual(last_event, ('VelmoraSDK_Order_Success', 'F1_O1'))
                else:
                    self.assertEqual(last_event, ('VelmoraSDK_Order_Failed', detail))
                if body == refused:
                    self.assertIn(('error', 'VelmoraSDK Order failed, Code:4001 Msg:sold out'), log)


if __name__ == '__main__':
    winetest.main()
