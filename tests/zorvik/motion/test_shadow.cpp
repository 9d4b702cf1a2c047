// The drop shadow: setter limits, the computed bitmap (alpha from the kernel,
// nothing over the window, nothing outside the bitmap), and the shadow
// window of a form: place, size, visibility, the hole, both modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotionForm.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "core/CShadowUI.h"

using Zorvik::CShadowUI;
using ZorvikTest::MotionForm;
using ZorvikTest::OwnedWindows;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

RECT WindowRectOf(HWND window) {
  RECT rect = {};
  ::GetWindowRect(window, &rect);
  return rect;
}

std::string Describe(const RECT& r) {
  char text[64];
  snprintf(text, sizeof(text), "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

}  // namespace

TEST(ShadowSettings, ValuesOutOfRangeAreRefusedAndChangeNothing) {
  CShadowUI shadow;
  EXPECT_FALSE(shadow.SetSize(21));
  EXPECT_FALSE(shadow.SetSize(-21));
  EXPECT_TRUE(shadow.SetSize(-20));
  EXPECT_TRUE(shadow.SetSize(20));
  EXPECT_EQ(20, shadow.GetSize());
  EXPECT_FALSE(shadow.SetSharpness(21));
  EXPECT_FALSE(shadow.SetSharpness(static_cast<unsigned>(-1)));
  EXPECT_TRUE(shadow.SetSharpness(0));
  EXPECT_EQ(0, shadow.GetSharpness());
  EXPECT_FALSE(shadow.SetDarkness(256));
  EXPECT_TRUE(shadow.SetDarkness(255));
  EXPECT_EQ(255, shadow.GetDarkness());
  EXPECT_FALSE(shadow.SetPosition(21, 0));
  EXPECT_FALSE(shadow.SetPosition(0, -21));
  EXPECT_TRUE(shadow.SetPosition(-20, 20));
  EXPECT_EQ(-20, shadow.GetPosition().x);
  EXPECT_EQ(20, shadow.GetPosition().y);
  EXPECT_FALSE(shadow.SetShadowCorner(0, 0, -1, 0));
  EXPECT_TRUE(shadow.SetShadowCorner(1, 2, 3, 4));
  EXPECT_EQ(3, shadow.GetShadowCorner().right);
  EXPECT_TRUE(shadow.SetColor(0xFF123456));
  EXPECT_FALSE(shadow.SetImage(nullptr));
  EXPECT_FALSE(shadow.IsImageMode());
  EXPECT_TRUE(shadow.SetImage(L"shadow.png"));
  EXPECT_TRUE(shadow.IsImageMode());
}

namespace {

// A hidden popup of the given size, and optionally a window region, whose
// shadow bitmap the tests compute.
class ShadowBitmapTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, width, height, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
  }
  void TearDown() override {
    if (window) ::DestroyWindow(window);
  }

  // Computes the shadow into a bottom-up bitmap with guard words around it.
  void Make(CShadowUI& shadow) {
    RECT rect = WindowRectOf(window);
    width = rect.right - rect.left + 2 * shadow.GetSize();
    height = rect.bottom - rect.top + 2 * shadow.GetSize();
    const size_t area = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    memory.assign(area + 2 * kGuard, kGuardValue);
    for (size_t i = 0; i < area; ++i) memory[kGuard + i] = 0;
    shadow.MakeShadow(memory.data() + kGuard, window, rect);
  }

  bool GuardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i) {
      if (memory[i] != kGuardValue || memory[memory.size() - 1 - i] != kGuardValue) return false;
    }
    return true;
  }

  // Pixel (x, y) counted from the bitmap's top-left.
  DWORD At(int x, int y) const { return memory[kGuard + static_cast<size_t>(height - 1 - y) * width + x]; }
  int AlphaAt(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }

  static constexpr size_t kGuard = 1 << 16;
  static constexpr DWORD kGuardValue = 0xA5A5A5A5;
  HWND window = nullptr;
  int width = 0;
  int height = 0;
  std::vector<DWORD> memory;
};

// The kernel's alpha at distance d: full inside the hard core, then falling
// over sharpness + 1 pixels.
int KernelAlpha(double d, int size, int sharpness, int darkness) {
  int hard = size > sharpness ? size - sharpness : 0;
  int radius = size > sharpness ? size : sharpness;
  if (d < hard) return darkness;
  if (d > radius) return 0;
  return static_cast<int>(std::lround((1.0 - (d - hard) / (sharpness + 1)) * darkness));
}

}  // namespace

