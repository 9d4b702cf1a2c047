"""What each export does through the real library: the init answer, the
payment chain, binding, the helper's account switch, re-login and language
switch, the FAQ page and the game's exit."""
import base64
import json
import os
import re
import urllib.parse

import winetest
from gamehost import GameHostTestCase, faq_scheme, without_telemetry
from platform_standin import DSSP_PATH, ELK_PATH, INIT_PATH, ORDER_PATH, PAY_PATH, Answer, free_port, json_answer
from sdktest import TEST_MAC, assert_not_started, messages, sdk_answer as answer, wait_for_record

ORDER_TEXT = '{"order_id":"G-1","price":6.5,"product_id":"gem_6"}'

# The longest FAQ page address the SDK hands to the shell.
FAQ_ADDRESS_BOUND = 768
# An export that hangs never returns; this only keeps a slow machine from
# failing a call that does.
HANG_GUARD = 10


def init_data(server_id=10046, area='CN', currency='CNY', lang='zh-hans'):
    return {'area': area, 'country': area, 'currency': currency, 'display_lang': lang,
            'env': 'production', 'lang': lang, 'mac': TEST_MAC, 'pid': 'HWJmE9sVuVwi',
            'sdkInit': True, 'server_id': server_id, 'sub_channel_id': '347'}


