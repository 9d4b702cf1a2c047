"""The rich edit in the sample host: the platform's text services drawing
and editing inside the form, keys and the wheel that reach them through the
manager's message filter, the tip, the vertical bar, the horizontal bar of
child controls, password masking, and a form without "msftedit.dll"."""
import formtest
import winetest

VK_TAB = 0x09
VK_RETURN = 0x0D
WHITE = (255, 255, 255)

# "first" takes the focus when the form opens, so "rich" starts unfocused.
FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="360,260">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="6">
    <Label name="other" text="outside" height="20" />
    <RichEdit name="first" height="30" bkcolor="#FFFFFFFF" />
    <RichEdit name="rich" height="90" bkcolor="#FFFFFFFF" %s />
  </VerticalLayout>
</Window>
'''


# Text drawn in black, smoothed at its edges, and the tip's red.
is_dark = formtest.near((0, 0, 0), 159)
is_red = formtest.near((255, 0, 0), 79)
is_blue = formtest.near((0, 0, 255), 79)


class RichEdit(formtest.FormTestCase):
    def open_rich(self, attributes='', focus=True):
        host, window = self.open_form(FORM % attributes)
        if focus:
            self.driver.click(window, *self.center_of(host, 'rich'))
            host.sync()
        return host, window

    def keys(self, host, window, *vks):
        for vk in vks:
            self.driver.key(window, vk)
        host.sync()

    def changes(self, host):
        return len([n for n in host.notifications() if n[:2] == ('textchanged', 'rich')])

    def test_typing_gives_the_text_and_one_textchanged_per_change(self):
        host, window = self.open_rich()
        self.assertEqual(host.dump('rich')['focused'], '1')
        self.keys(host, window, ord('A'), ord('B'), ord('C'))
        self.assertEqual(host.dump('rich')['text'], 'abc')
        self.assertEqual(self.changes(host), 3)
        # By default Return is a new line.
        self.keys(host, window, VK_RETURN)
        self.assertEqual(host.dump('rich')['text'], 'abc\\r')
        self.assertNotIn('return', [n[0] for n in host.notifications()])
        self.close_host(host, window)

    def test_without_wantreturn_return_sends_return_and_no_new_line(self):
        host, window = self.open_rich('wantreturn="false"')
        self.driver.type_text(window, 'ab')
        self.keys(host, window, VK_RETURN)
        self.driver.type_text(window, 'cd')
        host.sync()
        self.assertEqual(host.dump('rich')['text'], 'abcd')
        self.assertEqual([n for n in host.notifications() if n[0] == 'return'], [('return', 'rich', 0, 0)])
        self.close_host(host, window)

    def test_tab_stays_in_an_editor_that_wants_it(self):
        for attributes, text, focused in (('', '\\t', ('1', '0')), ('wanttab="false"', '', ('0', '1'))):
            with self.subTest(attributes=attributes):
                host, window = self.open_rich(attributes)
                self.keys(host, window, VK_TAB)
                self.assertEqual(host.dump('rich')['text'], text)
                self.assertEqual((host.dump('rich')['focused'], host.dump('first')['focused']), focused)
                self.close_host(host, window)

    def test_ctrl_wheel_zooms_in_the_text_services_and_the_plain_wheel_scrolls(self):
        host, window = self.open_rich('vscrollbar="true"')
        host.command('set', 'rich', 'text', '\r'.join('line %d' % i for i in range(30)))
        host.sync()
        point = self.center_of(host, 'rich')
        visible, position, _ = host.dump('rich')['vbar'].split(',')
        self.assertEqual((visible, position), ('1', '0'))

        self.driver.wheel(window, *point, -120)
        host.sync()
        state = host.dump('rich')
        self.assertGreater(int(state['vbar'].split(',')[1]), 0)
        self.assertEqual(state['zoom'], '0/0')

        scrolled = state['vbar']
        self.driver.wheel(window, *point, 120, ctrl=True)
        host.sync()
        state = host.dump('rich')
        self.assertEqual(state['zoom'], '110/100')
        self.assertEqual(state['vbar'].split(',')[1], scrolled.split(',')[1])
        self.close_host(host, window)

    def test_the_vertical_bar_comes_and_goes_with_overflow(self):
        host, window = self.open_rich('vscrollbar="true"', focus=False)
        host.command('set', 'rich', 'text', '\r'.join('line %d' % i for i in range(30)))
        host.sync()
        self.assertEqual(host.dump('rich')['vbar'].split(',')[0], '1')
        host.command('set', 'rich', 'text', 'short')
        host.sync()
        self.assertEqual(host.dump('rich')['vbar'].split(',')[0], '0')
        self.close_host(host, window)


TIP = 'tipvalue="rich tip" tipvaluecolor="#FFFF0000" textcolor="#FF000000"'


class RichEditTip(formtest.FormTestCase):
    def reds(self, host, window):
        rect = formtest.rect_of(host.dump('rich')['pos'])
        return self.driver.capture(window).points_where(rect, is_red)

    def click(self, host, window, name):
        self.driver.click(window, *self.center_of(host, name))
        host.sync()

    def test_the_tip_shows_in_its_colour_while_empty_and_unfocused_and_is_never_text(self):
        host, window = self.open_form(FORM % TIP)
        state = host.dump('rich')
        self.assertEqual((state['tip'], state['text']), ('1', ''))
        self.assertTrue(self.reds(host, window), 'no tip')

        self.click(host, window, 'rich')
        state = host.dump('rich')
        self.assertEqual((state['tip'], state['text']), ('0', ''))
        self.assertFalse(self.reds(host, window), 'the tip stays on focus')

        self.click(host, window, 'other')
        self.assertEqual(host.dump('rich')['tip'], '1')
        self.assertTrue(self.reds(host, window), 'no tip after the focus left')
        # Putting the tip in and taking it out is no change of the text.
        self.assertNotIn(('textchanged', 'rich', 0, 0), host.notifications())
        self.close_host(host, window)

    def test_text_that_reads_like_the_tip_is_the_users(self):
        host, window = self.open_form(FORM % TIP)
        self.click(host, window, 'rich')
        self.driver.type_text(window, 'rich tip')
        self.click(host, window, 'other')
        self.click(host, window, 'rich')
        state = host.dump('rich')
        self.assertEqual((state['tip'], state['text']), ('0', 'rich tip'))
        self.assertTrue(self.reds(host, window) == [], 'the typed text shows in the tip colour')
        self.close_host(host, window)

    def test_a_tip_that_code_changes_while_it_shows_changes_at_once(self):
        host, window = self.open_form(FORM % TIP)
        rect = formtest.rect_of(host.dump('rich')['pos'])
        host.command('set', 'rich', 'tipvaluecolor', '#FF0000FF')
        host.sync()
        image = self.driver.capture(window)
        self.assertEqual(image.points_where(rect, is_red), [], 'the tip keeps its old colour')
        self.assertTrue(image.points_where(rect, is_blue), 'no tip in the new colour')

        host.command('set', 'rich', 'tipvalue', '')
        host.sync()
        self.assertEqual((host.dump('rich')['tip'], host.dump('rich')['text']), ('0', ''))
        self.assertEqual(self.driver.capture(window).points_where(rect, is_blue), [], 'the tip stays')
        self.assertNotIn(('textchanged', 'rich', 0, 0), host.notifications())
        self.close_host(host, window)


PASSWORD_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="420,120">
  <HorizontalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="10">
    <RichEdit name="first" width="50" height="30" />
    <RichEdit name="masked" width="150" height="30" bkcolor="#FFFFFFFF" password="true" text="abc" />
    <RichEdit name="stars" width="150" height="30" bkcolor="#FFFFFFFF" text="***" />
  </HorizontalLayout>
</Window>
'''

