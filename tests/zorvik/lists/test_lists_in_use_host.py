"""Lists, combo boxes and tree views that application code changes while the
user works with them, in the sample host under real mouse input and keys:
the row holding the focus removed, items moved under an open drop-down, the
control disabled or hidden while it has the keys, arrow keys over rows
that are not shown, and tree folders folded over the selected node."""
import unittest

import formtest
import winetest

VK_RETURN = 0x0D
VK_ESCAPE = 0x1B
VK_END = 0x23
VK_HOME = 0x24
VK_UP = 0x26
VK_DOWN = 0x28


def rows(count, hidden=()):
    return ''.join('<ListLabelElement name="r%d" text="row %d" height="20"%s />' %
                   (i, i, ' visible="false"' if i in hidden else '') for i in range(count))


def form(body):
    return '''<?xml version="1.0" encoding="utf-8"?>
<Window size="420,300">
  <VerticalLayout name="form" bkcolor="#FFFFFFFF">%s
    <Button name="other" float="true" pos="300,250,400,280" text="other" />
  </VerticalLayout>
</Window>
''' % body


# Eight rows of 20 pixels from y 10: row n is clicked at y 20 + 20n.
LIST = '<List name="list" float="true" pos="10,10,210,190" header="hidden">%s</List>' % rows(8)

# Items "item 0" to "item 3", "item 1" selected; the drop-down shows below.
COMBO = '''<HorizontalLayout name="box" float="true" pos="220,10,400,30">
      <Combo name="combo" bordersize="1" bordercolor="#FF000000">%s</Combo>
    </HorizontalLayout>''' % ''.join(
    '<ListLabelElement name="i%d" text="item %d" height="20"%s />' % (i, i, ' selected="true"' if i == 1 else '')
    for i in range(4))
COMBO_POINT = (300, 20)


def tree(nodes):
    return '<TreeView name="tree" float="true" pos="10,10,210,190">%s</TreeView>' % nodes


def node(name, children='', expanded=True):
    return '<TreeNode name="%s" text="%s" defaultexpand="%s">%s</TreeNode>' % (
        name, name, 'true' if expanded else 'false', children)


# Nodes are 18 pixels high from y 10: the nth shown node is clicked at
# y 19 + 18n, on its text.
def node_point(shown_index):
    return (150, 19 + 18 * shown_index)


class ListsChangedInUse(formtest.FormTestCase):
    def open(self, body):
        # A case that failed left its host running, maybe with a drop-down
        # over the next form.
        if getattr(self, 'host', None) is not None:
            self.host.stop()
        self.driver.park_cursor()
        self.host, self.window = self.open_form(form(body))
        self.seen = len(self.host.notifications())

    def fresh(self):
        """The notifications since the last call but focus changes, once the
        host has handled everything sent before."""
        self.host.sync()
        notes = self.host.notifications()
        news = [note for note in notes[self.seen:] if note[0] not in ('setfocus', 'killfocus')]
        self.seen = len(notes)
        return news

    def form_focus(self):
        """The name of the control that has the form's focus."""
        self.host.command('focus')
        return self.host.next_record('focus')[0]

    def press(self, vk):
        self.driver.key(self.window, vk)
        return self.fresh()

    def popup(self):
        return self.driver.find('ComboWnd', pid=self.window['pid'])

    def popup_shown(self):
        return not self.driver.absent('ComboWnd', pid=self.window['pid'])

    def finish(self):
        self.close_host(self.host, self.window)


