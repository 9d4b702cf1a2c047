"""Certificate chains a TLS server may show the SDK, judged by its own peer
check under Wine; a class of its own so that its many server round trips run
beside the other HTTP tests."""
import concurrent.futures
import json
import socket
import ssl
import tempfile
import unittest

import winetest
from certchains import CA, CertificateMaker, server
from flowprobe import FlowProbe, FlowSession, TrustedRootTestCase
from platform_standin import Answer, ELK_PATH, INIT_PATH, PlatformStandIn

# Where a certificate says its issuer can be fetched: one address holds every
# request for as long as the test runs, the other hands the issuer out.
HELD_ISSUER_PATH = '/held/issuer.cer'
SERVED_ISSUER_PATH = '/served/issuer.cer'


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
        # DNS:localhost and an IP entry of 5 bytes, which openssl's name syntax
        # cannot write.
        odd_ip = 'subjectAltName=DER:3012' + '8209' + b'localhost'.hex() + '87050a00000001'
        named_issuer = make('named_issuer', CA, issuer=root)
        cls.issuers = PlatformStandIn().start()
        cls.issuers.script(HELD_ISSUER_PATH, Answer(hold=True))
        cls.issuers.script(SERVED_ISSUER_PATH, Answer(body=ssl.PEM_cert_to_DER_cert(named_issuer.text()),
                                                      content_type='application/pkix-cert'))
        issuer_at = lambda path: localhost + ['authorityInfoAccess=caIssuers;URI:' + cls.issuers.base_url + path]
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
            'RSA-PSS key of 1024 bits': [make('leaf22', localhost, issuer=root, bits=1024, algorithm='RSA-PSS')],
            'RSA-PSS key of 2048 bits': [make('leaf23', localhost, issuer=root, algorithm='RSA-PSS')],
            'IP entry of 5 bytes outside the permitted names': [
                make('leaf24', [odd_ip, 'extendedKeyUsage=serverAuth'], issuer=localhost_only), localhost_only],
            'issuer named at a held address, not sent': [
                make('leaf25', issuer_at(HELD_ISSUER_PATH), issuer=named_issuer)],
            'issuer named at an answering address, not sent': [
                make('leaf26', issuer_at(SERVED_ISSUER_PATH), issuer=named_issuer)],
            'issuer named at a held address, sent': [
                make('leaf27', issuer_at(HELD_ISSUER_PATH), issuer=named_issuer), named_issuer],
        }
        cls.trust(root.text())

    @classmethod
    def tearDownClass(cls):
        cls.issuers.stop()
        super().tearDownClass()

    def serve(self, row, tls_version=None):
        """A TLS stand-in showing the row's certificates, optionally only in
        one TLS version."""
        certificates = self.sent[row]
        chain = self.maker.chain(certificates[0].name + '_sent', *certificates)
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
        with FlowSession(standin, {'url_init': base + INIT_PATH, 'url_elk': base + ELK_PATH,
                                   'url_dssp': base}) as session:
            init = json.loads(session.call('init'))
            posted = json.loads(session.call('send_elk', 'Tls_Row', 'detail'))
            log = session.finish()
        return init, posted, log, standin.requests()

    def try_side_by_side(self, rows):
        """The answers of init_and_post for each (row, host), or what it
        raised. Each row has a server and a probe of its own, so a few run at
        once: a refused init waits between its attempts."""
        def attempt(row_and_host):
            row, host = row_and_host
            try:
                return self.init_and_post(self.serve(row), host)
            except Exception as e:  # raised again in the row's own subtest
                return e
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            return list(pool.map(attempt, rows))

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
            ('RSA-PSS key of 2048 bits', 'localhost', None),
            ('RSA-PSS key of 1024 bits', 'localhost', '"leaf22" has an RSA key of 1024 bits, under 2048'),
            ('IP entry of 5 bytes outside the permitted names', 'localhost',
             '"localhost_only" may not vouch for an IP entry of 5 bytes (name constraints)'),
        ]
        tried = self.try_side_by_side([(row, host) for row, host, _ in rows])
        for (row, host, reason), answers in zip(rows, tried):
            with self.subTest(row):
                if isinstance(answers, Exception):
                    raise answers
                if reason is None:
                    self.assert_accepted(answers)
                else:
                    self.assert_refused(answers, 'PEER_FAILED_VERIFICATION', 'SSL: ' + reason)

    def test_issuers_named_in_a_certificate_are_never_fetched(self):
        # A fetch would hold the request, and an init the game's thread, for
        # as long as the issuer's server likes, and would take an issuer
        # from a server the certificate, not yet checked, names. Each
        # request ends within its 5000 ms and init after its 4 attempts,
        # well within these bounds; a held fetch never would.
        rows = [
            ('issuer named at a held address, not sent', 'leaf25'),
            ('issuer named at an answering address, not sent', 'leaf26'),
            ('issuer named at a held address, sent', None),
        ]
        for row, refused_leaf in rows:
            with self.subTest(row):
                standin = self.serve(row)
                asked = self.issuers.requests()
                session = FlowSession(standin)
                self.addCleanup(session.__exit__)
                # Runs first: a fetch that went out anyway lets its probe end.
                self.addCleanup(self.issuers.release)
                got = json.loads(session.call('http', {'url': standin.base_url + INIT_PATH, 'timeout_ms': 5000},
                                              timeout=30))
                init = json.loads(session.call('init', timeout=60))
                if refused_leaf is None:
                    self.assertEqual((got['error'], got['status']), ('OK', 200), got)
                    self.assertEqual(init['code'], 200, init)
                else:
                    reason = ('SSL: the server\'s certificate chain reaches no trusted root (it ends at "%s")'
                              % refused_leaf)
                    self.assertEqual((got['error'], got['message']), ('PEER_FAILED_VERIFICATION', reason), got)
                    self.assertEqual((init['code'], init['status'], init['msg']),
                                     (20000, 'error', 'VelmoraSDK Init failed:HTTP Req Error: '
                                      'PEER_FAILED_VERIFICATION - ' + reason), init)
                    self.assertEqual(standin.requests(), [], 'a request went through a refused connection')
                self.assertEqual(self.issuers.requests(), asked, 'the issuer was fetched')

    def test_servers_without_tls_1_2_are_refused_in_the_handshake(self):
        for version, accepted in [(ssl.TLSVersion.TLSv1, False), (ssl.TLSVersion.TLSv1_1, False),
                                  (ssl.TLSVersion.TLSv1_2, True)]:
            with self.subTest(version.name):
                answers = self.init_and_post(self.serve('leaf from the root', version), 'localhost')
                if accepted:
                    self.assert_accepted(answers)
                else:
                    self.assert_refused(answers, 'SSL_CONNECT_ERROR', '')

    def test_a_client_that_stays_silent_holds_up_no_one(self):
        standin = self.serve('leaf from the root')
        silent = socket.create_connection(('127.0.0.1', standin.port))
        self.addCleanup(silent.close)
        self.assert_accepted(self.init_and_post(standin, 'localhost'))


