// Effect texts in both forms, effects styles, and the transition job a mouse
// enter queues.
#include <gtest/gtest.h>

#include "RecordingControlUI.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "core/CWindowAnimationSpooler.h"

using Zorvik::CControlUI;
using Zorvik::CWindowAnimationSpooler;
using Zorvik::tagTEffectInfo;
using Zorvik::TAnimationJob;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// One table row: the effect text, which parser reads it (true for the short anim form, false for
// the long form), and the record fields expected after parsing.
struct EffectCase {
  const wchar_t* text;
  bool easyForm;
  int zoom;
  DWORD fillingBk;
  int offsetX;
  int offsetY;
  int alpha;
  float rotation;
  int needTimer;
};

// Lets gtest print a readable parameter name when a case fails. wcstombs leaves the buffer without
// a terminator when the text fills all 255 allowed bytes, so the last byte is set to 0 by hand.
void PrintTo(const EffectCase& c, std::ostream* os) {
  char buffer[256];
  wcstombs(buffer, c.text, sizeof(buffer) - 1);
  buffer[sizeof(buffer) - 1] = 0;
  *os << (c.easyForm ? "easy: " : "adv: ") << buffer;
}

class EffectTextTest : public ::testing::TestWithParam<EffectCase> {};

}  // namespace

// Each case parses into a fresh record with the parser the row selects. The record must come out
// enabled in every row, even for empty text or a first pair without quotes.
TEST_P(EffectTextTest, FillsTheRecord) {
  const EffectCase& c = GetParam();
  CControlUI control;
  tagTEffectInfo record;
  if (c.easyForm) {
    control.ParseEasyEffects(c.text, &record);
  } else {
    control.ParseAdvEffects(c.text, &record);
  }
  EXPECT_TRUE(record.enabled);
  EXPECT_EQ(c.zoom, record.zoom);
  EXPECT_EQ(c.fillingBk, record.fillingBk);
  EXPECT_EQ(c.offsetX, record.offsetX);
  EXPECT_EQ(c.offsetY, record.offsetY);
  EXPECT_EQ(c.alpha, record.alpha);
  EXPECT_FLOAT_EQ(c.rotation, record.rotation);
  EXPECT_EQ(c.needTimer, record.needTimer);
}

// Rows that leave a key out show the defaults: zoom -1, fillingBk 0x00FFFFFF, offsets 0, alpha
// -255, rotation 0 and needTimer 350. In the short form, a direction copies offset into the
// matching axis with its sign flipped (left2right 40 gives offsetX -40, right2left -30 gives 30)
// and sets zoom 0 and alpha 255. zoom- sets zoom 1 and alpha 255. In the long form, a colour
// without '#' is still read as hex, an empty zoom='' keeps -1, and an unclosed quote drops that
// pair.
INSTANTIATE_TEST_SUITE_P(
    Forms, EffectTextTest,
    ::testing::Values(
        EffectCase{L"zoom='2' fillingbk='#FF102030' offsetx='-5' offsety='7' alpha='128' rotation='1.5' "
                   L"needtimer='600'",
                   false, 2, 0xFF102030, -5, 7, 128, 1.5f, 600},
        EffectCase{L"fillingbk='00ABCDEF' unknown='3' zoom=''", false, -1, 0x00ABCDEF, 0, 0, -255, 0.0f, 350},
        // Blanks and control characters around the '=' are allowed.
        EffectCase{L"\tzoom = '3' alpha\t=\t'9'", false, 3, 0x00FFFFFF, 0, 0, 9, 0.0f, 350},
        // A first pair without quotes ends the text: defaults, but enabled.
        EffectCase{L"zoom=2 alpha='9'", false, -1, 0x00FFFFFF, 0, 0, -255, 0.0f, 350},
        // Two blanks between pairs end the text after the first.
        EffectCase{L"zoom='4'  alpha='9'", false, 4, 0x00FFFFFF, 0, 0, -255, 0.0f, 350},
        EffectCase{L"zoom='4' alpha='9", false, 4, 0x00FFFFFF, 0, 0, -255, 0.0f, 350},
        EffectCase{L"", false, -1, 0x00FFFFFF, 0, 0, -255, 0.0f, 350},
        EffectCase{L"anim='zoom+' needtimer='500'", true, -1, 0x00FFFFFF, 0, 0, -255, 0.0f, 500},
        EffectCase{L"anim='zoom-' offset='30'", true, 1, 0x00FFFFFF, 0, 0, 255, 0.0f, 350},
        EffectCase{L"anim='left2right' offset='40'", true, 0, 0x00FFFFFF, -40, 0, 255, 0.0f, 350},
        EffectCase{L"anim='right2left' offset='-30'", true, 0, 0x00FFFFFF, 30, 0, 255, 0.0f, 350},
        EffectCase{L"anim='top2bottom' offset='12'", true, 0, 0x00FFFFFF, 0, -12, 255, 0.0f, 350},
        EffectCase{L"anim='bottom2top' offset='-12' fillingbk='#FF00FF00'", true, 0, 0xFF00FF00, 0, 12, 255, 0.0f, 350},
        // Without an anim value an offset changes nothing; an unknown anim neither.
        EffectCase{L"offset='25' anim='sideways' offset='9'", true, -1, 0x00FFFFFF, 0, 0, -255, 0.0f, 350},
        // Keys of the other form are ignored by each parser.
        EffectCase{L"zoom='3' anim='zoom-'", true, 1, 0x00FFFFFF, 0, 0, 255, 0.0f, 350}));

