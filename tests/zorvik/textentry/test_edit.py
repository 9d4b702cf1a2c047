"""The edit control in the sample host: the native edit window it opens
over its text, what that window takes and reports, the pattern check when
the focus leaves, and what the control paints while it is closed."""
import time
import unittest

import formtest
import winetest

VK_RETURN = 0x0D
VK_TAB = 0x09
EM_GETPASSWORDCHAR = 0x00D2
ES_PASSWORD = 0x0020

# The first tab stop takes the focus when the form opens; "first" keeps the
# edits under test closed until a test clicks them.
FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="320,240">
  <VerticalLayout name="form" bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="6">
    <Edit name="first" height="24" />
    <Edit name="edit" height="30" %s />
    <Label name="other" text="outside" height="20" />
  </VerticalLayout>
</Window>
'''


class NativeEditWindow(formtest.FormTestCase):
    def open_edit(self, attributes=''):
        host, window = self.open_form(FORM % attributes)
        self.driver.click(window, *self.center_of(host, 'edit'))
        host.sync()
        return host, window

    def typed(self, host, window, text):
        self.driver.type_text(window, text)
        host.sync()
        return host.dump('edit')['text']

    def test_a_click_opens_the_native_edit_over_one_centred_text_line(self):
        host, window = self.open_edit('text="hello"')
        state = host.dump('edit')
        self.assertEqual(state['focused'], '1')
        self.assertEqual(self.driver.focus(window)['class'], 'EditWnd')
        left, top, right, bottom = formtest.rect_of(state['pos'])
        n_left, n_top, n_right, n_bottom = formtest.rect_of(state['native'])
        # The text padding is 4,3,4,3; one line of text is centred in what is left.
        self.assertEqual((n_left, n_right), (left + 4, right - 4))
        line = n_bottom - n_top
        self.assertTrue(0 < line < bottom - top - 6, state)
        self.assertEqual(n_top, top + 3 + (bottom - top - 6 - line) // 2)
        # The click selected the whole text: typing replaces it.
        self.assertEqual(self.typed(host, window, 'new'), 'new')
        self.close_host(host, window)

    def test_typing_sends_textchanged_per_change_and_return_keeps_the_window_open(self):
        host, window = self.open_edit()
        self.typed(host, window, 'ab')
        self.driver.focus_key(window, VK_RETURN)
        host.sync()
        notes = [n for n in host.notifications() if n[1] == 'edit']
        self.assertEqual([n[0] for n in notes if n[0] in ('textchanged', 'return')],
                         ['textchanged', 'textchanged', 'return'])
        self.assertNotEqual(host.dump('edit')['native'], 'none')
        self.close_host(host, window)

    def test_a_click_outside_keeps_the_text_and_closes_the_window(self):
        host, window = self.open_edit('text="old"')
        self.typed(host, window, 'kept')
        self.driver.click(window, *self.center_of(host, 'other'))
        host.sync()
        state = host.dump('edit')
        self.assertEqual((state['text'], state['native'], state['focused']), ('kept', 'none', '0'))
        self.close_host(host, window)

    def test_a_click_on_its_margin_while_it_is_edited_keeps_the_keys_in_the_edit(self):
        # The margin is the form's, not the native window's: the click takes
        # the keyboard from the native window, which closes.
        host, window = self.open_edit('text="old"')
        left, top, right, _ = formtest.rect_of(host.dump('edit')['pos'])
        self.driver.click(window, (left + right) // 2, top + 2)
        host.sync()
        self.assertEqual(self.typed(host, window, 'new'), 'new')
        self.assertEqual(self.driver.focus(window)['class'], 'EditWnd')
        self.close_host(host, window)

    def test_attributes_limit_what_the_native_window_takes(self):
        cases = [
            ('numberonly="true"', 'a1b2c3', '123'),
            ('maxchar="3"', '12345', '123'),
            ('readonly="true" text="fixed"', 'xyz', 'fixed'),
        ]
        for attributes, typed, expected in cases:
            with self.subTest(attributes=attributes):
                host, window = self.open_edit(attributes)
                self.assertEqual(self.typed(host, window, typed), expected)
                self.close_host(host, window)

    def test_a_password_edit_opens_a_masked_native_window(self):
        host, window = self.open_edit('password="true"')
        native = self.driver.focus(window)
        self.assertEqual(native['class'], 'EditWnd')
        self.assertTrue(native['style'] & ES_PASSWORD)
        self.assertEqual(self.driver.message(native, EM_GETPASSWORDCHAR), ord('*'))
        self.close_host(host, window)

    def test_changes_are_reported_on_a_timer_while_the_window_is_open(self):
        # Without "timerdelay" the timer runs every 500 ms; it stops with the window.
        host, window = self.open_edit()
        self.assertEqual(host.dump('edit')['timer'], '500')
        self.driver.click(window, *self.center_of(host, 'other'))
        host.sync()
        self.assertEqual(host.dump('edit')['timer'], '-')
        self.close_host(host, window)

        host, window = self.open_edit('timerdelay="40"')
        self.assertEqual(host.dump('edit')['timer'], '40')
        self.driver.type_text(window, 'x')
        self.assertEqual(host.wait_for_notification('editTimer'), ('editTimer', 'edit', 0, 0))
        self.close_host(host, window)

    def test_removing_an_edit_while_it_is_edited_leaves_the_window_working(self):
        host, window = self.open_edit('text="going"')
        host.command('removeat', 'form', 1)
        # The control dies on a message that the removal posts.
        host.sync()
        host.sync()
        # The native window went with its control.
        self.assertNotEqual(self.driver.focus(window)['class'], 'EditWnd')
        self.driver.type_text(window, 'more')
        self.driver.click(window, *self.center_of(host, 'other'))
        self.driver.click(window, *self.center_of(host, 'first'))
        host.sync()
        host.command('dump', 'edit')
        with self.assertRaisesRegex(AssertionError, 'no control named edit'):
            host.next_record('control')
        self.close_host(host, window)

    def test_text_set_by_code_may_exceed_maxchar(self):
        host, window = self.open_form(FORM % 'maxchar="3"')
        host.command('set', 'edit', 'text', '123456')
        self.assertEqual(host.dump('edit')['text'], '123456')
        self.close_host(host, window)


class PatternCheck(formtest.FormTestCase):
    def check(self, attributes, before, typed):
        """Types into the edit holding `before` and clicks outside; gives
        the message box's texts (None without a box), the "editRegex" code
        and the text afterwards."""
        host, window = self.open_form(FORM % attributes)
        host.command('set', 'edit', 'text', before)
        self.driver.click(window, *self.center_of(host, 'edit'))
        host.sync()
        self.driver.type_text(window, typed)
        host.sync()
        # The tip's message box comes up over the form while the button is
        # down; the release follows once it is answered.
        outside = self.center_of(host, 'other')
        self.driver.mouse_down(window, *outside)
        box_texts = None
        if 'regulartip' in attributes:
            box = self.driver.call('box', self.driver.find('#32770')['hwnd'])
            box_texts = box['texts']
            self.driver.press(box)
            self.assertTrue(self.driver.gone(box))
        self.driver.mouse_up(window, *outside)
        code = host.wait_for_notification('editRegex')[2]
        host.sync()
        text = host.dump('edit')['text']
        self.close_host(host, window)
        return box_texts, code, text

    def test_a_failing_text_shows_the_tip_and_is_put_back(self):
        self.assertEqual(self.check(r'regularcheck="\d+" regulartip="Digits only"', '12', 'a'),
                         (['Digits only'], 7, '12'))

    def test_outcomes(self):
        cases = [
            (r'regularcheck="\d+"', '12', '345', 6, '345'),
            (r'regularcheck="\d+"', '12', '3x', 7, '12'),
            # A pattern that does not compile fails.
            ('regularcheck="(12"', '12', '12', 7, '12'),
            # Characters count one each whatever their script; "?" is no CJK.
            ('regularcheck="[一-龥]+"', '', '中文字', 6, '中文字'),
            ('regularcheck="[一-龥]+"', '', '???', 7, ''),
        ]
        for attributes, before, typed, code, text in cases:
            with self.subTest(attributes=attributes, typed=typed):
                self.assertEqual(self.check(attributes, before, typed), (None, code, text))

    def fail_check(self, attributes):
        """Opens the form, types a letter into the edit holding "12" under a
        digits pattern and clicks outside, answering the tip's box when
        there is one; gives the host and its window once "editRegex" 7 came."""
        host, window = self.open_form(FORM % attributes)
        host.command('set', 'edit', 'text', '12')
        self.driver.click(window, *self.center_of(host, 'edit'))
        host.sync()
        self.driver.type_text(window, 'a')
        self.click_to_fail(host, window, self.center_of(host, 'other'), 'regulartip' in attributes)
        return host, window

    def click_to_fail(self, host, window, outside, tip):
        """Clicks outside the edit holding a failing text, answering the
        tip's box that comes up while the button is down."""
        self.driver.mouse_down(window, *outside)
        if tip:
            box = self.driver.call('box', self.driver.find('#32770')['hwnd'])
            self.driver.press(box)
            self.assertTrue(self.driver.gone(box))
        self.driver.mouse_up(window, *outside)
        self.assertEqual(host.wait_for_notification('editRegex'), ('editRegex', 'edit', 7, 0))
        host.sync()

    def test_after_a_failed_check_one_click_into_the_edit_takes_the_keys(self):
        # The tip's box runs a message loop that closes the old native window
        # before the edit opens a new one; without a box the old one is still
        # closing. A click on the edit's margin reaches the form, one in its
        # middle the native window.
        cases = [(tip, where) for tip in ('', ' regulartip="Digits only"') for where in ('margin', 'middle')]
        for tip, where in cases:
            with self.subTest(tip=tip, where=where):
                host, window = self.fail_check(r'regularcheck="\d+"' + tip)
                left, top, right, bottom = formtest.rect_of(host.dump('edit')['pos'])
                point = ((left + right) // 2, top + 2 if where == 'margin' else (top + bottom) // 2)
                self.driver.click(window, *point)
                host.sync()
                seen = len(host.notifications())
                self.driver.type_text(window, '34')
                host.sync()
                self.assertTrue(host.dump('edit')['text'].endswith('34'))
                typed = [n for n in host.notifications()[seen:] if n[0] == 'textchanged']
                self.assertEqual(typed, [('textchanged', 'edit', 0, 0)] * 2)
                self.close_host(host, window)

    def test_after_a_failed_check_the_edit_keeps_the_focus_and_checks_again(self):
        for tip in ('', ' regulartip="Digits only"'):
            with self.subTest(tip=tip):
                host, window = self.fail_check(r'regularcheck="\d+"' + tip)
                self.assertEqual(host.dump('edit')['focused'], '1')
                self.assertEqual(host.dump('other')['focused'], '0')
                # The edit is still being edited: a second wrong text is
                # caught like the first. (The second click lands away from the
                # first, or the two would make a double click.)
                self.driver.type_text(window, 'b')
                host.sync()
                x, y = self.center_of(host, 'other')
                self.click_to_fail(host, window, (x + 40, y), tip)
                self.assertEqual(host.dump('edit')['text'], '12')
                self.close_host(host, window)

    def test_a_long_text_is_checked_without_exhausting_the_stack(self):
        long_text = '1' * 20000
        host, window = self.open_form(FORM % r'regularcheck="\d+"')
        host.command('set', 'edit', 'text', long_text)
        self.driver.click(window, *self.center_of(host, 'edit'))
        host.sync()
        self.driver.click(window, *self.center_of(host, 'other'))
        self.assertEqual(host.wait_for_notification('editRegex'), ('editRegex', 'edit', 6, 0))
        self.assertEqual(host.dump('edit')['text'], long_text)
        self.close_host(host, window)


class FailedCheckLetsGo(formtest.FormTestCase):
    """An edit whose text cannot be put right by putting back the text held
    before editing (an empty required field, a pattern that does not
    compile) lets the user go where the click or Tab sent the focus."""

    # (pattern, tip): "edit" starts empty and "" fails each pattern.
    CASES = [(pattern, tip) for pattern in (r'\d+', '(') for tip in ('', 'Digits only')]

    def open_and_type(self, pattern, tip):
        """Opens the form with the empty "edit" under the pattern (and tip),
        clicks into it and types a letter; gives the host and its window."""
        attributes = 'regularcheck="%s"' % pattern
        if tip:
            attributes += ' regulartip="%s"' % tip
        host, window = self.open_form(FORM % attributes)
        self.driver.click(window, *self.center_of(host, 'edit'))
        host.sync()
        self.driver.type_text(window, 'a')
        return host, window

    def answer_tip(self, tip):
        if tip:
            box = self.driver.call('box', self.driver.find('#32770')['hwnd'])
            self.assertEqual(box['texts'], [tip])
            self.driver.press(box)
            self.assertTrue(self.driver.gone(box))

    def leave_by_click(self, host, window, tip, target):
        """Clicks the target control, answering the tip's box that comes up
        while the button is down; the check must have failed."""
        point = self.center_of(host, target)
        self.driver.mouse_down(window, *point)
        self.answer_tip(tip)
        self.driver.mouse_up(window, *point)
        self.assertEqual(host.wait_for_notification('editRegex'), ('editRegex', 'edit', 7, 0))
        host.sync()

    def leave_by_tab(self, host, window, tip):
        self.driver.focus_key(window, VK_TAB)
        self.answer_tip(tip)
        self.assertEqual(host.wait_for_notification('editRegex'), ('editRegex', 'edit', 7, 0))
        host.sync()

    def assert_keys_reach_first(self, host, window, typed):
        """The focus is on "first", whose native window takes the keys."""
        self.assertEqual((host.dump('first')['focused'], host.dump('edit')['focused']), ('1', '0'))
        self.assertEqual(host.dump('edit')['native'], 'none')
        before = host.dump('first')['text']
        self.driver.type_text(window, typed)
        host.sync()
        self.assertEqual(host.dump('first')['text'], before + typed)
        self.assertEqual(host.dump('edit')['text'], '')

    def test_a_click_elsewhere_takes_the_focus_and_the_keys_there(self):
        for pattern, tip in self.CASES:
            with self.subTest(pattern=pattern, tip=tip):
                host, window = self.open_and_type(pattern, tip)
                self.leave_by_click(host, window, tip, 'first')
                self.assert_keys_reach_first(host, window, 'z')
                # A second click into the other field keeps it there too.
                x, y = self.center_of(host, 'first')
                self.driver.click(window, x + 30, y)
                host.sync()
                self.assert_keys_reach_first(host, window, 'zz')
                self.close_host(host, window)

    def test_tab_moves_on_and_every_later_leave_is_checked_again(self):
        for pattern, tip in self.CASES:
            with self.subTest(pattern=pattern, tip=tip):
                host, window = self.open_and_type(pattern, tip)
                self.leave_by_tab(host, window, tip)
                self.assert_keys_reach_first(host, window, 'y')
                # Back into the edit and out again without typing: checked
                # and failed once more, and the user still gets away. (The
                # click lands away from the first, or the two would make a
                # double click.)
                x, y = self.center_of(host, 'edit')
                self.driver.click(window, x - 40, y)
                host.sync()
                self.assertEqual(self.driver.focus(window)['class'], 'EditWnd')
                self.assertEqual(host.dump('edit')['focused'], '1')
                self.leave_by_tab(host, window, tip)
                self.assert_keys_reach_first(host, window, 'yy')
                self.close_host(host, window)


BOXED_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="320,240">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="6">
    <Edit name="first" height="24" />
    <HorizontalLayout name="box" height="30"><Edit name="edit" text="old" timerdelay="40" /></HorizontalLayout>
    <Label name="other" text="outside" height="20" />
  </VerticalLayout>
</Window>
'''


