// A button's mouse-click effect, queued for the window when it clicks, and
// property animations of its state images.

#include <gtest/gtest.h>

#include "ControlTestKit.h"
#include "base/CAnimTimerSnapshot.h"
#include "controls/CButtonUI.h"
#include "core/CWindowAnimationSpooler.h"

using ControlTest::Form;
using Zorvik::CAnimTimerSnapshot;
using Zorvik::CButtonUI;
using Zorvik::CWindowAnimationSpooler;

namespace {

// Checks two effects of an animated button: a click queues one job in the shared window-animation
// spooler, and the property actions of a group step a state image's fade and the background
// colour. The form's button sits at 10,10 to 110,50, with a 200 ms click effect and a hot image
// whose fade starts at 0.
const wchar_t kEffectForm[] =
    L"<Window size=\"240,160\"><VerticalLayout>"
    L"<Button name=\"b\" float=\"true\" pos=\"10,10,110,50\" animeffects=\"true\" "
    L"mouseclickeffects=\"needtimer='200'\" hotimage=\"file='blue.png' fade='0'\" />"
    L"</VerticalLayout></Window>";

// The spooler is one instance for the whole process, so jobs are counted by window to leave out
// any other form's.
int JobsOf(HWND window) {
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  int count = 0;
  for (int i = 0; i < spooler.GetJobCount(); ++i) count += spooler.GetJobWindow(i) == window ? 1 : 0;
  return count;
}

}  // namespace

TEST(ButtonEffects, AClickQueuesTheMouseClickEffect) {
  Form form(kEffectForm);
  HWND window = form.window().hwnd();
  form.MouseMove(60, 30);
  form.MouseDown(60, 30);
  // Pressing alone queues nothing; only the release inside the button does.
  EXPECT_EQ(JobsOf(window), 0);
  form.MouseUp(60, 30);
  ASSERT_EQ(JobsOf(window), 1);
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  const Zorvik::TAnimationJob* job = spooler.GetJobAt(spooler.GetJobCount() - 1);
  // The duration comes from needtimer='200', and the rect is the button's pos.
  EXPECT_EQ(job->duration, 200u);
  EXPECT_EQ(job->rect, ZorvikTest::Rect(10, 10, 110, 50));
  // Clears this window's job so the second half counts from zero and no job outlives the form.
  spooler.CancelJobs(window);
  // Released outside: no click, no effect.
  form.MouseDown(60, 30);
  form.MouseMove(200, 120);
  form.MouseUp(200, 120);
  EXPECT_EQ(JobsOf(window), 0);
}

TEST(ButtonEffects, ImagePropertiesRewriteTheNamedStateImage) {
  Form form(kEffectForm);
  ASSERT_TRUE(form.manager().AddNotifyActionGroup(L"glow", L"click", 10, 50, false, false, false));
  ASSERT_TRUE(form.manager().AddPropertyAction(L"glow", L"hotimage", L"image.fade", L"0", L"255", 10, 50, false,
                                               false, false));
  ASSERT_TRUE(form.manager().AddPropertyAction(L"glow", L"bkcolor", L"color", L"#FF000000", L"#FF0000FA", 10, 50,
                                               false, false, false));
  Zorvik::tagTActionGroup* group = form.manager().GetActionGroup(L"glow");
  auto* button = form.Find<CButtonUI>(L"b");
  for (int step = 1; step <= 5; ++step) {
    CAnimTimerSnapshot timer(10, 50, 10 * step);
    button->StepProperty(&timer, group->GetProperty(0));
    button->StepProperty(&timer, group->GetProperty(1));
  }
  EXPECT_EQ(button->GetHotImage(), L"file='blue.png' fade='255'");
  EXPECT_STREQ(button->GetPropertyValue(L"hotimage").text, L"file='blue.png' fade='255'");
  // Other properties still step as on any control.
  EXPECT_EQ(button->GetBkColor(), 0xFF0000FAu);
  // Stepping goes by elapsed time, not by how many steps came before: at 10 of 50 ms the fade is
  // 255 * 10 / 50 = 51, even after it had reached 255.
  CAnimTimerSnapshot first(10, 50, 10);
  button->StepProperty(&first, group->GetProperty(0));
  EXPECT_EQ(button->GetHotImage(), L"file='blue.png' fade='51'");
}
