// The fade button and the animated tab layout in a window, stepped frame by
// frame by delivering their animation timers by hand.

#include <gtest/gtest.h>

#include "ControlTestKit.h"
#include "controls/CAnimationTabLayoutUI.h"
#include "controls/CFadeButtonUI.h"
#include "core/CContainerUI.h"

using ControlTest::Form;
using Zorvik::CAnimationTabLayoutUI;
using Zorvik::CControlUI;
using Zorvik::CFadeButtonUI;

namespace {

const DWORD kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

const wchar_t kFadeForm[] =
    L"<Window size=\"240,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<FadeButton name=\"f\" float=\"true\" pos=\"10,10,110,50\" normalimage=\"red.png\" hotimage=\"blue.png\" />"
    L"</VerticalLayout></Window>";

const wchar_t kHolderForm[] =
    L"<Window size=\"240,160\"><VerticalLayout name=\"holder\" bkcolor=\"#FFFFFFFF\" /></Window>";

// Ticks of an animation until its timer is gone; how many there were.
int RunOut(Form& form, CControlUI* control, int id) {
  int ticks = 0;
  while (form.window().FireTimer(control, id) && ticks < 100) ++ticks;
  return ticks;
}

}  // namespace

TEST(FadeButton, FadesInFromNormalToHotAndRestsHot) {
  Form form(kFadeForm);
  auto* fade = form.Find<CFadeButtonUI>(L"f");
  EXPECT_EQ(form.Pixel(60, 30), kRed);
  form.MouseMove(60, 30);
  EXPECT_TRUE(fade->IsAnimationRunning(CFadeButtonUI::kFadeInId));
  EXPECT_EQ(form.window().FindTimer(fade, CFadeButtonUI::kFadeInId)->elapse, 10u);
  EXPECT_EQ(fade->GetState() & Zorvik::CButtonUI::kStateHot, 0u);
  // The fade's first paint shows where it starts.
  form.Paint();
  EXPECT_EQ(form.Pixel(60, 30), kRed);

  // Halfway (frame 14 of 30) both images show.
  for (int tick = 0; tick < 15; ++tick) ASSERT_TRUE(form.window().FireTimer(fade, CFadeButtonUI::kFadeInId));
  EXPECT_EQ(fade->GetFadeAlpha(), 119);
  form.Paint();
  DWORD mixed = form.Pixel(60, 30);
  EXPECT_GT((mixed >> 16) & 0xFF, 60u) << std::hex << mixed;
  EXPECT_GT(mixed & 0xFF, 60u) << std::hex << mixed;
  EXPECT_LT((mixed >> 16) & 0xFF, 220u) << std::hex << mixed;
  EXPECT_LT(mixed & 0xFF, 220u) << std::hex << mixed;

  // Frames 15 to 30, then it stops hot. The window hears each frame as
  // the button's "timer" notification too.
  EXPECT_EQ(RunOut(form, fade, CFadeButtonUI::kFadeInId), 16);
  EXPECT_EQ(form.notes().Count(L"timer"), 31);
  EXPECT_FALSE(fade->IsAnimationRunning(CFadeButtonUI::kFadeInId));
  form.Paint();
  EXPECT_EQ(form.Pixel(60, 30), kBlue);
}

// Code moves the button to another form halfway through a fade: the old
// form keeps no timer for it, and the fade goes on in the new one from the
// frame it reached.
TEST(FadeButton, MovedToAnotherFormFadesOnThere) {
  Form from(kFadeForm);
  Form to(kHolderForm);
  auto* fade = from.Find<CFadeButtonUI>(L"f");
  from.MouseMove(60, 30);
  from.Paint();
  for (int tick = 0; tick < 15; ++tick) ASSERT_TRUE(from.window().FireTimer(fade, CFadeButtonUI::kFadeInId));
  auto* root = static_cast<Zorvik::CContainerUI*>(from.manager().GetRoot());
  root->SetAutoDestroy(false);
  ASSERT_TRUE(root->Remove(fade));
  EXPECT_EQ(from.window().FindTimer(fade, CFadeButtonUI::kFadeInId), nullptr);

  ASSERT_TRUE(to.Find<Zorvik::CContainerUI>(L"holder")->Add(fade));
  const Zorvik::TTimerEntry* timer = to.window().FindTimer(fade, CFadeButtonUI::kFadeInId);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->elapse, 10u);
  EXPECT_EQ(RunOut(to, fade, CFadeButtonUI::kFadeInId), 16);
  EXPECT_FALSE(fade->IsAnimationRunning(CFadeButtonUI::kFadeInId));
  to.Paint();
  EXPECT_EQ(to.Pixel(60, 30), kBlue);
}