BARE_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="200,100">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10">
    <RichEdit name="rich" bkcolor="#FF3366CC" bordercolor="#FFCC3300" bordersize="2" text="never drawn" />
  </VerticalLayout>
</Window>
'''


class RichEditPainting(formtest.FormTestCase):
    def test_a_password_is_drawn_masked(self):
        host, window = self.open_form(PASSWORD_FORM)
        image = self.driver.capture(window)
        masked = formtest.rect_of(host.dump('masked')['pos'])
        stars = formtest.rect_of(host.dump('stars')['pos'])

        self.assertTrue(image.points_where(stars, is_dark), 'no text drawn')
        self.assertTrue(image.region(masked) == image.region(stars), 'the password is not drawn as "***"')
        self.close_host(host, window)

    def test_text_padding_set_by_code_moves_the_text_at_once(self):
        host, window = self.open_form(FORM % 'text="WWWW"')
        left, top, right, bottom = formtest.rect_of(host.dump('rich')['pos'])
        self.assertTrue(self.driver.capture(window).points_where((left, top, left + 10, bottom), is_dark))
        host.command('set', 'rich', 'textpadding', '30,0,0,0')
        host.sync()
        image = self.driver.capture(window)
        self.assertEqual(image.points_where((left, top, left + 30, bottom), is_dark), [], 'the text did not move')
        self.assertTrue(image.points_where((left + 30, top, left + 40, bottom), is_dark))
        self.close_host(host, window)

    def test_without_text_services_the_form_opens_and_paints_background_and_border(self):
        host, window = self.open_form(BARE_FORM, env={'WINEDLLOVERRIDES': 'mscoree,mshtml=;msftedit=d'})
        left, top, right, bottom = formtest.rect_of(host.dump('rich')['pos'])
        image = self.driver.capture(window)
        self.assertEqual(image.pixel(left, top), formtest.argb(0xFFCC3300))
        self.assertEqual(image.pixel(right - 2, bottom - 2), formtest.argb(0xFFCC3300))
        inside = (left + 2, top + 2, right - 2, bottom - 2)
        self.assertEqual(image.points_where(inside, lambda rgb: rgb != formtest.argb(0xFF3366CC)), [])
        self.close_host(host, window)


# A child twice as wide as the editor (red half, then blue half), above the
# text: its width beyond the editor is the horizontal bar's range.
CHILD_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="300,160">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10">
    <RichEdit name="rich" width="200" height="120" bkcolor="#FFFFFFFF" hscrollbar="true" text="hi">
      <HorizontalLayout name="wide" width="400" height="60">
        <Control width="200" bkcolor="#FFFF0000" />
        <Control width="200" bkcolor="#FF0000FF" />
      </HorizontalLayout>
    </RichEdit>
  </VerticalLayout>
</Window>
'''

