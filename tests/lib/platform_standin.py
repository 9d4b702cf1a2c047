"""A stand-in for the publisher's servers: the platform's init, order and pay
addresses and the two telemetry collectors, all on one free port of 127.0.0.1.

It records every request and answers from per-address scripts, so tests can
make a server fail in each way the SDK must survive: a status and body of
their choosing (gzip-compressed, or chunked with trailers), a stall past the
client's time-out, a held answer released by the test, a dropped connection,
or a connection closed after the answer. It keeps connections alive
otherwise, and counts those it accepts. Signatures are recomputed here from
the request alone, never with the SDK's code.

As a program it serves until interrupted and prints its settings as one JSON
line, for the demonstration and for trying the SDK by hand:

    python3 platform_standin.py [--port N] [--secret S]
"""
import argparse
import hashlib
import http.server
import json
import socket
import sys
import threading
import time
import urllib.parse
import zlib

INIT_PATH = '/init/info'
ORDER_PATH = '/pay/c/newPlace'
PAY_PATH = '/pay/order/create'
ELK_PATH = '/send-steam'
# The data collector's setting is a bare host, so its requests arrive at "/".
DSSP_PATH = '/'

# The members of an order body that its "c_sign" covers; the client adds
# its device and settings members after signing.
ORDER_SIGNED_KEYS = ('c_timestamp', 'channel_code', 'extension', 'fuse_uid', 'game_app_key', 'game_code',
                     'order_id', 'price', 'product_id', 'product_name', 'role_id', 'role_level', 'role_name',
                     'server_code', 'server_name', 'sign', 'timestamp')

DEFAULT_SECRET = '4b9e0c7a21d6f385e0a9c4172b6d3f58'


def param_value_text(value):
    """A signed member's text: strings bare, anything else as compact JSON
    with sorted keys and raw UTF-8."""
    if isinstance(value, str):
        return value
    return json.dumps(value, separators=(',', ':'), sort_keys=True, ensure_ascii=False)


def params_text(members):
    """key=value pairs sorted by the keys' UTF-8 bytes, joined by "&"."""
    pairs = sorted(members.items(), key=lambda kv: kv[0].encode('utf-8'))
    return '&'.join('%s=%s' % (k, param_value_text(v)) for k, v in pairs)


def signature(members, secret):
    text = params_text(members)
    if not text:
        return ''
    return hashlib.md5((text + secret).encode('utf-8')).hexdigest()


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class Answer:
    """One scripted answer. `stall` seconds pass before it is sent; `hold`
    waits until the stand-in's release(); `drop` closes the connection
    without a reply; `close` ends the connection after the reply, 'announced'
    in a "Connection: close" header or 'unannounced', as a server's idle
    time-out would. A body already compressed names its `content_encoding`;
    with `trailers` (header lines, each ending in CR LF) the body goes out as
    one chunk followed by those lines. `headers` are further (name, value)
    pairs, such as a redirect's Location."""

    def __init__(self, status=200, body=b'', stall=0.0, hold=False, drop=False, close=None,
                 content_type='application/json', content_encoding=None, trailers=None, headers=()):
        self.status = status
        self.body = body.encode('utf-8') if isinstance(body, str) else body
        self.stall = stall
        self.hold = hold
        self.drop = drop
        self.close = close
        self.content_type = content_type
        self.content_encoding = content_encoding
        self.trailers = trailers
        self.headers = list(headers)


def json_answer(obj, status=200):
    return Answer(status=status, body=json.dumps(obj, separators=(',', ':'), ensure_ascii=False))


_BLANKS_BLOCK = 1 << 20


def gzip_padded(head, size):
    """A gzip stream that inflates to `head` followed by blanks up to `size`
    bytes. Deflate state is reset after each MiB of blanks, so that MiB
    compresses once into about a kilobyte and is repeated: gibibytes take a
    second or two to make and a few megabytes to hold."""
    head = head.encode('utf-8') if isinstance(head, str) else head
    blanks = size - len(head)
    whole, rest = divmod(blanks, _BLANKS_BLOCK)
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    parts = [packer.compress(head) + packer.flush(zlib.Z_FULL_FLUSH)]
    if whole:
        block = packer.compress(b' ' * _BLANKS_BLOCK) + packer.flush(zlib.Z_FULL_FLUSH)
        parts.append(block * whole)
    parts.append(packer.compress(b' ' * rest) + packer.flush(zlib.Z_FINISH))
    crc = zlib.crc32(head)
    block_of_blanks = b' ' * _BLANKS_BLOCK
    for _ in range(whole):
        crc = zlib.crc32(block_of_blanks, crc)
    crc = zlib.crc32(b' ' * rest, crc)
    header = b'\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff'
    trailer = crc.to_bytes(4, 'little') + (size & 0xFFFFFFFF).to_bytes(4, 'little')
    return header + b''.join(parts) + trailer


