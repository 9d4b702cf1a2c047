"""The date-time picker in the sample host: the date it starts with, its
native picker and drop-down calendar driven with real clicks, the keys
that clear or cancel, and a control that goes away while it is open."""
import datetime
import struct

import formtest
import winetest

VK_DELETE = 0x2E
VK_ESCAPE = 0x1B
MCM_HITTEST = 0x1000 + 14
MCHT_CALENDARDATE = 0x00020001
MCHT_CALENDARDATENEXT = 0x01020001

FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="360,300">
  <VerticalLayout name="form" bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="8">
    <Label name="other" text="outside" height="20" />
    <DateTime name="date" width="200" height="26" bkcolor="#FFFFFFFF" %s />
  </VerticalLayout>
</Window>
'''


def today():
    return datetime.date.today().strftime('%Y-%m-%d')


class PickerTestCase(formtest.FormTestCase):
    """Drives the picker and its drop-down calendar with real clicks."""

    def open_picker(self, attributes=''):
        host, window = self.open_form(FORM % attributes)
        self.driver.click(window, *self.center_of(host, 'date'))
        host.sync()
        return host, window

    def open_calendar(self, host, window):
        """Clicks the picker's drop-down button; gives the calendar window."""
        left, top, right, bottom = formtest.rect_of(host.dump('date')['pos'])
        self.driver.click(window, right - 6, (top + bottom) // 2)
        host.sync()
        return self.driver.find('SysMonthCal32')

    def find_day(self, calendar, wanted, avoid=None):
        """A client point of the calendar whose hit test is `wanted`, with the
        date there, skipping the date `avoid`."""
        left, top, right, bottom = calendar['client']
        for y in range(2, bottom - top, 7):
            for x in range(2, right - left, 7):
                record = struct.pack('<IiiI8H', 32, x, y, 0, *([0] * 8))
                _, answer = self.driver.remote(calendar, MCM_HITTEST, 0, record)
                hit = struct.unpack_from('<I', answer, 12)[0]
                year, month, _, day = struct.unpack_from('<4H', answer, 16)
                date = '%04d-%02d-%02d' % (year, month, day)
                if hit == wanted and date != avoid:
                    return (x, y), date
        raise AssertionError('no day with hit test %#x' % wanted)

    def pick_day(self, host, window, wanted, avoid=None):
        """Opens the drop-down calendar and clicks a day of that hit-test kind
        (not the date `avoid`); gives the day's date."""
        calendar = self.open_calendar(host, window)
        point, date = self.find_day(calendar, wanted, avoid)
        self.driver.click(calendar, *point)
        host.sync()
        return date

    def click_outside(self, host, window):
        self.driver.click(window, *self.center_of(host, 'other'))
        host.sync()


class DateTimePicker(PickerTestCase):
    def test_a_new_control_shows_today(self):
        host, window = self.open_form(FORM % '')
        self.assertEqual(host.dump('date')['text'], today())
        self.close_host(host, window)

    def test_a_picked_date_is_taken_when_a_click_outside_closes_the_picker(self):
        host, window = self.open_picker()
        self.assertEqual(host.dump('date')['open'], '1')
        self.assertEqual(self.driver.focus(window)['class'], 'DateTimeWnd')
        picked = self.pick_day(host, window, MCHT_CALENDARDATE, avoid=today())
        state = host.dump('date')
        self.assertEqual((state['open'], state['text']), ('1', today()))
        self.click_outside(host, window)
        state = host.dump('date')
        self.assertEqual((state['open'], state['text'], state['date']), ('0', picked, picked))
        self.close_host(host, window)

    def test_a_click_on_another_months_day_leaves_the_picker_open(self):
        host, window = self.open_picker()
        self.pick_day(host, window, MCHT_CALENDARDATENEXT)
        state = host.dump('date')
        self.assertEqual((state['open'], state['text']), ('1', today()))
        self.close_host(host, window)

    def test_escape_keeps_the_date_the_control_had(self):
        host, window = self.open_picker()
        self.pick_day(host, window, MCHT_CALENDARDATE, avoid=today())
        self.driver.focus_key(window, VK_ESCAPE)
        host.sync()
        state = host.dump('date')
        self.assertEqual((state['open'], state['text'], state['date']), ('0', today(), today()))
        self.close_host(host, window)

    def test_delete_empties_the_text_and_the_next_opening_starts_from_today(self):
        host, window = self.open_picker()
        picked = self.pick_day(host, window, MCHT_CALENDARDATE, avoid=today())
        self.click_outside(host, window)
        self.assertEqual(host.dump('date')['text'], picked)

        self.driver.click(window, *self.center_of(host, 'date'))
        host.sync()
        self.driver.focus_key(window, VK_DELETE)
        host.sync()
        state = host.dump('date')
        self.assertEqual((state['open'], state['text']), ('0', ''))

        self.driver.click(window, *self.center_of(host, 'date'))
        host.sync()
        self.assertEqual(host.dump('date')['open'], '1')
        self.click_outside(host, window)
        self.assertEqual(host.dump('date')['text'], today())
        self.close_host(host, window)

    def test_a_disabled_control_opens_nothing(self):
        host, window = self.open_picker('enabled="false"')
        self.assertEqual(host.dump('date')['open'], '0')
        self.assertNotEqual(self.driver.focus(window)['class'], 'DateTimeWnd')
        self.close_host(host, window)

    def test_removing_the_control_while_its_picker_is_open_leaves_the_window_working(self):
        host, window = self.open_picker()
        self.open_calendar(host, window)
        host.command('removeat', 'form', 1)
        # The control dies on a message that the removal posts.
        host.sync()
        host.sync()
        self.assertNotEqual(self.driver.focus(window)['class'], 'DateTimeWnd')
        self.click_outside(host, window)
        self.assertTrue(self.driver.absent('SysMonthCal32'))
        self.assertNotEqual(self.driver.focus(window)['class'], 'DateTimeWnd')
        self.close_host(host, window)


BOXED_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="360,300">
  <VerticalLayout bkcolor="#FFE0E0E0" inset="10,10,10,10" childpadding="8">
    <Label name="other" text="outside" height="20" />
    <HorizontalLayout name="box" height="26">
      <DateTime name="date" width="200" bkcolor="#FFFFFFFF" />
    </HorizontalLayout>
  </VerticalLayout>
</Window>
'''


