"""Certificates for the TLS tests, made with openssl in a folder of the test's
own: roots, intermediates and leaves with the extensions, keys and digests a
case needs, and the chain files a server sends."""
import os
import secrets
import subprocess

# What an authority needs to sign certificates.
CA = ['basicConstraints=critical,CA:TRUE', 'keyUsage=critical,keyCertSign,cRLSign']


def server(san):
    """The extensions of a server certificate for `san` ("DNS:localhost",
    "IP:127.0.0.1", or several joined by commas)."""
    return ['subjectAltName=' + san, 'extendedKeyUsage=serverAuth']


def openssl(*args, cwd):
    subprocess.run(['openssl', *args], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class Certificate:
    def __init__(self, folder, name):
        self.name = name
        self.pem = os.path.join(folder, name + '.pem')
        self.key = os.path.join(folder, name + '.key')

    def text(self):
        with open(self.pem) as f:
            return f.read()


class CertificateMaker:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)

    def make(self, name, extensions, issuer=None, subject=None, bits=2048, digest='sha256', days=1,
             algorithm='RSA'):
        """A certificate `name` with `extensions` (lines of openssl's extension
        syntax), signed by `issuer` (a Certificate) or by itself. Its subject
        is "/CN=" + `name` unless given; with negative `days` it expired
        that many days after it was made. Its key is an `algorithm` key
        ("RSA" or "RSA-PSS") of `bits`."""
        made = Certificate(self.folder, name)
        run = lambda *args: openssl(*args, cwd=self.folder)
        run('genpkey', '-algorithm', algorithm, '-pkeyopt', 'rsa_keygen_bits:%d' % bits, '-out', made.key)
        run('req', '-new', '-key', made.key, '-subj', subject or '/CN=' + name, '-out', name + '.csr')
        signing = ['-signkey', made.key] if issuer is None else ['-CA', issuer.pem, '-CAkey', issuer.key]
        ext = []
        if extensions:
            with open(os.path.join(self.folder, name + '.ext'), 'w') as f:
                f.write('\n'.join(extensions) + '\n')
            ext = ['-extfile', name + '.ext']
        run('x509', '-req', '-in', name + '.csr', *signing, '-set_serial', str(secrets.randbits(63)),
            '-days', str(days), '-' + digest, *ext, '-out', made.pem)
        return made

    def chain(self, name, *certificates):
        """A file of the certificates a server sends, its own first."""
        path = os.path.join(self.folder, name + '.chain.pem')
        with open(path, 'w') as f:
            f.write(''.join(c.text() for c in certificates))
        return path
