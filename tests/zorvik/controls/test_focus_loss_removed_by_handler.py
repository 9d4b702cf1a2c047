"""A focused control that code hides or disables, itself or through the
layout around it, while the application's handler of the focus loss deletes
the control or its container at once (an in-place editor that ends itself
when it loses the focus): the program goes on, the control is gone, and a
click and typing reach another edit of the form."""
import formtest
import winetest

VK_ESCAPE = 0x1B

# The control "c" sits in "box" beside a button; "first" is the form's first
# tab stop, so that nothing under test has the focus before the click.
FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="420,200">
  <VerticalLayout name="form" bkcolor="#FFFFFFFF">
    <Button name="first" float="true" pos="360,10,410,30" text="first" />
    <HorizontalLayout name="box" float="true" pos="10,10,300,90">
      %s
      <Button name="beside" width="60" text="beside" />
    </HorizontalLayout>
    <Edit name="after" float="true" pos="10,150,200,175" />
  </VerticalLayout>
</Window>
'''

COMBO = ('<Combo name="c" bordersize="1" bordercolor="#FF000000">'
         '<ListLabelElement name="i0" text="zero" height="20" selected="true" />'
         '<ListLabelElement name="i1" text="one" height="20" /></Combo>')
LIST_ROW = ('<List name="list" header="hidden"><ListLabelElement name="c" text="row" height="20" />'
            '<ListLabelElement name="r1" text="next" height="20" /></List>')


def click(test, name):
    test.driver.click(test.window, *test.center_of(test.host, name))


def click_and_close_drop_down(test, name):
    """The click opens the drop-down; Esc closes it and the combo box keeps
    the form's focus."""
    click(test, name)
    test.host.sync()
    popup = test.driver.find('ComboWnd', pid=test.window['pid'])
    test.driver.key(popup, VK_ESCAPE)
    test.assertTrue(test.driver.gone(popup))


# (control, markup of "c", how the user gives it the focus, the notification
# whose handler deletes it when the focus leaves)
CONTROLS = (
    ('edit', '<Edit name="c" />', click, 'killfocus'),
    ('edit with a pattern', '<Edit name="c" regularcheck="^[0-9]*$" />', click, 'editRegex'),
    ('slider', '<Slider name="c" />', click, 'killfocus'),
    ('combo box', COMBO, click_and_close_drop_down, 'killfocus'),
    ('rich edit', '<RichEdit name="c" bkcolor="#FFFFFFFF" />', click, 'killfocus'),
    ('date-time', '<DateTime name="c" />', click, 'killfocus'),
    ('button', '<Button name="c" text="c" />', click, 'killfocus'),
    ('list row', LIST_ROW, click, 'killfocus'),
)

# (how it loses the focus, the control code changes, the attribute set to
# "false"). A disabled control keeps the focus until the user's click on
# the other edit takes it, and a disabled edit checks no pattern then: its
# handler hears "killfocus".
LOSSES = (
    ('hidden', 'c', 'visible'),
    ('container hidden', 'box', 'visible'),
    ('disabled', 'c', 'enabled'),
)

# What the handler deletes at once: the control, or its container (a list
# row's list).
REMOVALS = ('self-now', 'parent-now')


class FocusLossCase(formtest.FormTestCase):
    """Forms in the sample host whose focused control "c" is deleted by the
    handler of its focus loss."""

    def open(self, xml):
        # A case that failed left its host running, maybe over the next form.
        if getattr(self, 'host', None) is not None:
            self.host.stop()
        self.driver.park_cursor()
        self.host, self.window = self.open_form(xml)

    def form_focus(self):
        self.host.command('focus')
        return self.host.next_record('focus')[0]

    def check_the_form_works(self):
        """A click and typing reach the edit "after"; Esc ends the host with
        exit code 0."""
        seen = len(self.host.notifications())
        click(self, 'after')
        self.host.sync()
        self.driver.type_text(self.window, '42')
        self.host.sync()
        self.assertEqual(self.form_focus(), 'after')
        self.assertEqual(self.host.dump('after')['text'], '42')
        self.assertIn(('textchanged', 'after', 0, 0), self.host.notifications()[seen:])
        self.close_host(self.host, self.window)


class FocusLossHandlerDeletes(FocusLossCase):
    def removed_so_far(self):
        self.host.sync()
        return [record for record in self.host.records if record[0] == 'removed']

    def check(self, markup, give_focus, kind, loss, target, attribute, removal):
        self.open(FORM % markup)
        give_focus(self, 'c')
        self.host.sync()
        self.assertEqual(self.form_focus(), 'c')
        if loss == 'disabled':
            kind = 'killfocus'
        self.host.command('removeon', kind, 'c', removal)
        self.host.command('set', target, attribute, 'false')
        if loss == 'disabled':
            self.assertEqual(self.removed_so_far(), [])
            self.assertEqual(self.form_focus(), 'c')
            click(self, 'after')
        self.assertEqual(self.host.next_record('removed'), ['c'])
        self.host.sync()
        with self.assertRaisesRegex(AssertionError, 'no control named c'):
            self.host.dump('c')

        self.check_the_form_works()

    def test_the_program_goes_on_and_another_edit_takes_clicks_and_keys(self):
        for control, markup, give_focus, kind in CONTROLS:
            for loss, target, attribute in LOSSES:
                for removal in REMOVALS:
                    with self.subTest(control=control, loss=loss, removal=removal):
                        self.check(markup, give_focus, kind, loss, target, attribute, removal)


# Page p0 holds the edit "c"; code shows page p1.
TABS = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="420,200">
  <VerticalLayout name="form" bkcolor="#FFFFFFFF">
    <Button name="first" float="true" pos="360,10,410,30" text="first" />
    <TabLayout name="tabs" float="true" pos="10,10,300,90">
      <VerticalLayout name="p0"><Edit name="c" height="24" /></VerticalLayout>
      <VerticalLayout name="p1"><Button name="b1" text="one" /></VerticalLayout>
      <VerticalLayout name="p2"><Button name="b2" text="two" /></VerticalLayout>
    </TabLayout>
    <Edit name="after" float="true" pos="10,150,200,175" />
  </VerticalLayout>
</Window>
'''


