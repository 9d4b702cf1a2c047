"""The library's exported functions as a game meets them: the export table,
the header, the log frame of every export, null arguments, which thread
answers, and many threads calling at once."""
import json
import os
import re
import struct
import time
import unittest
import urllib.parse

import winetest
from gamehost import GameHostTestCase, without_telemetry
from platform_standin import DSSP_PATH, ORDER_PATH, PAY_PATH, Answer, json_answer
from sdktest import DLL, LINE, read_bytes, sdk_answer

HEADER = os.path.join(winetest.REPO_ROOT, 'sdk', 'include', 'VMPCSDK.h')

EXPORTS = ['VMPC_BindAccount', 'VMPC_EventFAQ', 'VMPC_GameExit', 'VMPC_Init',
           'VMPC_LanguageSwitch', 'VMPC_Login', 'VMPC_OverlayNavTo', 'VMPC_Payment',
           'VMPC_ReStartGame', 'VMPC_Report', 'VMPC_SetCallBack', 'VMPC_SwitchAccount',
           'VMPC_Update']

ORDER_TEXT = '{"order_id":"G-1","price":6,"product_id":"gem_6"}'


def pe_exports(path):
    """{name: ordinal} read straight from a PE file's export directory."""
    data = read_bytes(path)
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise AssertionError('%s is not a PE file' % path)
    sections = struct.unpack_from('<H', data, pe + 6)[0]
    optional_size = struct.unpack_from('<H', data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from('<H', data, optional)[0] != 0x20B:
        raise AssertionError('%s is not a 64-bit image' % path)
    export_rva = struct.unpack_from('<I', data, optional + 112)[0]
    table = optional + optional_size

    def offset(rva):
        for i in range(sections):
            _, vsize, vaddr, rsize, raw = struct.unpack_from('<8sIIII', data, table + 40 * i)
            if vaddr <= rva < vaddr + max(vsize, rsize):
                return rva - vaddr + raw
        raise AssertionError('RVA %#x outside every section' % rva)

    directory = offset(export_rva)
    base, _, names, _, names_rva, ordinals_rva = struct.unpack_from('<6I', data, directory + 16)
    result = {}
    for i in range(names):
        name_at = offset(struct.unpack_from('<I', data, offset(names_rva) + 4 * i)[0])
        name = data[name_at:data.index(b'\0', name_at)].decode('ascii')
        result[name] = base + struct.unpack_from('<H', data, offset(ordinals_rva) + 2 * i)[0]
    return result


class ExportTableTest(unittest.TestCase):
    def test_exactly_the_thirteen_names_with_alphabetical_ordinals(self):
        self.assertEqual(pe_exports(DLL), {name: i + 1 for i, name in enumerate(EXPORTS)})

    def test_the_header_declares_exactly_the_exports(self):
        with open(HEADER, encoding='utf-8') as f:
            header = f.read()
        declared = re.findall(r'^VMPCSDK_API void __stdcall (VMPC_\w+)\(', header, re.M)
        self.assertEqual(sorted(declared), EXPORTS)
        self.assertIn('typedef void (*VMPCCallBack)(const char* json);', header)


class ExportsTest(GameHostTestCase):
    @staticmethod
    def after_load(log):
        """The log from the first export's entry line on."""
        for i, (_, message) in enumerate(log):
            if message.startswith('->'):
                return log[i:]
        return []

    def test_a_null_callback_writes_three_lines_and_does_nothing(self):
        calls = [
            ('VMPC_Init', '{"game_ver":"2"}', None),
            ('VMPC_Login', None),
            ('VMPC_Payment', ORDER_TEXT, None),
            ('VMPC_Report', '{"type":"login"}', None),
            ('VMPC_GameExit', None),
            ('VMPC_BindAccount', '{}', None),
            ('VMPC_SwitchAccount', None),
            ('VMPC_SetCallBack', None),
        ]
        host = self.host()
        expected = []
        for call in calls:
            export = call[0]
            self.assertEqual(host.call(*call), [])
            host.call('VMPC_Update')
            expected += [('info', '->' + export),
                         ('error', 'Callback function is null in VMPCManager::' + export[5:]),
                         ('info', export + '->')]
        self.assertEqual(host.call('VMPC_OverlayNavTo', 'store/gems'), [])
        expected += [('info', '->VMPC_OverlayNavTo'), ('info', 'VMPC_OverlayNavTo->')]
        time.sleep(2)
        self.assertEqual(self.after_load(host.finish()), expected)
        self.assertEqual(self.standin.requests(), [])
        self.assertEqual(host.callbacks, [])
        self.assertFalse(os.path.exists(host.helper + '.cmdline'))

    def test_update_writes_nothing(self):
        host = self.host()
        for _ in range(50):
            host.call('VMPC_Update')
        log = host.finish()
        self.assertEqual(self.after_load(log), [])
        self.assertFalse(any('Update' in message for _, message in log))

    def test_a_null_text_reads_as_empty_with_an_error_line(self):
        host = self.host()
        cases = [
            (('VMPC_Init', None, 'record'), 'init'),
            (('VMPC_Report', None, 'record'),
             '{"code":20103,"data":null,"event":"report","msg":"Report data is empty.","status":"error"}'),
            (('VMPC_BindAccount', None, 'record'),
             '{"code":20104,"data":null,"event":"bind_account",'
             '"msg":"VelmoraSDK not logged in or QR code not available.","status":"error"}'),
            (('VMPC_LanguageSwitch', None), None),
            (('VMPC_OverlayNavTo', None), None),
        ]
        for call, answer in cases:
            with self.subTest(export=call[0]):
                answers = host.call(*call)
                if answer is None:
                    self.assertEqual(answers, [])
                elif answer == 'init':
                    self.assertEqual(json.loads(answers[0]['callback'])['event'], 'init')
                else:
                    self.assertEqual([a['callback'] for a in answers], [answer])
        log = without_telemetry(host.finish())
        for call, _ in cases:
            export = call[0]
            at = log.index(('info', '->' + export))
            self.assertEqual(log[at + 1], ('error', export + ' got a null text, read as empty'))
        self.assertIn(('error', 'VMPCManager::Init param Parse Exception [json.exception.parse_error.101] '
                                'parse error at line 1, column 1: syntax error while parsing value - '
                                'unexpected end of input; expected \'[\', \'{\', or a literal'), log)

    def test_texts_nested_too_deep_are_refused_rather_than_crashed_on(self):
        deep = '[' * 100000 + ']' * 100000
        too_deep = 'JSON nested deeper than 256 levels'
        deep_reply = Answer(body='{"code":200,"status":"success","msg":"ok","data":%s}' % deep)
        self.standin.script(ORDER_PATH, deep_reply, json_answer(
            {'code': 200, 'status': 'success', 'msg': 'ok', 'data': {'game_order_id': 'G-1', 'order_id': 'PO-1'}}))
        self.standin.script(PAY_PATH, deep_reply)
        host = self.host(command_line='-fuse_uid=F1 -channel_uid=C1')
        host.answer('VMPC_Init', '{}', 'record')
        cases = [('VMPC_Report', '{"type":"a","role_id":%s}' % deep,
                  sdk_answer('report', 20002, 'VelmoraSDK Report JSON parse failed: ' + too_deep)),
                 ('VMPC_Payment', '{"order_id":"G-1","price":6,"extra":%s}' % deep,
                  sdk_answer('order', 20002, 'Order Req JSON parse failed: ' + too_deep)),
                 # The platform's replies to a sound order.
                 ('VMPC_Payment', ORDER_TEXT, sdk_answer('order', 20002, 'Order Resp JSON parse failed: ' + too_deep)),
                 ('VMPC_Payment', ORDER_TEXT,
                  sdk_answer('velmora_pay', 20002, 'Pay Resp JSON parse failed: ' + too_deep))]
        for export, text, expected in cases:
            with self.subTest(export=export, text=text[:30]):
                before = len(host.callbacks)
                host.call(export, text, 'record')
                self.assertEqual([a['callback'] for a in host.wait(before + 1)[before:]], [expected])
        host.finish()
        self.assertEqual(host.returncode, 0)

    def test_login_and_payment_return_before_their_answer_comes_on_another_thread(self):
        host = self.host(command_line='-fuse_uid=F1 -channel_uid=C1')
        host.answer('VMPC_Init', '{}', 'record')
        for export, text in [('VMPC_Login', None), ('VMPC_Payment', ORDER_TEXT)]:
            with self.subTest(export=export):
                before = len(host.callbacks)
                call = (export, 'gated') if text is None else (export, text, 'gated')
                self.assertEqual(host.call(*call), [])
                answers = host.wait(before + 1)[before:]
                self.assertEqual(len(answers), 1)
                self.assertFalse(answers[0]['caller_thread'])
                self.assertTrue(answers[0]['after_return'])
        log = host.finish()
        self.assertIn(('info', 'VMPCManager::Login::<lambda_1>::operator () Response Code:200'), log)
        self.assertTrue(any(m.startswith('VMPCManager::Payment::<lambda_1>::operator () Response Code:')
                            for _, m in log), log)

    def test_sixteen_threads_calling_every_export_get_every_answer_once(self):
        host = self.host(command_line='-fuse_uid=F1 -channel_uid=C1')
        result = host.storm(16, 4, ORDER_TEXT)
        calls = result['calls']
        self.assertEqual(sum(calls.values()), 16 * 4 * 7)
        self.assertEqual(result['answers'], calls)
        self.assertEqual(result['bad_answers'], 0)
        # The process is still whole: it answers and leaves cleanly.
        self.assertEqual(json.loads(host.answer('VMPC_BindAccount', '{}', 'record'))['code'], 20104)
        log = host.finish()
        self.assertEqual(host.returncode, 0)
        self.assertFalse([m for _, m in log if 'stopped by' in m or 'could not start' in m])
        entries = sum(1 for _, m in log if m.startswith('->'))
        exits = sum(1 for _, m in log if m.endswith('->') and not m.startswith('->'))
        self.assertEqual(entries, exits)
        self.assertEqual(entries, 16 * 4 * 12 + 1)

    def test_sixteen_threads_reporting_at_once_each_get_their_answer_record_and_log_lines(self):
        threads, calls = 16, 200
        host = self.host()
        result = host.reports(threads, calls)
        self.assertEqual((result['calls'], result['answered_once']), (threads * calls, threads * calls))
        # Posted while the game still runs: what is queued at exit goes with it.
        self.standin.wait_for(DSSP_PATH, threads * calls, timeout=180)
        host.finish()
        self.assertEqual(host.returncode, 0)

        roles = [json.loads(urllib.parse.unquote_plus(record['event_properties']))['player_role_id']
                 for _, record in self.standin.dssp_records()]
        self.assertEqual(sorted(roles), [1000 * t + n for t in range(threads) for n in range(calls)])
        for t in range(threads):
            mine = [role - 1000 * t for role in roles if role // 1000 == t]
            self.assertEqual(mine, list(range(calls)), 'thread %d records out of order' % t)
        self.assertEqual([name for name, _ in self.standin.elk_events()], ['VelmoraSDK_Tick'])

        by_thread = {}
        for line in host.log_lines():
            match = LINE.fullmatch(line)
            self.assertIsNotNone(match, 'line not whole: %r' % line)
            by_thread.setdefault(int(match.group(3)), []).append(match.group(5))
        for t, tid in enumerate(result['tids']):
            expected = []
            for n in range(calls):
                expected += ['->VMPC_Report',
                             'VelmoraSDK Report login success, FuseUID: , RoleID: %d,RoleName: "r%d"'
                             % (1000 * t + n, t),
                             'VMPCManager::Report Response Code:200',
                             'VMPC_Report->']
            self.assertEqual(by_thread.get(tid), expected, 'log lines of thread %d' % t)


if __name__ == '__main__':
    winetest.main()
