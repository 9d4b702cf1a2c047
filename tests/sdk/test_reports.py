"""Game event reports and publish events: the callback, the records the data
collector receives, the held role texts and the heartbeat's pace."""
import json
import time
import urllib.parse

import winetest
from flowprobe import FlowTestCase
from sdktest import TEST_MAC, sdk_answer

SUCCESS = b'{"code":200,"data":null,"event":"report","msg":"VelmoraSDK Report success","status":"success"}'


def report_error(code, msg):
    return sdk_answer('report', code, msg).encode()


def decoded(text):
    """An URL-encoded compact JSON text, as the collector's consumer reads it."""
    return json.loads(urllib.parse.unquote_plus(text))


class ReportTest(FlowTestCase):
    def test_refused_reports_queue_nothing(self):
        type_error = 'VelmoraSDK Report JSON parse failed: [json.exception.type_error.%s'
        cases = [
            ('', report_error(20103, 'Report data is empty.'), 'VelmoraSDK Report failed: Report data is empty.'),
            ('{"role_id":1}', report_error(20002, (type_error % '302] type must be string, but is null')),
             'VelmoraSDK Report JSON parse failed: [json.exception.type_error.302] type must be string, but is null'),
            ('{"type":5}', report_error(20002, (type_error % '302] type must be string, but is number')), None),
            ('[1]', report_error(20002, (type_error % '305] cannot use operator[] with a string argument with array')),
             None),
            ('null', report_error(20002, (type_error % '305] cannot use operator[] with a string argument with null')),
             None),
            ('{"type":', None, None),
        ]
        sdk = self.session()
        sdk.call_ok('login_ids', 'F1', 'C1')
        for text, expected, log_line in cases:
            with self.subTest(text=text):
                answer = sdk.call('report', text)
                if expected is None:
                    self.assertTrue(answer.startswith(
                        b'{"code":20002,"data":null,"event":"report","msg":"VelmoraSDK Report JSON parse failed: '
                        b'[json.exception.parse_error.101]'), answer)
                else:
                    self.assertEqual(answer, expected)
                if log_line:
                    self.assertEqual(sdk.log()[-1], ('error', log_line))
        state = json.loads(sdk.call('state'))
        log = sdk.finish()
        self.assertEqual((state['role_id_text'], state['role_name_text']), ('', ''))
        self.assertEqual(self.standin.requests(), [], 'a refused report queued telemetry')
        self.assertEqual(len([m for m in log if m[0] == 'error']), len(cases))

    def test_accepted_report_record(self):
        sdk = self.session(sdk_version='3.0.1.0', pid='P1')
        sdk.call_ok('login_ids', 'F1', 'C1')
        before = int(time.time())
        text = ('{"type":"levelup","role_id":77,"role_name":"Ann B","server_id":"s1",'
                '"server_name":"\u4e00\u670d","extra":{"x":1}}')
        self.assertEqual(sdk.call('report', text), SUCCESS)
        log = sdk.finish()
        [(topic, record)] = self.standin.dssp_records()
        self.assertEqual(topic, 'sdk_web_heart_001')
        event_time = record.pop('event_time')
        properties = record.pop('event_properties')
        self.assertEqual(record, {
            'sdk_version': '3.0.1.0', 'product_id': 'QRB', 'channel_id': 'velmorapc', 'pid': 'P1',
            'uid': 'C1', 'business_uid': 'F1', 'ip': '', 'os': 'windows', 'os_type': 7,
            'mac': TEST_MAC, 'event_type': 'webheart'})
        self.assertEqual(event_time % 1000, 0)
        self.assertLessEqual(abs(event_time // 1000 - before), 60)
        self.assertNotRegex(properties, r'[{}" ]')
        self.assertIn('Ann+B', properties)
        self.assertEqual(urllib.parse.unquote_plus(properties),
                         '{"player_role_id":77,"player_role_name":"Ann B","player_server_id":"s1",'
                         '"player_server_name":"\u4e00\u670d"}')
        self.assertIn(('info', 'VelmoraSDK Report levelup success, FuseUID: F1, RoleID: 77,RoleName: "Ann B"'), log)
        self.assertEqual(self.standin.elk_events(), [('VelmoraSDK_Tick', 'F1_77_"Ann B"')])

    def test_type_only_report_keeps_the_held_role(self):
        sdk = self.session()
        sdk.call('report', '{"type":"a","role_id":77,"role_name":"Ann"}')
        cases = ['{"type":"b"}', '{"type":"c","role_id":null,"role_name":null}']
        for text in cases:
            self.assertEqual(sdk.call('report', text), SUCCESS)
            state = json.loads(sdk.call('state'))
            self.assertEqual((state['role_id_text'], state['role_name_text']), ('77', '"Ann"'))
        sdk.call('report', '{"type":"d","role_id":"r-9"}')
        state = json.loads(sdk.call('state'))
        log = sdk.finish()
        self.assertEqual((state['role_id_text'], state['role_name_text']), ('"r-9"', '"Ann"'))
        records = [r for _, r in self.standin.dssp_records()]
        self.assertEqual(decoded(records[1]['event_properties']),
                         {'player_role_id': None, 'player_role_name': None,
                          'player_server_id': None, 'player_server_name': None})
        self.assertIn(('info', 'VelmoraSDK Report c success, FuseUID: , RoleID: null,RoleName: null'), log)
        self.assertEqual(self.standin.elk_events(), [('VelmoraSDK_Tick', '_77_"Ann"')])
        self.assertEqual([r['event_type'] for r in records], ['webheart'] * 4)

    def test_heartbeat_at_most_once_per_300_seconds(self):
        sdk = self.session()
        sdk.call_ok('login_ids', 'F1', 'C1')
        sdk.call('report', '{"type":"a","role_id":1}')
        sdk.call('report', '{"type":"b"}')
        sdk.call_ok('heartbeat_age', 299)
        sdk.call('report', '{"type":"c","role_id":2}')
        sdk.call_ok('heartbeat_age', 301)
        sdk.call('report', '{"type":"d","role_id":3}')
        sdk.call('report', '{"type":"e"}')
        sdk.finish()
        self.assertEqual(self.standin.elk_events(), [('VelmoraSDK_Tick', 'F1_1_'), ('VelmoraSDK_Tick', 'F1_3_')])
        self.assertEqual(len(self.standin.dssp_records()), 5)

    def test_publish_event_record(self):
        sdk = self.session(pid='P1', sdk_version='3.0.1.0', channel_code='ch a')
        sdk.call_ok('login_ids', 'F1', 'C1')
        before = int(time.time())
        sdk.call_ok('publish', 19, True)
        # Sent at once: it is there before the call returned.
        [(topic, record)] = self.standin.dssp_records()
        sdk.call_ok('publish', 1, False)
        sdk.finish()
        self.assertEqual(topic, 'publish_initiator_event')
        send_time = record.pop('send_time')
        self.assertLessEqual(abs(send_time - before), 60)
        self.assertEqual(record, {
            'mac': TEST_MAC, 'client_ip': '', 'os_type': 7, 'pid': 'P1', 'business': 'orvo',
            'business_type': 'velmora_sdk', 'gamecode': 'QRB', 'action_mode': '1', 'action_type': 19,
            'action_source': 2, 'client_ver': '3.0.1.0',
            'remark_ext': '%7B%22channel_code%22%3A%22ch+a%22%2C%22channel_uid%22%3A%22C1%22%7D',
            'uid': 'F1'})
        self.assertEqual([r['action_type'] for _, r in self.standin.dssp_records()], [19, 1])

    def test_reports_from_many_threads_queue_one_heartbeat(self):
        sdk = self.session()
        self.assertEqual(sdk.call('report_threads', 8, 25, '{"type":"race","role_id":5}'), b'200')
        sdk.finish()
        self.assertEqual(self.standin.elk_events(), [('VelmoraSDK_Tick', '_5_')])
        self.assertEqual(len(self.standin.dssp_records()), 200)


if __name__ == '__main__':
    winetest.main()