// AddEffectsStyle registers text under a name. Naming it in mouseinstyle stores that text as the
// effects text and runs both parsers over it into the mouse-in record.
TEST(EffectStyles, AStyleNameUsesTheStyleTextAndBothFormsFillOneRecord) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI(L"root");
  window.manager().AttachRootControl(root);
  window.manager().AddEffectsStyle(L"slide", L"anim='left2right' offset='40' alpha='77' needtimer='250'");
  RecordingControlUI* control = new RecordingControlUI;
  root->Add(control);

  control->SetAttribute(L"mouseinstyle", L"slide");
  EXPECT_STREQ(L"anim='left2right' offset='40' alpha='77' needtimer='250'", control->GetEffectsText().GetData());
  const tagTEffectInfo& in = control->GetMouseInEffects();
  EXPECT_TRUE(in.enabled);
  EXPECT_EQ(-40, in.offsetX);
  EXPECT_EQ(0, in.zoom);
  // The long form reads alpha first; the short form's anim then sets it again.
  EXPECT_EQ(255, in.alpha);
  EXPECT_EQ(250, in.needTimer);

  // An unknown name is read as effect text itself.
  control->SetAttribute(L"adveffects", L"zoom='5' needtimer='90'");
  // Text that is not a style name leaves the stored effects text empty.
  EXPECT_TRUE(control->GetEffectsText().IsEmpty());
  EXPECT_EQ(5, control->GetAdvEffects().zoom);
  EXPECT_EQ(90, control->GetEffectNeedTimer());
  control->SetAttribute(L"easyeffects", L"anim='zoom+'");
  // easyeffects writes into the same record as adveffects: zoom+ turns the earlier zoom of 5 into
  // -5, where a fresh record stayed at -1.
  EXPECT_EQ(-5, control->GetEffectZoom());
  // Filling the adv record leaves the mouse-out and click records disabled.
  EXPECT_FALSE(control->GetMouseOutEffects().enabled);
  EXPECT_FALSE(control->GetMouseClickEffects().enabled);
}

namespace {

// Places a 100x40 control at (20,30); Settle lays it out before mouse events are hit-tested. The
// spooler is one shared instance, so TearDown cancels this window's jobs to keep them from leaking
// into later tests.
class EffectJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new TestContainerUI(L"root");
    window.manager().AttachRootControl(root);
    control = new RecordingControlUI(L"target");
    control->SetFixedWidth(100);
    control->SetFixedHeight(40);
    control->SetFixedOrigin({20, 30});
    root->Add(control);
    window.Settle();
  }
  void TearDown() override { CWindowAnimationSpooler::Instance().CancelJobs(window.hwnd()); }

  // Counts only jobs for this window's handle, since the shared queue may also hold jobs of other
  // windows.
  int JobsOfWindow() {
    CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
    int count = 0;
    for (int i = 0; i < spooler.GetJobCount(); ++i) count += spooler.GetJobWindow(i) == window.hwnd() ? 1 : 0;
    return count;
  }

  TestWindow window;
  TestContainerUI* root = nullptr;
  RecordingControlUI* control = nullptr;
};

}  // namespace

