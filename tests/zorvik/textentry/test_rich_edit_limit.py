"""The rich edit's character limit ("maxchar", 32,767 without it) under
real keys and the real clipboard: typing and pasting stop at it, a paste
past it is cut, and text that code puts in may stay longer."""
import formtest
import winetest

VK_BACK = 0x08
VK_SHIFT = 0x10
VK_CONTROL = 0x11
VK_MENU = 0x12
VK_END = 0x23
DEFAULT_LIMIT = 32767
# A paste of tens of thousands of characters takes seconds, many more on a
# loaded machine: the waits for it end when the host answers, not before.
LONG_WAIT = 240

# "first" takes the focus when the form opens; the tests click "rich".
FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="360,200">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="6">
    <RichEdit name="first" height="30" bkcolor="#FFFFFFFF" />
    <RichEdit name="rich" height="120" bkcolor="#FFFFFFFF" %s />
  </VerticalLayout>
</Window>
'''


def as_dumped(text):
    """The text as the host's dump writes it: the editor keeps each line end
    as one "\\r", which the dump escapes."""
    return text.replace('\r\n', '\r').replace('\r', '\\r')


class RichEditLimit(formtest.FormTestCase):
    def open_rich(self, attributes=''):
        host, window = self.open_form(FORM % attributes)
        self.driver.click(window, *self.center_of(host, 'rich'))
        host.sync()
        return host, window

    def paste(self, host, window, text, keys=(VK_CONTROL, ord('V'))):
        self.driver.set_clipboard(text)
        self.driver.chord(window, *keys)
        host.input_sync(LONG_WAIT)

    def text(self, host):
        return host.dump('rich')['text']

    def changes(self, host):
        return len([n for n in host.notifications() if n[:2] == ('textchanged', 'rich')])

    def test_typing_stops_at_the_limit(self):
        cases = [
            ('maxchar="5"', None, 'abcde'),
            # A limit that code sets after the editor has started.
            ('', '3', 'abc'),
            # A tip longer than the limit that came and went.
            ('maxchar="5" tipvalue="a tip longer than five"', None, 'abcde'),
        ]
        for attributes, set_by_code, expected in cases:
            with self.subTest(attributes=attributes, set_by_code=set_by_code):
                host, window = self.open_rich(attributes)
                if set_by_code:
                    host.command('set', 'rich', 'maxchar', set_by_code)
                    # The driver posts the characters itself: they must not
                    # overtake the command.
                    host.sync()
                self.driver.type_text(window, 'abcdefgh')
                host.sync()
                self.assertEqual(self.text(host), expected)
                self.close_host(host, window)

    def test_text_from_code_may_stay_longer_but_typing_never_grows_past_the_limit(self):
        host, window = self.open_rich('maxchar="5"')
        host.command('set', 'rich', 'text', '0123456789')
        host.sync()
        self.assertEqual(self.text(host), '0123456789')
        self.driver.key(window, VK_END)
        self.driver.type_text(window, 'x')
        host.sync()
        self.assertEqual(self.text(host), '0123456789')
        for _ in range(5):
            self.driver.key(window, VK_BACK)
        self.driver.type_text(window, 'abcdefgh')
        host.sync()
        self.assertEqual(self.text(host), '01234')
        self.close_host(host, window)

    def test_a_paste_past_the_limit_is_cut_to_fit_and_undone_in_one_step(self):
        ctrl_v = (VK_CONTROL, ord('V'))
        cases = [
            # attributes, typed first, select all first, pasted, keys, expected
            ('maxchar="5"', 'ab', False, 'cdefgh', ctrl_v, 'abcde'),
            ('maxchar="5"', 'ab', False, 'cdefgh', (VK_CONTROL, VK_SHIFT, ord('V')), 'abcde'),
            # The selection that the paste replaces makes room.
            ('maxchar="5"', 'abcde', True, 'vwxyz123', ctrl_v, 'vwxyz'),
            # A line end counts as the one character the editor keeps.
            ('maxchar="5"', 'a', False, 'b\r\ncdef', ctrl_v, 'ab\\rcd'),
            # The text services make "\r\r\n" one space.
            ('maxchar="5"', 'a', False, 'b\r\r\ncdef', ctrl_v, 'ab cd'),
            # Half an emoji does not go in.
            ('maxchar="5"', 'a', False, 'bcd\U0001F600', ctrl_v, 'abcd'),
            # Within the limit the paste is the text services' own.
            ('maxchar="10"', 'ab', False, 'cd\r\nefgh', ctrl_v, 'abcd\\refgh'),
            # A single-line editor takes the first line, which fits.
            ('maxchar="5" multiline="false"', 'a', False, 'bc\r\ndefgh', ctrl_v, 'abc'),
        ]
        for attributes, typed, select_all, pasted, keys, expected in cases:
            with self.subTest(typed=typed, pasted=pasted, keys=keys):
                host, window = self.open_rich(attributes)
                self.driver.type_text(window, typed)
                host.sync()
                if select_all:
                    self.driver.chord(window, VK_CONTROL, ord('A'))
                seen = self.changes(host)
                self.paste(host, window, pasted, keys)
                self.assertEqual(self.text(host), expected)
                self.assertEqual(self.changes(host), seen + 1)
                self.driver.chord(window, VK_CONTROL, ord('Z'))
                host.input_sync()
                self.assertEqual(self.text(host), typed)
                self.close_host(host, window)

    def test_ctrl_alt_v_pastes_nothing(self):
        # Ctrl+Alt is AltGr, which types a character with V on some layouts.
        for pasted in ('cd', 'cdefgh'):
            with self.subTest(pasted=pasted):
                host, window = self.open_rich('maxchar="5"')
                self.driver.type_text(window, 'ab')
                host.sync()
                seen = self.changes(host)
                self.paste(host, window, pasted, (VK_CONTROL, VK_MENU, ord('V')))
                self.assertEqual(self.text(host), 'ab')
                self.assertEqual(self.changes(host), seen)
                self.close_host(host, window)

    def test_a_handler_that_takes_the_editor_away_on_a_cut_paste_leaves_the_program_working(self):
        for removal in ('self-now', 'form'):
            with self.subTest(removal=removal):
                host, window = self.open_rich('maxchar="3"')
                host.command('removeon', 'textchanged', 'rich', removal)
                host.sync()
                self.driver.set_clipboard('abcdef')
                self.driver.chord(window, VK_CONTROL, ord('V'))
                self.assertEqual(host.next_record('removed'), ['rich'])
                host.sync()
                if removal == 'self-now':
                    self.driver.click(window, *self.center_of(host, 'first'))
                    self.driver.type_text(window, 'ok')
                    host.sync()
                    self.assertEqual(host.dump('first')['text'], 'ok')
                self.close_host(host, window)

    def test_40000_characters_pasted_without_maxchar_keep_32767(self):
        # 500 lines of 78 characters and a line end each.
        pasted = ''.join('%04d' % i + 'y' * 74 + '\r\n' for i in range(500))
        self.assertEqual(len(pasted), 40000)
        host, window = self.open_rich()
        self.paste(host, window, pasted)
        kept = pasted.replace('\r\n', '\r')[:DEFAULT_LIMIT]
        self.assertEqual(self.text(host), as_dumped(kept))
        self.close_host(host, window)

    def test_100000_characters_on_one_line_are_cut_to_the_limit_and_the_program_survives(self):
        host, window = self.open_rich()
        self.paste(host, window, 'z' * 100000)
        self.assertEqual(self.text(host), 'z' * DEFAULT_LIMIT)
        # The editor still takes keys: room made at the end is filled again.
        self.driver.key(window, VK_BACK)
        self.driver.type_text(window, 'ab')
        host.sync(LONG_WAIT)
        self.assertEqual(self.text(host), 'z' * (DEFAULT_LIMIT - 1) + 'a')
        self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
