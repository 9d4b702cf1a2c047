"""A form's window between its size limits, with the real mouse in the
sample host: maximised within "maxinfo" it lays its form out within what it
shows; maximised to the whole work area and restored as before; dragged by
its size box it keeps a size at which the box can be grabbed again, or
stops at its own "mininfo"."""
import formtest
import winetest

FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="400,300" %s sizebox="6,6,6,6" caption="0,0,0,30">
  <VerticalLayout name="form" bkcolor="#FFE0E0E0">
    <HorizontalLayout height="30" bkcolor="#FF2D5B8C">
      <Label name="title" text="title" />
      <Button name="maxbtn" width="30" bkcolor="#FF6A9BC6" />
      <Button name="restorebtn" width="30" bkcolor="#FF6A9BC6" visible="false" />
    </HorizontalLayout>
    <Control name="fill" />
    <HorizontalLayout height="40">
      <Control />
      <Button name="corner" width="60" bkcolor="#FFD9534F" />
    </HorizontalLayout>
  </VerticalLayout>
</Window>
'''
RED = formtest.argb(0xFFD9534F)
CAPTION_ROW = formtest.argb(0xFF2D5B8C)
CAPTION_BUTTON = formtest.argb(0xFF6A9BC6)
VK_TAB = 0x09
SW_MINIMIZE = 6
SW_RESTORE = 9


def size_of(rect):
    return (rect[2] - rect[0], rect[3] - rect[1])


class MaximisedWithinLimits(formtest.FormTestCase):
    def click_button(self, host, window, name):
        self.driver.click(window, *self.center_of(host, name))
        host.sync()
        return self.driver.info(window)

    def assert_corner_at_bottom_right(self, host, window, width, height):
        """The "corner" button lies in the bottom-right corner of the shown
        client area, shows there, and takes a real click."""
        self.assertEqual(formtest.rect_of(host.dump('corner')['pos']), (width - 60, height - 40, width, height))
        self.assertEqual(self.driver.capture(window).pixel(width - 30, height - 20), RED)
        seen = len(host.notifications())
        self.driver.click(window, width - 10, height - 10)
        host.sync()
        self.assertIn(('click', 'corner', 0, 0), host.notifications()[seen:])

    def test_maxinfo_smaller_than_the_work_area_lays_the_form_out_within_the_window(self):
        host, window = self.open_form(FORM % 'mininfo="300,200" maxinfo="600,500"')
        work = self.driver.work_area(window)
        info = self.click_button(host, window, 'maxbtn')
        self.assertTrue(info['zoomed'])
        self.assertEqual(info['rect'], [work[0], work[1], work[0] + 600, work[1] + 500])
        self.assertEqual(info['client'], info['rect'])
        self.assert_corner_at_bottom_right(host, info, 600, 500)
        info = self.click_button(host, info, 'restorebtn')
        self.assertFalse(info['zoomed'])
        self.assertEqual(size_of(info['client']), (400, 300))
        self.assert_corner_at_bottom_right(host, info, 400, 300)
        self.close_host(host, window)

    def test_without_maxinfo_the_maximised_form_fills_the_work_area(self):
        host, window = self.open_form(FORM % '')
        work = self.driver.work_area(window)
        info = self.click_button(host, window, 'maxbtn')
        self.assertEqual(info['rect'], work)
        self.assertEqual(info['client'], work)
        width, height = size_of(work)
        self.assert_corner_at_bottom_right(host, info, width, height)
        info = self.click_button(host, info, 'restorebtn')
        self.assertEqual(size_of(info['client']), (400, 300))
        self.close_host(host, window)


class CaptionButtonsSwapped(formtest.FormTestCase):
    def test_the_focused_button_s_killfocus_handler_may_remove_it_as_it_hides(self):
        # However the window is maximised, hiding "maxbtn" sends its
        # "killfocus"; the handler removes the button, its row or the form.
        SW_MAXIMIZE = 3
        ways = [('system command', lambda w: self.driver.message(w, formtest.WM_SYSCOMMAND, formtest.SC_MAXIMIZE)),
                ('ShowWindow', lambda w: self.driver.show(w, SW_MAXIMIZE))]
        for what in ('self-now', 'parent-now', 'form'):
            for way, maximise in ways:
                with self.subTest(what=what, way=way):
                    host, window = self.open_form(FORM % '')
                    for _ in range(3):
                        host.command('focus')
                        if host.next_record('focus')[0] == 'maxbtn':
                            break
                        self.driver.key(window, VK_TAB)
                        host.sync()
                    host.command('removeon', 'killfocus', 'maxbtn', what)
                    host.sync()
                    maximise(window)
                    host.sync()
                    self.assertIn(['removed', 'maxbtn'], host.records)
                    self.assertTrue(self.driver.info(window)['zoomed'])
                    if what == 'self-now':
                        self.assertEqual(host.dump('restorebtn')['visible'], '1')
                    self.close_host(host, window)


class CaptionButtonsHiddenByTheForm(formtest.FormTestCase):
    """A dialog not meant to be maximised hides both buttons: they stay
    hidden until the window's maximised state changes."""

    def assert_buttons(self, host, window, maxbtn, restorebtn, when):
        self.assertEqual(host.dump('maxbtn')['visible'], maxbtn, when)
        self.assertEqual(host.dump('restorebtn')['visible'], restorebtn, when)
        # The row's right end, where the shown button sits.
        width = size_of(window['client'])[0]
        shown = maxbtn == '1' or restorebtn == '1'
        self.assertEqual(self.driver.capture(window).pixel(width - 15, 15),
                         CAPTION_BUTTON if shown else CAPTION_ROW, when)

    def test_they_stay_hidden_until_the_window_is_maximised(self):
        hidden = FORM.replace('<Button name="maxbtn" width="30"', '<Button name="maxbtn" width="30" visible="false"')
        host, window = self.open_form(hidden % '')
        self.assert_buttons(host, window, '0', '0', 'opened')
        for command in (SW_MINIMIZE, SW_RESTORE):
            self.driver.show(window, command)
            host.sync()
        window = self.driver.info(window)
        self.assertFalse(window['zoomed'])
        self.assert_buttons(host, window, '0', '0', 'minimised and restored')
        self.driver.message(window, formtest.WM_SYSCOMMAND, formtest.SC_MAXIMIZE)
        host.sync()
        window = self.driver.info(window)
        self.assertTrue(window['zoomed'])
        self.assert_buttons(host, window, '0', '1', 'maximised')
        self.driver.message(window, formtest.WM_SYSCOMMAND, formtest.SC_RESTORE)
        host.sync()
        window = self.driver.info(window)
        self.assert_buttons(host, window, '1', '0', 'restored from maximised')
        self.close_host(host, window)


class DraggedSmall(formtest.FormTestCase):
    def drag_corner(self, host, window, dx, dy):
        """Drags the bottom-right corner of the size box by (dx, dy); gives
        the window's size after."""
        width, height = size_of(self.driver.info(window)['rect'])
        self.driver.drag(window, (width - 2, height - 2), (width - 2 + dx, height - 2 + dy))
        host.sync()
        return size_of(self.driver.info(window)['rect'])

    def test_without_a_positive_mininfo_the_size_box_stays_within_reach(self):
        for attribute in ('', 'mininfo="-5,-5"', 'mininfo="0,0"'):
            with self.subTest(attribute or 'no mininfo'):
                host, window = self.open_form(FORM % attribute)
                small = self.drag_corner(host, window, -460, -360)
                self.assertLess(small, (400, 300))
                # Big enough to take the size box's corner again.
                self.assertGreaterEqual(min(small), 12, small)
                grown = self.drag_corner(host, window, 200, 150)
                self.assertEqual(grown, (small[0] + 200, small[1] + 150))
                self.close_host(host, window)

    def test_a_form_s_mininfo_stops_the_drag(self):
        host, window = self.open_form(FORM % 'mininfo="250,180"')
        self.assertEqual(self.drag_corner(host, window, -460, -360), (250, 180))
        self.assertEqual(self.drag_corner(host, window, 30, 20), (280, 200))
        self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
