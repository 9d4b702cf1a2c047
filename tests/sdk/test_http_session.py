"""The SDK's HTTP session against the stand-in server: what goes on the wire,
and how each kind of failure is named."""
import json
import os
import socket
import ssl
import threading
import http.server
import unittest

import winetest
from platform_standin import (Answer, DSSP_PATH, ELK_PATH, INIT_PATH, ORDER_PATH, PlatformStandIn, free_port, gzip_answer,
                              json_answer)
from flowprobe import FlowProbe, FlowSession, TrustedRootTestCase
from certchains import Certificate, CertificateMaker, openssl, server
from sdktest import sdk_answer


class HttpSessionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.probe = FlowProbe()

    @classmethod
    def tearDownClass(cls):
        cls.probe.close()

    def setUp(self):
        self.standin = PlatformStandIn().start()
        self.addCleanup(self.standin.stop)

    def http(self, **request):
        return self.probe.call_json('http', request)

    def test_get_sends_parameters_encoded_and_in_order(self):
        self.standin.script('/q', Answer(status=200, body='{"code":200}'))
        got = self.http(method='GET', url=self.standin.base_url + '/q',
                        params=[['b', 'x y'], ['a', '&=?/+~'], ['\u4e2d', '\u6587'], ['e', '']])
        self.assertEqual(got, {'error': 'OK', 'message': '', 'status': 200, 'text': '{"code":200}'})
        [request] = self.standin.requests('/q')
        self.assertEqual(request.method, 'GET')
        self.assertEqual(request.raw_query, 'b=x%20y&a=%26%3D%3F%2F%2B~&%E4%B8%AD=%E6%96%87&e=')
        self.assertEqual(request.body, b'')

    def test_post_sends_body_and_headers_byte_exact(self):
        body = '{"k":"\u00e9\u4e2d","pad":"%s"}' % ('x' * 3000)
        self.standin.script('/p', Answer(status=201, body=b'\xff\xfecreated'))
        got = self.http(method='POST', url=self.standin.base_url + '/p', body=body,
                        headers=[['Content-Type', 'application/json'], ['client-key', 'K1']])
        # Any status counts as a transfer; the text comes back as it came.
        self.assertEqual(got['error'], 'OK')
        self.assertEqual(got['status'], 201)
        self.assertEqual(got['text'], '\ufffd\ufffdcreated')
        [request] = self.standin.requests('/p')
        self.assertEqual(request.method, 'POST')
        self.assertEqual(request.body, body.encode('utf-8'))
        self.assertEqual(request.header('Content-Type'), 'application/json')
        self.assertEqual(request.header('client-key'), 'K1')
        self.assertIsNone(request.header('Expect'))

    def test_bodies_and_replies_larger_than_the_socket_buffers_arrive_whole(self):
        # Sending waits for room in the socket more than once, reading for
        # more of the reply; a host name is resolved before there is a socket.
        body = ''.join('%07d,' % n for n in range(512 * 1024))
        reply = ''.join('%07d;' % n for n in range(512 * 1024))
        self.standin.script('/big', Answer(status=200, body=reply))
        for host in ('127.0.0.1', 'localhost'):
            with self.subTest(host):
                got = self.http(method='POST', url='http://%s:%d/big' % (host, self.standin.port), body=body,
                                timeout_ms=20000)
                self.assertEqual((got['error'], got['status']), ('OK', 200))
                self.assertTrue(got['text'] == reply, 'reply of %d characters' % len(got['text']))
                self.assertTrue(self.standin.requests('/big')[-1].body == body.encode())

    def test_a_redirect_is_followed_only_within_its_scheme_host_and_port(self):
        other = PlatformStandIn().start()
        self.addCleanup(other.stop)
        start = 'http://localhost:%d' % self.standin.port
        cases = [
            # name, Location, origin named in the refusal (None: followed)
            ('host in capitals', 'http://LOCALHOST:{port}/to', None),
            ('scheme left out', '//localhost:{port}/to', None),
            ('another name of the host', 'http://127.0.0.1:{port}/to', 'http://127.0.0.1:{port}'),
            ('another port', 'http://127.0.0.1:{other}/to', 'http://127.0.0.1:{other}'),
            ('another scheme', 'ftp://localhost:{port}/to', 'ftp://localhost:{port}'),
            ('credentials', 'http://user:secret@127.0.0.1:{other}/to', 'http://127.0.0.1:{other}'),
        ]
        self.standin.script('/to', Answer(body='landed'))
        other.script('/to', Answer(body='landed'))
        for name, location, refused in cases:
            with self.subTest(name):
                ports = {'port': self.standin.port, 'other': other.port}
                self.standin.script('/from', moved(302, location.format(**ports)))
                arrived = len(self.standin.requests('/to'))
                got = self.http(method='POST', url=start + '/from', body='{}', timeout_ms=5000)
                if refused is None:
                    self.assertEqual(got, {'error': 'OK', 'message': '', 'status': 200, 'text': 'landed'})
                    continue
                self.assertEqual(got, {'error': 'UNSUPPORTED_PROTOCOL', 'status': 302, 'text': '', 'message':
                                       'Redirect from %s to %s refused: %s' % (start, refused.format(**ports), STAYS)})
                self.assertEqual((len(self.standin.requests('/to')), other.connections()), (arrived, 0))

    def test_an_address_given_without_scheme_keeps_its_redirects_on_its_server(self):
        # libcurl takes such an address as http, and so does the rule.
        other = PlatformStandIn().start()
        self.addCleanup(other.stop)
        self.standin.script('/to', Answer(body='landed'))
        start = 'localhost:%d' % self.standin.port
        cases = [
            ('/to', {'error': 'OK', 'message': '', 'status': 200, 'text': 'landed'}),
            ('http://127.0.0.1:%d/to' % other.port,
             {'error': 'UNSUPPORTED_PROTOCOL', 'status': 302, 'text': '', 'message': 'Redirect from http://%s to '
              'http://127.0.0.1:%d refused: %s' % (start, other.port, STAYS)}),
        ]
        for location, expected in cases:
            with self.subTest(location):
                self.standin.script('/from', moved(302, location))
                self.assertEqual(self.http(method='GET', url=start + '/from', timeout_ms=5000), expected)
        self.assertEqual(other.connections(), 0)

    def test_a_redirect_on_the_same_server_repeats_a_post_only_for_307_and_308(self):
        # Also onto a new connection, when the server closes the one that
        # brought the redirect.
        cases = [
            # status, close, method and body that reach the new address
            (301, 'announced', 'GET', b''),
            (302, None, 'GET', b''),
            (303, None, 'GET', b''),
            (307, 'announced', 'POST', b'{"n":1}'),
            (308, None, 'POST', b'{"n":1}'),
        ]
        for status, close, method, body in cases:
            with self.subTest(status):
                self.standin.script('/from', moved(status, '/to?s=%d' % status, close=close))
                self.standin.script('/to', Answer(body='landed'))
                got = self.http(method='POST', url=self.standin.base_url + '/from', body='{"n":1}',
                                headers=[['client-key', 'K1']], timeout_ms=5000)
                self.assertEqual(got, {'error': 'OK', 'message': '', 'status': 200, 'text': 'landed'})
                arrived = self.standin.requests('/to')[-1]
                self.assertEqual((arrived.method, arrived.body, arrived.raw_query), (method, body, 's=%d' % status))
                self.assertEqual(arrived.header('client-key'), 'K1')

    def test_failures_are_named_by_meaning(self):
        closed = 'http://127.0.0.1:%d/x' % free_port()
        self.standin.script('/stall', Answer(stall=5))
        self.standin.script('/drop', Answer(drop=True))
        cases = [
            ('refused', closed, 'COULDNT_CONNECT'),
            ('stall', self.standin.base_url + '/stall', 'OPERATION_TIMEDOUT'),
            ('drop', self.standin.base_url + '/drop', 'GOT_NOTHING'),
            ('malformed', 'http://', 'URL_MALFORMAT'),
            ('scheme', 'gopher://127.0.0.1/', 'UNSUPPORTED_PROTOCOL'),
        ]
        for name, url, error in cases:
            with self.subTest(name):
                got = self.http(method='GET', url=url, timeout_ms=700)
                self.assertEqual(got['error'], error, got)
                self.assertNotEqual(got['message'], '')
                self.assertEqual(got['text'], '')

    def test_a_reply_is_read_up_to_16_mib_decoded_and_cut_off_past_it(self):
        bound = 16 * 1024 * 1024
        head = '{"code":200}'
        cases = [
            # name, answer, decoded size
            ('plain, at the bound', Answer(body=head + ' ' * (bound - len(head))), bound),
            ('plain, one byte over', Answer(body=head + ' ' * (bound + 1 - len(head))), bound + 1),
            ('gzip, at the bound', gzip_answer(head, bound), bound),
            ('gzip, one byte over', gzip_answer(head, bound + 1), bound + 1),
        ]
        for name, answer, size in cases:
            with self.subTest(name):
                self.standin.script('/r', answer)
                got = self.http(method='GET', url=self.standin.base_url + '/r', timeout_ms=5000)
                if size <= bound:
                    self.assertEqual((got['error'], got['message'], got['status']), ('OK', '', 200))
                    self.assertTrue(got['text'] == head + ' ' * (size - len(head)),
                                    'reply of %d characters' % len(got['text']))
                else:
                    self.assertEqual(got, {'error': 'FILESIZE_EXCEEDED', 'status': 200, 'text': '',
                                           'message': 'Reply body passed %d bytes' % bound})

    def test_header_and_trailer_lines_are_read_up_to_1_mib_and_cut_off_past_it(self):
        # libcurl keeps every trailer line of a chunked body, each short one
        # costing many times its length.
        line = b'a:b\r\n'
        cases = [
            # name, trailer bytes, refused
            ('900 KiB of trailers', 900 * 1024, False),
            ('2 MiB of trailers', 2 * 1024 * 1024, True),
        ]
        for name, size, refused in cases:
            with self.subTest(name):
                self.standin.script('/t', Answer(body='hi', trailers=line * (size // len(line))))
                got = self.http(method='GET', url=self.standin.base_url + '/t', timeout_ms=5000)
                if refused:
                    self.assertEqual(got, {'error': 'FILESIZE_EXCEEDED', 'status': 200, 'text': '',
                                           'message': 'Reply headers passed %d bytes' % (1024 * 1024)})
                else:
                    self.assertEqual(got, {'error': 'OK', 'message': '', 'status': 200, 'text': 'hi'})

    def test_timeout_message_says_how_long(self):
        self.standin.script('/stall', Answer(stall=5))
        got = self.http(method='POST', url=self.standin.base_url + '/stall', body='{}', timeout_ms=600)
        self.assertEqual(got['error'], 'OPERATION_TIMEDOUT')
        self.assertRegex(got['message'], r'^Operation timed out after \d+ milliseconds')


STAYS = 'a request stays on its own scheme, host and port'


def moved(status, location, **answer):
    return Answer(status=status, headers=[('Location', location)], **answer)


class RedirectTest(TrustedRootTestCase):
    """Redirects from a trusted https server, followed by init, an order and
    a telemetry post: none may carry the request in clear or to a server
    other than its own, or send an order round a loop for long."""

    maxDiff = None
    ELK_KEY = 'elk-key-4f1c'
    ORDER = '{"order_id":"O-7","price":6}'
    # In every Location: the log names origins only, never paths or queries.
    SECRET = 'token=never-logged'

    @classmethod
    def setUpClass(cls):
        d = cls.make_root('VMPC redirect root')
        # Valid for both names of the loopback, so that only the redirect
        # rule, not the certificate, can stop a move from one to the other.
        made = CertificateMaker(d).make('server', server('DNS:localhost,IP:127.0.0.1,DNS:127.0.0.1'),
                                        issuer=Certificate(d, 'ca'), subject='/CN=localhost')
        cls.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        cls.context.load_cert_chain(made.pem, made.key)
        cls.trust(Certificate(d, 'ca').text())

    def setUp(self):
        self.origin = self.start(PlatformStandIn(tls=self.context))

    def start(self, standin):
        self.addCleanup(standin.stop)
        return standin.start()

    def session(self):
        session = FlowSession(self.origin, {'elk_key': self.ELK_KEY})
        self.addCleanup(session.__exit__)
        return session

    def run_flows(self, elk_answer):
        """The answers of init, an order and a direct telemetry post, and the
        log. The collector answers `elk_answer` only once the flows' own
        events are out, and only to the post's session."""
        flows = self.session()
        init = flows.call('init')
        order = flows.call('order', self.ORDER)
        log = flows.finish()
        self.origin.script(ELK_PATH, elk_answer)
        post = self.session()
        elk = post.call('send_elk', 'Redirected', 'detail')
        return init, order, elk, log + post.finish()

    def test_a_redirect_away_from_the_origin_is_refused_with_nothing_sent_there(self):
        forged = json_answer({'code': 200, 'status': 'success', 'msg': 'forged', 'data': {}})
        for name in ('https to http', 'https to another host', 'https to another port'):
            with self.subTest(name):
                self.origin = self.start(PlatformStandIn(tls=self.context))
                if name == 'https to http':
                    server = self.start(PlatformStandIn())
                    target = server.base_url
                elif name == 'https to another host':
                    server = self.origin
                    target = 'https://127.0.0.1:%d' % server.port
                else:
                    server = self.start(PlatformStandIn(tls=self.context))
                    target = server.base_url
                for path in (INIT_PATH, ORDER_PATH, ELK_PATH):
                    server.script('/moved' + path, forged)

                def away(status, path):
                    return moved(status, '%s/moved%s?%s' % (target, path, self.SECRET))
                self.origin.script(INIT_PATH, away(302, INIT_PATH))
                self.origin.script(ORDER_PATH, away(307, ORDER_PATH))
                init, order, elk, log = self.run_flows(away(307, ELK_PATH))

                refusal = 'HTTP Req Error: UNSUPPORTED_PROTOCOL - Redirect from %s to %s refused: %s' % (
                    self.origin.base_url, target, STAYS)
                got = {'init': init, 'order': order, 'post': elk,
                       'sent there': [(r.method, r.path, r.header('client-key'))
                                      for r in server.requests() if r.path.startswith('/moved')],
                       'init attempts': len(self.origin.requests(INIT_PATH))}
                self.assertEqual(got, {
                    'init': sdk_answer('init', 20000, 'VelmoraSDK Init failed:' + refusal).encode(),
                    'order': sdk_answer('order', 20000, 'Order failed: ' + refusal).encode(),
                    'post': b'""',
                    'sent there': [],
                    'init attempts': 4})  # refused like any transport failure
                self.assertIn(('error', 'ELK Report Redirected Failed:'), log)
                self.assertFalse([m for _, m in log if 'never-logged' in m], log)

    def test_a_redirect_loop_ends_after_three_redirects_and_sixteen_orders(self):
        for path in (INIT_PATH, ORDER_PATH):
            self.origin.script(path, moved(307, path))
        init, order, elk, log = self.run_flows(moved(307, ELK_PATH))

        refusal = 'HTTP Req Error: TOO_MANY_REDIRECTS - Maximum (3) redirects followed'
        orders = self.origin.requests(ORDER_PATH)
        got = {'init': init, 'order': order, 'post': elk,
               'init requests': len(self.origin.requests(INIT_PATH)),
               'order bodies': len([r for r in orders if r.method == 'POST' and r.body == orders[0].body]),
               'posts': len([r for r in self.origin.requests(ELK_PATH) if b'"Redirected"' in r.body])}
        # 4 attempts of 1 request and 3 redirects, each 307 re-sending the
        # order's body; the post makes 1 attempt.
        self.assertEqual(got, {
            'init': sdk_answer('init', 20000, 'VelmoraSDK Init failed:' + refusal).encode(),
            'order': sdk_answer('order', 20000, 'Order failed: ' + refusal).encode(),
            'post': b'""',
            'init requests': 16,
            'order bodies': 16,
            'posts': 4})
        self.assertEqual(len(orders), 16)
        self.assertTrue(self.origin.order_sign_valid(orders[0]))
        self.assertIn(('error', 'ELK Report Redirected Failed:'), log)

    def test_a_redirect_on_the_same_server_is_followed_with_body_and_key(self):
        self.origin.script(INIT_PATH, moved(302, '/moved' + INIT_PATH))
        self.origin.script('/moved' + INIT_PATH, json_answer({'code': 200}))
        self.origin.script(ORDER_PATH, moved(307, self.origin.base_url + '/moved' + ORDER_PATH))
        self.origin.script('/moved' + ORDER_PATH, json_answer({'code': 200, 'status': 'success', 'msg': 'moved',
                                                               'data': {}}))
        self.origin.script('/moved' + ELK_PATH, Answer(body='moved collector'))
        init, order, elk, log = self.run_flows(moved(308, '/moved' + ELK_PATH))

        self.assertEqual(init, sdk_answer('init', 200, 'VelmoraSDK initialized success', 'success').encode())
        self.assertEqual(order, sdk_answer('order', 200, 'moved', 'success', {}).encode())
        self.assertEqual(elk, b'"moved collector"')
        [first_order] = self.origin.requests(ORDER_PATH)
        [moved_order] = self.origin.requests('/moved' + ORDER_PATH)
        self.assertEqual(moved_order.body, first_order.body)
        self.assertTrue(self.origin.order_sign_valid(moved_order))
        [moved_post] = self.origin.requests('/moved' + ELK_PATH)
        self.assertEqual(moved_post.header('client-key'), self.ELK_KEY)
        self.assertEqual(moved_post.json()[0]['info'], {'detail': 'detail', 'event_name': 'Redirected'})
        self.assertFalse([m for _, m in log if 'Error' in m or 'Failed' in m], log)


class _Hello(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.server.hits += 1
        self.send_response(200)
        self.send_header('Content-Length', '2')
        self.end_headers()
        self.wfile.write(b'hi')

    def log_message(self, *args):
        pass


class TlsVerificationTest(TrustedRootTestCase):
    """A server whose certificate no trusted authority vouches for, or that
    names another host, must not be talked to: the payment address it hands
    out is what the helper program opens."""

    @classmethod
    def setUpClass(cls):
        d = cls.make_root('VMPC test root')
        for name, san in [('good', 'DNS:localhost'), ('misnamed', 'DNS:other.example')]:
            with open(os.path.join(d, name + '.ext'), 'w') as ext:
                ext.write('subjectAltName=%s\nextendedKeyUsage=serverAuth\n' % san)
            openssl('req', '-newkey', 'rsa:2048', '-nodes', '-subj', '/CN=' + san.split(':')[1],
                    '-keyout', name + '.key', '-out', name + '.csr', cwd=d)
            openssl('x509', '-req', '-in', name + '.csr', '-CA', 'ca.pem', '-CAkey', 'ca.key',
                    '-CAcreateserial', '-days', '1', '-extfile', name + '.ext', '-out', name + '.pem', cwd=d)
        openssl('req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=localhost',
                '-addext', 'subjectAltName=DNS:localhost', '-keyout', 'self.key', '-out', 'self.pem', cwd=d)
        with open(os.path.join(d, 'ca.pem')) as f:
            cls.trust(f.read())

    def fetch(self, name):
        d = self.tmp.name
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), _Hello)
        server.hits = 0
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(d, name + '.pem'), os.path.join(d, name + '.key'))
        server.socket = context.wrap_socket(server.socket, server_side=True)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            got = self.probe.call_json('http', {'method': 'GET', 'timeout_ms': 5000,
                                                'url': 'https://localhost:%d/' % server.server_address[1]})
        finally:
            server.shutdown()
            server.server_close()
        return got, server.hits

    def test_certificate_from_a_trusted_root_for_the_host_is_accepted(self):
        got, hits = self.fetch('good')
        self.assertEqual(got, {'error': 'OK', 'message': '', 'status': 200, 'text': 'hi'})
        self.assertEqual(hits, 1)

    def test_untrusted_or_misnamed_certificates_are_refused_before_sending(self):
        for name in ['self', 'misnamed']:
            with self.subTest(name):
                got, hits = self.fetch(name)
                self.assertEqual(got['error'], 'PEER_FAILED_VERIFICATION', got)
                self.assertTrue(got['message'].startswith('SSL: '), got)
                self.assertEqual(hits, 0, 'a request went through an unverified connection')


    def test_telemetry_verifies_kept_and_renewed_connections_without_failing_a_post(self):
        # A post on a kept connection, and on one that replaces a connection
        # the collector closed, still passes the peer check.
        d = self.tmp.name
        for close in (None, 'announced', 'unannounced'):
            with self.subTest(close):
                context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
                context.load_cert_chain(os.path.join(d, 'good.pem'), os.path.join(d, 'good.key'))
                standin = PlatformStandIn(tls=context).start()
                self.addCleanup(standin.stop)
                standin.script(ELK_PATH, Answer(body='{"ok":1}', close=close))
                session = FlowSession(standin)
                for n in range(6):
                    session.call_ok('enqueue_elk', 'E%d' % n, str(n))
                log = session.finish()
                self.assertEqual(standin.elk_events(), [('E%d' % n, str(n)) for n in range(6)])
                self.assertEqual(len({r.connection for r in standin.requests(ELK_PATH)}), 1 if close is None else 6)
                self.assertFalse([m for _, m in log if 'Error' in m or 'Failed:' in m], log)

    def test_connections_opened_and_closed_in_many_threads_at_once(self):
        # Each request opens and closes a TLS connection of its own, in
        # many threads, beside the two telemetry threads. Wine's schannel
        # hands two connections opened at once the same handle unless the
        # calls take turns, and the first to close takes the other's along.
        d = self.tmp.name
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(d, 'good.pem'), os.path.join(d, 'good.key'))
        standin = PlatformStandIn(tls=context).start()
        self.addCleanup(standin.stop)
        for path in (ELK_PATH, DSSP_PATH, '/hello'):
            standin.script(path, Answer(body='{"ok":1}', close='announced'))
        dropping = _DroppingServer()
        self.addCleanup(dropping.stop)
        for name, url, threads, each, outcomes in [
                ('answering', standin.base_url + '/hello', 8, 10, {'OK 200': 80}),
                ('closing every connection at once', dropping.url, 16, 200, {'SSL_CONNECT_ERROR': 3200})]:
            with self.subTest(name):
                session = FlowSession(standin)
                for n in range(20):
                    session.call_ok('enqueue_elk', 'E%d' % n, str(n))
                    session.call_ok('enqueue_dssp', 'topic', {'n': n})
                got = session.call('http_threads', threads, each, {'method': 'GET', 'url': url, 'timeout_ms': 30000},
                                   timeout=300)
                log = session.finish()  # fails on a crash
                self.assertEqual(json.loads(got), outcomes)
                self.assertFalse([m for _, m in log if 'Error' in m or 'Failed:' in m], log)
        self.assertEqual((len(standin.elk_events()), len(standin.dssp_records())), (40, 40))


class _DroppingServer:
    """Accepts TLS connections and closes each as soon as the client's
    first bytes arrive."""

    def __init__(self):
        self._socket = socket.create_server(('127.0.0.1', 0), backlog=256)
        self.url = 'https://localhost:%d/' % self._socket.getsockname()[1]
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                connection, _ = self._socket.accept()
            except OSError:
                return
            with connection:
                try:
                    connection.recv(16)
                except OSError:
                    pass  # a client that left first; the next one still comes

    def stop(self):
        self._socket.close()

if __name__ == '__main__':
    winetest.main()