// No paint comes between the enter and the leave.
TEST(FadeButton, LeavingDuringTheFadeInFadesOutAtOnce) {
  Form form(kFadeForm);
  auto* fade = form.Find<CFadeButtonUI>(L"f");
  form.MouseMove(60, 30);
  for (int tick = 0; tick < 3; ++tick) form.window().FireTimer(fade, CFadeButtonUI::kFadeInId);
  form.MouseMove(200, 120);
  EXPECT_FALSE(fade->IsAnimationRunning(CFadeButtonUI::kFadeInId));
  EXPECT_EQ(form.window().FindTimer(fade, CFadeButtonUI::kFadeInId), nullptr);
  EXPECT_TRUE(fade->IsAnimationRunning(CFadeButtonUI::kFadeOutId));
  // The fade-out starts from the hot image, opaque.
  form.Paint();
  EXPECT_EQ(form.Pixel(60, 30), kBlue);
  EXPECT_EQ(RunOut(form, fade, CFadeButtonUI::kFadeOutId), 31);
  form.Paint();
  EXPECT_EQ(form.Pixel(60, 30), kRed);
  EXPECT_EQ(fade->GetRestingImage(), L"red.png");
}

namespace {

// A tab layout 300 x 100 at (50, 20) with red, green and blue pages.
const wchar_t kTabForm[] =
    L"<Window size=\"400,200\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<AnimationTabLayout name=\"t\" float=\"true\" pos=\"50,20,350,120\">"
    L"<Control bkcolor=\"#FFFF0000\" /><Control bkcolor=\"#FF00FF00\" /><Control bkcolor=\"#FF0000FF\" />"
    L"</AnimationTabLayout></VerticalLayout></Window>";

}  // namespace

TEST(AnimationTabLayout, SlidesAHigherPageInFromTheRight) {
  Form form(kTabForm);
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"t");
  ASSERT_TRUE(tabs->SelectItem(2));
  CControlUI* page = tabs->GetItemAt(2);
  EXPECT_FALSE(page->IsVisible());
  EXPECT_EQ(form.window().FindTimer(tabs, CAnimationTabLayoutUI::kSlideId)->elapse, 10u);
  // From 248 pixels to the right, 20 pixels a frame.
  for (int frame = 0; frame < 15; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(form.window().FireTimer(tabs, CAnimationTabLayoutUI::kSlideId));
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(tabs->GetPos().left, 50 + 248 - 20 * (frame + 1));
    EXPECT_EQ(tabs->GetPos().right - tabs->GetPos().left, 300);
  }
  form.Paint();
  EXPECT_EQ(form.Pixel(300, 70), kBlue);
  ASSERT_TRUE(form.window().FireTimer(tabs, CAnimationTabLayoutUI::kSlideId));
  EXPECT_EQ(tabs->GetPos(), ZorvikTest::Rect(50, 20, 350, 120));
  EXPECT_FALSE(tabs->IsAnimationRunning(CAnimationTabLayoutUI::kSlideId));
  form.Paint();
  EXPECT_EQ(form.Pixel(60, 70), kBlue);
  EXPECT_EQ(form.Pixel(40, 70), kWhite);
}

TEST(AnimationTabLayout, SelectingTheCurrentPageStartsNoSlide) {
  Form form(kTabForm);
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"t");
  EXPECT_TRUE(tabs->SelectItem(0));
  EXPECT_FALSE(tabs->IsAnimationRunning(CAnimationTabLayoutUI::kSlideId));
  EXPECT_TRUE(tabs->GetItemAt(0)->IsVisible());
  EXPECT_EQ(form.notes().Count(L"tabselect"), 0);
}

// Each frame is a timer event of the layout, which the window hears as the
// control's "timer" notification as well.
TEST(AnimationTabLayout, EveryFrameIsAlsoATimerNotification) {
  Form form(kTabForm);
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"t");
  tabs->SelectItem(1);
  EXPECT_EQ(RunOut(form, tabs, CAnimationTabLayoutUI::kSlideId), 16);
  EXPECT_EQ(form.notes().Count(L"timer"), 16);
}