class RemovingTheFocusedRow(ListsChangedInUse):
    """The control holding the form's focus leaves a list, combo box or tree
    by code: the owner takes the focus and its keys go on working."""

    def check_keys_reach(self, owner, end, home):
        self.assertEqual(self.form_focus(), owner)
        self.assertEqual(self.host.dump(owner)['focused'], '1')
        self.assertEqual(self.press(VK_END), [('itemselect', owner, end, 0)])
        self.assertEqual(self.press(VK_HOME), [('itemselect', owner, home, 0)])
        self.assertEqual(self.host.dump(owner)['cursel'], str(home))
        self.assertEqual(self.host.dump(owner)['focused'], '1')

    def test_a_list_takes_the_focus_of_the_row_that_goes(self):
        removals = (
            ('by its index', lambda: self.host.command('removeat', 'list', 5)),
            ('in its own click handler', None),
        )
        for how, remove in removals:
            with self.subTest(removal=how):
                self.open(LIST)
                if remove is None:
                    self.host.command('removeon', 'itemclick', 'r5', 'self')
                    self.host.sync()
                self.driver.click(self.window, 60, 120)
                self.assertEqual(self.fresh()[:2], [('itemselect', 'list', 5, 0), ('itemclick', 'r5', 0, 0)])
                if remove is not None:
                    self.assertEqual(self.form_focus(), 'r5')
                    remove()
                self.host.sync()
                self.check_keys_reach('list', 6, 0)
                self.finish()

    def test_a_list_emptied_by_code_keeps_the_keys_for_new_rows(self):
        self.open(LIST)
        self.driver.click(self.window, 60, 60)
        self.fresh()
        self.host.command('removeall', 'list')
        self.assertEqual(self.form_focus(), 'list')
        self.assertEqual(self.host.dump('list')['focused'], '1')
        for name in ('n0', 'n1'):
            markup = '<Window><ListLabelElement name="%s" text="%s" height="20" /></Window>' % (name, name)
            self.host.command('build', 'list', markup)
            self.assertEqual(self.host.next_record('built'), [name])
        self.check_keys_reach('list', 1, 0)
        self.finish()

    def test_a_tree_takes_the_focus_when_the_subtree_holding_it_goes(self):
        self.open(tree(node('n0') + node('n1', node('n1a')) + node('n2')))
        self.driver.click(self.window, *node_point(2))
        self.assertEqual(self.fresh()[:1], [('itemselect', 'tree', 2, 0)])
        self.host.command('removenode', 'tree', 'n1')
        self.host.sync()
        self.check_keys_reach('tree', 1, 0)
        self.finish()

    def test_a_combo_box_takes_the_focus_of_the_item_that_goes(self):
        # Code selected the item with the focus, so the keys went to it.
        self.open(COMBO)
        self.host.command('selectitem', 'combo', 2, True)
        self.assertEqual(self.fresh(), [('itemselect', 'combo', 2, 1)])
        self.assertEqual(self.form_focus(), 'i2')
        self.host.command('removeat', 'combo', 2)
        self.assertEqual(self.fresh(), [('itemselect', 'combo', 1, -1)])
        self.assertEqual(self.form_focus(), 'combo')
        self.assertEqual(self.host.dump('combo')['focused'], '1')
        self.assertEqual(self.press(VK_DOWN), [('itemselect', 'combo', 2, 1)])
        self.assertEqual(self.host.dump('combo')['text'], 'item 3')
        self.finish()


