"""A payment through the game's export whose order is created but whose
payment fails: the game gets exactly one answer, the payment's, and the
helper program is not started."""
import json

import winetest
from gamehost import GameHostTestCase
from platform_standin import ORDER_PATH, PAY_PATH, json_answer
from sdktest import assert_not_started

ORDER_TEXT = '{"order_id":"G-7","price":19.999,"product_id":1001}'
ORDER_DATA = {'game_order_id': 'G-7', 'order_no': 'N-1', 'amount': '20'}


class PaymentExportTest(GameHostTestCase):
    def setUp(self):
        super().setUp()
        self.standin.script(ORDER_PATH, json_answer({'code': 200, 'status': 'success', 'msg': 'placed',
                                                     'data': ORDER_DATA}))

    def test_a_failed_payment_answers_once_with_the_payments_result(self):
        cases = [
            (json_answer({'code': 200, 'status': 'success', 'msg': 'paid', 'data': {'order_id': 'PO-7'}}),
             {'code': 20106, 'data': None, 'event': 'velmora_pay', 'msg': 'Pay URL is empty', 'status': 'error'}),
            (json_answer({'code': 4101, 'status': 'fail', 'msg': 'closed'}),
             {'code': 4101, 'data': None, 'event': 'velmora_pay', 'msg': 'closed', 'status': 'fail'}),
            (json_answer({'code': 200}, status=502),
             {'code': 20001, 'data': None, 'event': 'velmora_pay', 'msg': 'Order Pay failed: HTTP Resp Error: 502',
              'status': 'error'}),
        ]
        for reply, expected in cases:
            with self.subTest(expected=expected['code']):
                self.standin.script(PAY_PATH, reply)
                host = self.host()
                self.assertEqual(host.call('VMPC_Payment', ORDER_TEXT, 'gated'), [])
                host.wait(1)
                answers = host.wait(2, timeout=2)  # room for a second answer, which must not come
                host.finish()
                self.assertEqual([json.loads(a['callback']) for a in answers], [expected])
                self.assertEqual(self.standin.requests(ORDER_PATH)[-1].json()['price'], '20')
                self.assertEqual(self.standin.requests(PAY_PATH)[-1].json()['game_order_id'], 'G-7')
                assert_not_started(host.helper)


if __name__ == '__main__':
    winetest.main()