// The layout deletes a removed page on a later message; until then the
// slide's first frame must not bring it back.
TEST(AnimationTabLayout, APageRemovedBeforeTheFirstFrameIsNotShown) {
  Form form(kTabForm);
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"t");
  ASSERT_TRUE(tabs->SelectItem(2));
  CControlUI* removed = tabs->GetItemAt(2);
  ASSERT_TRUE(tabs->Remove(removed));
  ASSERT_TRUE(form.window().FireTimer(tabs, CAnimationTabLayoutUI::kSlideId));
  EXPECT_FALSE(removed->IsVisible());
  EXPECT_EQ(tabs->GetCurSel(), 0);
  EXPECT_TRUE(tabs->GetItemAt(0)->IsVisible());
  form.window().Pump();
  RunOut(form, tabs, CAnimationTabLayoutUI::kSlideId);
  form.Paint();
  EXPECT_EQ(form.Pixel(200, 70), kRed);

  // The same when every page goes.
  ASSERT_TRUE(tabs->SelectItem(1));
  CControlUI* second = tabs->GetItemAt(1);
  tabs->RemoveAll();
  ASSERT_TRUE(form.window().FireTimer(tabs, CAnimationTabLayoutUI::kSlideId));
  EXPECT_FALSE(second->IsVisible());
  form.window().Pump();
}

TEST(AnimationTabLayout, PaintsWhereTheFrameMovedIt) {
  Form form(kTabForm);
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"t");
  tabs->SelectItem(1);
  form.window().FireTimer(tabs, CAnimationTabLayoutUI::kSlideId);
  form.Paint();
  // The layout now starts at x = 278.
  EXPECT_EQ(form.Pixel(290, 70), kGreen);
  EXPECT_EQ(form.Pixel(270, 70), kWhite);
}

TEST(AnimationTabLayout, VerticallyALowerPageComesFromAbove) {
  Form form(kTabForm);
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"t");
  tabs->SetAttribute(L"animation_direction", L"vertical");
  tabs->SelectItem(2);
  RunOut(form, tabs, CAnimationTabLayoutUI::kSlideId);
  ASSERT_TRUE(tabs->SelectItem(0));
  ASSERT_TRUE(form.window().FireTimer(tabs, CAnimationTabLayoutUI::kSlideId));
  // 100 pixels above, 100 / 15 = 6 a frame.
  EXPECT_EQ(tabs->GetPos(), ZorvikTest::Rect(50, 20 - 100 + 6, 350, 120 - 100 + 6));
  EXPECT_EQ(RunOut(form, tabs, CAnimationTabLayoutUI::kSlideId), 15);
  EXPECT_EQ(tabs->GetPos(), ZorvikTest::Rect(50, 20, 350, 120));
}

// A page chosen while the layout has no place shows at once, and a slide
// that was still waiting for its first frame must not bring its own page
// back beside it.
TEST(AnimationTabLayout, APageChosenWhileTheLayoutHasNoPlaceEndsTheSlideInProgress) {
  Form form(
      L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\"><Control height=\"60\" />"
      L"<AnimationTabLayout name=\"t\"><Control bkcolor=\"#FFFF0000\" /><Control bkcolor=\"#FF00FF00\" />"
      L"</AnimationTabLayout></VerticalLayout></Window>");
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"t");
  CControlUI* red = tabs->GetItemAt(0);
  CControlUI* green = tabs->GetItemAt(1);
  auto resize = [&](int height) {
    ::SetWindowPos(form.window().hwnd(), nullptr, 0, 0, 240, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    form.Paint();
  };
  // Both pages have been shown, so that each has a place.
  ASSERT_TRUE(tabs->SelectItem(1));
  RunOut(form, tabs, CAnimationTabLayoutUI::kSlideId);
  ASSERT_TRUE(tabs->SelectItem(0));
  RunOut(form, tabs, CAnimationTabLayoutUI::kSlideId);

  ASSERT_TRUE(tabs->SelectItem(1));
  // The window shrinks to the strip above the layout before the first frame.
  resize(60);
  ASSERT_TRUE(::IsRectEmpty(&tabs->GetPos()));
  ASSERT_TRUE(tabs->SelectItem(0));
  resize(160);
  RunOut(form, tabs, CAnimationTabLayoutUI::kSlideId);
  form.Paint();
  EXPECT_TRUE(red->IsVisible());
  EXPECT_FALSE(green->IsVisible());
  EXPECT_EQ(form.Pixel(120, 110), kRed);
}

TEST(AnimationTabLayout, BuiltByAChildLayoutShowsItsSelectedPage) {
  Form form(
      L"<Window size=\"240,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
      L"<ChildLayout xmlfile=\"child_tabs.xml\" /></VerticalLayout></Window>");
  auto* tabs = form.Find<CAnimationTabLayoutUI>(L"tabs");
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_TRUE(form.manager().FindControlByName(L"second")->IsVisible());
  EXPECT_FALSE(form.manager().FindControlByName(L"first")->IsVisible());
  EXPECT_EQ(form.Pixel(120, 80), kGreen);
}
