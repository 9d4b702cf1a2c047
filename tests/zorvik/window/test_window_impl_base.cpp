#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FormFakes.h"
#include "base/CDelegate.h"
#include "base/GlobalMessageDelegates.h"
#include "forms/WindowImplBase.h"

using namespace Zorvik;
using namespace ZorvikTest;

namespace {

// A form window on the base class, built from XML text, that records the
// WM_CLOSE messages it gets instead of closing.
class TestForm : public WindowImplBase {
 public:
  explicit TestForm(const wchar_t* xml, int resourceType = kSkinFiles, const wchar_t* resourceId = L"")
      : m_xml(xml), m_resourceType(resourceType), m_resourceId(resourceId) {}

  std::vector<WPARAM> closes;
  int initWindowCalls = 0;

  HWND Open() {
    HWND window = Create(nullptr, L"test form", WS_OVERLAPPEDWINDOW, 0, 0, 0, 100, 100);
    if (window == nullptr) return nullptr;
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return window;
  }

  RecordingControlUI* Named(const wchar_t* name) {
    return static_cast<RecordingControlUI*>(m_manager.FindControlByName(name));
  }

  CWideString GetSkinFile() const override { return m_xml; }
  int GetResourceType() const override { return m_resourceType; }
  CWideString GetResourceID() const override { return m_resourceId; }
  CControlUI* CreateControl(const wchar_t* element) override { return MakeFormFake(element); }
  void InitWindow() override { ++initWindowCalls; }
  LRESULT OnClose(UINT, WPARAM wParam, LPARAM, bool& handled) override {
    closes.push_back(wParam);
    handled = true;
    return 0;
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ZorvikTestForm"; }

 private:
  CWideString m_xml;
  int m_resourceType;
  CWideString m_resourceId;
};

// Closes the window at the end of a test; the form object outlives it.
struct FormWindow {
  explicit FormWindow(TestForm& form) : window(form.Open()) {}
  ~FormWindow() {
    if (::IsWindow(window)) ::DestroyWindow(window);
  }
  HWND window;
};

LRESULT HitTest(HWND window, int x, int y) {
  POINT point = {x, y};
  ::ClientToScreen(window, &point);
  return ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

void SendClick(TestForm& form, const wchar_t* name) {
  form.GetManager()->SendNotify(form.GetManager()->FindControlByName(name), L"click");
}

TEST(WindowImplBase, BuildsTheFormFromTheSkinAndAttachesIt) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  ASSERT_NE(opened.window, nullptr);
  ASSERT_NE(form.GetManager()->GetRoot(), nullptr);
  EXPECT_EQ(form.GetManager()->GetRoot(), form.GetManager()->FindControlByName(L"root"));
  EXPECT_EQ(form.initWindowCalls, 1);
  // No caption and no frame: the window is all client area, of the form's size.
  EXPECT_EQ(::GetWindowLongW(opened.window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_NE(::GetWindowLongW(opened.window, GWL_STYLE) & WS_CLIPCHILDREN, 0);
  EXPECT_EQ(form.GetStyle() & WS_CAPTION, 0);
  RECT client;
  ::GetClientRect(opened.window, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_EQ(form.GetWidth(), 300);
  EXPECT_EQ(form.Named(L"text")->GetPos().left, 70);
}

struct HitCase {
  POINT point;
  LRESULT expected;
};

class WindowImplBaseHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(WindowImplBaseHitTest, FollowsSizeboxCaptionAndControlClass) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  ASSERT_NE(opened.window, nullptr);
  EXPECT_EQ(HitTest(opened.window, GetParam().point.x, GetParam().point.y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WindowImplBaseHitTest,
    ::testing::Values(HitCase{{1, 100}, HTLEFT}, HitCase{{297, 100}, HTRIGHT}, HitCase{{150, 2}, HTTOP},
                      HitCase{{150, 197}, HTBOTTOM}, HitCase{{2, 2}, HTTOPLEFT}, HitCase{{298, 1}, HTTOPRIGHT},
                      HitCase{{1, 198}, HTBOTTOMLEFT}, HitCase{{299, 199}, HTBOTTOMRIGHT},
                      // In the caption band a label drags the window, controls
                      // that take clicks stay client area; the class names
                      // are compared without regard to case.
                      HitCase{{20, 20}, HTCAPTION}, HitCase{{80, 20}, HTCLIENT}, HitCase{{140, 20}, HTCLIENT},
                      HitCase{{200, 20}, HTCLIENT}, HitCase{{260, 20}, HTCLIENT},
                      // The container itself between them.
                      HitCase{{65, 20}, HTCAPTION},
                      // Below the band everything is client area.
                      HitCase{{20, 40}, HTCLIENT}, HitCase{{20, 70}, HTCLIENT}));

TEST(WindowImplBase, AMaximisedWindowHasNoSizingBorders) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  ::SendMessageW(opened.window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ASSERT_TRUE(::IsZoomed(opened.window));
  EXPECT_EQ(HitTest(opened.window, 1, 100), HTCLIENT);
  EXPECT_EQ(HitTest(opened.window, 1, 2), HTCAPTION);
}

TEST(WindowImplBase, ACaptionMarginLeavesTheWindowsEdgesAsClientArea) {
  TestForm form(L"<Window size=\"300,200\" caption=\"30,0,30,40\"><Box><FakeLabel pos=\"0,0,300,40\" /></Box></Window>");
  FormWindow opened(form);
  EXPECT_EQ(HitTest(opened.window, 29, 20), HTCLIENT);
  EXPECT_EQ(HitTest(opened.window, 30, 20), HTCAPTION);
  EXPECT_EQ(HitTest(opened.window, 269, 20), HTCAPTION);
  EXPECT_EQ(HitTest(opened.window, 270, 20), HTCLIENT);
}

TEST(WindowImplBase, AClickFromCloseBtnPostsCloseWithIdClose) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  SendClick(form, L"closebtn");
  MSG msg;
  ASSERT_TRUE(::PeekMessageW(&msg, opened.window, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(IDCLOSE));
}

TEST(WindowImplBase, ClicksFromTheWindowButtonsBecomeSystemCommands) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  SendClick(form, L"maxbtn");
  EXPECT_TRUE(::IsZoomed(opened.window));
  SendClick(form, L"restorebtn");
  EXPECT_FALSE(::IsZoomed(opened.window));
  SendClick(form, L"minbtn");
  EXPECT_TRUE(::IsIconic(opened.window));
  SendClick(form, L"keys");
  MSG msg;
  EXPECT_FALSE(::PeekMessageW(&msg, opened.window, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
}

TEST(WindowImplBase, MaximisingAndRestoringSwapMaxBtnAndRestoreBtn) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  CControlUI* maxButton = form.Named(L"maxbtn");
  CControlUI* restoreButton = form.Named(L"restorebtn");
  ASSERT_TRUE(maxButton->IsVisible());
  ASSERT_FALSE(restoreButton->IsVisible());
  ::SendMessageW(opened.window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_FALSE(maxButton->IsVisible());
  EXPECT_TRUE(restoreButton->IsVisible());
  ::SendMessageW(opened.window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(maxButton->IsVisible());
  EXPECT_FALSE(restoreButton->IsVisible());
}

// Minimised from maximised and back, a focused restorebtn stays shown and
// keeps the focus: the window is still maximised underneath.
TEST(WindowImplBase, MinimisingAMaximisedWindowLeavesTheCaptionButtonsAsTheyAre) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  RecordingControlUI* restoreButton = form.Named(L"restorebtn");
  ::SendMessageW(opened.window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  restoreButton->GetManager()->SetFocus(restoreButton);
  ASSERT_EQ(restoreButton, restoreButton->GetManager()->GetFocus());
  for (WPARAM command : {SC_MINIMIZE, SC_RESTORE}) {
    ::SendMessageW(opened.window, WM_SYSCOMMAND, command, 0);
    EXPECT_TRUE(restoreButton->IsVisible()) << "after " << command;
    EXPECT_FALSE(form.Named(L"maxbtn")->IsVisible()) << "after " << command;
    EXPECT_EQ(restoreButton, restoreButton->GetManager()->GetFocus()) << "after " << command;
  }
  EXPECT_TRUE(::IsZoomed(opened.window));
  EXPECT_EQ(0, restoreButton->CountEvents(Zorvik::kEventKillFocus));
}

// However the window got maximised or restored (ShowWindow, restored to
// maximised after a minimise), the two buttons show what a click on them
// would do.
TEST(WindowImplBase, MaxBtnAndRestoreBtnFollowTheWindowsState) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  CControlUI* maxButton = form.Named(L"maxbtn");
  CControlUI* restoreButton = form.Named(L"restorebtn");
  struct Step {
    int command;
    bool maximised;
  } steps[] = {{SW_MAXIMIZE, true},         {SW_RESTORE, false},       {SW_SHOWMAXIMIZED, true},
               {SW_MINIMIZE, false},        {SW_RESTORE, true},        {SW_RESTORE, false},
               {SW_SHOWMINNOACTIVE, false}, {SW_SHOWMAXIMIZED, true}, {SW_SHOWNORMAL, false}};
  for (const Step& step : steps) {
    ::ShowWindow(opened.window, step.command);
    if (::IsIconic(opened.window)) continue;
    ASSERT_EQ(step.maximised, ::IsZoomed(opened.window) != FALSE) << "after ShowWindow " << step.command;
    EXPECT_EQ(!step.maximised, maxButton->IsVisible()) << "after ShowWindow " << step.command;
    EXPECT_EQ(step.maximised, restoreButton->IsVisible()) << "after ShowWindow " << step.command;
  }
}

TEST(WindowImplBase, AWindowCreatedMaximisedShowsRestoreBtn) {
  TestForm form(CaptionForm());
  HWND window = form.Create(nullptr, L"test form", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | WS_VISIBLE, 0, 0, 0, 100, 100);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(::IsZoomed(window));
  EXPECT_FALSE(form.Named(L"maxbtn")->IsVisible());
  EXPECT_TRUE(form.Named(L"restorebtn")->IsVisible());
  ::DestroyWindow(window);
}

// A form object whose window closed while maximised opens a new window:
// its buttons show what the markup gives them until that window is
// maximised, also by being created so.
TEST(WindowImplBase, AFormOpenedAgainAfterClosingMaximisedStartsAfresh) {
  const wchar_t kBothHidden[] =
      L"<Window size=\"300,200\"><Box><Recording name=\"maxbtn\" pos=\"0,0,20,20\" visible=\"false\" />"
      L"<Recording name=\"restorebtn\" pos=\"20,0,40,20\" visible=\"false\" /></Box></Window>";
  for (DWORD maximised : {DWORD(0), DWORD(WS_MAXIMIZE)}) {
    SCOPED_TRACE(maximised ? "created maximised" : "shown normally");
    TestForm form(kBothHidden);
    HWND first = form.Open();
    ASSERT_NE(first, nullptr);
    ::SendMessageW(first, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(form.Named(L"restorebtn")->IsVisible());
    ::DestroyWindow(first);

    HWND second = form.Create(nullptr, L"test form", WS_OVERLAPPEDWINDOW | WS_VISIBLE | maximised, 0, 0, 0, 100, 100);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(::IsZoomed(second) != FALSE, maximised != 0);
    EXPECT_FALSE(form.Named(L"maxbtn")->IsVisible());
    EXPECT_EQ(form.Named(L"restorebtn")->IsVisible(), maximised != 0);
    ::SendMessageW(second, WM_SYSCOMMAND, maximised ? SC_RESTORE : SC_MAXIMIZE, 0);
    EXPECT_EQ(form.Named(L"maxbtn")->IsVisible(), maximised != 0);
    EXPECT_EQ(form.Named(L"restorebtn")->IsVisible(), maximised == 0);
    ::DestroyWindow(second);
  }
}

namespace {

// A form that ends with its window, as an application's main form does. Its
// memory is spoilt as it goes and kept until the test looks at it: a use of
// the form afterwards shows, a read as a crash, a write as a changed byte.
class SelfDeletingForm : public TestForm {
 public:
  using TestForm::TestForm;
  void OnFinalMessage(HWND window) override {
    TestForm::OnFinalMessage(window);
    delete this;
  }
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* memory, size_t size) {
    memset(memory, 0xFF, size);
    s_remains = static_cast<unsigned char*>(memory);
    s_size = size;
  }
  // The spoilt memory of the last form that ended is as it was left; frees it.
  static bool RemainsUntouched() {
    bool untouched = s_remains != nullptr;
    for (size_t i = 0; untouched && i < s_size; ++i) untouched = s_remains[i] == 0xFF;
    ::operator delete(s_remains);
    s_remains = nullptr;
    return untouched;
  }

 private:
  static inline unsigned char* s_remains = nullptr;
  static inline size_t s_size = 0;
};

// Destroys the window when the named control lets the focus go.
class DestroyOnKillFocus : public INotifyUI {
 public:
  DestroyOnKillFocus(HWND window, const wchar_t* name) : m_window(window), m_name(name) {}
  void Notify(TNotifyRecord& notify) override {
    if (notify.type == L"killfocus" && notify.sender && notify.sender->GetName() == m_name) ::DestroyWindow(m_window);
  }

 private:
  HWND m_window;
  CWideString m_name;
};

}  // namespace

// Restoring hides the focused "restorebtn"; the handler of its "killfocus"
// ends the form, window and object, in the middle of the call that
// restored it.
TEST(WindowImplBase, TheFormMayEndWhileTheCaptionButtonsSwap) {
  const struct {
    const char* how;
    void (*restore)(SelfDeletingForm* form, HWND window);
  } ways[] = {
      {"system command", [](SelfDeletingForm*, HWND window) { ::SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0); }},
      {"the form's ShowWindow", [](SelfDeletingForm* form, HWND) { form->ShowWindow(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    SelfDeletingForm* form = new SelfDeletingForm(CaptionForm());
    HWND window = form->Open();
    ASSERT_NE(window, nullptr);
    ::SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(::IsZoomed(window));
    CControlUI* restoreButton = form->Named(L"restorebtn");
    form->GetManager()->SetFocus(restoreButton);
    ASSERT_EQ(restoreButton, form->GetManager()->GetFocus());
    DestroyOnKillFocus ender(window, L"restorebtn");
    form->GetManager()->AddNotifier(&ender);
    way.restore(form, window);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(SelfDeletingForm::RemainsUntouched());
  }
}

namespace {

// Destroys the window on a notification of one type.
class DestroyOnNotify : public INotifyUI {
 public:
  DestroyOnNotify(HWND window, const wchar_t* type) : m_window(window), m_type(type) {}
  void Notify(TNotifyRecord& notify) override {
    if (notify.type == m_type) ::DestroyWindow(m_window);
  }

 private:
  HWND m_window;
  CWideString m_type;
};

// Real mouse input at a client point of the window.
void SendMouse(HWND window, DWORD flags, int x, int y) {
  POINT screen = {x, y};
  ::ClientToScreen(window, &screen);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute coordinates are 0..65535 over the primary screen.
  input.mi.dx = ::MulDiv(screen.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
  input.mi.dy = ::MulDiv(screen.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(1, &input, sizeof(input));
}

}  // namespace

// The handler of what a button sends when the user lets go of it, a left
// button's "click" or a right button's "menu", ends the form, window and
// object.
TEST(WindowImplBase, TheFormMayEndInTheHandlerOfAButtonsRelease) {
  const struct {
    const char* how;
    const wchar_t* type;
    DWORD down;
    DWORD up;
  } releases[] = {
      {"click", L"click", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
      {"menu", L"menu", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
  };
  for (const auto& release : releases) {
    SCOPED_TRACE(release.how);
    SelfDeletingForm* form = new SelfDeletingForm(
        L"<Window size=\"300,200\"><Box name=\"root\"><Button name=\"button\" pos=\"10,60,110,90\" "
        L"menu=\"true\" /></Box></Window>");
    HWND window = form->Open();
    ASSERT_NE(window, nullptr);
    DestroyOnNotify ender(window, release.type);
    form->GetManager()->AddNotifier(&ender);
    SendMouse(window, release.down, 50, 75);
    SendMouse(window, release.up, 50, 75);
    const DWORD end = ::GetTickCount() + 10000;
    while (::IsWindow(window) && static_cast<LONG>(end - ::GetTickCount()) > 0) {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
      ::Sleep(5);
    }
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(SelfDeletingForm::RemainsUntouched());
  }
  ::SetCursorPos(1270, 1015);
}

TEST(WindowImplBase, WithOnlyMaxBtnNothingIsSwapped) {
  TestForm form(L"<Window size=\"300,200\"><Box><Recording name=\"maxbtn\" pos=\"0,0,20,20\" /></Box></Window>");
  FormWindow opened(form);
  ::SendMessageW(opened.window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ASSERT_TRUE(::IsZoomed(opened.window));
  EXPECT_TRUE(form.Named(L"maxbtn")->IsVisible());
}

TEST(WindowImplBase, TheSystemMenusCloseSendsCloseWithCodeZero) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  EXPECT_EQ(::SendMessageW(opened.window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  EXPECT_EQ(form.closes, std::vector<WPARAM>{0});
}

TEST(WindowImplBase, KeysReachTheFocusedControl) {
  TestForm form(CaptionForm());
  FormWindow opened(form);
  RecordingControlUI* keys = form.Named(L"keys");
  form.GetManager()->SetFocus(keys);
  ::SendMessageW(opened.window, WM_KEYDOWN, 'A', 0);
  ::SendMessageW(opened.window, WM_CHAR, 'a', 0);
  EXPECT_EQ(keys->CountEvents(3), 1);
  EXPECT_EQ(keys->CountEvents(5), 1);
}

TEST(WindowImplBase, ThePreMessageFilterSeesEscapeButHandlesNothing) {
  TestForm form(CaptionForm());
  bool handled = false;
  EXPECT_EQ(form.FilterMessage(WM_KEYDOWN, VK_ESCAPE, 0, handled), 1);
  EXPECT_EQ(form.FilterMessage(WM_KEYDOWN, VK_RETURN, 0, handled), 0);
  EXPECT_EQ(form.FilterMessage(WM_KEYDOWN, 'A', 0, handled), 0);
  EXPECT_EQ(form.FilterMessage(WM_KEYUP, VK_ESCAPE, 0, handled), 0);
  EXPECT_FALSE(handled);
}

// Global message delegates: one that declines takes the message (result 1).
bool DeclineMessage(void* argument, int message) {
  return static_cast<TEventRecord*>(argument)->type != message;
}

TEST(WindowImplBase, AGlobalMessageDelegateThatDeclinesHandlesTheMessage) {
  const UINT kPrivate = WM_APP + 7;
  TestForm form(CaptionForm());
  FormWindow opened(form);
  EXPECT_EQ(::SendMessageW(opened.window, kPrivate, 0, 0), 0);
  GetGlobalMessageDelegates().Add(CFunctionDelegate<int>(DeclineMessage, 0, static_cast<int>(kPrivate)));
  EXPECT_EQ(::SendMessageW(opened.window, kPrivate, 0, 0), 1);
  EXPECT_EQ(::SendMessageW(opened.window, kPrivate + 1, 0, 0), 0);
  GetGlobalMessageDelegates().RemoveAll();
}

TEST(WindowImplBase, TheWindowRegionFollowsTheRoundCorners) {
  TestForm square(L"<Window size=\"120,80\"><Box /></Window>");
  FormWindow squareWindow(square);
  ::SetWindowPos(squareWindow.window, nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(squareWindow.window, region), ERROR);
  EXPECT_TRUE(::PtInRegion(region, 0, 0));
  EXPECT_TRUE(::PtInRegion(region, 99, 59));
  EXPECT_FALSE(::PtInRegion(region, 100, 30));

  TestForm round(L"<Window size=\"120,80\" roundcorner=\"20,20\"><Box /></Window>");
  FormWindow roundWindow(round);
  ::SetWindowPos(roundWindow.window, nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_NE(::GetWindowRgn(roundWindow.window, region), ERROR);
  EXPECT_FALSE(::PtInRegion(region, 0, 0));
  EXPECT_TRUE(::PtInRegion(region, 50, 30));
  ::DeleteObject(region);
}

TEST(WindowImplBase, TheMinimumTrackSizeComesFromMinInfo) {
  TestForm form(L"<Window size=\"300,200\" mininfo=\"250,150\"><Box /></Window>");
  FormWindow opened(form);
  ::SetWindowPos(opened.window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form.GetWidth(), 250);
  EXPECT_EQ(form.GetHeight(), 150);
}

// Maximised, the client area is the part of the window within the work
// area: all of the work area without "maxinfo", the smaller window with it;
// restored, the whole window again.
TEST(WindowImplBase, AMaximisedWindowsClientAreaIsWhatLiesWithinTheWorkArea) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const LONG workWidth = monitor.rcWork.right - monitor.rcWork.left;
  const LONG workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
  struct Case {
    const wchar_t* xml;
    LONG width, height;
  } cases[] = {
      {L"<Window size=\"300,200\" maxinfo=\"350,250\"><Box name=\"root\" /></Window>", 350, 250},
      {L"<Window size=\"300,200\"><Box name=\"root\" /></Window>", workWidth, workHeight},
  };
  for (const Case& c : cases) {
    TestForm form(c.xml);
    FormWindow opened(form);
    ::ShowWindow(opened.window, SW_MAXIMIZE);
    ::RedrawWindow(opened.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT window = form.GetWindowRect();
    RECT client;
    ::GetClientRect(opened.window, &client);
    EXPECT_EQ(window.right - window.left, c.width);
    EXPECT_EQ(window.bottom - window.top, c.height);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);
    RECT root = form.GetManager()->GetRoot()->GetPos();
    EXPECT_EQ(root.right, c.width);
    EXPECT_EQ(root.bottom, c.height);
    ::ShowWindow(opened.window, SW_RESTORE);
    ::GetClientRect(opened.window, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
  }
}

// Without a positive "mininfo" of its own, a drag of the size box (the
// user's size loop) stops at the system's minimum tracking size, where the
// box can still be grabbed; code may still make the window smaller.
TEST(WindowImplBase, WithoutMinInfoADragStopsAtTheSystemsMinimumTrackSize) {
  const wchar_t* forms[] = {
      L"<Window size=\"300,200\"><Box /></Window>",
      L"<Window size=\"300,200\" mininfo=\"-5,-5\"><Box /></Window>",
      L"<Window size=\"300,200\" mininfo=\"0,0\"><Box /></Window>",
  };
  for (const wchar_t* xml : forms) {
    TestForm form(xml);
    FormWindow opened(form);
    ::SendMessageW(opened.window, WM_ENTERSIZEMOVE, 0, 0);
    ::SetWindowPos(opened.window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form.GetWidth(), ::GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(form.GetHeight(), ::GetSystemMetrics(SM_CYMINTRACK));
    ::SendMessageW(opened.window, WM_EXITSIZEMOVE, 0, 0);
    ::SetWindowPos(opened.window, nullptr, 0, 0, 40, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form.GetWidth(), 40);
    EXPECT_EQ(form.GetHeight(), 20);
  }
  TestForm wide(L"<Window size=\"300,200\" mininfo=\"250,0\"><Box /></Window>");
  FormWindow opened(wide);
  ::SendMessageW(opened.window, WM_ENTERSIZEMOVE, 0, 0);
  ::SetWindowPos(opened.window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(wide.GetWidth(), 250);
  EXPECT_EQ(wide.GetHeight(), ::GetSystemMetrics(SM_CYMINTRACK));
}

// A form kept in the program's resources: type 3 reads the skin file as the
// id of an "xml" resource; type 4 opens a "ZIPRES" zip whose entries the
// skin file names.
TEST(WindowImplBase, AFormFromAnXmlResource) {
  TestForm form(L"201", kSkinXmlResource);
  FormWindow opened(form);
  ASSERT_NE(form.GetManager()->GetRoot(), nullptr);
  EXPECT_NE(form.Named(L"fromresource"), nullptr);
}

TEST(WindowImplBase, FormsFromAZipResource) {
  TestForm first(L"form.xml", kSkinZipResource, L"ZIPSKIN");
  FormWindow firstWindow(first);
  ASSERT_NE(first.GetManager()->GetRoot(), nullptr);
  EXPECT_NE(first.Named(L"fromzip"), nullptr);
  // A second form copies the resource again; the archive reads the new copy.
  TestForm second(L"form.xml", kSkinZipResource, L"ZIPSKIN");
  FormWindow secondWindow(second);
  EXPECT_NE(second.Named(L"fromzip"), nullptr);
  EXPECT_NE(CWindowManagerUI::GetResourceZipHandle(), nullptr);
  CWindowManagerUI::SetResourceZip(L"");
}

TEST(WindowImplBase, AMissingZipResourceLeavesTheWindowWithoutAForm) {
  TestForm form(L"form.xml", kSkinZipResource, L"NOSUCHZIP");
  FormWindow opened(form);
  ASSERT_NE(opened.window, nullptr);
  EXPECT_EQ(form.GetManager()->GetRoot(), nullptr);
  EXPECT_EQ(form.initWindowCalls, 0);
}

}  // namespace
