// Containers with scroll bars: when the bars appear and with what range,
// and how keys, the wheel and the bars' own buttons move the content.

#include <gtest/gtest.h>

#include "LayoutTestKit.h"
#include "core/CHorizontalLayoutUI.h"
#include "core/CScrollBarUI.h"
#include "core/CVerticalLayoutUI.h"

using Zorvik::CControlUI;
using Zorvik::CHorizontalLayoutUI;
using Zorvik::CScrollBarUI;
using Zorvik::CVerticalLayoutUI;

namespace {

TEST(Scrolling, VerticalBarAppearsWithTheOverflowAndHidesWhenContentFits) {
  CVerticalLayoutUI layout;
  // "vscrollbar" creates the vertical bar; the bar only shows while the content overflows.
  layout.SetAttribute(L"vscrollbar", L"true");
  CControlUI* first = AddBox(layout, 0, 150);
  CControlUI* second = AddBox(layout, 0, 50);
  layout.SetPos(MakeRect(0, 0, 200, 100));

  CScrollBarUI* bar = layout.GetVerticalScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  // Content of 150 + 50 = 200 in 100 gives a range of 100. The bar takes the rightmost 16 pixels,
  // and the children are laid out in the 184 left over.
  EXPECT_EQ(bar->GetScrollRange(), 100);
  EXPECT_EQ(bar->GetScrollPos(), 0);
  EXPECT_EQ(bar->GetPos(), MakeRect(184, 0, 200, 100));
  EXPECT_EQ(first->GetPos(), MakeRect(0, 0, 184, 150));
  EXPECT_EQ(second->GetPos(), MakeRect(0, 150, 184, 200));

  layout.SetScrollPos(SIZE{0, 60});
  // At 300 high the content fits: the bar hides, the range and the earlier position of 60 both
  // drop to 0, and the children get the full 200 width back.
  layout.SetPos(MakeRect(0, 0, 200, 300));
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(bar->GetScrollRange(), 0);
  EXPECT_EQ(bar->GetScrollPos(), 0);
  EXPECT_EQ(first->GetPos(), MakeRect(0, 0, 200, 150));
  EXPECT_EQ(layout.GetScrollRange().cy, 0);
}

TEST(Scrolling, ShorterRangeClampsThePositionAndTheChildrenFollow) {
  CVerticalLayoutUI layout;
  layout.SetAttribute(L"vscrollbar", L"true");
  CControlUI* child = AddBox(layout, 0, 300);
  layout.SetPos(MakeRect(0, 0, 100, 100));
  // The range is 200 (300 in 100), and the child moves up by the position.
  layout.SetScrollPos(SIZE{0, 150});
  EXPECT_EQ(child->GetPos().top, -150);
  layout.SetPos(MakeRect(0, 0, 100, 200));
  // At 200 high the range shrinks to 100, the position of 150 is clamped to it, and the child is
  // moved to match.
  EXPECT_EQ(layout.GetScrollRange().cy, 100);
  EXPECT_EQ(layout.GetScrollPos().cy, 100);
  EXPECT_EQ(child->GetPos().top, -100);
}

TEST(Scrolling, SetScrollPosMovesChildrenByWhatTheBarMoved) {
  CVerticalLayoutUI layout;
  layout.SetAttribute(L"vscrollbar", L"true");
  CControlUI* child = AddBox(layout, 0, 400);
  CControlUI* floating = AddFloatBox(layout, 5, 5, 10, 10);
  layout.SetPos(MakeRect(0, 0, 100, 100));
  layout.SetScrollPos(SIZE{0, 1000});
  // 400 in 100 gives a range of 300, so the request of 1000 is clamped. The child moves by the 300
  // the bar actually moved and keeps its 400 height and 84 width.
  EXPECT_EQ(layout.GetScrollPos().cy, 300);
  EXPECT_EQ(child->GetPos(), MakeRect(0, -300, 84, 100));
  // Float children stay where they are.
  EXPECT_EQ(floating->GetPos(), MakeRect(5, 5, 15, 15));
}

// For key downs `code` is the virtual key. For the wheel it is the event's parameter: in the
// cases, 0 scrolls back and 1 forward.
struct KeyCase {
  const char* name;
  int type;  // key down or wheel
  WPARAM code;
  int expected;
};

class VerticalScrollKeys : public testing::TestWithParam<KeyCase> {};

// Content 400 high in 100 (an inset of 5 top and bottom): range 310,
// page 90, line 8 without a manager.
TEST_P(VerticalScrollKeys, MoveByTheirAmounts) {
  const KeyCase& c = GetParam();
  CVerticalLayoutUI layout;
  layout.SetAttribute(L"vscrollbar", L"true");
  layout.SetAttribute(L"inset", L"0,5,0,5");
  AddBox(layout, 0, 400);
  layout.SetPos(MakeRect(0, 0, 100, 100));
  // The inset leaves 90 of the 100 pixels, so the range is 400 - 90 = 310.
  ASSERT_EQ(layout.GetScrollRange().cy, 310);
  // Starting in the middle lets each case move either way. Lines of 8 give 142 and 158, pages of
  // 90 give 60 and 240, Home and End reach 0 and 310, and an unhandled key leaves 150.
  layout.SetScrollPos(SIZE{0, 150});
  // Keys go through MakeKey; wheel events carry `code` as their parameter at a point inside the
  // layout.
  Zorvik::TEventRecord event = c.type == Zorvik::kEventKeyDown ? MakeKey(static_cast<WCHAR>(c.code))
                                                               : MakeEvent(c.type, 50, 50, c.code);
  layout.DoEvent(event);
  EXPECT_EQ(layout.GetScrollPos().cy, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scrolling, VerticalScrollKeys,
                         testing::Values(KeyCase{"Up", Zorvik::kEventKeyDown, VK_UP, 142},
                                         KeyCase{"Down", Zorvik::kEventKeyDown, VK_DOWN, 158},
                                         KeyCase{"PageUp", Zorvik::kEventKeyDown, VK_PRIOR, 60},
                                         KeyCase{"PageDown", Zorvik::kEventKeyDown, VK_NEXT, 240},
                                         KeyCase{"Home", Zorvik::kEventKeyDown, VK_HOME, 0},
                                         KeyCase{"End", Zorvik::kEventKeyDown, VK_END, 310},
                                         KeyCase{"OtherKey", Zorvik::kEventKeyDown, VK_LEFT, 150},
                                         KeyCase{"WheelAway", Zorvik::kEventScrollWheel, 0, 142},
                                         KeyCase{"WheelTowards", Zorvik::kEventScrollWheel, 1, 158}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(Scrolling, StepSizeReplacesTheLine) {
  CVerticalLayoutUI layout;
  layout.SetAttribute(L"vscrollbar", L"true");
  layout.SetAttribute(L"scrollstepsize", L"30");
  layout.SetAttribute(L"scrollstepsize", L"-4");  // ignored
  AddBox(layout, 0, 400);
  layout.SetPos(MakeRect(0, 0, 100, 100));
  // Each line step moves by the step size of 30 instead of the default 8, and LineUp from 30
  // returns to 0.
  layout.LineDown();
  EXPECT_EQ(layout.GetScrollPos().cy, 30);
  layout.LineUp();
  EXPECT_EQ(layout.GetScrollPos().cy, 0);
}

TEST(Scrolling, HorizontalBarTakesTheKeysWhenItIsTheOnlyOne) {
  CHorizontalLayoutUI layout;
  layout.SetAttribute(L"hscrollbar", L"true");
  CControlUI* first = AddBox(layout, 200, 0);
  AddBox(layout, 100, 0);
  layout.SetPos(MakeRect(0, 0, 200, 100));
  // 300 wide in 200: range 100, and the bar takes its height from the
  // children.
  CScrollBarUI* bar = layout.GetHorizontalScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  // 200 + 100 = 300 wide in 200 gives a range of 100. The bar takes the bottom 16 pixels and
  // leaves the children 84 of the height.
  EXPECT_EQ(bar->GetScrollRange(), 100);
  EXPECT_EQ(bar->GetPos(), MakeRect(0, 84, 200, 100));
  EXPECT_EQ(first->GetPos(), MakeRect(0, 0, 200, 84));

  Zorvik::TEventRecord down = MakeKey(VK_DOWN);
  // With no vertical bar, the Down key scrolls horizontally by a line of 8, and the children
  // follow.
  layout.DoEvent(down);
  EXPECT_EQ(layout.GetScrollPos().cx, 8);
  EXPECT_EQ(first->GetPos().left, -8);
  Zorvik::TEventRecord end = MakeKey(VK_END);
  layout.DoEvent(end);
  EXPECT_EQ(layout.GetScrollPos().cx, 100);
  Zorvik::TEventRecord wheel = MakeEvent(Zorvik::kEventScrollWheel, 10, 10, 0);
  // Wheel parameter 0 steps back one line, from 100 to 92.
  layout.DoEvent(wheel);
  EXPECT_EQ(layout.GetScrollPos().cx, 92);

  // Wide enough again: the bar goes and the children get their height back.
  layout.SetPos(MakeRect(0, 0, 400, 100));
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(bar->GetScrollRange(), 0);
  EXPECT_EQ(first->GetPos(), MakeRect(0, 0, 200, 100));
}

TEST(Scrolling, HorizontalBarThatAppearsLaterShortensTheChildren) {
  CHorizontalLayoutUI layout;
  layout.SetAttribute(L"hscrollbar", L"true");
  CControlUI* child = AddBox(layout, 300, 0);
  layout.SetPos(MakeRect(0, 0, 400, 100));
  // At 400 wide the 300-wide child fits, so the bar stays hidden and the child keeps the full 100
  // height.
  ASSERT_FALSE(layout.GetHorizontalScrollBar()->IsVisible());
  EXPECT_EQ(child->GetPos(), MakeRect(0, 0, 300, 100));
  layout.SetPos(MakeRect(0, 0, 200, 100));
  // Shrinking to 200 brings the bar in, and the child loses 16 of its height, from 100 to 84.
  EXPECT_TRUE(layout.GetHorizontalScrollBar()->IsVisible());
  EXPECT_EQ(layout.GetScrollRange().cx, 100);
  EXPECT_EQ(child->GetPos(), MakeRect(0, 0, 300, 84));
}

TEST(Scrolling, BarButtonsScrollTheirOwner) {
  CVerticalLayoutUI layout;
  layout.SetAttribute(L"vscrollbar", L"true");
  layout.SetAttribute(L"scrollstepsize", L"20");
  CControlUI* child = AddBox(layout, 0, 500);
  layout.SetPos(MakeRect(0, 0, 100, 100));
  CScrollBarUI* bar = layout.GetVerticalScrollBar();
  // The layout is the bar's owner, so the bar's events scroll the layout.
  ASSERT_EQ(bar->GetOwner(), &layout);

  // The bar is at x 84..100 of the layout, and y = 95 falls on its lower button, which scrolls by
  // the step of 20.
  Zorvik::TEventRecord down = MakeEvent(Zorvik::kEventButtonDown, 92, 95);  // the lower button
  bar->DoEvent(down);
  EXPECT_EQ(layout.GetScrollPos().cy, 20);
  EXPECT_EQ(child->GetPos().top, -20);
  Zorvik::TEventRecord up = MakeEvent(Zorvik::kEventButtonUp, 92, 95);
  bar->DoEvent(up);

  // Dragging the thumb sets the owner's position on the bar's axis.
  RECT thumb = bar->GetThumbRect();
  Zorvik::TEventRecord press = MakeEvent(Zorvik::kEventButtonDown, 92, thumb.top + 1);
  bar->DoEvent(press);
  // 84 - 16 is the track between the buttons. Less the thumb length it is the whole free travel,
  // so the move drives the position to the end of the range, 500 - 100 = 400.
  int travel = (84 - 16) - (thumb.bottom - thumb.top);
  Zorvik::TEventRecord move = MakeEvent(Zorvik::kEventMouseMove, 92, thumb.top + 1 + travel);
  bar->DoEvent(move);
  // Timer id 10 applies the pending drag.
  Zorvik::TEventRecord tick = MakeEvent(Zorvik::kEventTimer, 0, 0, 10);
  bar->DoEvent(tick);
  EXPECT_EQ(layout.GetScrollPos().cy, 400);
  EXPECT_EQ(child->GetPos().top, -400);

  // The wheel over the bar reaches the owner.
  Zorvik::TEventRecord wheel = MakeEvent(Zorvik::kEventScrollWheel, 92, 50, 0);
  // Wheel parameter 0 over the bar scrolls the owner back by one step of 20.
  bar->DoEvent(wheel);
  EXPECT_EQ(layout.GetScrollPos().cy, 380);
}

TEST(Scrolling, HiddenOrDisabledBarLeavesKeysAlone) {
  CVerticalLayoutUI layout;
  layout.SetAttribute(L"vscrollbar", L"true");
  AddBox(layout, 0, 50);
  layout.SetPos(MakeRect(0, 0, 100, 100));
  // 50 fits in 100, so the bar is hidden and End has no effect.
  ASSERT_FALSE(layout.GetVerticalScrollBar()->IsVisible());
  Zorvik::TEventRecord end = MakeKey(VK_END);
  layout.DoEvent(end);
  EXPECT_EQ(layout.GetScrollPos().cy, 0);
}

TEST(Scrolling, BarsCanBeRemovedAgain) {
  CVerticalLayoutUI layout;
  // The style attribute creates a vertical bar with these attributes applied, even though
  // "vscrollbar" was never set.
  layout.SetAttribute(L"vscrollbarstyle", L"linesize=\"12\" showbutton2=\"false\"");
  ASSERT_NE(layout.GetVerticalScrollBar(), nullptr);
  EXPECT_EQ(layout.GetVerticalScrollBar()->GetLineSize(), 12);
  EXPECT_FALSE(layout.GetVerticalScrollBar()->GetShowButton2());
  layout.SetAttribute(L"hscrollbar", L"true");
  EXPECT_NE(layout.GetHorizontalScrollBar(), nullptr);
  EXPECT_TRUE(layout.GetHorizontalScrollBar()->IsHorizontal());
  // Turning the vertical bar off removes it and keeps the horizontal one.
  layout.SetAttribute(L"vscrollbar", L"false");
  EXPECT_EQ(layout.GetVerticalScrollBar(), nullptr);
  EXPECT_NE(layout.GetHorizontalScrollBar(), nullptr);
}

}  // namespace