class ManagerTest(GameHostTestCase):
    def test_init_answers_with_the_settings_whatever_the_text(self):
        host = self.host()
        success = answer('init', 200, 'VelmoraSDK initialized success', 'success', init_data())
        again = answer('init', 200, 'VelmoraSDK already initialized.', 'success', init_data())
        self.assertEqual(host.answer('VMPC_Init', 'not json at all', 'record'), success)
        self.assertEqual(host.answer('VMPC_Init', '{"game_ver":5}', 'record'), again)
        self.assertEqual(host.answer('VMPC_Init', '[1,2]', 'record'), again)
        log = without_telemetry(host.finish())
        start = log.index(('info', '->VMPC_Init'))
        self.assertEqual(log[start:start + 5], [
            ('info', '->VMPC_Init'),
            ('error', 'VMPCManager::Init param Parse Exception [json.exception.parse_error.101] parse error '
                      'at line 1, column 2: syntax error while parsing value - invalid literal; last read: \'no\''),
            ('info', 'VelmoraSDK Init success'),
            ('info', 'VMPCManager::Init Response Code:200'),
            ('info', 'VMPC_Init->')])
        self.assertIn(('error', 'VMPCManager::Init param Parse Exception [json.exception.type_error.302] '
                                'type must be string, but is number'), log)
        self.assertEqual(len(self.standin.requests(INIT_PATH)), 1)

    def test_init_data_follows_the_settings(self):
        cases = [({'server_id': '10046'}, init_data()),
                 ({'server_id': 'abc'}, init_data(server_id=0)),
                 ({'server_id': ' -12x7'}, init_data(server_id=-12)),
                 ({'area': 'JP', 'lang': 'ja', 'currency': 'JPY'},
                  init_data(area='JP', lang='ja', currency='JPY'))]
        for settings, data in cases:
            with self.subTest(settings=settings):
                host = self.host(settings=settings)
                text = host.answer('VMPC_Init', '{}', 'record')
                self.assertEqual(json.loads(text)['data'], data)
                host.close()

    def test_init_that_fails_still_answers_with_the_settings(self):
        self.standin.script(INIT_PATH, Answer(status=500, body='{}'))
        host = self.host()
        self.assertEqual(host.answer('VMPC_Init', '{}', 'record'),
                         answer('init', 20001, 'VelmoraSDK Init failed:HTTP Resp Error: 500', 'error',
                                init_data()))

    def test_a_payment_answers_once_with_the_orders_result_when_the_order_fails(self):
        self.standin.script(ORDER_PATH, json_answer({'code': 3001, 'status': 'fail', 'msg': 'sold out'}))
        host = self.host(command_line='-fuse_uid=F1 -channel_uid=C1')
        host.answer('VMPC_Init', '{}', 'record')
        self.assertEqual(host.call('VMPC_Payment', ORDER_TEXT, 'gated'), [])
        [paid] = host.wait(2)[1:]
        self.assertFalse(paid['caller_thread'])
        self.assertEqual(json.loads(paid['callback'])['code'], 3001)
        self.assertEqual(json.loads(paid['callback'])['event'], 'order')
        self.assertEqual(len(host.wait(3, timeout=2)), 2)  # room for a second answer, which must not come
        self.assertEqual(self.standin.requests(PAY_PATH), [])
        assert_not_started(host.helper)

    def test_a_created_order_is_paid_and_handed_to_the_helper(self):
        order = {'game_order_id': 'G-1', 'order_id': 'PO-7', 'amount': '6.5'}
        paid = {'pc_url': 'https://pay.example/p?o=PO-7', 'order_id': 'PO-7'}
        self.standin.script(ORDER_PATH, json_answer({'code': 200, 'status': 'success', 'msg': 'ok', 'data': order}))
        self.standin.script(PAY_PATH, json_answer({'code': 200, 'status': 'success', 'msg': 'paid', 'data': paid}))
        host = self.host(command_line='-fuse_uid=F1 -channel_uid=C1')
        host.answer('VMPC_Init', '{}', 'record')
        host.call('VMPC_Payment', ORDER_TEXT, 'record')
        [result] = host.wait(2)[1:]
        self.assertEqual(result['callback'], answer('velmora_pay', 200, 'paid', 'success', paid))
        command_line, folder = wait_for_record(host.helper)
        prefix = '%s -payurl=%s -paydata=' % (winetest.to_windows_path(host.helper), paid['pc_url'])
        self.assertTrue(command_line.startswith(prefix), command_line)
        self.assertEqual(json.loads(base64.b64decode(command_line[len(prefix):])), paid)
        self.assertEqual(folder, winetest.to_windows_path(host.game))
        [pay] = self.standin.requests(PAY_PATH)
        self.assertEqual(pay.json()['game_order_id'], 'G-1')
        self.assertEqual(len(host.wait(3, timeout=2)), 2)  # room for a second answer, which must not come

    def elk_events_named(self, names, count):
        """The log-collector events with these names, once `count` of them came."""
        seen = 0
        while True:
            seen = len(self.standin.wait_for(ELK_PATH, seen + 1))
            events = [e for e in self.standin.elk_events() if e[0] in names]
            if len(events) >= count:
                return events

    def test_binding_is_always_refused(self):
        host = self.host()
        self.assertEqual(host.answer('VMPC_BindAccount', '{"account":"x"}', 'record'),
                         answer('bind_account', 20104, 'VelmoraSDK not logged in or QR code not available.',
                                'error'))
        self.standin.wait_for(ELK_PATH, 1)
        self.assertEqual(self.standin.elk_events(), [('VelmoaSDK_BindAccount_Failed', '')])
        self.assertIn(('error', 'VelmoraSDK not logged in or QR code not available.'), host.finish())

    def test_binding_and_faq_records_name_the_logged_in_user(self):
        host = self.host(command_line='-fuse_uid=F3 -channel_uid=C3')
        refused = answer('bind_account', 20104, 'VelmoraSDK not logged in or QR code not available.', 'error')
        self.assertEqual(host.answer('VMPC_BindAccount', '{}', 'record'), refused)
        host.answer('VMPC_Init', '{}', 'record')
        host.call('VMPC_Login', 'record')
        self.assertEqual(json.loads(host.wait(3)[2]['callback'])['code'], 200)
        self.assertEqual(host.answer('VMPC_BindAccount', '{}', 'record'), refused)
        self.assertEqual(host.call('VMPC_EventFAQ', 'shop'), [])
        self.assertIn('?event=shop&', faq_scheme().opened())
        self.assertEqual(self.elk_events_named({'VelmoaSDK_BindAccount_Failed', 'FAQ_Event'}, 3),
                         [('VelmoaSDK_BindAccount_Failed', ''), ('VelmoaSDK_BindAccount_Failed', 'F3'),
                          ('FAQ_Event', 'shop_F3')])

    def test_account_switch_and_relogin_start_the_helper(self):
        host = self.host()
        helper = winetest.to_windows_path(host.helper)
        self.assertEqual(host.answer('VMPC_SwitchAccount', 'record'),
                         answer('switch_account', 200, 'VelmoraSDK SwitchAccount success', 'success'))
        self.assertEqual(wait_for_record(host.helper),
                         (helper + ' -switchaccount', winetest.to_windows_path(host.game)))
        self.assertEqual(host.call('VMPC_ReStartGame'), [])
        self.assertEqual(wait_for_record(host.helper)[0], helper + ' -relogin')
        log = host.finish()
        at = log.index(('info', '->VMPC_ReStartGame'))
        self.assertEqual(log[at:at + 4], [('info', '->VMPC_ReStartGame'), ('info', 'ReStartGame'),
                                          ('info', 'VelmoraSDK RestartGame Code:0'),
                                          ('info', 'VMPC_ReStartGame->')])
        self.assertIn(('info', 'VelmoraSDK SwitchAccount: 0'), log)

    def test_without_the_helper_the_account_switch_answers_20003(self):
        host = self.host(helper=False)
        self.assertEqual(host.answer('VMPC_SwitchAccount', 'record'),
                         answer('switch_account', 20003, 'Launch Pagrum failed: 2', 'error'))
        self.assertEqual(host.call('VMPC_ReStartGame'), [])
        self.assertEqual(host.call('VMPC_LanguageSwitch', 'en'), [])
        log = host.finish()
        self.assertIn(('info', 'VelmoraSDK SwitchAccount: 2'), log)
        self.assertIn(('info', 'VelmoraSDK RestartGame Code:2'), log)
        self.assertIn(('info', 'VelmoraSDK LanguageSwitch Code:2'), log)

    def test_language_switch_hands_the_code_to_the_helper(self):
        host = self.host()
        helper = winetest.to_windows_path(host.helper)
        cases = [('en', helper + ' -display_lang=en'),
                 ('', helper + ' -display_lang='),
                 # A code can't add switches of its own.
                 ('en -payurl=x', helper + ' "-display_lang=en -payurl=x"')]
        for code, command_line in cases:
            with self.subTest(code=code):
                self.assertEqual(host.call('VMPC_LanguageSwitch', code), [])
                self.assertEqual(wait_for_record(host.helper)[0], command_line)
        log = host.finish()
        self.assertEqual(log.count(('info', 'VelmoraSDK LanguageSwitch Code:0')), 3)
        self.assertFalse(self.standin.requests(ELK_PATH))

    def test_faq_page_address_is_encoded(self):
        host = self.host(settings={'channel_code': 'vel&pc', 'lang': 'zh hans'})
        self.assertEqual(host.call('VMPC_EventFAQ', 'a b&c'), [])
        opened = faq_scheme().opened()
        self.assertEqual(opened, '"%s" "%s?event=a%%20b%%26c&lang=zh%%20hans&channel=vel%%26pc"'
                         % (winetest.to_windows_path(faq_scheme().recorder), faq_scheme().url))
        self.standin.wait_for(ELK_PATH, 1)
        self.assertEqual(self.standin.elk_events(), [('FAQ_Event', 'a b&c_')])
        self.assertIn(('info', 'Event a b&c FAQ'), host.finish())

    def faq_starts(self):
        """How often the FAQ page's program has been started so far."""
        starts = faq_scheme().recorder + '.starts'
        if not os.path.exists(starts):
            return 0
        with open(starts, 'rb') as f:
            return f.read().count(b'\n')

    def opened_address(self):
        """The address the FAQ page's program got."""
        prefix = '"%s" "' % winetest.to_windows_path(faq_scheme().recorder)
        command_line = faq_scheme().opened()
        self.assertTrue(command_line.startswith(prefix) and command_line.endswith('"'), command_line)
        return command_line[len(prefix):-1]

    def test_a_long_faq_event_is_cut_at_a_whole_character(self):
        short = faq_scheme().url + '?event=a%20b%26c&lang=zh%20hans&channel=vel%26pc'
        cases = [('1,000 letters', 'a' * 1000), ('115 CJK characters', '\u6f22' * 115),
                 ('40,000 letters', 'a' * 40000), ('letters, then CJK', 'a' * 601 + '\u6f22\u5b57' * 10)]
        for name, event in cases:
            with self.subTest(name):
                host = self.host(settings={'channel_code': 'vel&pc', 'lang': 'zh hans'})
                starts = self.faq_starts()
                self.assertEqual(host.call('VMPC_EventFAQ', event, timeout=HANG_GUARD), [])
                address = self.opened_address()
                self.assertLessEqual(len(address), FAQ_ADDRESS_BOUND)
                shown = re.fullmatch(re.escape(faq_scheme().url) + r'\?event=([^&]*)&lang=zh%20hans&channel=vel%26pc',
                                     address)
                self.assertTrue(shown, address)
                kept = urllib.parse.unquote_to_bytes(shown.group(1)).decode('utf-8')  # whole characters
                self.assertTrue(event.startswith(kept))
                # As much as fits: the next character would pass the bound.
                following = urllib.parse.quote(event[len(kept)], safe='')
                self.assertGreater(len(address) + len(following), FAQ_ADDRESS_BOUND)
                # In the file before the call returned, whatever the game does next.
                cut = ('info', 'FAQ event of %d bytes cut to its first %d bytes: the page address stays '
                               'within %d characters' % (len(event.encode()), len(kept.encode()), FAQ_ADDRESS_BOUND))
                self.assertIn(cut, messages(host.log_lines()))

                self.assertEqual(host.call('VMPC_EventFAQ', 'a b&c', timeout=HANG_GUARD), [])
                self.assertEqual(self.opened_address(), short)
                log = host.finish()
                self.assertEqual(host.returncode, 0)
                self.assertEqual(self.faq_starts() - starts, 2)
                self.assertEqual([line for line in log if 'cut to' in line[1]], [cut])
                host.close()

    def test_a_long_faq_address_leaves_the_event_out_or_the_page_closed(self):
        tail = '&lang=en&channel=pc'
        # Room for one escape but not for the nine of a CJK character.
        roomy = faq_scheme().url + '/' + 'x' * (FAQ_ADDRESS_BOUND - len(faq_scheme().url + '/?event=' + tail) - 3)
        host = self.host(settings={'url_faq': roomy, 'channel_code': 'pc', 'lang': 'en'})
        self.assertEqual(host.call('VMPC_EventFAQ', '\u6f22', timeout=HANG_GUARD), [])
        self.assertEqual(self.opened_address(), roomy + '?event=' + tail)
        self.assertIn(('info', 'FAQ event of 3 bytes cut to its first 0 bytes: the page address stays within '
                               '%d characters' % FAQ_ADDRESS_BOUND), host.finish())
        self.assertEqual(host.returncode, 0)

        # The settings alone pass the bound: no address can be both whole and safe.
        too_long = roomy + 'xxxx'
        host = self.host(settings={'url_faq': too_long, 'channel_code': 'pc', 'lang': 'en'})
        self.assertEqual(host.call('VMPC_EventFAQ', 'shop', timeout=HANG_GUARD), [])
        assert_not_started(faq_scheme().recorder)
        self.assertIn(('error', 'FAQ page not opened: its address takes %d characters without the event, more '
                                'than %d' % (FAQ_ADDRESS_BOUND + 1, FAQ_ADDRESS_BOUND)), host.finish())
        self.assertEqual(host.returncode, 0)

    def test_set_callback_is_only_logged(self):
        host = self.host()
        self.assertEqual(host.call('VMPC_SetCallBack', 'record'), [])
        log = host.finish()
        at = log.index(('info', '->VMPC_SetCallBack'))
        self.assertEqual(log[at + 1:at + 3], [('info', 'Set Callback function in VMPCManager::SetCallBack'),
                                              ('info', 'VMPC_SetCallBack->')])

    def test_game_exit_posts_both_records_at_once(self):
        host = self.host(command_line='-fuse_uid=F9 -channel_uid=C9')
        host.answer('VMPC_Init', '{}', 'record')
        host.call('VMPC_Login', 'record')
        host.wait(2)
        self.assertEqual(host.answer('VMPC_GameExit', 'record'),
                         answer('game_exit', 200, 'VelmoraSDK GameExit', 'success'))
        self.assertIn(('VelmoraSDK_GameExit', 'F9'), self.standin.elk_events())
        exits = [r for topic, r in self.standin.dssp_records()
                 if topic == 'publish_initiator_event' and r['action_type'] == 19]
        self.assertEqual(len(exits), 1)
        self.assertEqual(exits[0]['uid'], 'F9')

    def test_game_exit_before_anything_else_posts_with_an_empty_user(self):
        host = self.host()
        self.assertEqual(json.loads(host.answer('VMPC_GameExit', 'record'))['code'], 200)
        self.assertEqual(self.standin.elk_events(), [('VelmoraSDK_GameExit', '')])
        [(topic, record)] = self.standin.dssp_records()
        self.assertEqual((topic, record['action_type'], record['uid']), ('publish_initiator_event', 19, ''))

    def test_game_exit_answers_200_with_the_collectors_down(self):
        closed = 'http://127.0.0.1:%d' % free_port()
        host = self.host(settings={'url_elk': closed + '/send-steam', 'url_dssp': closed})
        self.assertEqual(host.answer('VMPC_GameExit', 'record'),
                         answer('game_exit', 200, 'VelmoraSDK GameExit', 'success'))
        log = host.finish()
        self.assertIn(('error', 'DSSP Report publish_initiator_event Failed:'), log)
        self.assertIn(('error', 'ELK Report VelmoraSDK_GameExit Failed:'), log)
        self.assertIn(('info', 'VelmoraSDK GameExit'), log)
        self.assertEqual(self.standin.requests(ELK_PATH) + self.standin.requests(DSSP_PATH), [])


if __name__ == '__main__':
    winetest.main()
