"""Controls that an application takes out of a form with auto-destroy off,
keeps, adds to another form or deletes, in a program of two forms (A and
B) under the framework's message loop, driven by real mouse and keys. Each
case ends without a crash or hang; the old form's timers, focus and names
no longer reach the control; the moved control clicks, takes the focus and
plays in its new form. Add refuses a container inside itself and a control
that another container or form still holds. A list or tree keeps what it
lets go of with its own auto-destroy off: an item, or a folder with its
children, which folds in the tree of the other form."""
import os
import time
import unittest

import formtest
import winetest

MOVER = os.path.join(formtest.BUILD_DIR, 'tests', 'zorvik', 'moves', 'form_mover.exe')
VK_SPACE = 0x20
VK_END = 0x23
# Long enough for a 30 ms timer and the GIF's 100 ms frames to come due
# more than once; only gives a fault the chance to show.
LET_TIMERS_RUN = 0.4


class Mover(formtest.Host):
    """form_mover with its log; "notify" lines are (form, type, sender)."""

    def __init__(self):
        winetest.PipedProgram.__init__(self, [MOVER, formtest.to_windows_path(formtest.SAMPLE_SKIN)], 'form_mover')
        self.records = []

    def ask(self, kind, *command):
        self.send(*command)
        return self.next_record(kind)

    def flag(self, kind, *command):
        return self.ask(kind, *command)[0] == '1'

    def mark(self):
        """A point in the log: notifications after it are new."""
        return len(self.records)

    def notified(self, since=0):
        return [tuple(f[1:4]) for f in self.records[since:] if f[0] == 'notify']

    def center(self, name):
        left, top, right, bottom = (int(v) for v in self.ask('pos', 'pos', name))
        return (left + right) // 2, (top + bottom) // 2


class MovedControlsTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()

    def open_forms(self):
        mover = Mover()
        self.addCleanup(mover.stop)
        windows = {}
        for _ in range(2):
            form, hwnd = mover.next_record('window')
            windows[form] = {'hwnd': int(hwnd)}
        while sum(1 for n in mover.notified() if n[1] == 'windowinit') < 2:
            mover.next_record('notify')
        mover.sync()
        self.driver.park_cursor()
        return mover, windows

    def click(self, mover, windows, form, name):
        mover.sync()
        self.driver.click(windows[form], *mover.center(name))
        mover.sync()

    def click_fold(self, mover, windows, form, node):
        """A click on the node's fold button, at the start of its row."""
        mover.sync()
        left, top, right, bottom = (int(v) for v in mover.ask('pos', 'pos', node))
        self.driver.click(windows[form], left + 9, (top + bottom) // 2)
        mover.sync()

    def let_timers_run(self, mover):
        time.sleep(LET_TIMERS_RUN)
        mover.sync()

    # ---- the cases --------------------------------------------------------

    def timer_ends_with_the_form(self, mover, windows):
        self.assertTrue(mover.flag('settimer', 'settimer', 'A', 'btn', 5, 30))
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'btn'))
        since = mover.mark()
        self.assertEqual(mover.ask('timers', 'timers', 'A', 'btn'), ['0'])
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb', 'btn'))
        self.let_timers_run(mover)
        self.assertNotIn(('A', 'timer', 'btn'), mover.notified(since))
        self.click(mover, windows, 'B', 'btn')
        self.assertIn(('B', 'click', 'btn'), mover.notified(since))
        self.assertEqual(mover.ask('focus', 'focus', 'B'), ['btn'])
        self.assertTrue(mover.flag('deleted', 'delete', 'B', 'cb', 'btn'))
        self.let_timers_run(mover)

    def gif_timer_ends_with_the_form(self, mover, windows):
        self.assertEqual(mover.ask('playing', 'playing', 'gif')[0], '1')
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'gif'))
        self.assertEqual(mover.ask('timers', 'timers', 'A', 'gif'), ['0'])
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb', 'gif'))
        self.let_timers_run(mover)
        self.assertEqual(mover.ask('timers', 'timers', 'A', 'gif'), ['0'])
        self.assertEqual(mover.ask('timers', 'timers', 'B', 'gif'), ['1'])
        self.assertTrue(mover.flag('deleted', 'delete', 'B', 'cb', 'gif'))
        self.let_timers_run(mover)

    def gif_plays_on_after_the_old_form_closed(self, mover, windows):
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'gif'))
        self.assertEqual(mover.ask('playing', 'playing', 'gif')[0], '1')
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb', 'gif'))
        mover.ask('closed', 'close', 'A')
        self.assertEqual(mover.ask('timers', 'timers', 'B', 'gif'), ['1'])
        first = mover.ask('playing', 'playing', 'gif')
        self.assertEqual(first[0], '1')
        # The frame moves on in B: waited for, not timed.
        deadline = time.monotonic() + 20
        while mover.ask('playing', 'playing', 'gif')[1] == first[1]:
            self.assertLess(time.monotonic(), deadline, 'the GIF stands still in B')
            time.sleep(0.05)

    def focus_leaves_with_the_control(self, mover, windows):
        self.click(mover, windows, 'A', 'fb')
        self.assertEqual(mover.ask('focus', 'focus', 'A'), ['fb'])
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'fb'))
        since = mover.mark()
        self.assertEqual(mover.ask('focus', 'focus', 'A'), [''])
        self.driver.key(windows['A'], VK_SPACE)
        mover.sync()
        mover.ask('closed', 'close', 'A')
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb', 'fb'))
        self.click(mover, windows, 'B', 'fb')
        self.assertEqual(mover.ask('focus', 'focus', 'B'), ['fb'])
        notified = mover.notified(since)
        self.assertEqual([n for n in notified if n[0] == 'A'], [])
        self.assertIn(('B', 'setfocus', 'fb'), notified)
        self.assertIn(('B', 'click', 'fb'), notified)

    def focus_gone_after_delete_elsewhere(self, mover, windows):
        self.click(mover, windows, 'A', 'fb')
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'fb'))
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb', 'fb'))
        self.assertTrue(mover.flag('deleted', 'delete', 'B', 'cb', 'fb'))
        self.driver.key(windows['A'], VK_SPACE)
        mover.sync()
        self.assertEqual(mover.ask('focus', 'focus', 'A'), [''])
        self.click(mover, windows, 'A', 'other')
        self.assertEqual(mover.ask('focus', 'focus', 'A'), ['other'])

    def names_leave_with_the_subtree(self, mover, windows):
        for name, inside in (('btn', []), ('gif', []), ('opt', []), ('inner', ['leaf'])):
            self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', name), name)
            for each in [name, *inside]:
                self.assertFalse(mover.flag('find', 'find', 'A', each), each)
            self.assertTrue(mover.flag('added', 'add', 'B', 'cb', name), name)
            for each in [name, *inside]:
                self.assertTrue(mover.flag('find', 'find', 'B', each), each)
            self.assertTrue(mover.flag('deleted', 'delete', 'B', 'cb', name), name)
            for each in [name, *inside]:
                self.assertFalse(mover.flag('find', 'find', 'A', each), each)
                self.assertFalse(mover.flag('find', 'find', 'B', each), each)

    def option_joins_the_new_form(self, mover, windows):
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'opt'))
        self.assertEqual(mover.ask('group', 'group', 'A', 'g'), ['optA'])
        mover.ask('closed', 'close', 'A')
        self.assertEqual(mover.ask('owner', 'owner', 'opt'), ['-', '-'])
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb', 'opt'))
        self.assertEqual(mover.ask('owner', 'owner', 'opt'), ['B', 'cb'])
        self.assertEqual(mover.ask('group', 'group', 'B', 'g'), ['optB,opt'])
        since = mover.mark()
        self.click(mover, windows, 'B', 'opt')
        notified = mover.notified(since)
        self.assertIn(('B', 'selectchanged', 'opt'), notified)
        self.assertEqual(mover.ask('selected', 'selected', 'optB'), ['0'])

    def option_renamed_after_the_old_form_closed(self, mover, windows):
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'opt'))
        mover.ask('closed', 'close', 'A')
        mover.ask('renamed', 'rename', 'opt', 'opt2')
        self.assertEqual(mover.ask('owner', 'owner', 'opt'), ['-', '-'])

    def option_deleted_after_the_old_form_closed(self, mover, windows):
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'opt'))
        mover.ask('closed', 'close', 'A')
        mover.ask('freed', 'free', 'opt')
        self.assertEqual(mover.ask('group', 'group', 'B', 'g'), ['optB'])

    def container_into_itself_refused(self, mover, windows):
        self.assertFalse(mover.flag('added', 'add', 'A', 'inner', 'inner'))
        self.assertFalse(mover.flag('added', 'add', 'A', 'inner', 'ca'))
        self.assertFalse(mover.flag('added', 'add', 'A', 'inner', 'rootA'))
        self.assertEqual(mover.ask('owner', 'owner', 'ca'), ['A', 'rootA'])
        self.assertEqual(mover.ask('owner', 'owner', 'inner'), ['A', 'ca'])
        since = mover.mark()
        self.click(mover, windows, 'A', 'btn')
        self.assertIn(('A', 'click', 'btn'), mover.notified(since))

    def control_held_elsewhere_refused(self, mover, windows):
        self.assertFalse(mover.flag('added', 'add', 'B', 'cb', 'btn'))
        self.assertFalse(mover.flag('added', 'add', 'A', 'ca', 'btn'))
        self.assertFalse(mover.flag('added', 'add', 'A', 'ca2', 'btn'))
        self.assertFalse(mover.flag('added', 'add', 'B', 'cb', 'rootA'))
        self.assertEqual(mover.ask('owner', 'owner', 'btn'), ['A', 'ca'])
        since = mover.mark()
        self.click(mover, windows, 'A', 'btn')
        self.assertIn(('A', 'click', 'btn'), mover.notified(since))
        self.assertEqual(mover.ask('focus', 'focus', 'A'), ['btn'])

    def back_into_the_same_form(self, mover, windows):
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca', 'btn'))
        self.assertEqual(mover.ask('owner', 'owner', 'btn'), ['-', '-'])
        self.assertTrue(mover.flag('added', 'add', 'A', 'ca2', 'btn'))
        self.assertEqual(mover.ask('owner', 'owner', 'btn'), ['A', 'ca2'])
        self.assertTrue(mover.flag('find', 'find', 'A', 'btn'))
        since = mover.mark()
        self.click(mover, windows, 'A', 'btn')
        self.assertIn(('A', 'click', 'btn'), mover.notified(since))
        self.assertEqual(mover.ask('focus', 'focus', 'A'), ['btn'])

    def edit_in_use_moves(self, mover, windows):
        self.click(mover, windows, 'A', 'edit')
        self.driver.type_text(windows['A'], 'ab')
        mover.sync()
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca2', 'edit'))
        mover.sync()
        # Its native window in A has closed, keeping what was typed.
        self.assertEqual(mover.ask('text', 'text', 'edit'), ['ab'])
        self.assertEqual(mover.ask('focus', 'focus', 'A'), [''])
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb2', 'edit'))
        since = mover.mark()
        self.click(mover, windows, 'B', 'edit')
        self.assertEqual(mover.ask('focus', 'focus', 'B'), ['edit'])
        self.driver.focus_key(windows['B'], VK_END)
        self.driver.type_text(windows['B'], 'cd')
        mover.sync()
        self.assertIn(('B', 'setfocus', 'edit'), mover.notified(since))
        self.click(mover, windows, 'B', 'otherB')
        self.assertEqual(mover.ask('text', 'text', 'edit'), ['abcd'])

    def edit_moved_while_editing_starts_afresh(self, mover, windows, leave_first=False):
        # The text from before editing is the one the edit had when editing
        # began in its new form: a failed check there puts that back.
        self.click(mover, windows, 'A', 'edit')
        self.driver.type_text(windows['A'], 'ab')
        mover.sync()
        if leave_first:
            # A's editing window loses the keys; the edit keeps A's focus.
            self.click(mover, windows, 'B', 'otherB')
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca2', 'edit'))
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb2', 'edit'))
        since = mover.mark()
        self.click(mover, windows, 'B', 'edit')
        self.driver.focus_key(windows['B'], VK_END)
        self.driver.type_text(windows['B'], '1')
        mover.sync()
        self.click(mover, windows, 'B', 'otherB')
        self.assertIn(('B', 'editRegex', 'edit'), mover.notified(since))
        self.assertEqual(mover.ask('text', 'text', 'edit'), ['ab'])

    def edit_moved_after_its_form_was_left_starts_afresh(self, mover, windows):
        self.edit_moved_while_editing_starts_afresh(mover, windows, leave_first=True)

    def pickers(self, window):
        return [c for c in self.driver.children(window) if c['class'] == 'DateTimeWnd' and c['visible']]

    def date_picker_leaves_with_the_control(self, mover, windows):
        # Taken out while its picker is open under the cursor: the picker
        # stays in neither form, and opens in the new one on a click there.
        self.click(mover, windows, 'A', 'date')
        self.assertEqual(len(self.pickers(windows['A'])), 1)
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'ca3', 'date'))
        mover.sync()
        self.assertEqual(self.pickers(windows['A']), [])
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb2', 'date'))
        self.click(mover, windows, 'B', 'date')
        self.assertEqual(mover.ask('focus', 'focus', 'B'), ['date'])
        self.assertEqual(self.pickers(windows['A']), [])
        self.assertEqual(len(self.pickers(windows['B'])), 1)

    def list_item_moves(self, mover, windows):
        # The list deletes nothing it let go of, once the window's messages
        # have run; the item clicks in B after A has closed.
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'list', 'li'))
        self.assertEqual(mover.ask('items', 'items', 'list'), ['', ''])
        self.let_timers_run(mover)
        self.assertTrue(mover.flag('added', 'add', 'B', 'cb', 'li'))
        mover.ask('closed', 'close', 'A')
        since = mover.mark()
        self.click(mover, windows, 'B', 'li')
        self.assertIn(('B', 'itemclick', 'li'), mover.notified(since))

    def tree_folder_moves_with_its_children(self, mover, windows):
        self.assertTrue(mover.flag('kept', 'keep', 'A', 'tree', 'folder'))
        self.assertEqual(mover.ask('items', 'items', 'tree'), ['', ''])
        self.let_timers_run(mover)
        self.assertTrue(mover.flag('added', 'add', 'B', 'tree2', 'folder'))
        self.assertEqual(mover.ask('items', 'items', 'tree2'), ['folder,twig', 'folder,twig'])
        mover.ask('closed', 'close', 'A')
        self.click_fold(mover, windows, 'B', 'folder')
        self.assertEqual(mover.ask('items', 'items', 'tree2'), ['folder,twig', 'folder'])
        self.click_fold(mover, windows, 'B', 'folder')
        self.assertEqual(mover.ask('items', 'items', 'tree2'), ['folder,twig', 'folder,twig'])

    CASES = [
        'timer_ends_with_the_form',
        'gif_timer_ends_with_the_form',
        'gif_plays_on_after_the_old_form_closed',
        'focus_leaves_with_the_control',
        'focus_gone_after_delete_elsewhere',
        'names_leave_with_the_subtree',
        'option_joins_the_new_form',
        'option_renamed_after_the_old_form_closed',
        'option_deleted_after_the_old_form_closed',
        'container_into_itself_refused',
        'control_held_elsewhere_refused',
        'back_into_the_same_form',
        'edit_in_use_moves',
        'edit_moved_while_editing_starts_afresh',
        'edit_moved_after_its_form_was_left_starts_afresh',
        'date_picker_leaves_with_the_control',
        'list_item_moves',
        'tree_folder_moves_with_its_children',
    ]

    def test_cases(self):
        for case in self.CASES:
            with self.subTest(case):
                mover, windows = self.open_forms()
                getattr(self, case)(mover, windows)
                # Still answering, and it ends cleanly with its forms.
                mover.sync()
                self.assertEqual(mover.close(timeout=60), 0)


if __name__ == '__main__':
    unittest.main()
