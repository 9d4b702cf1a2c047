"""Helpers for process tests of framework windows: the preview program and
the sample host run under Wine on the test display, and the window driver
(tests/preview/programs/window_driver.cpp) finds their windows and message
boxes, captures pixels and sends input."""
import json
import os
import shutil
import struct
import tempfile
import unittest
import zlib

import winetest

BUILD_DIR = os.path.abspath(os.environ.get('VMPC_BUILD_DIR', os.path.join(winetest.REPO_ROOT, 'build', 'win32')))
DIST_DIR = os.path.abspath(os.environ.get('VMPC_DIST_DIR', os.path.join(winetest.REPO_ROOT, 'dist', 'win32')))
PREVIEW = os.path.join(DIST_DIR, 'ZorvikPreview.exe')
HOST = os.path.join(BUILD_DIR, 'samples', 'zorvik-host', 'ZorvikHost.exe')
DRIVER = os.path.join(BUILD_DIR, 'tests', 'preview', 'window_driver.exe')
SAMPLE_SKIN = os.path.join(winetest.REPO_ROOT, 'samples', 'skin')
SAMPLE_SKIN_ZIP = os.path.join(BUILD_DIR, 'samples', 'skin.zip')

# Window messages and codes the tests send or expect.
WM_CLOSE = 0x0010
WM_KEYDOWN = 0x0100
WM_SYSCOMMAND = 0x0112
SC_MAXIMIZE = 0xF030
SC_RESTORE = 0xF120
VK_ESCAPE = 0x1B
VK_F4 = 0x73
IDOK = 1
HTCLIENT = 1
HTCAPTION = 2
HTLEFT, HTRIGHT, HTTOP, HTTOPLEFT, HTTOPRIGHT, HTBOTTOM, HTBOTTOMLEFT, HTBOTTOMRIGHT = 10, 11, 12, 13, 14, 15, 16, 17

HELP_CAPTION = 'Zorvik界面预览工具'
HELP_TEXT = '使用时将界面文件(*.xml)拖到此程序上即可预览，\r\n按"Esc"或者"Alt+F4"退出。\r\n\r\n官网：'
ERROR_CAPTION = '错误提示'
ERROR_TEXT = '加载资源文件失败'

TIMEOUT_MS = 20000

to_windows_path = winetest.to_windows_path


def argb(value):
    """(r, g, b) of an ARGB colour written as in the skins, e.g. 0xFF2D5B8C."""
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