class DisabledOrHiddenWhileEdited(formtest.FormTestCase):
    """Code disables or hides the edit, or the layout around it, while the
    user types into its native window."""

    CASES = [(target, attribute) for target in ('edit', 'box') for attribute in ('enabled', 'visible')]

    def edit_notes(self, host, seen, ignored=()):
        """The edit's notifications after the first `seen`, but those of
        focus changes and the ignored ones."""
        host.sync()
        ignored = ('setfocus', 'killfocus') + ignored
        return [n[0] for n in host.notifications()[seen:] if n[1] == 'edit' and n[0] not in ignored]

    def test_the_native_window_closes_and_the_edit_takes_no_keys_until_it_is_back(self):
        for target, attribute in self.CASES:
            with self.subTest(target=target, attribute=attribute):
                host, window = self.open_form(BOXED_FORM)
                self.driver.click(window, *self.center_of(host, 'edit'))
                host.sync()
                self.driver.type_text(window, 'ab')
                host.sync()
                self.assertEqual(host.dump('edit')['text'], 'ab')

                host.command('set', target, attribute, 'false')
                host.sync()
                seen = len(host.notifications())
                state = host.dump('edit')
                self.assertEqual((state['native'], state['timer']), ('none', '-'))
                self.assertNotEqual(self.driver.focus(window)['class'], 'EditWnd')
                self.driver.type_text(window, 'xyz')
                self.driver.focus_key(window, VK_RETURN)
                if attribute == 'enabled':
                    # Clicks on the disabled edit open nothing either.
                    self.driver.click(window, *self.center_of(host, 'edit'))
                    self.driver.type_text(window, 'q')
                # Long enough for a few rounds of its 40 ms timer.
                time.sleep(0.3)
                self.assertEqual(self.edit_notes(host, seen), [])
                state = host.dump('edit')
                self.assertEqual((state['text'], state['native']), ('ab', 'none'))

                # Back again, a click opens it and what is typed goes in.
                host.command('set', target, attribute, 'true')
                host.sync()
                self.driver.click(window, *self.center_of(host, 'edit'))
                host.sync()
                self.assertEqual(self.driver.focus(window)['class'], 'EditWnd')
                seen = len(host.notifications())
                self.driver.type_text(window, 'c')
                self.driver.focus_key(window, VK_RETURN)
                self.assertEqual(self.edit_notes(host, seen, ('editTimer',)), ['textchanged', 'return'])
                state = host.dump('edit')
                self.assertEqual((state['text'], state['timer']), ('c', '40'))
                self.close_host(host, window)


