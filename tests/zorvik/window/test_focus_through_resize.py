"""The control being edited keeps the focus while the form's size changes,
with real mouse and keys in the sample host: a caption double-click
maximises, an edge drag sizes, the system command minimises and restores,
and the form is left for another program and taken back. Space and Return afterwards reach the
edit or the picker, never a button."""
import os

import formtest
import winetest

VK_SPACE = 0x20
VK_RETURN = 0x0D
VK_LEFT = 0x25
VK_END = 0x23
SC_MINIMIZE = 0xF020

# "closebtn" is the first tab stop: it is where the focus would go wrong.
FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="400,200" caption="0,0,0,36" sizebox="4,4,4,4" mininfo="200,150">
  <VerticalLayout name="form" bkcolor="#FFE0E0E0" childpadding="6">
    <HorizontalLayout height="36" bkcolor="#FF2D5B8C">
      <Label name="title" text="title" />
      <Button name="closebtn" width="30" text="X" bkcolor="#FFD9534F" />
    </HorizontalLayout>
    <Edit name="edit1" height="26" />
    <Edit name="edit2" height="26" />
    <DateTime name="date" width="200" height="26" />
    <Button name="ok" height="26" text="ok" />
  </VerticalLayout>
</Window>
'''

# A small form for the other program that takes the keys meanwhile.
OTHER_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="200,120">
  <VerticalLayout bkcolor="#FF808080"><Label name="elsewhere" text="elsewhere" /></VerticalLayout>
</Window>
'''


