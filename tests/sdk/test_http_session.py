"""The SDK's HTTP session against the stand-in server: what goes on the wire,
and how each kind of failure is named."""
import json
import os
import ssl
import tempfile
import threading
import http.server
import unittest

import winetest
from platform_standin import Answer, ELK_PATH, INIT_PATH, PlatformStandIn, free_port, gzip_answer
from flowprobe import FlowProbe, FlowSession
from certchains import CA, CertificateMaker, openssl, server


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

    def test_a_redirect_to_another_server_is_followed(self):
        self.standin.script('/final', Answer(status=200, body='landed'))
        mover = http.server.ThreadingHTTPServer(('127.0.0.1', 0), _MovedTo)
        mover.target = self.standin.base_url + '/final'
        threading.Thread(target=mover.serve_forever, daemon=True).start()
        self.addCleanup(mover.server_close)
        self.addCleanup(mover.shutdown)
        got = self.http(method='GET', url='http://127.0.0.1:%d/start' % mover.server_address[1], timeout_ms=5000)
        self.assertEqual(got, {'error': 'OK', 'message': '', 'status': 200, 'text': 'landed'})
        self.assertEqual(len(self.standin.requests('/final')), 1)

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


class _MovedTo(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def do_GET(self):
        self.send_response(302)
        self.send_header('Location', self.server.target)
        self.send_header('Content-Length', '0')
        self.end_headers()

    def log_message(self, *args):
        pass


class _Hello(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.server.hits += 1
        self.send_response(200)
        self.send_header('Content-Length', '2')
        self.end_headers()
        self.wfile.write(b'hi')

    def log_message(self, *args):
        pass


class TrustedRootTestCase(unittest.TestCase):
    """A class whose root certificate is in the prefix's trusted store only
    while its tests run, put there through its probe. Its certificates live
    in `cls.tmp`."""

    @classmethod
    def trust(cls, root_pem):
        cls.root = root_pem
        cls.probe = FlowProbe()
        assert cls.probe.call('trust_root', cls.root) == b'ok'

    @classmethod
    def tearDownClass(cls):
        cls.probe.call('untrust_root', cls.root)
        cls.probe.close()
        cls.tmp.cleanup()


class TlsVerificationTest(TrustedRootTestCase):
    """A server whose certificate no trusted authority vouches for, or that
    names another host, must not be talked to: the payment address it hands
    out is what the helper program opens."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        d = cls.tmp.name
        openssl('req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2', '-subj', '/CN=VMPC test root',
                '-addext', 'basicConstraints=critical,CA:TRUE', '-addext', 'keyUsage=critical,keyCertSign',
                '-keyout', 'ca.key', '-out', 'ca.pem', cwd=d)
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


class TlsChainRulesTest(TrustedRootTestCase):
    """Chains a server may show, each tried through the platform's init
    request and a telemetry post. A refused one fails as a transport failure
    with the reason in its text, and nothing reaches the server; an accepted
    one is talked to as usual."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.maker = CertificateMaker(cls.tmp.name)
        make = cls.maker.make
        root = make('root', CA, days=2)
        localhost = server('DNS:localhost')
        rogue_intermediate = make('rogue_intermediate', CA, issuer=make('rogue_root', CA, days=2))
        plain = make('plain', server('DNS:plain.example'), issuer=root)
        pathlen0 = make('pathlen0', ['basicConstraints=critical,CA:TRUE,pathlen:0',
                                     'keyUsage=critical,keyCertSign'], issuer=root)
        sub = make('sub', CA, issuer=pathlen0)
        allowed_only = make('allowed_only', CA + ['nameConstraints=critical,permitted;DNS:.allowed.example'],
                            issuer=root)
        localhost_only = make('localhost_only', CA + ['nameConstraints=critical,permitted;DNS:localhost,'
                                                      'permitted;IP:127.0.0.0/255.0.0.0'], issuer=root)
        intermediate = make('intermediate', CA, issuer=root)
        not_ca = make('not_ca', ['basicConstraints=critical,CA:FALSE', 'keyUsage=critical,keyCertSign'],
                      issuer=root)
        no_cert_sign = make('no_cert_sign', ['basicConstraints=critical,CA:TRUE',
                                             'keyUsage=critical,digitalSignature'], issuer=root)
        # row: certificates the server sends, its own first
        cls.sent = {
            'intermediate sent': [make('leaf1', localhost, issuer=intermediate), intermediate],
            'intermediate neither sent nor trusted': [make('leaf2', localhost, issuer=rogue_intermediate)],
            'issuer a plain server certificate': [make('leaf3', localhost, issuer=plain), plain],
            'pathlen 0 under a sub-CA': [make('leaf4', localhost, issuer=sub), sub, pathlen0],
            'pathlen 0 over the leaf': [make('leaf5', localhost, issuer=pathlen0), pathlen0],
            'outside the permitted names': [make('leaf6', localhost, issuer=allowed_only), allowed_only],
            'within the permitted names': [make('leaf7', localhost, issuer=localhost_only), localhost_only],
            'IP within the permitted names': [make('leaf8', server('IP:127.0.0.1'), issuer=localhost_only),
                                              localhost_only],
            'issuer CA:FALSE': [make('leaf9', localhost, issuer=not_ca), not_ca],
            'issuer without keyCertSign': [make('leaf10', localhost, issuer=no_cert_sign), no_cert_sign],
            'MD5 signature': [make('leaf11', localhost, issuer=root, digest='md5')],
            'RSA-512 key': [make('leaf12', localhost, issuer=root, bits=512)],
            'RSA-1024 key': [make('leaf13', localhost, issuer=root, bits=1024)],
            'IP SAN': [make('leaf14', server('IP:127.0.0.1'), issuer=root)],
            'DNS SAN of the address': [make('leaf15', server('DNS:127.0.0.1'), issuer=root)],
            'CN of the address, no SAN': [make('leaf16', ['extendedKeyUsage=serverAuth'], issuer=root,
                                               subject='/CN=127.0.0.1')],
            'leaf from the root': [make('leaf17', localhost, issuer=root)],
            'expired leaf': [make('leaf18', localhost, issuer=root, days=-1)],
            'expired IP leaf': [make('leaf19', server('IP:127.0.0.1'), issuer=root, days=-1)],
            'client-auth-only leaf': [make('leaf20', ['subjectAltName=DNS:localhost',
                                                      'extendedKeyUsage=clientAuth'], issuer=root)],
            'unknown critical extension': [make('leaf21', localhost + ['1.3.6.1.4.1.55555.1=critical,ASN1:NULL'],
                                                issuer=root)],
        }
        cls.trust(root.text())

    def serve(self, row, tls_version=None):
        """A TLS stand-in showing the row's certificates, optionally only in
        one TLS version."""
        certificates = self.sent[row]
        chain = self.maker.chain('sent', *certificates)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        # MD5, short keys and old versions are what some rows are about.
        context.set_ciphers('DEFAULT:@SECLEVEL=0')
        if tls_version:
            context.minimum_version = context.maximum_version = tls_version
        context.load_cert_chain(chain, certificates[0].key)
        standin = PlatformStandIn(tls=context).start()
        self.addCleanup(standin.stop)
        return standin

    def init_and_post(self, standin, host):
        """The init flow's answer, a log post's reply, the SDK's log and what
        reached the stand-in."""
        base = 'https://%s:%d' % (host, standin.port)
        session = FlowSession(standin, {'url_init': base + INIT_PATH, 'url_elk': base + ELK_PATH,
                                        'url_dssp': base})
        init = json.loads(session.call('init'))
        posted = json.loads(session.call('send_elk', 'Tls_Row', 'detail'))
        log = session.finish()
        return init, posted, log, standin.requests()

    def assert_accepted(self, answers):
        init, posted, log, requests = answers
        self.assertEqual((init['code'], init['msg']), (200, 'VelmoraSDK initialized success'), init)
        self.assertEqual(posted, '{"ok":1}')
        self.assertIn(INIT_PATH, [r.path for r in requests])
        self.assertFalse([m for _, m in log if 'Error' in m], log)

    def assert_refused(self, answers, error, reason):
        init, posted, log, requests = answers
        self.assertEqual((init['code'], init['status']), (20000, 'error'), init)
        self.assertTrue(init['msg'].startswith('VelmoraSDK Init failed:HTTP Req Error: %s - ' % error), init)
        self.assertIn(reason, init['msg'])
        self.assertEqual(posted, '')
        elk_errors = [m for level, m in log if m.startswith('HTTP Req Error ELK Report : %s ' % error)]
        self.assertTrue(elk_errors and reason in elk_errors[0], log)
        self.assertEqual(requests, [], 'a request went through a refused connection')

    def test_chains_are_judged_by_their_own_certificates(self):
        rows = [
            # row, host, reason in the refusal or None when accepted
            ('intermediate sent', 'localhost', None),
            ('leaf from the root', 'localhost', None),
            ('pathlen 0 over the leaf', 'localhost', None),
            ('within the permitted names', 'localhost', None),
            ('IP within the permitted names', '127.0.0.1', None),
            ('IP SAN', '127.0.0.1', None),
            ('intermediate neither sent nor trusted', 'localhost',
             'the server\'s certificate chain reaches no trusted root (it ends at "leaf2")'),
            ('issuer a plain server certificate', 'localhost', '"plain" signs certificates but is no certificate '
                                                               'authority'),
            ('pathlen 0 under a sub-CA', 'localhost', '"pathlen0" allows 0 certificate authorities below it'),
            ('outside the permitted names', 'localhost', '"allowed_only" may not vouch for localhost'),
            ('issuer CA:FALSE', 'localhost', "the server's certificate is not trusted for localhost"),
            ('issuer without keyCertSign', 'localhost', "the server's certificate is not trusted for localhost"),
            ('MD5 signature', 'localhost', '"leaf11" is signed with MD5'),
            ('RSA-512 key', 'localhost', '"leaf12" has an RSA key of 512 bits, under 2048'),
            ('RSA-1024 key', 'localhost', '"leaf13" has an RSA key of 1024 bits, under 2048'),
            ('DNS SAN of the address', '127.0.0.1', "the server's certificate names no IP address 127.0.0.1"),
            ('CN of the address, no SAN', '127.0.0.1', "the server's certificate names no IP address 127.0.0.1"),
            ('expired leaf', 'localhost', "the server's certificate is not trusted for localhost"),
            ('expired IP leaf', '127.0.0.1', "the server's certificate is not trusted for 127.0.0.1"),
            ('client-auth-only leaf', 'localhost', "the server's certificate is not trusted for localhost"),
            ('unknown critical extension', 'localhost', "the server's certificate is not trusted for localhost"),
        ]
        for row, host, reason in rows:
            with self.subTest(row):
                answers = self.init_and_post(self.serve(row), host)
                if reason is None:
                    self.assert_accepted(answers)
                else:
                    self.assert_refused(answers, 'PEER_FAILED_VERIFICATION', 'SSL: ' + reason)

    def test_servers_without_tls_1_2_are_refused_in_the_handshake(self):
        for version, accepted in [(ssl.TLSVersion.TLSv1, False), (ssl.TLSVersion.TLSv1_1, False),
                                  (ssl.TLSVersion.TLSv1_2, True)]:
            with self.subTest(version.name):
                answers = self.init_and_post(self.serve('leaf from the root', version), 'localhost')
                if accepted:
                    self.assert_accepted(answers)
                else:
                    self.assert_refused(answers, 'SSL_CONNECT_ERROR', '')

if __name__ == '__main__':
    winetest.main()
