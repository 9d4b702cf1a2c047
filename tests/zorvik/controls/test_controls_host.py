"""Buttons, options, check boxes and sliders in the sample host under real
mouse input and keys, a chart fed by the host's commands, and GIF
animations of every kind of file: the notifications an application hears,
the pixels the window shows and the state the host reports."""
import os
import shutil
import tempfile
import time
import unittest

import formtest
import imagefiles
import winetest

VK_SPACE = 0x20
VK_RETURN = 0x0D

FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="420,200">
  <VerticalLayout bkcolor="#FFFFFFFF">
    <Button name="btn" float="true" pos="10,10,110,40" normalimage="red.png" pushedimage="blue.png" />
    <Button name="tabbtn" float="true" pos="120,10,170,40" bindtabindex="2" bindtablayoutname="tabs" />
    <Button name="wrongbtn" float="true" pos="180,10,230,40" bindtabindex="1" bindtablayoutname="label" />
    <TabLayout name="tabs" float="true" pos="240,10,410,40"><Control /><Control /><Control /></TabLayout>
    <Label name="label" float="true" pos="240,45,410,60" />
    <Option name="o1" group="g" float="true" pos="10,50,40,70" />
    <Option name="o2" group="g" selected="true" float="true" pos="50,50,80,70" />
    <Option name="o3" group="g" float="true" pos="90,50,120,70" />
    <CheckBox name="cb" float="true" pos="130,50,160,70" />
    <Slider name="plain" float="true" pos="10,90,120,110" thumbsize="10,10" />
    <Slider name="moving" float="true" pos="10,120,120,140" sendmove="true" />
    <Slider name="stepped" float="true" pos="10,150,120,170" step="5" value="50" />
    <Slider name="narrow" float="true" pos="130,90,140,110" min="20" max="80" value="50" />
    <HorizontalLayout name="sliderbox" float="true" pos="125,120,165,140"><Slider name="boxed" sendmove="true" /></HorizontalLayout>
    <ChartView name="chart" float="true" pos="170,70,410,195" />
  </VerticalLayout>
