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

        # The helper's starts, each with its payment data decoded where it has any;
        # the payment's and the language switch's may come in either order.
        helper = re.search(r'was started with:\n((?:    .*\n)*)The FAQ', out).group(1)
        self.assertEqual(len(re.findall(r'^    "', helper, re.M)), 2, helper)
        pay = re.findall(r'^    "[^"]*\\Utils\\Pagrum\.exe" -payurl=(\S+) -paydata=(\S+)\n', helper, re.M)
        self.assertEqual(len(pay), 1, helper)
        self.assertEqual(pay[0][0], paid['pc_url'])
        self.assertEqual(json.loads(base64.b64decode(pay[0][1])), paid)
        self.assertEqual(re.findall(r'^    "[^"]*\\Utils\\Pagrum\.exe" (-display_lang=.*)$', helper, re.M),
                         ['-display_lang=en'], helper)
        self.assertRegex(out, r'was opened with:\n    "[^"]*faq_page\.exe" "[^"]*\?event=payment&lang=en'
                              r'&channel=velmorapc"\n')
        self.assertIn('    POST /pay/c/newPlace  (c_sign valid)\n', out)


if __name__ == '__main__':
    winetest.main()