TEST_F(ShadowBitmapTest, AlphaFollowsTheKernelOutsideAndIsZeroOverTheWindow) {
  Open(60, 40);
  CShadowUI shadow;
  shadow.SetSize(4);
  shadow.SetSharpness(4);
  shadow.SetDarkness(150);
  shadow.SetPosition(3, 5);
  shadow.SetColor(0x00FF8040);
  Make(shadow);
  ASSERT_EQ(68, width);
  ASSERT_EQ(48, height);
  // Right of the shape's edge (x 63) on a middle row.
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(KernelAlpha(d, 4, 4, 150), AlphaAt(63 + d, 24)) << "distance " << d;
  EXPECT_EQ(120, AlphaAt(64, 24));
  // Premultiplied colour: each channel scaled by alpha / 255.
  EXPECT_EQ(0x78783C1Eu, At(64, 24));
  // Past the corner by more than the kernel reaches.
  EXPECT_EQ(0, AlphaAt(67, 1));
  // Inside the shape below the window: full darkness.
  EXPECT_EQ(150, AlphaAt(30, 41));
  // The window itself sits at (size - offset): nothing there.
  for (int y = 4 - 5; y < 4 - 5 + 40; ++y) {
    if (y < 0) continue;
    for (int x = 4 - 3; x < 4 - 3 + 60; ++x) ASSERT_EQ(0u, At(x, y)) << x << "," << y;
  }
  // Off the shape's bottom-left corner (4, 43) by the square root of 13.
  EXPECT_EQ(KernelAlpha(std::sqrt(13.0), 4, 4, 150), AlphaAt(1, 45));
  EXPECT_TRUE(GuardsIntact());
}

TEST_F(ShadowBitmapTest, SizeZeroSharpnessFiveGivesAFivePixelEdgeWithoutMargin) {
  Open(50, 30);
  CShadowUI shadow;
  shadow.SetSize(0);
  shadow.SetSharpness(5);
  shadow.SetDarkness(150);
  shadow.SetPosition(0, 20);
  Make(shadow);
  ASSERT_EQ(50, width);
  ASSERT_EQ(30, height);
  // The shape is drawn in by five pixels and fades out to the bitmap's edge;
  // the window, 20 pixels up, covers rows up to 9.
  EXPECT_EQ(150, AlphaAt(25, 24));
  for (int d = 1; d <= 5; ++d) EXPECT_EQ(KernelAlpha(d, 0, 5, 150), AlphaAt(25, 24 + d)) << "distance " << d;
  for (int d = 1; d <= 5; ++d) EXPECT_EQ(KernelAlpha(d, 0, 5, 150), AlphaAt(44 + d, 22)) << "distance " << d;
  EXPECT_EQ(0, AlphaAt(25, 9));
  EXPECT_EQ(150, AlphaAt(25, 10));
  EXPECT_TRUE(GuardsIntact());
}

TEST_F(ShadowBitmapTest, ASizeAboveTheSharpnessHasAHardCore) {
  Open(40, 40);
  CShadowUI shadow;
  shadow.SetSize(6);
  shadow.SetSharpness(2);
  shadow.SetDarkness(90);
  Make(shadow);
  // Right of the window's edge (shadow x 45): 4 pixels of full darkness,
  // then the fall over three.
  const int expected[] = {90, 90, 90, 90, 60, 30};
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(expected[d - 1], AlphaAt(45 + d, 26)) << "distance " << d;
  EXPECT_EQ(0, AlphaAt(45, 26));
}

TEST_F(ShadowBitmapTest, TheShapeFollowsTheWindowRegion) {
  Open(60, 40);
  ::SetWindowRgn(window, ::CreateRectRgn(20, 0, 60, 40), FALSE);
  CShadowUI shadow;
  shadow.SetSize(4);
  shadow.SetSharpness(4);
  shadow.SetDarkness(150);
  Make(shadow);
  // Left of the region's edge (shadow x 24) the kernel falls off; the part of
  // the window outside its region casts nothing and is no hole either.
  EXPECT_EQ(KernelAlpha(1, 4, 4, 150), AlphaAt(23, 20));
  EXPECT_EQ(0, AlphaAt(10, 20));
  EXPECT_EQ(0, AlphaAt(30, 20));
}