class EscAfterItemsChanged(ListsChangedInUse):
    """Esc in an open drop-down restores the selection it remembered, which
    follows its item while code changes the items; when code removed,
    disabled or hid that item, Esc keeps the selection the application was
    last told of."""

    def test_esc_restores_the_remembered_item_wherever_it_went(self):
        insert = '<Window><ListLabelElement name="new" text="new" height="20" /></Window>'
        cases = (
            # what code does while the drop-down is open, keys before it,
            # what Esc sends, the text and index after
            ('an item before it removed', [], [('removeat', 'combo', 0)], [], 'item 1', 0),
            ('an item inserted before it', [], [('buildat', 'combo', 0, insert)], [], 'item 1', 2),
            ('an item inserted at its place', [], [('buildat', 'combo', 1, insert)], [], 'item 1', 2),
            ('it moved, another selected', [VK_DOWN], [('moveitem', 'combo', 'i1', 3)],
             [('itemselect', 'combo', 3, 1)], 'item 1', 3),
            ('it removed, another selected', [VK_DOWN, VK_DOWN], [('removeat', 'combo', 1)], [], 'item 3', 2),
            ('it removed while selected', [], [('removeat', 'combo', 1)], [], 'item 0', 0),
            ('it disabled, another selected', [VK_DOWN], [('set', 'i1', 'enabled', 'false')], [], 'item 2', 2),
            ('it hidden, another selected', [VK_DOWN], [('set', 'i1', 'visible', 'false')], [], 'item 2', 2),
            ('it disabled and enabled again', [VK_DOWN],
             [('set', 'i1', 'enabled', 'false'), ('set', 'i1', 'enabled', 'true')],
             [('itemselect', 'combo', 1, 2)], 'item 1', 1),
            ('nothing changed', [VK_DOWN], [], [('itemselect', 'combo', 1, 2)], 'item 1', 1),
        )
        for case, keys, commands, sent, text, index in cases:
            with self.subTest(case=case):
                self.open(COMBO)
                self.driver.click(self.window, *COMBO_POINT)
                popup = self.popup()
                for vk in keys:
                    self.driver.key(popup, vk)
                for command in commands:
                    self.host.command(*command)
                    if command[0] == 'buildat':
                        self.assertEqual(self.host.next_record('built'), ['new'])
                self.fresh()
                self.driver.key(popup, VK_ESCAPE)
                self.assertTrue(self.driver.gone(popup))
                self.assertEqual(self.fresh(), sent)
                state = self.host.dump('combo')
                self.assertEqual((state['text'], state['cursel'], state['dropped']), (text, str(index), '0'))
                self.finish()


class DisabledOrHiddenWhileInUse(ListsChangedInUse):
    """A combo box disabled or hidden with its drop-down open closes it; a
    disabled list, tree or combo box keeps its selection whatever keys come."""

    def test_a_combo_box_disabled_or_hidden_while_open(self):
        cases = (
            # how the drop-down opened, the control changed, the attribute,
            # the form's focus after
            ('click', 'combo', 'enabled', 'combo'),
            ('click', 'box', 'enabled', 'combo'),
            ('by code while the user works elsewhere', 'combo', 'visible', 'other'),
            ('by code while the user works elsewhere', 'box', 'visible', 'other'),
        )
        for opened, target, attribute, focus in cases:
            with self.subTest(opened=opened, target=target, attribute=attribute):
                self.open(COMBO)
                if opened == 'click':
                    self.driver.click(self.window, *COMBO_POINT)
                else:
                    self.driver.click(self.window, 350, 265)
                    self.host.command('activate', 'combo')
                self.assertEqual(self.fresh()[-1:], [('dropdown', 'combo', 0, 0)])
                self.popup()
                self.host.command('set', target, attribute, 'false')
                self.host.sync()
                self.assertFalse(self.popup_shown())
                self.assertEqual(self.form_focus(), focus)
                # The keys go wherever the platform's focus went (Return
                # clicks the button that has the form's focus).
                for vk in (VK_DOWN, VK_DOWN, VK_RETURN):
                    self.driver.focus_key(self.window, vk)
                self.assertEqual([note for note in self.fresh() if note[1] != 'other'], [])
                state = self.host.dump('combo')
                self.assertEqual((state['cursel'], state['text'], state['dropped']), ('1', 'item 1', '0'))

                # Back in use, it opens and selects again.
                # The host reads commands on a thread of its own: input is
                # sent once it has answered.
                self.host.command('set', target, attribute, 'true')
                self.host.sync()
                self.driver.click(self.window, *COMBO_POINT)
                self.assertEqual(self.fresh(), [('dropdown', 'combo', 0, 0)])
                self.driver.key(self.popup(), VK_DOWN)
                self.assertEqual(self.fresh(), [('itemselect', 'combo', 2, 1)])
                self.finish()

    def test_a_disabled_combo_box_keeps_its_selection_under_keys_and_the_wheel(self):
        self.open(COMBO)
        self.driver.click(self.window, *COMBO_POINT)
        self.driver.key(self.popup(), VK_ESCAPE)
        self.assertEqual(self.form_focus(), 'combo')
        self.host.command('set', 'combo', 'enabled', 'false')
        self.fresh()
        self.assertEqual(self.press(VK_DOWN), [])
        self.driver.wheel(self.window, *COMBO_POINT, -120)
        self.assertEqual(self.fresh(), [])
        self.assertEqual(self.host.dump('combo')['text'], 'item 1')
        self.host.command('set', 'combo', 'enabled', 'true')
        self.host.sync()
        self.assertEqual(self.press(VK_DOWN), [('itemselect', 'combo', 2, 1)])
        self.finish()

    def test_a_list_or_tree_disabled_while_it_has_the_keys(self):
        cases = (
            ('list', LIST, (60, 40), 1),
            ('tree', tree(node('n0') + node('n1') + node('n2')), node_point(1), 1),
        )
        for owner, body, point, clicked in cases:
            with self.subTest(owner=owner):
                self.open(body)
                self.driver.click(self.window, *point)
                self.assertEqual(self.fresh()[:1], [('itemselect', owner, clicked, 0)])
                self.host.command('set', owner, 'enabled', 'false')
                self.host.sync()
                for vk in (VK_DOWN, VK_END):
                    self.assertEqual(self.press(vk), [])
                self.assertEqual(self.host.dump(owner)['cursel'], str(clicked))
                self.host.command('set', owner, 'enabled', 'true')
                self.host.sync()
                self.assertEqual(self.press(VK_DOWN), [('itemselect', owner, clicked + 1, 0)])
                self.finish()