class UntrustedRootTest(unittest.TestCase):
    """The root that a test class trusts leaves the trusted store with it, so
    that no later test, in whatever process, finds it trusted."""

    def test_a_root_taken_out_is_trusted_no_more(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        maker = CertificateMaker(tmp.name)
        root = maker.make('short_lived_root', CA, days=2)
        leaf = maker.make('leaf', server('DNS:localhost'), issuer=root)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(leaf.pem, leaf.key)
        standin = PlatformStandIn(tls=context).start()
        self.addCleanup(standin.stop)

        def fetch():
            """The answer to a request from a probe of its own."""
            with FlowProbe() as probe:
                got = probe.call_json('http', {'url': standin.base_url + INIT_PATH, 'timeout_ms': 5000})
            return got['error'], got['message']

        keeper = FlowProbe()
        self.addCleanup(keeper.close)
        # Whatever the test comes to, the root does not outlast it.
        self.addCleanup(keeper.call, 'untrust_root', root.text())
        self.assertEqual(keeper.call('trust_root', root.text()), b'ok')
        self.assertEqual(fetch(), ('OK', ''))
        self.assertEqual(keeper.call('untrust_root', root.text()), b'ok')
        self.assertEqual(fetch(), ('PEER_FAILED_VERIFICATION', 'SSL: the server\'s certificate chain reaches '
                                                               'no trusted root (it ends at "leaf")'))
        self.assertEqual(keeper.call('untrust_root', root.text()), b'failed: not among the trusted roots')
        self.assertEqual(len(standin.requests()), 1)


if __name__ == '__main__':
    winetest.main()