class Image:
    """A captured client area: 32-bit pixels, top row first."""

    def __init__(self, path):
        with open(path, 'rb') as source:
            data = source.read()
        offset = struct.unpack_from('<I', data, 10)[0]
        self.width, height = struct.unpack_from('<ii', data, 18)
        self.height = abs(height)
        self.pixels = data[offset:offset + self.width * self.height * 4]

    def pixel(self, x, y):
        """(r, g, b) at a client point."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise AssertionError('(%d, %d) is outside the %dx%d capture' % (x, y, self.width, self.height))
        i = (y * self.width + x) * 4
        b, g, r = self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]
        return (r, g, b)

    def region(self, rect):
        """Every pixel of rect (left, top, right, bottom), row by row."""
        left, top, right, bottom = rect
        return [self.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]

    def points_where(self, rect, test):
        """Every point of rect (left, top, right, bottom) whose colour passes the test."""
        left, top, right, bottom = rect
        return [(x, y) for y in range(top, bottom) for x in range(left, right) if test(self.pixel(x, y))]

    def save_png(self, path):
        rows = []
        for y in range(self.height):
            row = bytearray(b'\x00')
            for x in range(self.width):
                row += bytes(self.pixel(x, y))
            rows.append(bytes(row))

        def chunk(kind, body):
            return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, 'wb') as out:
            out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                      chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


class WindowDriver(winetest.PipedProgram):
    """The window driver under Wine: one JSON command in, one JSON answer out."""

    def __init__(self):
        super().__init__([DRIVER], 'window driver')
        self._captures = tempfile.mkdtemp(prefix='captures-')

    def close(self, timeout=120):
        shutil.rmtree(self._captures, ignore_errors=True)
        return super().close(timeout)

    def call(self, *command, timeout=60):
        self.send(*command)
        answer = json.loads(self.next_line(timeout))
        if 'error' in answer:
            raise AssertionError('window driver: %s for %r' % (answer['error'], command))
        return answer

    def find(self, class_name=None, caption=None, timeout_ms=TIMEOUT_MS, pid=0):
        """The first visible top-level window that matches (of that Windows
        process id, when given), as the driver's info object; fails when none
        appears in time."""
        info = self.call('find', class_name, caption, timeout_ms, pid, timeout=timeout_ms / 1000 + 30)
        if not info['hwnd']:
            raise AssertionError('no window of class %r titled %r' % (class_name, caption))
        return info

    def absent(self, class_name=None, caption=None, wait_ms=500, pid=0):
        return not self.call('find', class_name, caption, wait_ms, pid)['hwnd']

    def box(self, caption, timeout_ms=TIMEOUT_MS, pid=0):
        """A message box ("#32770") by its caption, with its texts, buttons
        and whether it shows an icon."""
        return self.call('box', self.find('#32770', caption, timeout_ms, pid)['hwnd'])

    def press(self, box, button_id=IDOK):
        self.call('post', box['hwnd'], 0x0111, button_id, 0)

    def capture(self, window):
        path = os.path.join(self._captures, '%d.bmp' % window['hwnd'])
        self.call('capture', window['hwnd'], winetest.to_windows_path(path))
        return Image(path)

    def hit_test(self, window, x, y):
        return self.call('hittest', window['hwnd'], x, y)['result']

    def message(self, window, msg, wparam=0, lparam=0):
        return self.call('send', window['hwnd'], msg, wparam, lparam)['result']

    def post(self, window, msg, wparam=0, lparam=0):
        self.call('post', window['hwnd'], msg, wparam, lparam)

    def click(self, window, x, y):
        self.call('click', window['hwnd'], x, y)

    def user_click(self, window, x, y):
        """Real mouse input at a client point of a window that may be behind
        another, without bringing it forward first: a window that holds the
        mouse capture takes the click, as it would a user's."""
        self.call('userclick', window['hwnd'], x, y)

    def double_click(self, window, x, y):
        """Real mouse input: two clicks at a client point within the
        double-click time."""
        self.call('doubleclick', window['hwnd'], x, y)

    def user_key(self, window, vk):
        """Real keyboard input to the window's program, brought forward: the
        key goes down and up where its keyboard focus is."""
        self.call('userkey', window['hwnd'], vk)

    def user_type(self, window, text):
        """Real keyboard input of a text to the window's program, brought forward."""
        self.call('usertype', window['hwnd'], text)

    def show(self, window, command):
        """ShowWindow with that command (SW_...) on the window."""
        self.call('show', window['hwnd'], command)

    def move(self, window, x, y):
        """Real mouse input: the cursor moves to a client point."""
        self.call('move', window['hwnd'], x, y)

    def mouse_down(self, window, x, y):
        """The cursor moves to a client point and the left button goes down there."""
        self.call('down', window['hwnd'], x, y)

    def mouse_up(self, window, x, y):
        """The cursor moves to a client point and the left button comes up there."""
        self.call('up', window['hwnd'], x, y)

    def drag(self, window, start, end, steps=8):
        self.call('drag', window['hwnd'], start[0], start[1], end[0], end[1], steps)

    def wheel(self, window, x, y, delta, ctrl=False):
        """Real wheel input over a client point (120 is one notch away from
        the user), with Ctrl held on the real keyboard when asked."""
        self.call('wheel', window['hwnd'], x, y, delta, ctrl)

    def key(self, window, vk, alt=False):
        """Posts the key's press and release to the window."""
        self.call('key', window['hwnd'], vk, alt)

    def focus(self, window):
        """The info of the window that has the keyboard focus in the
        window's thread (a native child while it is being edited)."""
        return self.call('focus', window['hwnd'])

    def mouse_capture(self, window):
        """The info of the window that holds the mouse capture in the
        window's thread; its "hwnd" is 0 while none does."""
        return self.call('mousecapture', window['hwnd'])

    def focus_key(self, window, vk):
        """Posts the key's press and release to the focus window of the window's thread."""
        self.call('focuskey', window['hwnd'], vk)

    def type_text(self, window, text):
        """Posts the text as characters to the focus window of the window's thread."""
        self.call('type', window['hwnd'], text)

    def chord(self, window, *vks):
        """Presses the keys in order and releases them in reverse on the real
        keyboard, e.g. chord(window, VK_CONTROL, ord('V')); the window comes
        forward first."""
        self.call('chord', window['hwnd'], list(vks))

    def set_clipboard(self, text):
        """The clipboard holds this text and nothing else."""
        self.call('clipboard', text)

    def remote(self, window, msg, wparam, record):
        """Sends a message whose lParam points at a copy of the record (bytes)
        in the window's process; gives the result and the record after."""
        answer = self.call('remote', window['hwnd'], msg, wparam, record.hex())
        return answer['result'], bytes.fromhex(answer['bytes'])

    def gone(self, window, timeout_ms=TIMEOUT_MS):
        return self.call('gone', window['hwnd'], timeout_ms, timeout=timeout_ms / 1000 + 30)['gone']

    def park_cursor(self):
        """Moves the cursor where no form shows, so that nothing hovers."""
        self.call('park')

    def info(self, window):
        return self.call('info', window['hwnd'])

    def children(self, window):
        """The window's direct child windows: hwnd, class, caption, rect in
        the parent's client coordinates, style and visibility."""
        return self.call('children', window['hwnd'])['children']

    def work_area(self, window):
        return self.call('workarea', window['hwnd'])['work']

    def start(self, command_line):
        """Starts a program with exactly this Windows command line; gives its pid."""
        return self.call('start', command_line)['pid']

    def wait_idle(self, pid, timeout_ms=TIMEOUT_MS):
        """Waits until a program started here has handled its pending input
        and waits for more: its window is placed and painted."""
        if not self.call('idle', pid, timeout_ms, timeout=timeout_ms / 1000 + 30)['idle']:
            raise AssertionError('program %d is not idle after %d ms' % (pid, timeout_ms))

    def start_preview(self, argument=''):
        """Starts the preview with the literal command-line text after its name."""
        command_line = '"%s"' % to_windows_path(PREVIEW)
        if argument:
            command_line += ' ' + argument
        return self.start(command_line)

    def open_preview(self, argument):
        """The preview on a form, once its window is placed and painted: its
        pid and its window."""
        pid = self.start_preview(argument)
        window = self.find('PreviewWnd', pid=pid)
        self.wait_idle(pid)
        return pid, self.info(window)

    def exit_code(self, pid, timeout_ms=TIMEOUT_MS):
        answer = self.call('wait', pid, timeout_ms, timeout=timeout_ms / 1000 + 30)
        if answer['running']:
            raise AssertionError('program %d still runs after %d ms' % (pid, timeout_ms))
        return answer['exitcode']


