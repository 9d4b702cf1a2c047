"""cfg.dat beside the library: every kind of file the start-up may meet, made
with openssl through scripts/make-cfg.sh, and what each does to the settings
and the log. The probe runs the start-up in its own process with its own file
version; the last tests load the real VMPCSDK.dll."""
import base64
import os
import unittest

import winetest
from sdktest import (DLL, PROBE_VERSION, Folder, file_version, make_cfg, messages, openssl_encrypt,
                     program, run_probe)

CFG_KEYS = ['pid', 'lang', 'area', 'currency', 'game_code', 'game_app_key', 'server_id', 'temp_id',
            'notify_id', 'channel_code', 'sub_channel_id', 'channel_app_id', 'channel_app_key',
            'channel_server_id', 'channel_game_version', 'game_wnd_cls_name', 'client_secret',
            'elk_key', 'elk_name', 'url_faq', 'url_elk', 'url_dssp', 'url_init', 'url_login',
            'url_order', 'url_pay', 'url_epic_pay', 'url_steam_pay']

DEFAULTS = {
    'pid': 'HWJmE9sVuVwi', 'lang': 'zh-hans', 'area': 'CN', 'currency': 'CNY', 'game_code': 'QRB',
    'game_app_key': 'qrb_5a0c93e7b14d', 'server_id': '10046', 'temp_id': '265', 'notify_id': '65',
    'channel_code': 'velmorapc', 'sub_channel_id': '347', 'channel_app_id': '1679705',
    'channel_app_key': 'd07f3a9c5e1b8246f9c0a7e3b5d21c84', 'channel_server_id': '9826',
    'channel_game_version': '0.0.0.410', 'game_wnd_cls_name': 'UnityWndClass',
    'client_secret': '4b9e0c7a21d6f385e0a9c4172b6d3f58', 'elk_key': 'Tq7wLm2RxV9bK',
    'elk_name': 'pc_client_qrb_native_official', 'game_ver': '2.2.0',
}

TYPE_ERROR = 'Failed to parse CFG [json.exception.type_error.302] type must be string, but is number'


def errors(folder):
    return [m for level, m in messages(folder.log_lines()) if level == 'error']


def wrapped(text, width):
    return b'\n'.join(text[i:i + width] for i in range(0, len(text), width))


