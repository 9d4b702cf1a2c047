"""Markup an application builds into a form that already shows (the sample
host's "build" command runs CDialogBuilder into a named container): what it
builds looks and answers the same as when the form itself held it, and every
name in it is found."""
import os

import formtest
import winetest

# What a child layout pulls in: a green band with a named label under it.
PART = '''<Window>
  <VerticalLayout>
    <Control name="partfill" height="40" bkcolor="#FF20C040" />
    <Label name="partlabel" text="inside" height="20" textcolor="#FF000000" />
  </VerticalLayout>
</Window>
'''

# Elements whose building needs their attributes before the element joins
# the window: what a child layout builds, and the style a rich edit's text
# services start with. {side} keeps the names of the two copies apart.
LOOKS = {
    'child layout': '<ChildLayout name="child_{side}" xmlfile="part.xml" />',
    'password rich edit': '<RichEdit name="secret_{side}" password="true" text="secret" bkcolor="#FFFFFFFF" />',
    'right-aligned rich edit': '<RichEdit name="right_{side}" align="right" text="end" bkcolor="#FFFFFFFF" />',
    'label': '<Label name="label_{side}" text="plain" bkcolor="#FFFFE080" />',
}
ROW_HEIGHT = 60
# A button above the rows takes the focus when the form opens, so that no
# rich edit shows its caret.
TOP = 20
COLUMN_WIDTH = 150
BACKGROUND = (0x40, 0x60, 0x80)


def form_with_rows():
    """One row per case: the form's own copy on the left, an empty named
    container of the same size on the right."""
    rows = []
    for index, markup in enumerate(LOOKS.values()):
        rows.append('<HorizontalLayout height="%d">'
                    '<VerticalLayout width="%d">%s</VerticalLayout>'
                    '<VerticalLayout name="live%d" width="%d" />'
                    '</HorizontalLayout>' % (ROW_HEIGHT, COLUMN_WIDTH, markup.format(side='form'), index,
                                             COLUMN_WIDTH))
    return ('<Window size="%d,%d"><VerticalLayout bkcolor="#FF406080">'
            '<Button name="first" height="%d" />%s'
            '<TreeView name="tree" height="40"><TreeNode name="root" text="root" /></TreeView>'
            '</VerticalLayout></Window>' % (2 * COLUMN_WIDTH, TOP + ROW_HEIGHT * len(LOOKS) + 40, TOP,
                                            ''.join(rows)))


class MarkupIntoALiveWindow(formtest.FormTestCase):
    def setUp(self):
        with open(os.path.join(self.skin, 'part.xml'), 'w', encoding='utf-8') as out:
            out.write(PART)

    def build(self, host, container, markup):
        host.command('build', container, '<Window>%s</Window>' % markup)
        return host.next_record('built')[0]

    def open_and_build_each_case(self):
        host, window = self.open_form(form_with_rows())
        for index, markup in enumerate(LOOKS.values()):
            self.build(host, 'live%d' % index, markup.format(side='live'))
        host.sync()
        return host, window

    def test_what_is_built_live_paints_as_the_forms_own_copy(self):
        host, window = self.open_and_build_each_case()
        image = self.driver.capture(window)
        for index, label in enumerate(LOOKS):
            with self.subTest(label):
                top = TOP + index * ROW_HEIGHT
                own = image.region((0, top, COLUMN_WIDTH, top + ROW_HEIGHT))
                live = image.region((COLUMN_WIDTH, top, 2 * COLUMN_WIDTH, top + ROW_HEIGHT))
                self.assertNotEqual(set(own), {BACKGROUND}, 'the form\'s own copy shows nothing')
                differing = [i for i, (a, b) in enumerate(zip(own, live)) if a != b]
                self.assertEqual(len(differing), 0, 'first differing pixel at %s' % (
                    differing and (differing[0] % COLUMN_WIDTH, top + differing[0] // COLUMN_WIDTH),))
        self.close_host(host, window)

    def test_names_built_live_are_found_where_they_were_built(self):
        host, window = self.open_and_build_each_case()
        live_names = [markup.format(side='live').split('"')[1] for markup in LOOKS.values()]
        # The child layout's own controls carry the same names in both
        # copies: the one built last is the one found.
        for name in live_names + ['partfill', 'partlabel']:
            with self.subTest(name):
                left, top, right, bottom = formtest.rect_of(host.dump(name)['pos'])
                self.assertGreaterEqual(left, COLUMN_WIDTH)
                self.assertGreater(right, left)
        self.close_host(host, window)

    def test_a_tree_node_built_into_a_showing_tree_is_found(self):
        host, window = self.open_form(form_with_rows())
        self.build(host, 'root', '<TreeNode name="leaf" text="leaf" />')
        host.sync()
        self.assertEqual(host.dump('leaf')['itemtext'], 'leaf')
        self.close_host(host, window)


    def test_a_handler_that_removes_what_is_being_built_leaves_the_program_running(self):
        # Attributes that notify as they apply ("selected", "selectedid")
        # call the application in the middle of the build.
        cases = (('opt', 'selectchanged', '<Option name="opt" selected="true" />'),
                 ('tabs', 'tabselect', '<TabLayout name="tabs" selectedid="1"><Control /><Control /></TabLayout>'))
        for sender, kind, markup in cases:
            for removal in ('self', 'self-now', 'parent-now', 'form'):
                with self.subTest(sender=sender, removal=removal):
                    host, window = self.open_form(form_with_rows())
                    host.command('removeon', kind, sender, removal)
                    self.build(host, 'live0', markup + '<Button name="after" />')
                    host.sync()
                    self.assertIn(['removed', sender], host.records)
                    with self.assertRaisesRegex(AssertionError, 'no control named ' + sender):
                        host.dump(sender)
                    if removal.startswith('self'):
                        self.assertIn('pos', host.dump('after'))
                    self.assertIn('pos', host.dump('first'))
                    self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