class FocusThroughResize(formtest.FormTestCase):
    def focus_name(self, host):
        host.command('focus')
        return host.next_record('focus')[0]

    def edit(self, name):
        """Opens the form and clicks the control; gives the host and the window."""
        host, window = self.open_form(FORM)
        self.driver.click(window, *self.center_of(host, name))
        host.sync()
        self.assertEqual(self.focus_name(host), name)
        return host, window

    def title_point(self, host):
        return self.center_of(host, 'title')

    def maximise_by_caption(self, host, window):
        self.driver.double_click(window, *self.title_point(host))
        host.sync()
        self.assertTrue(self.driver.info(window)['zoomed'])

    def drag_right_edge(self, host, window):
        before = self.driver.info(window)['rect']
        left, top, right, bottom = window['client']
        height = bottom - top
        width = right - left
        self.driver.drag(window, (width - 2, height // 2), (width + 90, height // 2))
        host.sync()
        after = self.driver.info(window)['rect']
        self.assertGreater(after[2] - after[0], before[2] - before[0] + 40)

    def minimise_and_restore(self, host, window):
        # As the system menu or the taskbar does it: a click on a "minbtn"
        # would give that button the focus first.
        self.driver.message(window, formtest.WM_SYSCOMMAND, SC_MINIMIZE)
        host.sync()
        self.assertTrue(self.driver.info(window)['style'] & 0x20000000, 'not minimised')
        self.driver.message(window, formtest.WM_SYSCOMMAND, formtest.SC_RESTORE)
        host.sync()
        self.assertFalse(self.driver.info(window)['style'] & 0x20000000, 'still minimised')

    def leave_and_come_back(self, host, window):
        with open(os.path.join(self.skin, 'other.xml'), 'w', encoding='utf-8') as out:
            out.write(OTHER_FORM)
        other = formtest.Host(self.skin, 'other.xml')
        self.addCleanup(other.stop)
        other_window = self.driver.info(other.wait_ready())
        self.driver.click(other_window, 20, 20)
        other.sync()
        host.sync()
        # The keys left the form's controls with it.
        self.assertEqual(self.driver.focus(window)['hwnd'], window['hwnd'])
        # Back by a click on the form's title, as a user comes back.
        self.driver.click(window, *self.title_point(host))
        host.sync()

    def changes(self):
        return [('caption double-click', self.maximise_by_caption),
                ('edge drag', self.drag_right_edge),
                ('minimise and restore', self.minimise_and_restore),
                ('leave and come back', self.leave_and_come_back)]

    def keys_after(self, host, window, name, change, *keys):
        """Runs the change, then the real keys (key codes, or texts typed);
        the focus must have stayed on the named control, with nothing
        clicked, and no focus lost or gained. Gives the notifications since
        the change."""
        seen = len(host.notifications())
        change(host, window)
        for key in keys:
            if isinstance(key, str):
                self.driver.user_type(window, key)
            else:
                self.driver.user_key(window, key)
        host.sync()
        after = host.notifications()[seen:]
        self.assertEqual(self.focus_name(host), name)
        self.assertEqual([n for n in after if n[0] in ('click', 'killfocus', 'setfocus')], [])
        return after

    def test_an_edit_keeps_the_focus_and_takes_the_keys_after_each_change(self):
        for label, change in self.changes():
            with self.subTest(label):
                host, window = self.edit('edit1')
                self.driver.user_type(window, 'abc')
                host.sync()
                after = self.keys_after(host, window, 'edit1', change, VK_SPACE, 'd', VK_RETURN)
                self.assertEqual(self.driver.focus(window)['class'], 'EditWnd')
                self.assertIn(('return', 'edit1', 0, 0), after)
                text = host.dump('edit1')['text']
                # The typed letters are all there, whatever the caret did.
                self.assertEqual(sorted(text), sorted('abc d'), text)
                self.close_host(host, window)

    def test_resizing_keeps_the_edit_window_open_with_its_caret(self):
        # Nothing takes the keys from the edit here: it goes on where it was.
        for label, change in self.changes()[:2]:
            with self.subTest(label):
                host, window = self.edit('edit1')
                self.driver.user_type(window, 'abc')
                self.keys_after(host, window, 'edit1', change, 'd')
                state = host.dump('edit1')
                self.assertEqual(state['text'], 'abcd')
                # The native window moved with the control.
                left, top, right, bottom = formtest.rect_of(state['pos'])
                n_left, n_top, n_right, n_bottom = formtest.rect_of(state['native'])
                self.assertEqual((n_left, n_right), (left + 4, right - 4))
                self.assertTrue(top <= n_top < n_bottom <= bottom, state)
                self.close_host(host, window)

    def test_typing_goes_on_at_the_caret_the_user_left(self):
        # The caret is moved back into the text first: what is typed after
        # the change goes where it was, not to the start or the end.
        for label, change in self.changes():
            with self.subTest(label):
                host, window = self.edit('edit1')
                self.driver.user_type(window, 'abcd')
                self.driver.user_key(window, VK_LEFT)
                self.driver.user_key(window, VK_LEFT)
                self.keys_after(host, window, 'edit1', change, 'X')
                self.assertEqual(host.dump('edit1')['text'], 'abXcd')
                self.close_host(host, window)

    def test_a_failed_check_after_the_change_puts_back_the_text_from_before_editing(self):
        # Editing goes on through the change: what the user typed before it
        # is checked with the rest when the focus leaves.
        form = FORM.replace('<Edit name="edit1" height="26" />',
                            '<Edit name="edit1" height="26" text="12" regularcheck="[0-9]*" />')
        for label, change in self.changes():
            with self.subTest(label):
                host, window = self.open_form(form)
                self.driver.click(window, *self.center_of(host, 'edit1'))
                self.driver.user_key(window, VK_END)
                self.driver.user_type(window, 'ab')
                host.sync()
                change(host, window)
                self.driver.user_type(window, 'c')
                self.driver.click(window, *self.center_of(host, 'ok'))
                host.sync()
                self.assertIn(('editRegex', 'edit1', 7, 0), host.notifications())
                self.assertEqual(host.dump('edit1')['text'], '12')
                self.close_host(host, window)

    def test_the_edit_takes_the_keys_back_after_a_message_box_of_the_application(self):
        # As after another program: the box took the keys, closing it gives
        # them back to the control being edited, where the caret was.
        host, window = self.edit('edit1')
        self.driver.user_type(window, 'abd')
        self.driver.user_key(window, VK_LEFT)
        host.sync()
        seen = len(host.notifications())
        host.command('messagebox', 'saved')
        box = self.driver.box('Zorvik Host')
        self.driver.user_key(box, VK_RETURN)
        self.assertEqual(host.next_record('messagebox'), ['1'])
        self.driver.user_type(window, 'c')
        host.sync()
        self.assertEqual(host.dump('edit1')['text'], 'abcd')
        self.assertEqual(self.focus_name(host), 'edit1')
        self.assertEqual([n for n in host.notifications()[seen:] if n[0] in ('killfocus', 'setfocus')], [])
        self.close_host(host, window)

    def test_the_second_edit_keeps_the_focus_and_ok_is_not_pressed(self):
        host, window = self.edit('edit2')
        self.driver.user_type(window, 'xy')
        self.keys_after(host, window, 'edit2', self.maximise_by_caption, VK_RETURN, VK_SPACE)
        self.assertEqual(host.dump('edit2')['text'], 'xy ')
        self.assertEqual(host.dump('edit1')['text'], '')
        self.close_host(host, window)

    def test_the_date_time_picker_keeps_the_focus_and_the_keys(self):
        for label, change in self.changes():
            with self.subTest(label):
                host, window = self.edit('date')
                self.assertEqual(self.driver.focus(window)['class'], 'DateTimeWnd')
                self.keys_after(host, window, 'date', change, VK_RETURN, VK_SPACE)
                picker = self.driver.focus(window)
                self.assertEqual(picker['class'], 'DateTimeWnd')
                # The picker lies over its control.
                left, top, right, bottom = formtest.rect_of(host.dump('date')['pos'])
                x, y = self.driver.info(window)['client'][:2]
                self.assertEqual(picker['rect'], [x + left, y + top, x + right, y + bottom])
                self.close_host(host, window)

    def test_hiding_the_edit_being_edited_still_moves_the_focus_on(self):
        # Unchanged: a hidden or disabled control gives the focus up.
        host, window = self.edit('edit1')
        host.command('set', 'edit1', 'visible', 'false')
        host.sync()
        self.assertNotEqual(self.focus_name(host), 'edit1')
        self.assertIn(('killfocus', 'edit1', 0, 0), host.notifications())
        self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