</Window>
'''


class ControlsInTheHost(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = formtest.WindowDriver()
        cls.folder = tempfile.mkdtemp(prefix='controls-')
        for name, color in (('red', (255, 0, 0)), ('blue', (0, 0, 255))):
            imagefiles.write(os.path.join(cls.folder, name + '.png'),
                             imagefiles.png_bytes(16, 16, lambda x, y, c=color: c))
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
        self.seen = len(self.host.notifications())

    def new_notifications(self):
        """The notifications since the last call but those of focus changes,
        once the host has handled everything sent to it."""
        self.host.sync()
        notes = self.host.notifications()
        fresh = [(kind, sender) for kind, sender, _, _ in notes[self.seen:] if kind not in ('setfocus', 'killfocus')]
        self.seen = len(notes)
        return fresh

    def click(self, x, y):
        self.driver.click(self.window, x, y)

    def test_a_button_clicks_when_released_inside_and_looks_pushed_only_inside(self):
        self.click(60, 25)
        self.assertEqual(self.new_notifications(), [('click', 'btn')])

        self.driver.mouse_down(self.window, 60, 25)
        self.host.sync()
        self.assertEqual(self.driver.capture(self.window).pixel(100, 15), (0, 0, 255))
        self.driver.move(self.window, 60, 80)
        self.host.sync()
        self.assertEqual(self.driver.capture(self.window).pixel(100, 15), (255, 0, 0))
        self.assertEqual(self.host.dump('btn')['pushed'], '0')
        self.driver.move(self.window, 60, 25)
        self.host.sync()
        self.assertEqual(self.driver.capture(self.window).pixel(100, 15), (0, 0, 255))
        self.driver.mouse_up(self.window, 60, 80)
        self.assertEqual(self.new_notifications(), [])
        self.assertEqual(self.driver.capture(self.window).pixel(100, 15), (255, 0, 0))

    def test_space_and_enter_click_the_focused_button(self):
        self.click(60, 25)
        self.assertEqual(self.host.dump('btn')['focused'], '1')
        self.driver.key(self.window, VK_SPACE)
        self.driver.key(self.window, VK_RETURN)
        self.assertEqual(self.new_notifications(), [('click', 'btn')] * 3)

    def test_a_bound_button_shows_the_third_page_of_its_tab_layout_only(self):
        self.click(205, 25)
        self.assertEqual(self.new_notifications(), [('click', 'wrongbtn')])
        self.assertEqual(self.host.dump('tabs')['selected'], '0')
        self.click(145, 25)
        self.assertEqual(self.new_notifications(), [('click', 'tabbtn'), ('tabselect', 'tabs')])
        self.assertEqual(self.host.dump('tabs')['selected'], '2')

    def test_grouped_options_select_one_and_a_check_box_toggles(self):
        self.click(105, 60)
        self.assertEqual(self.new_notifications(), [('click', 'o3'), ('selectchanged', 'o3')])
        self.assertEqual([self.host.dump(name)['selected'] for name in ('o1', 'o2', 'o3')], ['0', '0', '1'])
        self.click(105, 60)
        self.assertEqual(self.new_notifications(), [('click', 'o3')])
        self.assertEqual(self.host.dump('o3')['selected'], '1')

        for selected in ('1', '0', '1'):
            self.click(145, 60)
            self.assertEqual(self.new_notifications(), [('click', 'cb'), ('selectchanged', 'cb')])
            self.assertEqual(self.host.dump('cb')['selected'], selected)

    def test_a_click_sets_the_slider_value_and_notifies_on_release(self):
        self.click(70, 100)
        self.assertEqual(self.new_notifications(), [('valuechanged', 'plain')])
        self.assertEqual(self.host.dump('plain')['value'], '55')
        # A track as wide as its thumb gives the minimum.
        self.click(135, 100)
        self.assertEqual(self.new_notifications(), [('valuechanged', 'narrow')])
        self.assertEqual(self.host.dump('narrow')['value'], '20')

    def test_dragging_notifies_moves_only_with_sendmove(self):
        self.driver.drag(self.window, (15, 100), (100, 100))
        self.assertEqual(self.new_notifications(), [('valuechanged', 'plain')])
        self.assertEqual(self.host.dump('plain')['value'], '85')
        self.driver.drag(self.window, (15, 130), (100, 130))
        notes = self.new_notifications()
        self.assertGreater(len(notes), 1)
        self.assertEqual(set(notes[:-1]), {('movevaluechanged', 'moving')})
        self.assertEqual(notes[-1], ('valuechanged', 'moving'))

    def test_a_slider_disabled_or_hidden_during_a_drag_ends_the_drag(self):
        # "boxed" spans x 125-165 with a 10-pixel thumb: x 130 is its
        # minimum, 145 the middle and 160 its maximum. Each case looks first
        # and asserts after putting the slider back, so that one case's
        # fault does not spill into the next.
        y = 130
        cases = [(target, attribute) for target in ('boxed', 'sliderbox') for attribute in ('enabled', 'visible')]
        for target, attribute in cases:
            with self.subTest(target=target, attribute=attribute):
                self.host.command('set', 'boxed', 'value', '0')
                self.driver.mouse_down(self.window, 130, y)
                self.driver.move(self.window, 145, y)
                dragged = set(self.new_notifications())
                value = self.host.dump('boxed')['value']
                held = self.driver.mouse_capture(self.window)['hwnd']

                self.host.command('set', target, attribute, 'false')
                self.host.sync()
                kept = self.driver.mouse_capture(self.window)['hwnd']
                self.driver.move(self.window, 160, y)
                self.driver.mouse_up(self.window, 160, y)
                if attribute == 'enabled':
                    # A disabled slider takes no wheel either.
                    self.driver.wheel(self.window, 145, y, 120)
                while_off = (self.new_notifications(), self.host.dump('boxed')['value'])

                # Back again, it takes clicks as before.
                self.host.command('set', target, attribute, 'true')
                self.host.sync()
                self.click(160, y)
                back = (self.new_notifications(), self.host.dump('boxed')['value'])

                self.assertEqual(dragged, {('movevaluechanged', 'boxed')})
                self.assertEqual(held, self.window['hwnd'])
                self.assertEqual(while_off, ([], value))
                self.assertEqual(kept, 0, 'the window kept the capture')
                self.assertEqual(back, ([('valuechanged', 'boxed')], '100'))

    def test_the_wheel_moves_a_slider_by_its_step(self):
        self.driver.wheel(self.window, 60, 160, 120)
        self.assertEqual(self.new_notifications(), [('valuechanged', 'stepped')])
        self.assertEqual(self.host.dump('stepped')['value'], '55')
        self.driver.wheel(self.window, 60, 160, -120)
        self.driver.wheel(self.window, 60, 160, -120)
        self.assertEqual(self.new_notifications(), [('valuechanged', 'stepped')] * 2)
        self.assertEqual(self.host.dump('stepped')['value'], '45')

    def test_a_chart_draws_bars_on_both_sides_of_its_zero_line(self):
        self.host.command('chart', 'chart', 'categories', 'A', 'B')
        self.host.command('chart', 'chart', 'series', 'sales', '#FF0000FF', [3, -2])
        self.host.command('chart', 'chart', 'range', -5, 5, 1)
        self.host.sync()
        zero = int(self.host.dump('chart')['zeroline'])
        image = self.driver.capture(self.window)

        def bluish(x, y):
            r, g, b = image.pixel(x, y)
            return b > 200 and r < 160

        # The plot runs from x = 205 to 405: A's bar around x = 253, B's
        # around x = 353.
        self.assertTrue(bluish(253, zero - 8))
        self.assertFalse(bluish(253, zero + 8))
        self.assertTrue(bluish(353, zero + 8))
        self.assertFalse(bluish(353, zero - 8))

    def test_chart_ranges_make_their_ticks_and_steps_without_ticks_return(self):
        self.host.command('chart', 'chart', 'range', 0, 20000, 5000)
        chart = self.host.dump('chart')
        self.assertEqual(chart['ticks'], '0,5000,10000,15000,0,20000')
        # A negative step is none: a fifth of the range, the ticks kept.
        self.host.command('chart', 'chart', 'range', 0, 20000, -5)
        chart = self.host.dump('chart')
        self.assertEqual((chart['step'], chart['ticks']), ('4000', '0,5000,10000,15000,0,20000'))
        self.host.command('chart', 'chart', 'range', 0, 1000000000, 1)
        ticks = self.host.dump('chart')['ticks'].split(',')
        self.assertEqual(len(ticks), 1000)
        self.assertEqual(ticks[-2:], ['0', '1000000000'])


GROUPS_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="320,100">
  <HorizontalLayout name="form" bkcolor="#FFFFFFFF" childpadding="10" inset="10,10,10,60">
    <Option name="o1" group="g" selected="true" width="30" />
    <Option name="o2" group="g" width="30" />
    <Option name="o3" group="h" selected="true" width="30" />
    <Option name="o4" group="h" width="30" />
  </HorizontalLayout>
</Window>
'''


