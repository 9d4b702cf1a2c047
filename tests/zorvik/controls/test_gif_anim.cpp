// GIF animations in a window, stepped by delivering their timer by hand: the
// frames in order, each asking its window timer for its own delay (read from
// the manager's timer records), rewinding when hidden, and files without
// delays, of one frame, missing or broken.

#include <gtest/gtest.h>

#include <string>

#include "ControlTestKit.h"
#include "controls/CGifAnimUI.h"

using ControlTest::Form;
using Zorvik::CGifAnimUI;

namespace {

const DWORD kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

std::wstring GifForm(const wchar_t* attributes) {
  return std::wstring(
             L"<Window size=\"240,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
             L"<GifAnim name=\"g\" float=\"true\" pos=\"0,0,40,40\" ") +
         attributes + L" /></VerticalLayout></Window>";
}

// The interval of the GIF's frame timer in the manager's records; 0 when
// none runs.
UINT FrameTimer(Form& form, CGifAnimUI* gif) {
  const Zorvik::TTimerEntry* timer = form.window().FindTimer(gif, CGifAnimUI::kFrameTimerId);
  return timer ? timer->elapse : 0;
}

}  // namespace

TEST(GifAnim, ShowsItsFramesInOrderForTheirOwnDelays) {
  // anim.gif: red, green, blue for 10, 0 and 5 hundredths of a second.
  Form form(GifForm(L"bkimage=\"anim.gif\"").c_str());
  auto* gif = form.Find<CGifAnimUI>(L"g");
  ASSERT_TRUE(gif->IsLoaded());
  EXPECT_EQ(gif->GetFrameCount(), 3u);
  const struct {
    DWORD color;
    UINT delay;
  } frames[] = {{kRed, 100}, {kGreen, 100}, {kBlue, 50}, {kRed, 100}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gif->GetCurrentFrame(), static_cast<UINT>(i % 3));
    EXPECT_EQ(FrameTimer(form, gif), frames[i].delay);
    form.Paint();
    EXPECT_EQ(form.Pixel(20, 20), frames[i].color);
    EXPECT_EQ(form.Pixel(35, 35), frames[i].color);
    EXPECT_EQ(form.Pixel(41, 20), kWhite);
    ASSERT_TRUE(form.window().FireTimer(gif, CGifAnimUI::kFrameTimerId));
  }
  // The frame timer is the GIF's own business: the window hears nothing.
  EXPECT_EQ(form.notes().Count(L"timer"), 0);
}

TEST(GifAnim, HidingRewindsAndShowingPlaysAgain) {
  Form form(GifForm(L"bkimage=\"anim.gif\"").c_str());
  auto* gif = form.Find<CGifAnimUI>(L"g");
  form.window().FireTimer(gif, CGifAnimUI::kFrameTimerId);
  ASSERT_EQ(gif->GetCurrentFrame(), 1u);
  gif->SetVisible(false);
  EXPECT_FALSE(gif->IsPlaying());
  EXPECT_EQ(FrameTimer(form, gif), 0u);
  EXPECT_EQ(gif->GetCurrentFrame(), 0u);
  gif->SetVisible(true);
  EXPECT_TRUE(gif->IsPlaying());
  EXPECT_EQ(FrameTimer(form, gif), 100u);
  form.Paint();
  EXPECT_EQ(form.Pixel(20, 20), kRed);
}

TEST(GifAnim, TheSameFileAgainDoesNotRestart) {
  Form form(GifForm(L"bkimage=\"anim.gif\"").c_str());
  auto* gif = form.Find<CGifAnimUI>(L"g");
  form.window().FireTimer(gif, CGifAnimUI::kFrameTimerId);
  gif->SetAttribute(L"bkimage", L"anim.gif");
  EXPECT_EQ(gif->GetCurrentFrame(), 1u);
  EXPECT_TRUE(gif->IsPlaying());
  // Another file stops it and loads on the next paint.
  gif->SetAttribute(L"bkimage", L"nodelay.gif");
  EXPECT_FALSE(gif->IsLoaded());
  form.Paint();
  EXPECT_TRUE(gif->IsLoaded());
  EXPECT_EQ(gif->GetCurrentFrame(), 0u);
  EXPECT_EQ(FrameTimer(form, gif), 100u);
}

TEST(GifAnim, AutosizeTakesTheImageSize) {
  Form form(
      L"<Window size=\"240,160\"><VerticalLayout>"
      L"<GifAnim name=\"g\" bkimage=\"anim.gif\" autosize=\"true\" /><Control />"
      L"</VerticalLayout></Window>");
  auto* gif = form.Find<CGifAnimUI>(L"g");
  EXPECT_EQ(gif->GetFixedWidth(), 8);
  EXPECT_EQ(gif->GetFixedHeight(), 8);
  form.Paint();
  EXPECT_EQ(gif->GetHeight(), 8);
}

TEST(GifAnim, WithoutAutoplayTheFirstFrameStaysStill) {
  Form form(GifForm(L"bkimage=\"anim.gif\" autoplay=\"false\"").c_str());
  auto* gif = form.Find<CGifAnimUI>(L"g");
  EXPECT_TRUE(gif->IsLoaded());
  EXPECT_FALSE(gif->IsPlaying());
  EXPECT_EQ(FrameTimer(form, gif), 0u);
  EXPECT_EQ(form.Pixel(20, 20), kRed);
}

struct FileCase {
  const char* name;
  const wchar_t* file;
  bool loaded;
  UINT frames;
  UINT timer;  // the first frame's, 0 for none
  DWORD color;
};

class GifFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(GifFiles, PlayWhatTheyCanAndLeaveTheRestEmpty) {
  const FileCase& c = GetParam();
  std::wstring attributes = std::wstring(L"bkimage=\"") + c.file + L"\"";
  Form form(GifForm(attributes.c_str()).c_str());
  auto* gif = form.Find<CGifAnimUI>(L"g");
  EXPECT_EQ(gif->IsLoaded(), c.loaded);
  EXPECT_EQ(gif->GetFrameCount(), c.frames);
  EXPECT_EQ(FrameTimer(form, gif), c.timer);
  EXPECT_EQ(form.Pixel(20, 20), c.color);
  // Every frame of a file without delays lasts 100 ms.
  for (UINT frame = 1; frame < c.frames; ++frame) {
    ASSERT_TRUE(form.window().FireTimer(gif, CGifAnimUI::kFrameTimerId));
    EXPECT_EQ(FrameTimer(form, gif), 100u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    GifAnim, GifFiles,
    ::testing::Values(FileCase{"NoDelays", L"nodelay.gif", true, 3, 100, kRed},
                      FileCase{"Bitmap", L"still.bmp", true, 1, 100, kBlue},
                      FileCase{"Missing", L"missing.gif", false, 0, 0, kWhite},
                      FileCase{"Broken", L"broken.gif", false, 0, 0, kWhite}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });
