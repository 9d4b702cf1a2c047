"""An application's handler that removes the control whose notification it
is handling, the control's container or the whole form, for every control
that notifies under real mouse input and keys: the program goes on, the
control is gone and the rest of the form still works. When that happens
while the mouse button is down, the window lets the mouse go with the
pressed control; a drag still holds it until the release."""
import os

import formtest
import winetest

VK_RETURN = 0x0D
VK_DOWN = 0x28

# Each control sits alone in a box of its own, so that removing its
# container takes nothing else; "other" proves that the form still works.
FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="560,260">
  <VerticalLayout bkcolor="#FFFFFFFF">
    <Button name="other" float="true" pos="500,220,550,250" bkcolor="#FF808080" />
    <TabLayout name="tabs" float="true" pos="500,10,550,40"><Control /><Control /><Control /></TabLayout>
    <HorizontalLayout float="true" pos="10,10,90,40"><Button name="btn" /></HorizontalLayout>
    <HorizontalLayout float="true" pos="100,10,180,40">
      <Button name="tabbtn" bindtabindex="2" bindtablayoutname="tabs" />
    </HorizontalLayout>
    <HorizontalLayout float="true" pos="190,10,270,40">
      <Option name="tabopt" bindtabindex="1" bindtablayoutname="tabs" />
    </HorizontalLayout>
    <HorizontalLayout float="true" pos="280,10,310,40"><CheckBox name="cb" /></HorizontalLayout>
    <HorizontalLayout float="true" pos="320,10,350,40"><Option name="grp" group="g" /></HorizontalLayout>
    <HorizontalLayout float="true" pos="10,50,130,70"><Slider name="sld" /></HorizontalLayout>
    <HorizontalLayout float="true" pos="140,50,240,130">
      <List name="list">
        <ListHeader height="20"><ListHeaderItem name="hd" text="H" width="100" /></ListHeader>
        <ListLabelElement name="li0" text="zero" height="20" />
        <ListLabelElement name="li1" text="one" height="20" />
      </List>
    </HorizontalLayout>
    <HorizontalLayout float="true" pos="250,50,350,70">
      <Combo name="combo" bordersize="1" bordercolor="#FF000000">
        <ListLabelElement name="c0" text="One" height="20" selected="true" />
        <ListLabelElement name="c1" text="Two" height="20" />
      </Combo>
    </HorizontalLayout>
    <HorizontalLayout float="true" pos="10,140,200,220">
      <TreeView name="tree"><TreeNode name="node" text="Node"><TreeNode name="leaf" text="Leaf" /></TreeNode></TreeView>
    </HorizontalLayout>
    <HorizontalLayout float="true" pos="250,140,400,165"><Edit name="edit" /></HorizontalLayout>
    <HorizontalLayout float="true" pos="410,140,490,165">
      <Edit name="checked" regularcheck="^[0-9]*$" />
    </HorizontalLayout>
    <HorizontalLayout float="true" pos="250,180,400,220">
      <RichEdit name="rich" wantreturn="false" bkcolor="#FFFFFFFF" />
    </HorizontalLayout>
  </VerticalLayout>
</Window>
'''


def click(test, name):
    test.driver.click(test.window, *test.center_of(test.host, name))


def double_click(name):
    def drive(test):
        point = test.center_of(test.host, name)
        test.driver.click(test.window, *point)
        test.driver.click(test.window, *point)
    return drive


def pick_from_drop_down(test):
    click(test, 'combo')
    test.host.sync()
    popup = test.driver.find('ComboWnd', pid=test.driver.info(test.window)['pid'])
    test.driver.key(popup, VK_DOWN)


def type_into(name, *keys, native=False):
    """Clicks into the control and types; keys for an edit's native window
    go to the window that has the keyboard focus."""
    def drive(test):
        click(test, name)
        test.host.sync()
        for key in keys:
            if native:
                test.driver.focus_key(test.window, key)
            else:
                test.driver.key(test.window, key)
    return drive


def type_and_leave(name):
    def drive(test):
        type_into(name, ord('A'), native=True)(test)
        test.host.sync()
        test.driver.click(test.window, 470, 110)  # on the form's bare background
    return drive


# (sender, notification, how the user makes it send it)
CASES = (
    ('btn', 'click', lambda test: click(test, 'btn')),
    ('tabbtn', 'click', lambda test: click(test, 'tabbtn')),
    ('tabopt', 'click', lambda test: click(test, 'tabopt')),
    ('tabopt', 'selectchanged', lambda test: click(test, 'tabopt')),
    ('cb', 'selectchanged', lambda test: click(test, 'cb')),
    ('grp', 'selectchanged', lambda test: click(test, 'grp')),
    ('sld', 'valuechanged', lambda test: click(test, 'sld')),
    ('list', 'itemselect', lambda test: click(test, 'li1')),
    ('li1', 'itemclick', lambda test: click(test, 'li1')),
    ('hd', 'headerclick', lambda test: click(test, 'hd')),
    ('combo', 'itemselect', pick_from_drop_down),
    ('tree', 'itemselect', lambda test: click(test, 'node')),
    ('node', 'itemclick', lambda test: click(test, 'node')),
    ('node', 'itemdbclick', double_click('node')),
    ('edit', 'textchanged', type_into('edit', ord('A'), native=True)),
    ('edit', 'return', type_into('edit', VK_RETURN, native=True)),
    ('edit', 'killfocus', type_and_leave('edit')),
    ('checked', 'editRegex', type_and_leave('checked')),
    ('rich', 'textchanged', type_into('rich', ord('A'))),
    ('rich', 'return', type_into('rich', VK_RETURN)),
)

# What the handler takes away: the sender, queued for deletion by its
# container or deleted at once, its container deleted at once, or the form.
REMOVALS = ('self', 'self-now', 'parent-now', 'form')


class SenderRemovedByItsHandler(formtest.FormTestCase):
    def check(self, sender, kind, drive, removal):
        self.driver.park_cursor()
        self.host, self.window = self.open_form(FORM)
        self.host.command('removeon', kind, sender, removal)
        # Armed before the input: commands and input reach the host apart.
        self.host.sync()
        drive(self)
        self.assertEqual(self.host.next_record('removed'), [sender])
        self.host.sync()
        if removal != 'form':
            with self.assertRaisesRegex(AssertionError, 'no control named ' + sender):
                self.host.dump(sender)
        seen = len(self.host.notifications())
        self.driver.park_cursor()
        click(self, 'other')
        self.host.sync()
        self.assertIn(('click', 'other', 0, 0), self.host.notifications()[seen:])
        self.close_host(self.host, self.window)

    def test_the_program_goes_on_and_the_form_still_works(self):
        for sender, kind, drive in CASES:
            for removal in REMOVALS:
                with self.subTest(sender=sender, notification=kind, removal=removal):
                    self.check(sender, kind, drive, removal)



# A window behind the form, larger on every side: a click on its button,
# away from the form, shows whether the user's clicks reach other windows.
BEHIND = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="1000,800">
  <VerticalLayout bkcolor="#FFC0C0C0">
    <Button name="behind" float="true" pos="10,10,110,60" bkcolor="#FF808080" />
  </VerticalLayout>
</Window>
'''


