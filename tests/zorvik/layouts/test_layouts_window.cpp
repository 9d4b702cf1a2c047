// Layouts in a window, driven by the manager's messages: tab selection
// notices, the wheel and keys, separator drags, bar drags and held buttons,
// delayed removal.

#include <gtest/gtest.h>

#include "LayoutTestKit.h"
#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestWindow.h"
#include "core/CHorizontalLayoutUI.h"
#include "core/CScrollBarUI.h"
#include "core/CTabLayoutUI.h"
#include "core/CVerticalLayoutUI.h"
#include "core/CWindowManagerUI.h"

using Zorvik::CControlUI;
using Zorvik::CHorizontalLayoutUI;
using Zorvik::CScrollBarUI;
using Zorvik::CTabLayoutUI;
using Zorvik::CVerticalLayoutUI;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestWindow;

namespace {

// Attaches the root and lets the first paint lay it out over the window.
void Show(TestWindow& window, CControlUI* root) {
  // Attaching alone places nothing: positions are read right after Show, so the paint that follows
  // is what lays the root out over the whole client area.
  window.manager().AttachRootControl(root);
  window.PaintAll();
}

// WM_MOUSEWHEEL carries screen coordinates in its lParam, so a client point such as (50, 50) is
// moved by the window's screen origin before it is packed.
LPARAM ScreenPoint(TestWindow& window, int x, int y) {
  POINT point = {x, y};
  ::ClientToScreen(window.hwnd(), &point);
  return MAKELPARAM(point.x, point.y);
}

// Each tabselect notice carries the new index in wParam and the one it replaced in lParam: 0 to 2
// gives (2, 0), then 2 to 1 gives (1, 2).
TEST(TabLayoutWindow, TabSelectCarriesTheNewAndTheOldIndex) {
  TestWindow window;
  RecordingNotifier notifier;
  window.manager().AddNotifier(&notifier);
  auto* tab = new CTabLayoutUI;
  CControlUI* pages[3];
  // Boxes of zero fixed size fill the page area, so the selected page takes the full 240x160
  // client.
  for (CControlUI*& page : pages) page = AddBox(*tab, 0, 0);
  Show(window, tab);
  ASSERT_EQ(pages[0]->GetPos(), MakeRect(0, 0, 240, 160));

  EXPECT_TRUE(tab->SelectItem(2));
  ASSERT_EQ(notifier.Count(L"tabselect"), 1);
  EXPECT_EQ(notifier.notes.back().sender, tab);
  EXPECT_EQ(notifier.notes.back().wParam, 2u);
  EXPECT_EQ(notifier.notes.back().lParam, 0);
  EXPECT_EQ(pages[2]->GetPos(), MakeRect(0, 0, 240, 160));

  EXPECT_TRUE(tab->SelectItem(1));
  EXPECT_EQ(notifier.notes.back().wParam, 1u);
  EXPECT_EQ(notifier.notes.back().lParam, 2);

  // The current page again, and removing it, say nothing.
  EXPECT_TRUE(tab->SelectItem(1));
  // Removing the selected page 1 leaves page 0 current without a notice, and the next paint lays
  // it out again.
  tab->Remove(pages[1]);
  EXPECT_EQ(notifier.Count(L"tabselect"), 2);
  EXPECT_EQ(tab->GetCurSel(), 0);
  window.PaintAll();
  EXPECT_TRUE(pages[0]->IsVisible());
  EXPECT_EQ(pages[0]->GetPos(), MakeRect(0, 0, 240, 160));
}

// A column 160 high holding 600 pixels of boxes, with a vertical bar.
struct ScrollingColumn {
  // Two 300-high boxes in a 160-high client give a scroll range of 600 - 160 = 440.
  TestWindow window;
  CVerticalLayoutUI* column = new CVerticalLayoutUI;
  CControlUI* first = nullptr;