class OptionGroupsMovedByCode(formtest.FormTestCase):
    """An option that code moves into another group while both groups have
    a selected member: the group keeps one selected option, the one that
    joined, and the member that lost its selection says so."""

    def setUp(self):
        self.host, self.window = self.open_form(GROUPS_FORM)
        self.seen = len(self.host.notifications())

    def new_notifications(self):
        self.host.sync()
        notes = self.host.notifications()
        fresh = [(kind, sender) for kind, sender, _, _ in notes[self.seen:] if kind not in ('setfocus', 'killfocus')]
        self.seen = len(notes)
        return fresh

    def selected(self, *names):
        return [name for name in names if self.host.dump(name)['selected'] == '1']

    def test_a_selected_option_moved_into_a_group_keeps_it_to_one_selection(self):
        self.host.command('set', 'o3', 'group', 'g')
        self.assertEqual(self.selected('o1', 'o2', 'o3'), ['o3'])
        self.assertEqual(self.new_notifications(), [('selectchanged', 'o1')])
        # The group it left has no selected member now.
        self.assertEqual(self.selected('o4'), [])
        for name in ('o1', 'o2', 'o3'):
            with self.subTest(click=name):
                self.driver.click(self.window, *self.center_of(self.host, name))
                self.assertEqual(self.new_notifications(), [('click', name), ('selectchanged', name)])
                self.assertEqual(self.selected('o1', 'o2', 'o3'), [name])

    def test_markup_built_into_the_form_selects_in_either_order_of_its_attributes(self):
        # Selected first, the option joins the group selected and the member
        # it deselects says so; grouped first, it is selected in the group,
        # which deselects the other quietly as a click would.
        members = ['o1', 'o2']
        for name, attributes, heard in (
                ('o5', 'selected="true" group="g"', [('selectchanged', 'o5'), ('selectchanged', 'o1')]),
                ('o6', 'group="g" selected="true"', [('selectchanged', 'o6')])):
            with self.subTest(markup=attributes):
                self.host.command('build', 'form', '<Window><Option name="%s" %s width="30" /></Window>' % (
                    name, attributes))
                self.assertEqual(self.host.next_record('built'), [name])
                members.append(name)
                self.assertEqual(self.selected(*members), [name])
                self.assertEqual(self.new_notifications(), heard)
        self.driver.click(self.window, *self.center_of(self.host, 'o1'))
        self.assertEqual(self.new_notifications(), [('click', 'o1'), ('selectchanged', 'o1')])
        self.assertEqual(self.selected(*members), ['o1'])