def gzip_answer(head, size):
    """A 200 reply of `head` padded with blanks to `size` bytes once inflated,
    sent gzip-encoded."""
    return Answer(body=gzip_padded(head, size), content_encoding='gzip')


DEFAULT_ANSWERS = {
    INIT_PATH: lambda: json_answer({'code': 200, 'msg': 'ok'}),
    ORDER_PATH: lambda: json_answer({'code': 200, 'status': 'success', 'msg': 'ok', 'data': {}}),
    PAY_PATH: lambda: json_answer({'code': 200, 'status': 'success', 'msg': 'ok', 'data': {}}),
    ELK_PATH: lambda: Answer(body='{"ok":1}'),
    DSSP_PATH: lambda: Answer(body='{"ok":1}'),
}


class Request:
    """What arrived: method, path, query (raw text and decoded pairs), headers
    in their order, body bytes, the host clock at arrival and the number of
    the connection it came on (1 for the first one accepted)."""

    def __init__(self, method, target, headers, body, connection=0):
        parts = urllib.parse.urlsplit(target)
        self.method = method
        self.target = target
        self.path = parts.path
        self.raw_query = parts.query
        self.query = urllib.parse.parse_qsl(parts.query, keep_blank_values=True)
        self.headers = list(headers.items())
        self.body = body
        self.time = time.monotonic()
        self.connection = connection

    def header(self, name):
        for key, value in self.headers:
            if key.lower() == name.lower():
                return value
        return None

    def json(self):
        return json.loads(self.body.decode('utf-8'))

    def __repr__(self):
        return '<%s %s %r>' % (self.method, self.target, self.body[:200])


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    # Headers and body go out in two writes; on a connection kept alive the
    # second would wait for the client's delayed acknowledgement.
    disable_nagle_algorithm = True

    def setup(self):
        super().setup()
        self.connection_number = self.server.standin._accepted()

    def log_message(self, fmt, *args):
        if self.server.standin.verbose:
            sys.stderr.write('standin: %s\n' % (fmt % args))

    def _serve(self):
        standin = self.server.standin
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        request = Request(self.command, self.path, self.headers, body, self.connection_number)
        answer = standin._record(request)
        if answer.hold:
            standin._released.wait()
        elif answer.stall:
            standin._stopping.wait(answer.stall)
        if answer.drop:
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        try:
            self.send_response(answer.status)
            self.send_header('Content-Type', answer.content_type)
            if answer.trailers is None:
                self.send_header('Content-Length', str(len(answer.body)))
            else:
                self.send_header('Transfer-Encoding', 'chunked')
            if answer.content_encoding:
                self.send_header('Content-Encoding', answer.content_encoding)
            if answer.close == 'announced':
                self.send_header('Connection', 'close')
            for name, value in answer.headers:
                self.send_header(name, value)
            self.end_headers()
            if answer.trailers is None:
                self.wfile.write(answer.body)
            else:
                chunk = b'%x\r\n%s\r\n' % (len(answer.body), answer.body) if answer.body else b''
                self.wfile.write(chunk + b'0\r\n' + answer.trailers + b'\r\n')
        except OSError:
            pass  # the client gave up waiting
        if answer.close:
            self.close_connection = True

    do_GET = _serve
    do_POST = _serve


# Time a client has to complete its TLS handshake.
HANDSHAKE_TIMEOUT = 30


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    # The default backlog of 5 overflows when a test opens many connections
    # at once; a connection whose opening the system then drops is retried
    # only after 1, 2, 4, 8 and 16 s, long enough to time a request out.
    request_queue_size = 256

    def finish_request(self, request, client_address):
        # The handshake runs in the connection's own thread and has a deadline:
        # on the listening thread, one client that stays silent would keep
        # every other one waiting and the stand-in from stopping.
        tls = self.standin.tls
        if tls:
            request.settimeout(HANDSHAKE_TIMEOUT)
            request = tls.wrap_socket(request, server_side=True)
            request.settimeout(None)
        try:
            super().finish_request(request, client_address)
        finally:
            if tls:
                self.shutdown_request(request)

    def handle_error(self, request, client_address):
        # A refused handshake or a client gone is what some tests are about.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)


