"""A list, a combo box and a tree view in the sample host under real mouse
input and keys: the notifications an application hears, the drop-down
window it sees, the pixels of a selected row, and a host that stays healthy
when the form or the combo box goes while the drop-down is open."""
import os
import shutil
import tempfile
import unittest

import formtest
import make_list_images
import winetest

VK_DOWN = 0x28
VK_ESCAPE = 0x1B

FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="420,300">
  <VerticalLayout name="form" bkcolor="#FFFFFFFF">
    <List name="list" float="true" pos="10,10,210,130" vscrollbar="true" itemselectedbkcolor="#FF0000FF"
        itemhotbkcolor="#FFFFFFFF">
      <ListHeader height="20">
        <ListHeaderItem name="h0" text="Name" width="100" />
        <ListHeaderItem name="h1" text="Size" />
      </ListHeader>
      <ListTextElement name="row0" height="20" />
      <ListTextElement name="row1" height="20" />
      <ListTextElement name="row2" height="20" />
    </List>
    <Combo name="combo" float="true" pos="220,10,320,30" bordersize="1" bordercolor="#FF000000">
      <ListLabelElement name="one" text="One" height="20" selected="true" />
      <ListLabelElement name="two" text="Two" height="20" />
      <ListLabelElement name="three" text="Three" height="20" />
    </Combo>
    <TreeView name="tree" float="true" pos="10,140,210,290" visiblecheckbtn="true">
      <TreeNode name="root" text="Root" defaultexpand="true">
        <TreeNode name="a" text="A" />
        <TreeNode name="b" text="B" defaultexpand="true"><TreeNode name="b1" text="B1" /></TreeNode>
      </TreeNode>
    </TreeView>
    <Edit name="edit" float="true" pos="220,200,400,230" />
  </VerticalLayout>