class CfgFileTest(unittest.TestCase):
    def probe_with(self, cfg):
        """Runs the probe with cfg.dat holding cfg (None: no file); gives the
        settings and the error lines of the log."""
        with Folder() as folder:
            if cfg is not None:
                folder.put('cfg.dat', cfg)
            report = run_probe(folder)
            return report['settings'], errors(folder)

    def test_defaults_are_as_documented(self):
        settings, errs = self.probe_with(None)
        self.assertEqual(errs, ['CFG File Not Exist'])
        for key, value in DEFAULTS.items():
            self.assertEqual(settings[key], value, key)
        self.assertEqual(settings['sdk_version'], PROBE_VERSION)
        urls = {k: settings[k] for k in CFG_KEYS if k.startswith('url_')}
        for key, path in [('url_faq', '/faq'), ('url_elk', '/send-steam'), ('url_init', '/init/info'),
                          ('url_login', '/login/c/place'), ('url_order', '/pay/c/newPlace'),
                          ('url_pay', '/pay/order/create'), ('url_epic_pay', '/pay/c/operator/epic/QRB'),
                          ('url_steam_pay', '/pay/steam/callback')]:
            self.assertTrue(urls[key].startswith('https://'), key)
            self.assertEqual('/' + urls[key].split('/', 3)[3], path, key)
        self.assertEqual(urls['url_dssp'].count('/'), 2)

    def test_variants_give_exactly_their_messages_and_effects(self):
        good = make_cfg({'lang': 'en', 'area': 'US'}, PROBE_VERSION)
        cases = [
            ('absent', None, ['CFG File Not Exist'], {}),
            ('empty', b'', ['CFG is empty or not readable'], {}),
            ('undecodable', b'=' + good, ['Failed to decode CFG content'], {}),
            ('blank first', b' ' + good, ['Failed to decode CFG content'], {}),
            ('length not a multiple of 16', base64.b64encode(b'x' * 20),
             ['Failed to decrypt CFG content'], {}),
            ('lines of 76 characters', wrapped(make_cfg({k: 'v' * 20 for k in CFG_KEYS}, PROBE_VERSION), 76),
             ['Failed to decrypt CFG content'], {}),
            ('array', make_cfg('["lang", "en"]', PROBE_VERSION), [], {}),
            ('string', make_cfg('"lang"', PROBE_VERSION), [], {}),
            ('string pid, number lang, string area',
             make_cfg('{"pid": "P-NEW", "lang": 7, "area": "US"}', PROBE_VERSION), [TYPE_ERROR],
             {'pid': 'P-NEW'}),
            ('trailing LF', good + b'\n', [], {'lang': 'en', 'area': 'US'}),
            ('trailing CR LF', good + b'\r\n', [], {'lang': 'en', 'area': 'US'}),
            ('single line', good, [], {'lang': 'en', 'area': 'US'}),
            ('empty string taken', make_cfg({'lang': ''}, PROBE_VERSION), [], {'lang': ''}),
            ('other members ignored',
             make_cfg({'mac': 'AA', 'sdk_version': '9', 'game_ver': '9', 'extra': 1, 'lang': 'fr'},
                      PROBE_VERSION), [], {'lang': 'fr'}),
            ('UTF-8 value', make_cfg({'lang': '\u7b80\u4f53'}, PROBE_VERSION), [], {'lang': '\u7b80\u4f53'}),
        ]
        for name, cfg, want_errors, changed in cases:
            with self.subTest(name):
                settings, errs = self.probe_with(cfg)
                self.assertEqual(errs, want_errors)
                for key in DEFAULTS:
                    self.assertEqual(settings[key], changed.get(key, DEFAULTS[key]), key)

    def test_every_cfg_key_is_applied(self):
        values = {key: 'new-%s-\u00e9' % key for key in CFG_KEYS}
        settings, errs = self.probe_with(make_cfg(values, PROBE_VERSION))
        self.assertEqual(errs, [])
        for key in CFG_KEYS:
            self.assertEqual(settings[key], values[key], key)

    def test_type_error_keeps_the_keys_before_it_and_stops_there(self):
        cfg = make_cfg({'pid': 'P1', 'lang': 'en', 'server_id': 5, 'url_steam_pay': 'https://x'},
                       PROBE_VERSION)
        settings, errs = self.probe_with(cfg)
        self.assertEqual(errs, [TYPE_ERROR])
        self.assertEqual((settings['pid'], settings['lang']), ('P1', 'en'))
        self.assertEqual(settings['server_id'], DEFAULTS['server_id'])
        self.assertNotEqual(settings['url_steam_pay'], 'https://x')

    def test_malformed_json_is_a_parse_error(self):
        settings, errs = self.probe_with(make_cfg('{"lang": "en",', PROBE_VERSION))
        self.assertEqual(len(errs), 1)
        self.assertTrue(errs[0].startswith('Failed to parse CFG [json.exception.parse_error.101]'), errs[0])
        self.assertEqual(settings['lang'], DEFAULTS['lang'])

    def test_padding_count_is_trusted_even_beyond_one_block(self):
        plain = b'{"lang":"pad32"}' + b'x' * 31 + bytes([32])
        settings, errs = self.probe_with(openssl_encrypt(plain, PROBE_VERSION, pad=False))
        self.assertEqual(errs, [])
        self.assertEqual(settings['lang'], 'pad32')

    def test_last_byte_zero_removes_nothing(self):
        plain = b'{"lang":"zero"}' + b' ' * 16 + b'\x00'
        settings, errs = self.probe_with(openssl_encrypt(plain, PROBE_VERSION, pad=False))
        # Nothing is cut; the JSON reader takes the NUL as the end of its input.
        self.assertEqual(errs, [])
        self.assertEqual(settings['lang'], 'zero')

    def test_key_follows_the_file_version(self):
        settings, errs = self.probe_with(make_cfg({'lang': 'en'}, '3.0.0.1'))
        self.assertNotEqual(settings['lang'], 'en')
        self.assertEqual(len(errs), 1)
        self.assertTrue(errs[0].startswith('Failed to'), errs)

    def test_start_up_lines_carry_global_init_as_their_function(self):
        # With a file where the log folder should be, the lines go to the
        # probe's console, whose pattern shows each line's function.
        cases = [
            (None, 'CFG File Not Exist'),
            (b'=AAAA', 'Failed to decode CFG content'),
            (make_cfg({'lang': 7}, PROBE_VERSION), TYPE_ERROR),
        ]
        for cfg, error in cases:
            with self.subTest(error), Folder() as folder:
                folder.put('SDKLog', b'not a folder')
                if cfg is not None:
                    folder.put('cfg.dat', cfg)
                probe = folder.copy(program('sdk_probe.exe'))
                out = winetest.run(probe).stdout.decode('utf-8', errors='replace').splitlines()
                self.assertIn('[error] [Global::Init] ' + error, out)
                self.assertIn('[info] [Global::Init] VMPC SDK Load Success [%s]' % PROBE_VERSION, out)

    def test_folder_named_cfg_dat_cannot_be_opened(self):
        with Folder() as folder:
            os.mkdir(folder.join('cfg.dat'))
            run_probe(folder)
            self.assertEqual(errors(folder), ['Failed to open CFG'])


class DllCfgFileTest(unittest.TestCase):
    """The real library deciphers cfg.dat beside itself with a key made from
    its own file version."""

    def load(self, cfg):
        with Folder() as folder:
            folder.copy(program('sdk_host.exe'))
            folder.copy(DLL)
            folder.put('cfg.dat', cfg)
            proc = winetest.run(folder.join('sdk_host.exe'))
            self.assertEqual(proc.returncode, 0, proc.stdout)
            return messages(folder.log_lines())

    def test_cfg_made_for_the_dll_version_is_deciphered(self):
        version = file_version(DLL)
        self.assertEqual(self.load(make_cfg({'lang': 'en'}, version)), [
            ('info', 'Log Init'), ('info', 'VMPC SDK Load Success [%s]' % version)])
        # A wrong type only shows once the text was deciphered and parsed.
        self.assertIn(('error', TYPE_ERROR), self.load(make_cfg({'lang': 5}, version)))

    def test_cfg_made_for_another_version_is_not(self):
        logged = self.load(make_cfg({'lang': 5}, '3.0.0.1'))
        self.assertNotIn(('error', TYPE_ERROR), logged)
        self.assertEqual(len([1 for level, _ in logged if level == 'error']), 1)


if __name__ == '__main__':
    winetest.main()