BAR_OUTLINE = formtest.argb(0xFF85E4FF)
CHILD_RED = formtest.argb(0xFFFF0000)
CHILD_BLUE = formtest.argb(0xFF0000FF)


class RichEditChildren(formtest.FormTestCase):
    """The rich edit (10,10)-(210,130) with a bar 16 pixels high at its
    bottom once its child overflows."""

    def scroll_state(self, host):
        state = host.dump('rich')
        return state['scrollpos'], state['scrollrange'], formtest.rect_of(host.dump('wide')['pos'])

    def test_a_child_wider_than_the_editor_shows_the_horizontal_bar_and_scrolls_with_it(self):
        host, window = self.open_form(CHILD_FORM)
        self.assertEqual(self.scroll_state(host), ('0,0', '200,0', (10, 10, 410, 70)))
        image = self.driver.capture(window)
        self.assertTrue(image.points_where((10, 114, 210, 130), lambda rgb: rgb == BAR_OUTLINE), 'no bar drawn')
        self.assertEqual(image.pixel(100, 40), CHILD_RED)

        # The right arrow, the wheel and the track right of the thumb.
        for action, position in ((lambda: self.driver.click(window, 202, 122), 8),
                                 (lambda: self.driver.wheel(window, 100, 90, -120), 16),
                                 (lambda: self.driver.click(window, 180, 122), 200)):
            action()
            host.sync()
            self.assertEqual(self.scroll_state(host), ('%d,0' % position, '200,0',
                                                       (10 - position, 10, 410 - position, 70)))
        image = self.driver.capture(window)
        self.assertEqual(image.pixel(100, 40), CHILD_BLUE)
        self.close_host(host, window)

    def test_the_bar_stays_while_the_text_changes_and_goes_once_the_child_fits(self):
        host, window = self.open_form(CHILD_FORM)
        self.driver.click(window, 202, 122)
        host.command('set', 'rich', 'text', 'other text')
        host.sync()
        self.assertEqual(host.dump('rich')['scrollrange'], '200,0')
        self.assertEqual(host.dump('rich')['text'], 'other text')

        host.command('set', 'wide', 'width', '150')
        host.sync()
        self.assertEqual(self.scroll_state(host), ('0,0', '0,0', (10, 10, 160, 70)))
        image = self.driver.capture(window)
        self.assertFalse(image.points_where((10, 114, 210, 130), lambda rgb: rgb == BAR_OUTLINE), 'the bar stays')
        self.close_host(host, window)