class Host(winetest.PipedProgram):
    """The sample host with its log: "notify", "close", "control", "sync" and
    "error" lines, fields separated by tabs."""

    def __init__(self, skin, form=None, extra=(), env=None):
        args = [HOST, to_windows_path(skin)]
        if form:
            args.append(form)
        super().__init__([*args, *extra], 'ZorvikHost', env=env)
        self.records = []

    def wait_ready(self):
        """Waits until the form is built, laid out and painted; gives the
        host's own window (as a driver info object without the details)."""
        hwnd = int(self.next_record('window')[0])
        self.wait_for_notification('windowinit')
        self.sync()
        return {'hwnd': hwnd}

    def stop(self):
        """Ends a host that a test left running."""
        if self.returncode is None:
            self.kill()
            self.close(timeout=30)

    def next_record(self, kind, timeout=30):
        """The next line of that kind (a list of its fields after the kind);
        lines of other kinds are kept in self.records."""
        while True:
            fields = self.next_line(timeout).decode('utf-8').split('\t')
            self.records.append(fields)
            if fields[0] == kind:
                return fields[1:]
            if fields[0] == 'error':
                raise AssertionError('host: ' + '\t'.join(fields[1:]))

    def command(self, *command):
        self.send(*command)

    def sync(self, timeout=30):
        """Waits until the host has handled everything sent before."""
        self.send('sync')
        self.next_record('sync', timeout)

    def input_sync(self, timeout=30):
        """As sync, and also until the host has handled the real keyboard and
        mouse input (WindowDriver.chord) sent before: a plain sync, posted,
        may overtake input that a busy host has not fetched yet."""
        self.send('inputsync')
        self.next_record('sync', timeout)

    def dump(self, name):
        """A named control's state as a dict of its key=value fields."""
        self.send('dump', name)
        fields = self.next_record('control')
        if fields[0] != name:
            raise AssertionError('dump of %s answered for %s' % (name, fields[0]))
        return dict(field.split('=', 1) for field in fields[1:])

    def finish(self, timeout=60):
        """Waits for the host to end and keeps the lines it wrote meanwhile in
        self.records; gives its exit code."""
        code = self.close(timeout)
        self.records += [line.decode('utf-8').split('\t') for line in self.remaining_lines()]
        return code

    def notifications(self):
        """Every "notify" line seen so far, as (type, sender, wParam, lParam)."""
        return [(f[1], f[2], int(f[3]), int(f[4])) for f in self.records if f[0] == 'notify']

    def wait_for_notification(self, type_name, timeout=30):
        while True:
            fields = self.next_record('notify', timeout)
            if fields[0] == type_name:
                return (fields[0], fields[1], int(fields[2]), int(fields[3]))


def near(colour, tolerance):
    """A test for pixels within the tolerance of a colour (r, g, b) in each
    channel, for Image.points_where."""
    return lambda rgb: all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


def rect_of(text):
    """A dump's "l,t,r,b" as a tuple."""
    return tuple(int(v) for v in text.split(','))


class FormTestCase(unittest.TestCase):
    """Tests that open forms written in the test in the sample host: one
    window driver and one skin folder for the class."""

    @classmethod
    def setUpClass(cls):
        cls.driver = WindowDriver()
        cls.skin = tempfile.mkdtemp(prefix='forms-')

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()
        shutil.rmtree(cls.skin, ignore_errors=True)

    def open_form(self, xml, env=None):
        """Writes the form, opens it in the host and waits until it has
        painted and is idle; gives the host and its window. The host is
        ended when the test ends."""
        name = '%s.xml' % self.id().rsplit('.', 1)[-1]
        with open(os.path.join(self.skin, name), 'w', encoding='utf-8') as out:
            out.write(xml)
        host = Host(self.skin, name, env=env)
        self.addCleanup(host.stop)
        return host, self.driver.info(host.wait_ready())

    def close_host(self, host, window):
        """Esc closes the host; it must end with exit code 0 and no crash."""
        self.driver.key(window, VK_ESCAPE)
        self.assertEqual(host.close(), 0)

    def center_of(self, host, name):
        left, top, right, bottom = rect_of(host.dump(name)['pos'])
        return (left + right) // 2, (top + bottom) // 2