PAINT_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="320,200">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="6">
    <Edit name="first" height="24" />
    <Edit name="masked" height="30" password="true" text="secret" %(tip)s />
    <Edit name="plain" height="30" text="******" %(tip)s />
    <Edit name="empty" height="30" %(tip)s />
  </VerticalLayout>
</Window>
''' % {'tip': 'tipvalue="secret" tipvaluecolor="#FFFF0000" textcolor="#FF000000"'}

# Text drawn in black, smoothed at its edges, and the tip's red.
is_dark = formtest.near((0, 0, 0), 159)
is_red = formtest.near((255, 0, 0), 79)


class ClosedEditPainting(formtest.FormTestCase):
    def test_a_password_equal_to_the_tip_is_masked_and_an_empty_edit_shows_the_tip(self):
        host, window = self.open_form(PAINT_FORM)
        image = self.driver.capture(window)
        masked = formtest.rect_of(host.dump('masked')['pos'])
        plain = formtest.rect_of(host.dump('plain')['pos'])
        empty = formtest.rect_of(host.dump('empty')['pos'])

        # The masked password draws exactly as the text "******" does.
        self.assertTrue(image.region(masked) == image.region(plain), 'the masked password differs from "******"')
        self.assertTrue(image.points_where(masked, is_dark), 'no text in the masked password')
        self.assertFalse(image.points_where(masked, is_red), 'the masked password shows the tip colour')
        self.assertTrue(image.points_where(empty, is_red), 'the empty edit shows no tip')
        self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