def drag_slider(test):
    left, top, right, bottom = formtest.rect_of(test.host.dump('sld')['pos'])
    middle = (top + bottom) // 2
    test.driver.drag(test.window, (left + 5, middle), (right - 20, middle))


# (sender, notification sent while the button is down, how the user presses)
PRESSES = (
    ('list', 'itemselect', lambda test: click(test, 'li1')),
    ('tree', 'itemselect', lambda test: click(test, 'node')),
    ('li1', 'itemactivate', double_click('li1')),
    ('combo', 'dropdown', lambda test: click(test, 'combo')),
    ('sld', 'movevaluechanged', drag_slider),
)


class TheCaptureEndsWithThePress(formtest.FormTestCase):
    """A handler that replaces the form, or removes the pressed control or
    its container, while the button is down: the window lets the mouse go,
    and the user's next click on another window reaches that window."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.behind = None
        with open(os.path.join(cls.skin, 'behind.xml'), 'w', encoding='utf-8') as out:
            out.write(BEHIND)
        cls.behind = formtest.Host(cls.skin, 'behind.xml')
        cls.behind_window = cls.behind.wait_ready()

    @classmethod
    def tearDownClass(cls):
        if cls.behind is not None:
            cls.behind.stop()
        super().tearDownClass()

    def check(self, sender, kind, drive, removal):
        self.driver.park_cursor()
        self.host, self.window = self.open_form(FORM)
        self.host.command('set', 'sld', 'sendmove', 'true')
        self.host.command('removeon', kind, sender, removal)
        self.host.sync()
        drive(self)
        self.assertEqual(self.host.next_record('removed'), [sender])
        self.host.sync()
        self.assertEqual(self.driver.mouse_capture(self.window)['hwnd'], 0)
        # The form shows in front of the window behind it, but not over its
        # button.
        self.driver.user_click(self.behind_window, 60, 35)
        try:
            heard = self.behind.wait_for_notification('click', timeout=10)
        except AssertionError:
            self.fail('the click on the window behind the form never reached it')
        self.assertEqual(heard[:2], ('click', 'behind'))
        self.close_host(self.host, self.window)

    def test_no_capture_is_left_when_the_pressed_control_goes(self):
        for sender, kind, drive in PRESSES:
            for removal in ('form', 'self-now'):
                with self.subTest(sender=sender, notification=kind, removal=removal):
                    self.check(sender, kind, drive, removal)


DRAG_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="400,300">
  <VerticalLayout bkcolor="#FFFFFFFF">
    <Slider name="sld" float="true" pos="10,10,130,30" />
    <VerticalLayout name="pane" float="true" pos="200,10,300,210" vscrollbar="true">
      <Control height="1000" />
    </VerticalLayout>
  </VerticalLayout>
</Window>
'''


class ADragKeepsTheCapture(formtest.FormTestCase):
    def test_the_window_holds_the_mouse_until_the_release(self):
        host, window = self.open_form(DRAG_FORM)
        # The slider's thumb, then the pane's scroll bar thumb (below its
        # up button), each dragged away from its control.
        for name, start, away in (('sld', (15, 20), (125, 120)), ('pane', (292, 35), (150, 150))):
            with self.subTest(control=name):
                before = host.dump(name)
                self.driver.mouse_down(window, *start)
                self.driver.move(window, *away)
                host.sync()
                self.assertEqual(self.driver.mouse_capture(window)['hwnd'], window['hwnd'])
                during = host.dump(name)
                self.assertNotEqual((during.get('value'), during.get('scrollpos')),
                                    (before.get('value'), before.get('scrollpos')))
                self.driver.mouse_up(window, *away)
                host.sync()
                self.assertEqual(self.driver.mouse_capture(window)['hwnd'], 0)
        self.assertEqual(host.dump('sld')['value'], '100')
        self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