class ArrowsOverRowsNotShown(ListsChangedInUse):
    """Up and Down go to the next row that is shown, over hidden rows and the
    nodes of folded tree folders, and never leave the selection empty."""

    def test_arrows_select_the_shown_neighbours(self):
        folded_between = (node('n0') + node('n1', node('n1a'), expanded=False) + node('n2') +
                          node('n3', node('n3a'), expanded=False))
        cases = (
            # form, owner, the point clicked, the index selected, then keys
            # and the index each selects
            ('a folded folder', tree(folded_between), 'tree', node_point(1), 1,
             [(VK_DOWN, 3), (VK_UP, 1), (VK_UP, 0), (VK_DOWN, 1), (VK_DOWN, 3), (VK_DOWN, 4), (VK_DOWN, 4),
              (VK_END, 4), (VK_HOME, 0)]),
            ('a folded last folder', tree(node('n0') + node('n1', node('n1a'), expanded=False)), 'tree',
             node_point(0), 0, [(VK_END, 1), (VK_DOWN, 1), (VK_UP, 0)]),
            ('hidden rows', '<List name="list" float="true" pos="10,10,210,190" header="hidden">%s</List>' %
             rows(7, hidden=(0, 2, 5, 6)), 'list', (60, 20), 1,
             [(VK_DOWN, 3), (VK_UP, 1), (VK_UP, 1), (VK_DOWN, 3), (VK_DOWN, 4), (VK_DOWN, 4), (VK_HOME, 1),
              (VK_END, 4)]),
        )
        for case, body, owner, point, clicked, steps in cases:
            with self.subTest(case=case):
                self.open(body)
                self.driver.click(self.window, *point)
                self.assertEqual(self.fresh()[:1], [('itemselect', owner, clicked, 0)])
                for vk, index in steps:
                    self.assertEqual(self.press(vk), [('itemselect', owner, index, 0)], 'key %#x' % vk)
                    self.assertEqual(self.host.dump(owner)['cursel'], str(index))
                self.finish()