class TabPageHidingTheFocus(FocusLossCase):
    """Code selects another tab page, which hides the page holding the
    focus; the handler deletes what lost the focus, or its container, at
    once."""

    def test_the_page_code_selects_shows_when_the_hidden_page_goes(self):
        # (what the handler deletes, the selected index after, the pages left)
        cases = (
            ('self-now', 1, ('p0', 'p1', 'p2')),
            ('parent-now', 0, ('p1', 'p2')),
        )
        for removal, selected, pages in cases:
            with self.subTest(removal=removal):
                self.open(TABS)
                click(self, 'c')
                self.host.sync()
                self.assertEqual(self.form_focus(), 'c')
                self.host.command('removeon', 'killfocus', 'c', removal)
                self.host.command('select', 'tabs', 1)
                self.assertEqual(self.host.next_record('removed'), ['c'])
                self.host.sync()
                self.assertEqual(self.host.dump('tabs')['selected'], str(selected))
                shown = [page for page in pages if self.host.dump(page)['visible'] == '1']
                self.assertEqual(shown, ['p1'])
                self.check_the_form_works()

    def test_a_sliding_page_deleted_as_it_hides_for_the_slide(self):
        # The selected page takes the focus and hides until the slide's first
        # frame; its handler deletes it, or the whole tab layout.
        sliding = TABS.replace('<TabLayout', '<AnimationTabLayout').replace('</TabLayout>', '</AnimationTabLayout>')
        for removal in ('self-now', 'parent-now'):
            with self.subTest(removal=removal):
                self.open(sliding)
                self.host.command('removeon', 'killfocus', 'p1', removal)
                self.host.command('select', 'tabs', 1)
                self.assertEqual(self.host.next_record('removed'), ['p1'])
                self.host.sync()
                if removal == 'self-now':
                    # The first page takes the place of the current one that went.
                    self.assertEqual(self.host.dump('tabs')['selected'], '0')
                    self.assertEqual([self.host.dump(page)['visible'] for page in ('p0', 'p2')], ['1', '0'])
                else:
                    with self.assertRaisesRegex(AssertionError, 'no control named tabs'):
                        self.host.dump('tabs')
                self.check_the_form_works()


# A named style whose attributes hide what code gives it, among others.
STYLED = FORM.replace('<VerticalLayout name="form"',
                      '<Styles><Style stylename="hiding" visible="false" text="styled" bkcolor="#FFFF0000" '
                      'tooltip="styled" userdata="styled" /></Styles>\n  <VerticalLayout name="form"', 1)


class StyleHidingTheFocus(FocusLossCase):
    """Code gives the focused edit, or the layout around it, a style that
    hides it: the style's other attributes apply while the control lives,
    and nothing of it is touched once the handler of the focus loss has
    deleted it or its container."""

    def test_a_style_that_hides_the_focus(self):
        # (what code styles, what the handler deletes at once; None: nothing)
        cases = (
            ('c', None),
            ('c', 'self-now'),
            ('c', 'parent-now'),
            ('box', 'self-now'),
            ('box', 'parent-now'),
        )
        for target, removal in cases:
            with self.subTest(target=target, removal=removal):
                self.open(STYLED % '<Edit name="c" />')
                click(self, 'c')
                self.host.sync()
                self.assertEqual(self.form_focus(), 'c')
                if removal:
                    self.host.command('removeon', 'killfocus', 'c', removal)
                self.host.command('set', target, 'style', 'hiding')
                if removal:
                    self.assertEqual(self.host.next_record('removed'), ['c'])
                    self.host.sync()
                    with self.assertRaisesRegex(AssertionError, 'no control named c'):
                        self.host.dump('c')
                else:
                    self.host.sync()
                    self.assertEqual(self.form_focus(), '')
                    state = self.host.dump(target)
                    self.assertEqual((state['visible'], state['text']), ('0', 'styled'))
                self.check_the_form_works()


if __name__ == '__main__':
    winetest.main()