  // Without a step size the container keeps its default scroll step.
  explicit ScrollingColumn(const wchar_t* stepSize = nullptr) {
    column->SetAttribute(L"vscrollbar", L"true");
    if (stepSize) column->SetAttribute(L"scrollstepsize", stepSize);
    first = AddBox(*column, 0, 300);
    AddBox(*column, 0, 300);
    Show(window, column);
  }
  int Position() const { return column->GetScrollPos().cy; }
};

TEST(ScrollingWindow, WheelOverAChildScrollsItsContainer) {
  ScrollingColumn f(L"25");
  ASSERT_EQ(f.column->GetScrollRange().cy, 440);
  // A negative wheel delta scrolls down by one step of 25, so the first child's top moves to -25.
  // The opposite delta brings it back to 0.
  f.window.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), ScreenPoint(f.window, 50, 50));
  EXPECT_EQ(f.Position(), 25);
  EXPECT_EQ(f.first->GetPos().top, -25);
  f.window.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), ScreenPoint(f.window, 50, 50));
  EXPECT_EQ(f.Position(), 0);
}

TEST(ScrollingWindow, KeysOfTheFocusedContainerScrollIt) {
  ScrollingColumn f;
  f.window.manager().SetFocus(f.column);
  // Page down moves by the client height of 160. End goes to the range's end at 440, and Home goes
  // back to 0.
  f.window.Send(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(f.Position(), 160);
  f.window.Send(WM_KEYDOWN, VK_END);
  EXPECT_EQ(f.Position(), 440);
  f.window.Send(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(f.Position(), 0);
}

TEST(ScrollingWindow, LineIsTheDefaultFontHeightAndEight) {
  ScrollingColumn f;
  // One line is the default font's height plus 8, so a 12-pixel font gives 20.
  f.window.manager().GetDefaultFontInfo()->metrics.tmHeight = 12;
  f.column->LineDown();
  EXPECT_EQ(f.Position(), 20);
}

TEST(ScrollingWindow, DraggingTheThumbScrollsOnTheTimer) {
  ScrollingColumn f;
  CScrollBarUI* bar = f.column->GetVerticalScrollBar();
  RECT thumb = bar->GetThumbRect();
  ASSERT_EQ(bar->GetPos(), MakeRect(224, 0, 240, 160));
  int grabY = thumb.top + 2;
  f.window.Mouse(WM_LBUTTONDOWN, 230, grabY, MK_LBUTTON);
  // The thumb can move through the bar's 160 pixels less 32, less its own height. Halfway maps
  // into the 440 range: were the travel 100, 50 * 440 / 100 = 220.
  int travel = (160 - 32) - (thumb.bottom - thumb.top);
  f.window.Mouse(WM_MOUSEMOVE, 230, grabY + travel / 2, MK_LBUTTON);
  EXPECT_EQ(f.Position(), 0);  // the drag applies on the next tick
  ASSERT_TRUE(f.window.FireTimer(bar, 10));
  EXPECT_EQ(f.Position(), (travel / 2) * 440 / travel);
  f.window.Mouse(WM_LBUTTONUP, 230, grabY + travel / 2);
  // Releasing the button stops the bar's timer, so a later tick is no longer handled.
  EXPECT_FALSE(f.window.FireTimer(bar, 10));
}

TEST(ScrollingWindow, HeldButtonRepeatsOnTheTimerAfterAPause) {
  ScrollingColumn f(L"10");
  CScrollBarUI* bar = f.column->GetVerticalScrollBar();
  // The point lies in the lower button, since the bar ends at 160. The press steps once by 10 at
  // once.
  f.window.Mouse(WM_LBUTTONDOWN, 230, 155, MK_LBUTTON);
  EXPECT_EQ(f.Position(), 10);
  // The first five ticks are a pause that moves nothing. Each tick after them repeats the step, so
  // two more reach 30.
  for (int tick = 1; tick <= 5; ++tick) ASSERT_TRUE(f.window.FireTimer(bar, 10));
  EXPECT_EQ(f.Position(), 10);
  f.window.FireTimer(bar, 10);
  f.window.FireTimer(bar, 10);
  EXPECT_EQ(f.Position(), 30);
  f.window.Mouse(WM_LBUTTONUP, 230, 155);
  EXPECT_EQ(f.Position(), 30);
}

// No container owns this bar, so a click only changes its own position and is reported as one
// scroll notice sent by the bar.
TEST(ScrollBarWindow, BarWithoutOwnerNotifiesScroll) {
  TestWindow window;
  RecordingNotifier notifier;
  window.manager().AddNotifier(&notifier);
  auto* root = new CHorizontalLayoutUI;
  auto* bar = new CScrollBarUI;
  bar->SetAttribute(L"range", L"50");
  root->Add(bar);
  AddBox(*root, 0, 0);
  Show(window, root);
  ASSERT_EQ(bar->GetPos(), MakeRect(0, 0, 16, 160));
  window.Mouse(WM_LBUTTONDOWN, 8, 150, MK_LBUTTON);
  window.Mouse(WM_LBUTTONUP, 8, 150);
  EXPECT_EQ(bar->GetScrollPos(), 8);
  ASSERT_EQ(notifier.Count(L"scroll"), 1);
  EXPECT_EQ(notifier.notes.back().sender, bar);
}

// The pane's sepwidth of 6 makes its right strip, x 74 to 80, the handle, so the press at 77
// starts a drag.
TEST(SeparatorWindow, DraggingTheStripResizesThePane) {
  TestWindow window;
  auto* row = new CHorizontalLayoutUI;
  // A pane 80 wide whose right 6 pixels are the handle.
  auto* handle = new CHorizontalLayoutUI;
  handle->SetFixedWidth(80);
  handle->SetAttribute(L"sepwidth", L"6");
  row->Add(handle);
  CControlUI* rest = AddBox(*row, 0, 0);
  Show(window, row);
  ASSERT_EQ(handle->GetPos(), MakeRect(0, 0, 80, 160));
  ASSERT_EQ(rest->GetPos(), MakeRect(80, 0, 240, 160));

  window.Mouse(WM_LBUTTONDOWN, 77, 50, MK_LBUTTON);
  // The moves run from 82 to 132 in steps of 5. The new width is applied only at the release, and
  // the next paint moves the rest of the row to 130.
  for (int x = 82; x <= 132; x += 5) window.Mouse(WM_MOUSEMOVE, x, 50, MK_LBUTTON);
  // Until the release only a dark strip follows the mouse.
  EXPECT_EQ(handle->GetPos(), MakeRect(0, 0, 80, 160));
  window.Mouse(WM_LBUTTONUP, 132, 50);
  window.PaintAll();
  EXPECT_EQ(handle->GetFixedWidth(), 130);
  EXPECT_EQ(handle->GetPos(), MakeRect(0, 0, 130, 160));
  EXPECT_EQ(rest->GetPos(), MakeRect(130, 0, 240, 160));
}

TEST(ContainerWindow, RemovedChildIsDeletedOnTheManagersLaterMessage) {
  TestWindow window;
  auto* root = new CVerticalLayoutUI;
  auto* child = new RecordingControlUI(L"doomed");
  bool destroyed = false;
  child->m_destroyedFlag = &destroyed;
  root->Add(child);
  Show(window, root);
  ASSERT_EQ(window.manager().FindControlByName(L"doomed"), child);

  // The child leaves the container at once but is deleted only when the pump handles the manager's
  // later message. Its name stays findable until then.
  EXPECT_TRUE(root->Remove(child));
  EXPECT_EQ(root->GetCount(), 0);
  EXPECT_FALSE(destroyed);
  window.Pump();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(window.manager().FindControlByName(L"doomed"), nullptr);
}

TEST(ContainerWindow, AddedChildJoinsTheManagerAndItsNames) {
  TestWindow window;
  auto* root = new CVerticalLayoutUI;
  Show(window, root);
  // Adding it joins the manager and registers its name at once, but it gets a place only at the
  // next paint.
  auto* late = new RecordingControlUI(L"late");
  root->Add(late);
  EXPECT_EQ(late->GetManager(), &window.manager());
  EXPECT_EQ(late->GetParent(), root);
  EXPECT_EQ(window.manager().FindControlByName(L"late"), late);
  window.PaintAll();
  EXPECT_EQ(late->GetPos(), MakeRect(0, 0, 240, 160));
}

}  // namespace