def folder(name, children=''):
    """An unfolded node whose fold button is named "fold-" + its name."""
    return ('<TreeNode name="%s" text="%s" defaultexpand="true" folderattr="name=&quot;fold-%s&quot;">%s</TreeNode>' %
            (name, name, name, children))


# A top-level folder A with A1 and the nested folder A2 (holding A2a), then
# B; the nth name is the nth node shown while all are unfolded.
FOLDERS = tree(folder('A', folder('A1') + folder('A2', folder('A2a'))) + folder('B'))
FOLDER_NAMES = ['A', 'A1', 'A2', 'A2a', 'B']
SELECTED_ROW = (193, 227, 255)


def fold_point(shown_index):
    """The fold button at the left of the nth shown node."""
    return (19, 19 + 18 * shown_index)


class FoldingTheSelectionAway(ListsChangedInUse):
    """A fold that hides the selected node hands the selection to the folder
    it folded, with "itemselect", and the keys go on from there; a fold that
    hides no selected node changes nothing."""

    def fold(self, how, name, shown_index):
        if how == 'click':
            self.driver.click(self.window, *fold_point(shown_index))
        else:
            self.host.command('set', name, 'folderattr', 'selected="false"')

    def test_the_folder_takes_the_selection_and_the_keys(self):
        cases = (
            # the node selected and the folder folded (shown indices), then
            # keys and the index each selects
            ('a top-level folder', 1, 0, [(VK_DOWN, 4), (VK_UP, 0)]),
            ('a nested folder', 3, 2, [(VK_DOWN, 4), (VK_UP, 2), (VK_UP, 1)]),
            ('a top-level folder over a nested selection', 3, 0, [(VK_DOWN, 4), (VK_UP, 0)]),
        )
        for how in ('click', 'code'):
            for case, selected, folded, steps in cases:
                with self.subTest(case=case, by=how):
                    self.open(FOLDERS)
                    name = FOLDER_NAMES[folded]
                    self.driver.click(self.window, *node_point(selected))
                    self.assertEqual(self.fresh()[:1], [('itemselect', 'tree', selected, 0)])
                    self.fold(how, name, folded)
                    # The user's fold button says "click" before it changes.
                    clicked = [('click', 'fold-' + name, 0, 0)] if how == 'click' else []
                    self.assertEqual(self.fresh(), clicked + [('itemselect', 'tree', folded, 0),
                                                              ('selectchanged', 'fold-' + name, 0, 0)])
                    self.assertEqual(self.host.dump('tree')['cursel'], str(folded))
                    self.assertEqual(self.form_focus(), name)
                    self.assertEqual(self.driver.capture(self.window).pixel(150, node_point(folded)[1]),
                                     SELECTED_ROW)
                    for vk, index in steps:
                        self.assertEqual(self.press(vk), [('itemselect', 'tree', index, 0)], 'key %#x' % vk)
                    self.finish()

    def test_code_folding_while_the_user_works_elsewhere_leaves_the_focus_there(self):
        self.open(FOLDERS)
        self.driver.click(self.window, *node_point(1))
        self.driver.click(self.window, 350, 265)
        self.assertEqual(self.form_focus(), 'other')
        self.fresh()
        self.fold('code', 'A', 0)
        self.assertEqual(self.fresh(), [('itemselect', 'tree', 0, 0), ('selectchanged', 'fold-A', 0, 0)])
        self.assertEqual(self.host.dump('tree')['cursel'], '0')
        self.assertEqual(self.form_focus(), 'other')
        self.finish()

    def test_a_handler_of_the_folders_itemselect_may_remove_the_tree(self):
        # The tree, queued for deletion or deleted at once, or the whole form
        # replaced.
        for how in ('click', 'code'):
            for removal in ('self', 'self-now', 'form'):
                with self.subTest(by=how, removal=removal):
                    self.open(FOLDERS)
                    self.driver.click(self.window, *node_point(1))
                    self.host.command('removeon', 'itemselect', 'tree', removal)
                    self.host.sync()
                    self.fold(how, 'A', 0)
                    self.assertEqual(self.host.next_record('removed'), ['tree'])
                    self.fresh()
                    self.driver.click(self.window, 350, 265)
                    self.assertIn(('click', 'other', 0, 0), self.fresh())
                    self.finish()

    def test_a_fold_that_hides_no_selected_node_changes_nothing(self):
        cases = (
            # the node selected, the folder folded, a key and what it selects
            ('a node below the folder', 4, 0, VK_UP, 0),
            ('the folder itself', 0, 0, VK_DOWN, 4),
            ('a node above the folder', 1, 2, VK_DOWN, 2),
        )
        for case, selected, folded, vk, index in cases:
            with self.subTest(case=case):
                self.open(FOLDERS)
                name = FOLDER_NAMES[folded]
                self.driver.click(self.window, *node_point(selected))
                self.fresh()
                self.driver.click(self.window, *fold_point(folded))
                self.assertEqual(self.fresh(),
                                 [('click', 'fold-' + name, 0, 0), ('selectchanged', 'fold-' + name, 0, 0)])
                self.assertEqual(self.host.dump('tree')['cursel'], str(selected))
                # Unfolded and folded again by code, nothing changes either.
                self.host.command('set', name, 'folderattr', 'selected="true"')
                self.fold('code', name, folded)
                self.assertEqual(self.fresh(), [('selectchanged', 'fold-' + name, 0, 0)] * 2)
                self.assertEqual(self.host.dump('tree')['cursel'], str(selected))
                self.assertEqual(self.press(vk), [('itemselect', 'tree', index, 0)])
                self.finish()

    def test_a_handler_of_the_hidden_nodes_killfocus_may_remove_the_tree_or_the_node(self):
        # Code folds A while A1 has the keys: the tree or A1 deleted at once,
        # or the whole form replaced, when A1 lets the focus go.
        for removal in ('parent-now', 'self-now', 'form'):
            with self.subTest(removal=removal):
                self.open(FOLDERS)
                self.host.command('selectitem', 'tree', 1, True)
                self.assertEqual(self.form_focus(), 'A1')
                self.host.command('removeon', 'killfocus', 'A1', removal)
                self.host.sync()
                self.fold('code', 'A', 0)
                self.assertEqual(self.host.next_record('removed'), ['A1'])
                if removal == 'self-now':
                    self.assertEqual(self.fresh()[-2:], [('itemselect', 'tree', 0, 0), ('selectchanged', 'fold-A', 0, 0)])
                    self.assertEqual(self.form_focus(), 'A')
                    self.assertEqual(self.press(VK_DOWN), [('itemselect', 'tree', 3, 0)])
                self.fresh()
                self.driver.click(self.window, 350, 265)
                self.assertIn(('click', 'other', 0, 0), self.fresh())
                self.finish()

    def test_a_handler_may_remove_the_tree_while_code_sets_more_fold_button_attributes(self):
        # The fold is the first of two pairs code sets on A's fold button;
        # the fold's "itemselect" handler removes the tree (at once or
        # queued) or replaces the form.
        for removal in ('self-now', 'self', 'form'):
            with self.subTest(removal=removal):
                self.open(FOLDERS)
                self.driver.click(self.window, *node_point(1))
                self.host.command('removeon', 'itemselect', 'tree', removal)
                self.host.sync()
                self.host.command('set', 'A', 'folderattr', 'selected="false" tooltip="folded"')
                self.assertEqual(self.host.next_record('removed'), ['tree'])
                self.fresh()
                self.driver.click(self.window, 350, 265)
                self.assertIn(('click', 'other', 0, 0), self.fresh())
                self.finish()


if __name__ == '__main__':
    winetest.main()