class HiddenOrDisabledWhileOpen(PickerTestCase):
    """Code hides or disables the control, or the layout around it, while
    its picker is open."""

    def assert_no_picker_shows(self, window):
        pickers = [c for c in self.driver.children(window) if c['class'] == 'DateTimeWnd' and c['visible']]
        self.assertEqual(pickers, [])
        self.assertTrue(self.driver.absent('SysMonthCal32'))
        self.assertNotEqual(self.driver.focus(window)['class'], 'DateTimeWnd')

    def test_the_picker_closes_and_the_date_stays(self):
        # With a day picked the picker shows another date than the control;
        # with the calendar dropped down that shows too.
        cases = [(target, attribute, calendar) for target in ('date', 'box') for attribute in ('visible', 'enabled')
                 for calendar in (False, True)]
        for target, attribute, calendar in cases:
            with self.subTest(target=target, attribute=attribute, calendar=calendar):
                host, window = self.open_form(BOXED_FORM)
                self.driver.click(window, *self.center_of(host, 'date'))
                host.sync()
                if calendar:
                    self.open_calendar(host, window)
                else:
                    self.pick_day(host, window, MCHT_CALENDARDATE, avoid=today())

                host.command('set', target, attribute, 'false')
                host.sync()
                self.assertEqual(host.dump('date')['open'], '0')
                self.click_outside(host, window)
                self.assert_no_picker_shows(window)
                state = host.dump('date')
                self.assertEqual((state['open'], state['text'], state['date']), ('0', today(), today()))
                if attribute == 'enabled':
                    self.driver.click(window, *self.center_of(host, 'date'))
                    host.sync()
                    self.assertEqual(host.dump('date')['open'], '0')
                    self.assert_no_picker_shows(window)

                # Back again, a click opens it and a picked day is taken.
                host.command('set', target, attribute, 'true')
                host.sync()
                self.driver.click(window, *self.center_of(host, 'date'))
                host.sync()
                self.assertEqual(host.dump('date')['open'], '1')
                picked = self.pick_day(host, window, MCHT_CALENDARDATE, avoid=today())
                self.click_outside(host, window)
                state = host.dump('date')
                self.assertEqual((state['open'], state['text']), ('0', picked))
                self.close_host(host, window)


if __name__ == '__main__':
    winetest.main()