class PlatformStandIn:
    """Use as a context manager; `settings()` gives the URL settings that
    point the SDK here."""

    def __init__(self, port=0, secret=DEFAULT_SECRET, verbose=False, tls=None):
        """With `tls`, a server-side ssl.SSLContext, it serves HTTPS under the
        name localhost."""
        self.secret = secret
        self.verbose = verbose
        self.tls = tls
        self._lock = threading.Lock()
        self._arrived = threading.Condition(self._lock)
        self._requests = []
        self._connections = 0
        self._scripts = {}
        self._released = threading.Event()
        self._stopping = threading.Event()
        self._server = _Server(('127.0.0.1', port), _Handler)
        self._server.standin = self
        self._thread = None

    # life

    def start(self):
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        self._stopping.set()
        self._released.set()
        self._server.shutdown()
        self._server.server_close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    @property
    def port(self):
        return self._server.server_address[1]

    @property
    def base_url(self):
        if self.tls:
            return 'https://localhost:%d' % self.port
        return 'http://127.0.0.1:%d' % self.port

    def settings(self):
        """The SDK's URL settings for this stand-in."""
        base = self.base_url
        return {
            'url_init': base + INIT_PATH,
            'url_order': base + ORDER_PATH,
            'url_pay': base + PAY_PATH,
            'url_elk': base + ELK_PATH,
            'url_dssp': base,
        }

    # scripting

    def script(self, path, *answers):
        """Answers for `path`, used in turn; the last one keeps answering."""
        with self._lock:
            self._scripts[path] = list(answers)

    def release(self):
        """Lets every held answer, and every later one, go out."""
        self._released.set()

    def _accepted(self):
        with self._lock:
            self._connections += 1
            return self._connections

    def _record(self, request):
        with self._lock:
            self._requests.append(request)
            self._arrived.notify_all()
            answers = self._scripts.get(request.path)
            if not answers:
                return DEFAULT_ANSWERS.get(request.path, lambda: Answer(status=404))()
            return answers.pop(0) if len(answers) > 1 else answers[0]

    # what arrived

    def connections(self):
        """How many connections the stand-in has accepted so far."""
        with self._lock:
            return self._connections

    def requests(self, path=None):
        with self._lock:
            return [r for r in self._requests if path is None or r.path == path]

    def wait_for(self, path, count, timeout=30.0):
        """Waits until at least `count` requests reached `path`; returns them."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                got = [r for r in self._requests if r.path == path]
                if len(got) >= count:
                    return got
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError('%d of %d requests to %s arrived in %.0f s: %r' %
                                         (len(got), count, path, timeout, got))
                self._arrived.wait(left)

    def elk_events(self):
        """(event name, detail) of every log-collector post, in arrival order."""
        events = []
        for r in self.requests(ELK_PATH):
            for item in r.json():
                events.append((item['info']['event_name'], item['info']['detail']))
        return events

    def dssp_records(self):
        """(topic, record) of every data-collector post, in arrival order."""
        records = []
        for r in self.requests(DSSP_PATH):
            for para in r.json()['para']:
                for record in para['data']:
                    records.append((para['mq'], record))
        return records

    def query_sign_valid(self, request):
        """Whether the query's "sign" is the MD5 of its other parameters."""
        members = dict(request.query)
        sign = members.pop('sign', None)
        return sign is not None and sign == signature(members, self.secret)

    def order_sign_valid(self, request):
        """Whether an order body's "c_sign" is the MD5 of its signed members."""
        body = request.json()
        members = {k: body[k] for k in ORDER_SIGNED_KEYS if k in body}
        return body.get('c_sign') == signature(members, self.secret)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--secret', default=DEFAULT_SECRET)
    args = parser.parse_args()
    standin = PlatformStandIn(port=args.port, secret=args.secret, verbose=True)
    standin.start()
    print(json.dumps(standin.settings()), flush=True)
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        pass
    finally:
        standin.stop()


if __name__ == '__main__':
    main()