TEST_F(ShadowBitmapTest, ExtremeSizesAndOffsetsWriteNothingOutsideTheBitmap) {
  const struct {
    int windowWidth, windowHeight, size, sharpness, x, y;
  } cases[] = {
      {30, 20, -20, 0, 20, 20}, {30, 20, -20, 20, -20, -20}, {45, 45, -20, 20, 20, -20}, {60, 50, -5, 20, -20, 20},
      {60, 50, 20, 0, 20, 20},  {60, 50, 20, 20, -20, -20},  {3, 2, 20, 20, 20, -20},    {1, 1, 0, 20, -20, 20},
      {100, 4, 7, 20, 20, 20},  {4, 100, -2, 20, -20, -20},
  };
  for (const auto& c : cases) {
    Open(c.windowWidth, c.windowHeight);
    CShadowUI shadow;
    ASSERT_TRUE(shadow.SetSize(c.size));
    ASSERT_TRUE(shadow.SetSharpness(c.sharpness));
    ASSERT_TRUE(shadow.SetPosition(c.x, c.y));
    shadow.SetDarkness(255);
    Make(shadow);
    EXPECT_TRUE(GuardsIntact()) << c.windowWidth << "x" << c.windowHeight << " size " << c.size << " sharpness "
                                << c.sharpness << " offset " << c.x << "," << c.y;
    ::DestroyWindow(window);
    window = nullptr;
  }
}