GIF_FORM = '''<?xml version="1.0" encoding="utf-8"?>
<Window size="300,100">
  <HorizontalLayout bkcolor="#FFFFFFFF">
    <GifAnim name="anim" width="40" bkimage="anim.gif" />
    <GifAnim name="nodelay" width="40" bkimage="nodelay.gif" />
    <GifAnim name="still" width="40" bkimage="still.bmp" />
    <GifAnim name="missing" width="40" bkimage="missing.gif" />
    <GifAnim name="broken" width="40" bkimage="broken.gif" />
    <GifAnim name="paused" width="40" bkimage="anim.gif" autoplay="false" />
    <VerticalLayout><GifAnim name="sized" bkimage="anim.gif" autosize="true" /></VerticalLayout>
  </HorizontalLayout>
</Window>
'''

FIXTURES = os.path.join(formtest.BUILD_DIR, 'tests', 'zorvik', 'controls', 'control-fixtures')


class GifsInTheHost(unittest.TestCase):
    """The files are those of make_control_fixtures.py: anim.gif has frames
    of 10, 0 and 5 hundredths of a second, nodelay.gif none."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='gifs-')
        for name in ('anim.gif', 'nodelay.gif', 'still.bmp', 'broken.gif'):
            shutil.copy(os.path.join(FIXTURES, name), cls.folder)
        with open(os.path.join(cls.folder, 'form.xml'), 'w', encoding='utf-8') as out:
            out.write(GIF_FORM)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_file_plays_what_it_can_and_the_host_lives(self):
        host = formtest.Host(self.folder, 'form.xml')
        self.addCleanup(host.stop)
        window = host.wait_ready()
        state = {name: host.dump(name) for name in ('nodelay', 'still', 'missing', 'broken', 'paused', 'sized')}
        self.assertEqual([state['nodelay'][k] for k in ('loaded', 'frames', 'timer')], ['1', '3', '100'])
        self.assertEqual([state['still'][k] for k in ('loaded', 'frames', 'timer')], ['1', '1', '100'])
        for name in ('missing', 'broken'):
            self.assertEqual([state[name][k] for k in ('loaded', 'timer')], ['0', '-'], name)
        self.assertEqual([state['paused'][k] for k in ('frame', 'timer')], ['0', '-'])
        left, top, right, bottom = formtest.rect_of(state['sized']['pos'])
        self.assertEqual((right - left, bottom - top), (8, 8))

        # It plays, and whenever it is looked at, the frame on show has asked
        # its window timer for its own delay. The looks are spaced: the
        # window handles a waiting command before any timer, so a steady
        # stream of them would hold the frames back.
        delays = {'0': '100', '1': '100', '2': '50'}
        seen = set()
        deadline = time.monotonic() + 10
        while len(seen) < 2 and time.monotonic() < deadline:
            dump = host.dump('anim')
            self.assertEqual(dump['timer'], delays[dump['frame']], dump)
            seen.add(dump['frame'])
            time.sleep(0.03)
        self.assertGreaterEqual(len(seen), 2, 'the GIF stayed on frame %s for 10 s' % seen)
        self.assertEqual(host.dump('paused')['frame'], '0')
        # Esc closes it the ordinary way, with every file freed.
        driver = formtest.WindowDriver()
        self.addCleanup(driver.close)
        driver.key(window, formtest.VK_ESCAPE)
        self.assertTrue(driver.gone(window), 'Esc did not close the host')
        self.assertEqual(host.close(timeout=30), 0)


if __name__ == '__main__':
    winetest.main()