// (50,40) falls inside the control's rect of 20..120 by 30..70, and (200,140) falls outside it.
// The queued job takes its duration from needtimer and its rect from the control's position
// (20+100=120, 30+40=70). It starts with skip 0 and start time 0.
TEST_F(EffectJobTest, MouseEnterQueuesOneJobWithTheMouseInValues) {
  control->SetAttribute(L"animeffects", L"true");
  control->SetAttribute(L"mouseineffects",
                        L"zoom='2' offsetx='6' offsety='-4' alpha='200' rotation='0.5' "
                        L"needtimer='450' fillingbk='#FF0000FF'");
  control->SetAttribute(L"mouseouteffects", L"needtimer='100'");
  window.Mouse(WM_MOUSEMOVE, 50, 40);
  ASSERT_EQ(1, JobsOfWindow());
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  const TAnimationJob* job = spooler.GetJobAt(spooler.GetJobCount() - 1);
  EXPECT_EQ(0, job->skip);
  EXPECT_EQ(0u, job->startTime);
  EXPECT_EQ(450u, job->duration);
  // spare keeps the raw ARGB fill value, read as an int.
  EXPECT_EQ(static_cast<int>(0xFF0000FF), job->spare);
  // The ARGB fill colour becomes a GDI colour: blue.
  EXPECT_EQ(RGB(0, 0, 255), job->keyColor);
  EXPECT_EQ(20, job->rect.left);
  EXPECT_EQ(30, job->rect.top);
  EXPECT_EQ(120, job->rect.right);
  EXPECT_EQ(70, job->rect.bottom);
  EXPECT_EQ(6, job->offsetX);
  EXPECT_EQ(-4, job->offsetY);
  EXPECT_EQ(2, job->zoom);
  EXPECT_EQ(200, job->alpha);
  EXPECT_FLOAT_EQ(0.5f, job->rotation);
  EXPECT_EQ(1, job->interpolation);
  // Leaving queues the mouse-out record.
  window.Mouse(WM_MOUSEMOVE, 200, 140);
  ASSERT_EQ(2, JobsOfWindow());
  EXPECT_EQ(100u, spooler.GetJobAt(spooler.GetJobCount() - 1)->duration);
}

// Without the animeffects switch, entering queues nothing. Once the switch is on, entering queues
// one job, but leaving adds none because the mouse-out record was never filled.
TEST_F(EffectJobTest, NoJobWithoutTheSwitchOrWithoutARecord) {
  control->SetAttribute(L"mouseineffects", L"zoom='2'");
  window.Mouse(WM_MOUSEMOVE, 50, 40);
  EXPECT_EQ(0, JobsOfWindow());
  window.Mouse(WM_MOUSEMOVE, 200, 140);
  // The switch on, but the mouse-out record was never filled.
  control->SetAnimEffects(true);
  window.Mouse(WM_MOUSEMOVE, 50, 40);
  EXPECT_EQ(1, JobsOfWindow());
  window.Mouse(WM_MOUSEMOVE, 200, 140);
  EXPECT_EQ(1, JobsOfWindow());
  // Without a manager nothing is played either.
  CControlUI loose;
  loose.SetAnimEffects(true);
  // This control has no manager, so triggering it leaves the window's count at 1.
  loose.ParseAdvEffects(L"zoom='1'", nullptr);
  loose.TriggerEffects();
  EXPECT_EQ(1, JobsOfWindow());
}

// A button press and release do not play the click record. TriggerEffects with no argument plays
// the adv record (300), and passing the click record plays that one (200). Each new job is
// appended at the end of the queue.
TEST_F(EffectJobTest, TheAdvAndClickRecordsPlayOnlyWhenTriggered) {
  control->SetAttribute(L"animeffects", L"true");
  control->SetAttribute(L"adveffects", L"needtimer='300'");
  control->SetAttribute(L"mouseclickeffects", L"needtimer='200'");
  window.Mouse(WM_LBUTTONDOWN, 50, 40);
  window.Mouse(WM_LBUTTONUP, 50, 40);
  EXPECT_EQ(0, JobsOfWindow());
  control->TriggerEffects();
  control->TriggerEffects(&control->GetMouseClickEffects());
  ASSERT_EQ(2, JobsOfWindow());
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  EXPECT_EQ(300u, spooler.GetJobAt(spooler.GetJobCount() - 2)->duration);
  EXPECT_EQ(200u, spooler.GetJobAt(spooler.GetJobCount() - 1)->duration);
}