namespace {

const wchar_t kComputedForm[] =
    L"<Window size=\"200,120\" showshadow=\"true\" shadowsize=\"6\" shadowsharpness=\"3\" "
    L"shadowdarkness=\"200\" shadowposition=\"3,4\" shadowcolor=\"#FF0000FF\">"
    L"<Box name=\"root\" bkcolor=\"#FF00FF00\" /></Window>";

// The shadow's rectangle for the owner's: moved by the offset less the
// size, grown by twice the size.
RECT ExpectedComputed(const RECT& owner) {
  return {owner.left + 3 - 6, owner.top + 4 - 6, owner.right + 3 + 6, owner.bottom + 4 + 6};
}

// A screen pixel as 0x00RRGGBB.
DWORD ScreenPixel(int x, int y) {
  HDC screen = ::GetDC(nullptr);
  COLORREF color = ::GetPixel(screen, x, y);
  ::ReleaseDC(nullptr, screen);
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

}  // namespace

TEST(ShadowWindow, AFormWithShowShadowHasOneClickThroughShadowAtItsPlace) {
  MotionForm form(kComputedForm);
  HWND owner = form.Open();
  ASSERT_NE(nullptr, owner);
  ::SetWindowPos(owner, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  form.Settle();
  std::vector<HWND> shadows = OwnedWindows(owner, CShadowUI::kWindowClass);
  ASSERT_EQ(1u, shadows.size());
  HWND shadow = shadows[0];
  EXPECT_TRUE(::IsWindowVisible(shadow));
  const LONG exStyle = ::GetWindowLongW(shadow, GWL_EXSTYLE);
  EXPECT_EQ(WS_EX_LAYERED | WS_EX_TRANSPARENT, exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT));
  RECT ownerRect = WindowRectOf(owner);
  ASSERT_EQ(300, ownerRect.left);
  EXPECT_EQ(200, ownerRect.right - ownerRect.left);
  EXPECT_EQ(Describe(ExpectedComputed(ownerRect)), Describe(WindowRectOf(shadow)));

  // Clicks go through the shadow to what lies below it.
  POINT margin = {ownerRect.right + 5, ownerRect.top + 60};
  EXPECT_NE(shadow, ::WindowFromPoint(margin));
  // On screen (no compositor: nothing blends) the shadow's margin shows its
  // colour and the hole over the window shows the window.
  EXPECT_EQ(0x00FF00u, ScreenPixel(ownerRect.left + 100, ownerRect.top + 60));
  EXPECT_NE(0u, ScreenPixel(margin.x, margin.y) & 0x0000FF);
  EXPECT_EQ(0u, ScreenPixel(margin.x, margin.y) & 0xFFFF00);

  ::DestroyWindow(owner);
  EXPECT_FALSE(::IsWindow(shadow));
}

TEST(ShadowWindow, FollowsMovesAndHidesOnMaximiseMinimiseAndHide) {
  MotionForm form(kComputedForm);
  HWND owner = form.Open();
  ASSERT_NE(nullptr, owner);
  std::vector<HWND> shadows = OwnedWindows(owner, CShadowUI::kWindowClass);
  ASSERT_EQ(1u, shadows.size());
  HWND shadow = shadows[0];

  ::SetWindowPos(owner, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  form.Settle();
  EXPECT_EQ(Describe(ExpectedComputed(WindowRectOf(owner))), Describe(WindowRectOf(shadow)));

  struct Step {
    int command;
    bool shadowVisible;
  } steps[] = {{SW_MAXIMIZE, false}, {SW_RESTORE, true}, {SW_MINIMIZE, false},
               {SW_RESTORE, true},   {SW_HIDE, false},   {SW_SHOWNOACTIVATE, true}};
  for (const Step& step : steps) {
    ::ShowWindow(owner, step.command);
    form.Settle();
    EXPECT_EQ(step.shadowVisible, ::IsWindowVisible(shadow) != FALSE) << "after ShowWindow " << step.command;
  }
  EXPECT_EQ(Describe(ExpectedComputed(WindowRectOf(owner))), Describe(WindowRectOf(shadow)));
  ::DestroyWindow(owner);
}

// However the form got there, its shadow shows exactly while the form
// shows, neither maximised nor minimised: hidden and shown again while
// maximised (to the tray and back), first shown maximised or minimised
// straight from hidden, shown by SetWindowPos.
TEST(ShadowWindow, ShowsExactlyWhileTheFormShowsNeitherMaximisedNorMinimised) {
  const int kSysMaximise = -1;  // WM_SYSCOMMAND SC_MAXIMIZE, as "maxbtn" does
  const int kPosShow = -2;      // SetWindowPos with SWP_SHOWWINDOW
  struct Step {
    int command;
    bool shadowVisible;
  };
  struct Case {
    const char* name;
    bool startHidden;
    std::vector<Step> steps;
  } cases[] = {
      {"maximised, hidden, shown", false, {{kSysMaximise, false}, {SW_HIDE, false}, {SW_SHOW, false}, {SW_RESTORE, true}}},
      {"minimised, hidden, shown", false, {{SW_MINIMIZE, false}, {SW_HIDE, false}, {SW_SHOW, false}, {SW_RESTORE, true}}},
      {"first shown maximised", true, {{SW_SHOWMAXIMIZED, false}, {SW_RESTORE, true}, {SW_HIDE, false}}},
      {"first shown minimised", true, {{SW_SHOWMINIMIZED, false}, {SW_RESTORE, true}}},
      {"shown by SetWindowPos", true, {{kPosShow, true}, {SW_HIDE, false}, {kPosShow, true}}},
  };
  for (const Case& c : cases) {
    MotionForm form(kComputedForm);
    HWND owner = form.Create(nullptr, L"motion form", WS_POPUP, 0, 40, 40, 0, 0);
    ASSERT_NE(nullptr, owner);
    if (!c.startHidden) {
      ::ShowWindow(owner, SW_SHOWNOACTIVATE);
    }
    form.Settle();
    std::vector<HWND> shadows = OwnedWindows(owner, CShadowUI::kWindowClass);
    ASSERT_EQ(1u, shadows.size()) << c.name;
    HWND shadow = shadows[0];
    EXPECT_EQ(!c.startHidden, ::IsWindowVisible(shadow) != FALSE) << c.name << ": at first";
    for (const Step& step : c.steps) {
      if (step.command == kSysMaximise) {
        ::SendMessageW(owner, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      } else if (step.command == kPosShow) {
        ::SetWindowPos(owner, nullptr, 0, 0, 0, 0,
                       SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else {
        ::ShowWindow(owner, step.command);
      }
      form.Settle();
      EXPECT_EQ(step.shadowVisible, ::IsWindowVisible(shadow) != FALSE) << c.name << ": after " << step.command;
    }
    // Shown in the end, it lies around the form.
    if (::IsWindowVisible(shadow)) {
      EXPECT_EQ(Describe(ExpectedComputed(WindowRectOf(owner))), Describe(WindowRectOf(shadow))) << c.name;
    }
    ::DestroyWindow(owner);
  }
}

namespace {

// A 30 x 30 opaque red image in the temporary folder, as a skin folder holds
// it; its full path.
std::wstring WriteRedImage() {
  wchar_t folder[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"zorvik_shadow_image.bmp";
  const int side = 30;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof(info);
  info.biWidth = side;
  info.biHeight = side;
  info.biPlanes = 1;
  info.biBitCount = 32;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + side * side * 4;
  std::vector<DWORD> pixels(side * side, 0xFFFF0000);
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (out == nullptr) return std::wstring();
  fwrite(&file, sizeof(file), 1, out);
  fwrite(&info, sizeof(info), 1, out);
  fwrite(pixels.data(), 4, pixels.size(), out);
  fclose(out);
  return path;
}

}  // namespace

TEST(ShadowWindow, ImageModePlacesTheImageAroundTheWindowByItsCorner) {
  std::wstring path = WriteRedImage();
  ASSERT_FALSE(path.empty());
  std::wstring xml = L"<Window size=\"160,100\" showshadow=\"true\" shadowimage=\"" + path +
                     L"\" shadowcorner=\"10,8,12,6\"><Box name=\"root\" bkcolor=\"#FF00FF00\" /></Window>";
  MotionForm form(xml.c_str());
  HWND owner = form.Open();
  ASSERT_NE(nullptr, owner);
  ::SetWindowPos(owner, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  form.Settle();
  std::vector<HWND> shadows = OwnedWindows(owner, CShadowUI::kWindowClass);
  ASSERT_EQ(1u, shadows.size());
  RECT o = WindowRectOf(owner);
  RECT expected = {o.left - 10, o.top - 8, o.right + 12, o.bottom + 6};
  EXPECT_EQ(Describe(expected), Describe(WindowRectOf(shadows[0])));
  EXPECT_TRUE(::IsWindowVisible(shadows[0]));
  EXPECT_EQ(0xFF0000u, ScreenPixel(o.left - 5, o.top + 40));
  ::DestroyWindow(owner);
  ::DeleteFileW(path.c_str());
}

// Corners that no screen holds: nothing is drawn, and the window goes on.
TEST(ShadowWindow, ImageCornersBeyondAnyScreenDrawNothing) {
  std::wstring path = WriteRedImage();
  ASSERT_FALSE(path.empty());
  const wchar_t* corners[] = {L"2147483647,0,2147483647,0", L"0,2147483647,0,2147483647", L"0,0,40000,0"};
  for (const wchar_t* corner : corners) {
    std::wstring xml = L"<Window size=\"160,100\" showshadow=\"true\" shadowimage=\"" + path +
                       L"\" shadowcorner=\"" + corner + L"\"><Box name=\"root\" /></Window>";
    MotionForm form(xml.c_str());
    HWND owner = form.Open();
    ASSERT_NE(nullptr, owner);
    ::SetWindowPos(owner, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    form.Settle();
    std::vector<HWND> shadows = OwnedWindows(owner, CShadowUI::kWindowClass);
    ASSERT_EQ(1u, shadows.size());
    RECT rect = WindowRectOf(shadows[0]);
    char text[64];
    wcstombs(text, corner, sizeof(text));
    EXPECT_EQ(0, rect.right - rect.left) << text;
    EXPECT_EQ(0, rect.bottom - rect.top) << text;
    ::DestroyWindow(owner);
  }
  ::DeleteFileW(path.c_str());
}

TEST(ShadowWindow, AMissingImageDrawsNothing) {
  MotionForm form(
      L"<Window size=\"160,100\" showshadow=\"true\" shadowimage=\"no_such_shadow.png\" shadowcorner=\"5,5,5,5\">"
      L"<Box name=\"root\" /></Window>");
  HWND owner = form.Open();
  ASSERT_NE(nullptr, owner);
  std::vector<HWND> shadows = OwnedWindows(owner, CShadowUI::kWindowClass);
  ASSERT_EQ(1u, shadows.size());
  RECT rect = WindowRectOf(shadows[0]);
  EXPECT_EQ(0, rect.right - rect.left);
  ::DestroyWindow(owner);
}

TEST(ShadowWindow, AReattachedRootKeepsOneShadowAndTheWindowWorks) {
  MotionForm form(kComputedForm);
  HWND owner = form.Open();
  ASSERT_NE(nullptr, owner);
  for (int i = 0; i < 3; ++i) {
    form.GetManager()->AttachRootControl(new TestContainerUI(L"again"));
    form.Settle();
  }
  EXPECT_EQ(1u, OwnedWindows(owner, CShadowUI::kWindowClass).size());
  // Messages still reach the window base once each, and the shadow follows.
  ::SetWindowPos(owner, nullptr, 50, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  form.Settle();
  HWND shadow = OwnedWindows(owner, CShadowUI::kWindowClass)[0];
  EXPECT_EQ(Describe(ExpectedComputed(WindowRectOf(owner))), Describe(WindowRectOf(shadow)));
  ::DestroyWindow(owner);
  EXPECT_FALSE(::IsWindow(shadow));
}

TEST(ShadowWindow, AManagerThatGoesFirstGivesTheWindowItsProcedureBack) {
  TestWindow* window = new TestWindow(120, 80);
  HWND owner = window->hwnd();
  WNDPROC before = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(owner, GWLP_WNDPROC));
  window->manager().GetShadow()->ShowShadow(true);
  window->manager().GetShadow()->SetSize(3);
  window->manager().AttachRootControl(new TestContainerUI(L"root"));
  window->Settle();
  ASSERT_EQ(1u, OwnedWindows(owner, CShadowUI::kWindowClass).size());
  window->DestroyManager();
  EXPECT_EQ(before, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(owner, GWLP_WNDPROC)));
  EXPECT_EQ(0u, OwnedWindows(owner, CShadowUI::kWindowClass).size());
  window->Send(WM_MOVE);
  delete window;
}