BOXED_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="360,260">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="6">
    <Label name="other" text="outside" height="20" />
    <RichEdit name="first" height="30" bkcolor="#FFFFFFFF" />
    <HorizontalLayout name="box" height="90">
      <RichEdit name="rich" bkcolor="#FFFFFFFF" text="hello world and more text here" />
    </HorizontalLayout>
  </VerticalLayout>
</Window>
'''


class RichEditDisabledOrHiddenDuringADrag(formtest.FormTestCase):
    """Code disables or hides the editor, or the layout around it, while the
    user drags a selection in it."""

    def test_the_drag_ends_and_the_mouse_is_free(self):
        text = 'hello world and more text here'
        cases = [(target, attribute) for target in ('rich', 'box') for attribute in ('enabled', 'visible')]
        for target, attribute in cases:
            with self.subTest(target=target, attribute=attribute):
                host, window = self.open_form(BOXED_FORM)
                left, top, _, _ = formtest.rect_of(host.dump('rich')['pos'])
                # From before the first letter into the second word.
                self.driver.mouse_down(window, left + 3, top + 10)
                self.driver.move(window, left + 40, top + 10)
                host.sync()
                self.assertEqual(self.driver.mouse_capture(window)['hwnd'], window['hwnd'])

                seen = len(host.notifications())
                host.command('set', target, attribute, 'false')
                host.sync()
                self.assertEqual(self.driver.mouse_capture(window)['hwnd'], 0, 'the window kept the capture')
                self.driver.move(window, left + 150, top + 10)
                self.driver.mouse_up(window, left + 150, top + 10)
                host.sync()
                self.assertEqual(host.dump('rich')['text'], text)
                self.assertEqual([n[0] for n in host.notifications()[seen:] if n[1] == 'rich'],
                                 [] if attribute == 'enabled' else ['killfocus'])
                seen = len(host.notifications())

                host.command('set', target, attribute, 'true')
                host.sync()
                self.driver.move(window, left + 200, top + 10)
                if attribute == 'visible':
                    # Hidden, it lost the focus: a click at the end of the
                    # line brings the keys back.
                    self.driver.click(window, left + 330, top + 10)
                    host.sync()
                    self.driver.key(window, ord('Z'))
                    host.sync()
                    self.assertEqual(host.dump('rich')['text'], text + 'z')
                else:
                    # The selection made before it was disabled is still
                    # there, and the keys replace it.
                    self.driver.key(window, ord('Z'))
                    host.sync()
                    typed = host.dump('rich')['text']
                    self.assertTrue(typed.startswith('z') and len(typed) < len(text) and text.endswith(typed[1:]),
                                    typed)
                self.assertEqual(self.driver.mouse_capture(window)['hwnd'], 0)
                self.assertEqual([n[0] for n in host.notifications()[seen:] if n[1] == 'rich'],
                                 ['textchanged'] if attribute == 'enabled' else ['setfocus', 'textchanged'])
                self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
