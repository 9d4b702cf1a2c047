"""The demonstration a newcomer runs: the sample game, started by a stand-in
launcher against the stand-in platform, prints every answer of the SDK, and
the helper program and the FAQ page are started."""
import base64
import json
import os
import re
import subprocess
import sys
import unittest

import winetest

DEMO = os.path.join(winetest.REPO_ROOT, 'scripts', 'demo-sdk.py')


class DemoTest(unittest.TestCase):
    def test_the_sample_game_prints_every_answer(self):
        proc = subprocess.run([sys.executable, DEMO], env=winetest.wine_env(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=600)
        out = proc.stdout.decode('utf-8')
        self.assertEqual(proc.returncode, 0, out + proc.stderr.decode(errors='replace'))

        # Each call the game makes, followed by its answers.
        steps = re.findall(r'^(VMPC_\w+).*\n((?:    answer: .*\n)*)', out, re.M)
        answers = [(name, [json.loads(a) for a in re.findall(r'    answer: (.*)\n', block)])
                   for name, block in steps]
        self.assertEqual([(name, [(a['event'], a['code']) for a in got]) for name, got in answers], [
            ('VMPC_Init', [('init', 200)]),
            ('VMPC_Login', [('login', 200)]),
            ('VMPC_Report', [('report', 200)]),
            ('VMPC_Payment', [('velmora_pay', 200)]),
            ('VMPC_LanguageSwitch', []),
            ('VMPC_EventFAQ', []),
            ('VMPC_GameExit', [('game_exit', 200)]),
        ])
        paid = answers[3][1][0]['data']

        helper = re.search(r'was started with:\n((?:    .*\n)*)The FAQ', out).group(1).splitlines()
        self.assertEqual(len(helper), 3, helper)
        pay = re.fullmatch(r'    "[^"]*\\Utils\\Pagrum\.exe" -payurl=(\S+) -paydata=(\S+)', helper[0])
        self.assertTrue(pay, helper[0])
        self.assertEqual(pay.group(1), paid['pc_url'])
        self.assertEqual(json.loads(base64.b64decode(pay.group(2))), paid)
        self.assertTrue(helper[2].endswith('" -display_lang=en'), helper[2])
        self.assertRegex(out, r'was opened with:\n    "[^"]*faq_page\.exe" "[^"]*\?event=payment&lang=en'
                              r'&channel=velmorapc"\n')
        self.assertIn('    POST /pay/c/newPlace  (c_sign valid)\n', out)


if __name__ == '__main__':
    winetest.main()