</Window>
'''

WM_CLOSE = 0x0010


class ListsInTheHost(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()
        cls.folder = tempfile.mkdtemp(prefix='lists-')
        make_list_images.write_all(cls.folder)
        with open(os.path.join(cls.folder, 'form.xml'), 'w', encoding='utf-8') as out:
            out.write(FORM)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.driver.park_cursor()
        self.host = formtest.Host(self.folder, 'form.xml')
        self.addCleanup(self.host.stop)
        self.window = self.host.wait_ready()
        self.pid = self.driver.info(self.window)['pid']
        self.seen = len(self.host.notifications())

    def new_notifications(self):
        """The notifications since the last call but focus changes, once the
        host has handled everything sent to it."""
        self.host.sync()
        notes = self.host.notifications()
        fresh = [note for note in notes[self.seen:] if note[0] not in ('setfocus', 'killfocus')]
        self.seen = len(notes)
        return fresh

    def popup(self):
        return self.driver.find('ComboWnd', pid=self.pid)

    def double_click(self, x, y):
        self.driver.click(self.window, x, y)
        self.driver.click(self.window, x, y)

    def test_a_click_selects_a_row_and_the_header_reports_clicks_and_drags(self):
        self.driver.click(self.window, 60, 60)
        self.assertEqual(self.new_notifications(), [('itemselect', 'list', 1, 0), ('itemclick', 'row1', 0, 0)])
        self.assertEqual(self.host.dump('list')['selection'], '1')
        image = self.driver.capture(self.window)
        self.assertEqual(image.pixel(180, 60), (0, 0, 255))
        self.assertEqual(image.pixel(180, 40), (255, 255, 255))

        self.driver.click(self.window, 160, 20)
        self.assertEqual(self.new_notifications(), [('headerclick', 'h1', 0, 0)])
        self.driver.drag(self.window, (107, 20), (141, 20))
        self.assertEqual(self.new_notifications(), [('headerwidthchanged', 'h0', 0, 0)])
        self.assertEqual(self.host.dump('h0')['pos'], '10,10,144,30')
        self.assertEqual(formtest.rect_of(self.host.dump('h1')['pos'])[0], 144)

    def test_the_combo_drops_down_moves_with_keys_and_esc_restores(self):
        self.driver.click(self.window, 270, 20)
        self.assertEqual(self.new_notifications(), [('dropdown', 'combo', 0, 0)])
        popup = self.popup()
        left, top, right, bottom = popup['rect']
        self.assertEqual((right - left, bottom - top), (100, 64))
        self.assertEqual(self.host.dump('combo')['dropped'], '1')
        self.driver.key(popup, VK_DOWN)
        self.driver.key(popup, VK_DOWN)
        self.assertEqual(self.new_notifications(), [('itemselect', 'combo', 1, 0), ('itemselect', 'combo', 2, 1)])
        self.driver.key(popup, VK_ESCAPE)
        self.assertTrue(self.driver.gone(popup))
        self.assertEqual(self.new_notifications(), [('itemselect', 'combo', 0, 2)])
        state = self.host.dump('combo')
        self.assertEqual((state['cursel'], state['dropped'], state['text']), ('0', '0', 'One'))

        # Closed, the wheel over it moves the selection.
        self.driver.wheel(self.window, 270, 20, -120)
        self.assertEqual(self.new_notifications(), [('itemselect', 'combo', 1, 0)])
        self.assertTrue(self.driver.absent('ComboWnd', pid=self.pid))

    def test_a_click_on_an_item_of_the_drop_down_selects_it(self):
        self.driver.click(self.window, 270, 20)
        popup = self.popup()
        self.driver.click(popup, 50, 52)
        self.assertTrue(self.driver.gone(popup))
        notes = self.new_notifications()
        self.assertEqual(notes[:2], [('dropdown', 'combo', 0, 0), ('itemselect', 'combo', 2, 0)])
        self.assertEqual(self.host.dump('combo')['text'], 'Three')

    def test_a_click_into_the_form_closes_the_drop_down_and_keeps_the_focus_it_gave(self):
        # Closed by its own keys, the drop-down hands the focus back to the
        # combo box, which takes the next keys.
        self.driver.click(self.window, 270, 20)
        popup = self.popup()
        self.driver.key(popup, VK_ESCAPE)
        self.assertTrue(self.driver.gone(popup))
        self.host.sync()
        self.assertEqual(self.host.dump('combo')['focused'], '1')
        self.new_notifications()
        self.driver.key(self.window, VK_DOWN)
        self.assertEqual(self.new_notifications(), [('itemselect', 'combo', 1, 0)])

        # A click into another control while it is open closes it and leaves
        # the focus and the keys with that control. (The click lands away
        # from the first, or the two would make a double click.)
        self.driver.click(self.window, 240, 20)
        popup = self.popup()
        self.driver.click(self.window, 310, 215)
        self.assertTrue(self.driver.gone(popup))
        self.host.sync()
        self.driver.type_text(self.window, 'ab')
        self.host.sync()
        self.assertEqual((self.host.dump('edit')['focused'], self.host.dump('combo')['focused']), ('1', '0'))
        self.assertEqual(self.host.dump('edit')['text'], 'ab')
        self.assertEqual(self.driver.focus(self.window)['class'], 'EditWnd')

    def test_closing_the_form_by_code_with_the_drop_down_open(self):
        self.driver.click(self.window, 270, 20)
        popup = self.popup()
        self.driver.post(self.window, WM_CLOSE)
        self.assertEqual(self.host.next_record('close'), ['0'])
        self.assertEqual(self.host.close(), 0)
        self.assertTrue(self.driver.gone(popup))

    def test_a_combo_box_removed_while_open(self):
        self.driver.click(self.window, 270, 20)
        popup = self.popup()
        self.host.command('removeat', 'form', 1)
        self.assertTrue(self.driver.gone(popup))
        self.host.sync()
        self.driver.click(self.window, 270, 20)
        self.driver.key(self.window, VK_ESCAPE)
        self.assertEqual(self.host.next_record('close'), ['2'])
        self.assertEqual(self.host.close(), 0)

    def test_the_tree_folds_on_a_double_click_and_checks_pass_down(self):
        self.double_click(150, 149)
        self.assertIn(('itemdbclick', 'root', 0, 0), self.new_notifications())
        self.assertEqual([self.host.dump(n)['visible'] for n in ('a', 'b', 'b1')], ['0', '0', '0'])
        self.double_click(150, 149)
        self.new_notifications()
        self.assertEqual([self.host.dump(n)['visible'] for n in ('a', 'b', 'b1')], ['1', '1', '1'])
        self.assertEqual([self.host.dump(n)['indent'] for n in ('root', 'a', 'b1')], ['2', '18', '34'])

        self.driver.click(self.window, 37, 149)  # the root's check box
        self.assertEqual([self.host.dump(n)['checked'] for n in ('root', 'a', 'b', 'b1')], ['1'] * 4)

    def test_removed_nodes_leave_their_parents_healthy(self):
        self.host.command('removenode', 'tree', 'a')
        self.host.command('removeat', 'tree', 1)  # b, with its child
        self.assertEqual(self.host.dump('root')['children'], '0')
        self.double_click(150, 149)
        self.double_click(150, 149)
        self.driver.click(self.window, 37, 149)
        self.assertEqual(self.host.dump('root')['checked'], '1')
        self.driver.key(self.window, VK_ESCAPE)
        self.assertEqual(self.host.close(), 0)

    def test_code_removes_a_leaf_by_its_index_and_hears_when_nothing_went(self):
        self.host.command('removeat', 'tree', 1)  # a, without children
        self.assertEqual(self.host.dump('root')['children'], '1')
        self.host.command('dump', 'a')
        with self.assertRaisesRegex(AssertionError, 'no control named a'):
            self.host.next_record('control')
        self.host.command('removeat', 'tree', 3)  # past b and b1
        with self.assertRaisesRegex(AssertionError, 'nothing removed'):
            self.host.sync()
        self.driver.key(self.window, VK_ESCAPE)
        self.assertEqual(self.host.close(), 0)


if __name__ == '__main__':
    winetest.main()
