// Window settings and the deferred focus of the manager on the test window.
#include <gtest/gtest.h>

#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestWindow.h"

using Zorvik::CWindowManagerUI;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

bool IsLayered(HWND window) { return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

SIZE WindowSize(HWND window) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
  return size;
}

// Remembers the rectangle each paint asked it for.
class PaintWatcherUI : public RecordingControlUI {
 public:
  void DoPaint(HDC hdc, const RECT& paint) override {
    lastPaint = paint;
    RecordingControlUI::DoPaint(hdc, paint);
  }
  RECT lastPaint = {0, 0, 0, 0};
};

}  // namespace

TEST(ManagerSettings, OpacityIsClampedAndOnlyAValidValueMakesTheWindowLayered) {
  TestWindow window;
  window.manager().SetOpacity(128);
  EXPECT_EQ(128, window.manager().GetOpacity());
  EXPECT_TRUE(IsLayered(window.hwnd()));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(window.hwnd(), nullptr, &alpha, &flags));
  EXPECT_EQ(128, alpha);
  EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags);

  window.manager().SetOpacity(300);
  EXPECT_EQ(255, window.manager().GetOpacity());
  EXPECT_FALSE(IsLayered(window.hwnd()));
  window.manager().SetOpacity(-5);
  EXPECT_EQ(0, window.manager().GetOpacity());
  EXPECT_FALSE(IsLayered(window.hwnd()));

  CWindowManagerUI detached;  // no window: only the value
  detached.SetOpacity(10);
  EXPECT_EQ(10, detached.GetOpacity());
}

TEST(ManagerSettings, TheInitialSizeResizesTheWindowUntilARootIsAttached) {
  TestWindow window(100, 80);
  window.manager().SetInitSize(160, 90);
  EXPECT_EQ(160, WindowSize(window.hwnd()).cx);
  EXPECT_EQ(90, WindowSize(window.hwnd()).cy);
  window.manager().AttachRootControl(new TestContainerUI);
  window.manager().SetInitSize(50, 50);
  EXPECT_EQ(160, WindowSize(window.hwnd()).cx);
  EXPECT_EQ(50, window.manager().GetInitSize().cx);
}

TEST(ManagerSettings, PlainValuesAreKept) {
  CWindowManagerUI manager;
  RECT box = {1, 2, 3, 4};
  manager.SetSizeBox(box);
  RECT caption = {0, 0, 0, 30};
  manager.SetCaptionRect(caption);
  manager.SetRoundCorner(5, 6);
  manager.SetMinInfo(100, 80);
  manager.SetMaxInfo(800, 600);
  manager.SetUseGdiplusText(true);
  RECT kept = manager.GetSizeBox();
  EXPECT_TRUE(::EqualRect(&box, &kept));
  EXPECT_EQ(30, manager.GetCaptionRect().bottom);
  EXPECT_EQ(6, manager.GetRoundCorner().cy);
  EXPECT_EQ(80, manager.GetMinInfo().cy);
  EXPECT_EQ(800, manager.GetMaxInfo().cx);
  EXPECT_TRUE(manager.IsUseGdiplusText());
  EXPECT_FALSE(manager.IsBackgroundTransparent());
  EXPECT_EQ(-1, manager.GetMousePos().x);
  // A manager without a window handles nothing.
  LRESULT result = 0;
  EXPECT_FALSE(manager.MessageHandler(WM_ERASEBKGND, 0, 0, result));
}

TEST(ManagerSettings, RegistrationsRemoveTheFirstEqualEntryOnly) {
  CWindowManagerUI manager;
  RecordingNotifier notifier;
  EXPECT_TRUE(manager.AddNotifier(&notifier));
  EXPECT_TRUE(manager.AddNotifier(&notifier));
  EXPECT_TRUE(manager.RemoveNotifier(&notifier));
  RecordingControlUI control;
  manager.SendNotify(&control, L"click");
  EXPECT_EQ(1, notifier.Count(L"click"));  // one registration is left
  EXPECT_TRUE(manager.RemoveNotifier(&notifier));
  EXPECT_FALSE(manager.RemoveNotifier(&notifier));
  EXPECT_TRUE(manager.AddPostPaint(&control));
  EXPECT_EQ(1, manager.GetPostPaintCount());
  EXPECT_TRUE(manager.RemovePostPaint(&control));
  EXPECT_FALSE(manager.RemovePostPaint(&control));
}

TEST(ManagerSettings, AfterARestoreTheLayeredWindowIsRepaintedWhole) {
  TestWindow window(100, 60, WS_EX_LAYERED);
  window.manager().SetBackgroundTransparent(true);
  PaintWatcherUI* root = new PaintWatcherUI;
  window.manager().AttachRootControl(root);
  window.PaintAll();
  window.Settle();

  RECT corner = {0, 0, 10, 10};
  window.manager().Invalidate(corner);
  window.Paint();
  EXPECT_TRUE(::EqualRect(&corner, &root->lastPaint));

  LRESULT result = 0;
  EXPECT_TRUE(window.manager().MessageHandler(WM_SYSCOMMAND, SC_RESTORE, 0, result));
  window.manager().Invalidate(corner);
  window.Paint();
  RECT all = {0, 0, 100, 60};
  EXPECT_TRUE(::EqualRect(&all, &root->lastPaint));
  window.manager().Invalidate(corner);
  window.Paint();
  EXPECT_TRUE(::EqualRect(&corner, &root->lastPaint));  // only once
}

namespace {

// Three tab stops a, b and c in a painted window that holds the keys, with
// the focus on the first.
struct FocusedTabStops {
  FocusedTabStops() {
    window.manager().AddNotifier(&notifier);
    TestContainerUI* root = new TestContainerUI;
    for (RecordingControlUI* control : {a, b, c}) {
      control->m_controlFlags = Zorvik::kFlagTabStop;
      root->Add(control);
    }
    window.manager().AttachRootControl(root);
    window.PaintAll();
    ::SetFocus(window.hwnd());
    notifier.notes.clear();
  }
  CWindowManagerUI& manager() { return window.manager(); }

  TestWindow window;
  RecordingNotifier notifier;
  RecordingControlUI* a = new RecordingControlUI(L"a");
  RecordingControlUI* b = new RecordingControlUI(L"b");
  RecordingControlUI* c = new RecordingControlUI(L"c");
};

}  // namespace

// The control being edited keeps the focus through a change of the form's
// size: no notification, and after the next paint, while the form holds the
// keys, one more set-focus event, which reopens an editing window that
// closed meanwhile.
TEST(ManagerFocus, DeferringKeepsTheFocusAndTheNextPaintTellsTheControlAgain) {
  FocusedTabStops form;
  ASSERT_EQ(form.a, form.manager().GetFocus());
  form.manager().DeferFocus(form.a);
  EXPECT_EQ(form.a, form.manager().GetFocus());
  EXPECT_EQ(0, form.a->CountEvents(Zorvik::kEventKillFocus));
  EXPECT_EQ(1, form.a->CountEvents(Zorvik::kEventSetFocus));
  form.window.Paint();
  EXPECT_EQ(form.a, form.manager().GetFocus());
  EXPECT_EQ(2, form.a->CountEvents(Zorvik::kEventSetFocus));
  EXPECT_EQ(0, form.b->CountEvents(Zorvik::kEventSetFocus));
  EXPECT_TRUE(form.notifier.notes.empty());
  form.window.Paint();  // once only
  EXPECT_EQ(2, form.a->CountEvents(Zorvik::kEventSetFocus));

  // A control that has not the focus takes it the usual way.
  form.manager().DeferFocus(form.b);
  EXPECT_EQ(form.b, form.manager().GetFocus());
  EXPECT_EQ(1, form.notifier.Count(L"killfocus"));
  EXPECT_EQ(1, form.notifier.Count(L"setfocus"));

  form.manager().DeferFocus(nullptr);  // only the platform focus
  EXPECT_EQ(form.b, form.manager().GetFocus());
  EXPECT_EQ(form.window.hwnd(), ::GetFocus());
}

TEST(ManagerFocus, AControlThatGaveTheFocusUpAfterDeferringIsNotToldAgain) {
  FocusedTabStops form;
  form.manager().DeferFocus(form.a);
  form.manager().SetFocus(form.b);
  form.window.Paint();
  EXPECT_EQ(form.b, form.manager().GetFocus());
  EXPECT_EQ(1, form.a->CountEvents(Zorvik::kEventSetFocus));
  EXPECT_EQ(1, form.b->CountEvents(Zorvik::kEventSetFocus));
}

// Nor does the control that takes the focus after the deferring one was
// removed: it was told once, when it took it.
TEST(ManagerFocus, TheFocusTakenAfterTheDeferringControlWasRemovedIsNotToldAgain) {
  FocusedTabStops form;
  form.manager().DeferFocus(form.a);
  auto* root = static_cast<TestContainerUI*>(form.manager().GetRoot());
  ASSERT_TRUE(root->Remove(form.a));
  ASSERT_EQ(nullptr, form.manager().GetFocus());
  form.manager().SetFocus(form.b);
  form.window.Paint();
  EXPECT_EQ(form.b, form.manager().GetFocus());
  EXPECT_EQ(1, form.b->CountEvents(Zorvik::kEventSetFocus));
}

// The keys coming back from another program (the form activated again):
// the focused control is told again, quietly; from a window of the form's
// own, it is not.
TEST(ManagerFocus, TheKeysBackFromAnotherProgramTellTheFocusedControlAgain) {
  FocusedTabStops form;
  ::SendMessageW(form.window.hwnd(), WM_SETFOCUS, 0, 0);
  EXPECT_EQ(2, form.a->CountEvents(Zorvik::kEventSetFocus));
  ::SendMessageW(form.window.hwnd(), WM_SETFOCUS, reinterpret_cast<WPARAM>(form.window.hwnd()), 0);
  EXPECT_EQ(2, form.a->CountEvents(Zorvik::kEventSetFocus));
  EXPECT_EQ(form.a, form.manager().GetFocus());
  EXPECT_TRUE(form.notifier.notes.empty());
}

// Whose window gave the keys back decides: a window of another tree, a
// form or a dialog box of the form's own are elsewhere; a child or a
// control's pop-up owned by the form is the form itself.
TEST(ManagerFocus, TheKeysBackFromAWindowElsewhereTellTheFocusedControlAgain) {
  FocusedTabStops form;
  TestWindow otherForm;
  HWND form_window = form.window.hwnd();
  HWND child = ::CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD, 0, 0, 10, 10, form_window, nullptr, nullptr, nullptr);
  HWND popup = ::CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 10, 10, form_window, nullptr, nullptr, nullptr);
  HWND dialog = ::CreateWindowExW(0, MAKEINTATOM(32770), nullptr, WS_POPUP, 0, 0, 10, 10, form_window, nullptr,
                                  nullptr, nullptr);
  HWND dialogButton = ::CreateWindowExW(0, L"BUTTON", nullptr, WS_CHILD, 0, 0, 10, 10, dialog, nullptr, nullptr, nullptr);
  HWND unowned = ::CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ::SetWindowLongPtrW(otherForm.hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(form_window));
  ASSERT_TRUE(child && popup && dialog && dialogButton && unowned);
  const struct {
    const char* from;
    HWND loser;
    bool told;
  } cases[] = {
      {"another program", nullptr, true},
      {"another window of the program", unowned, true},
      {"a form owned by the form", otherForm.hwnd(), true},
      {"a dialog box owned by the form", dialog, true},
      {"a button of that dialog box", dialogButton, true},
      {"the form itself", form_window, false},
      {"a child window", child, false},
      {"a control's pop-up", popup, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    int before = form.a->CountEvents(Zorvik::kEventSetFocus);
    ::SendMessageW(form_window, WM_SETFOCUS, reinterpret_cast<WPARAM>(c.loser), 0);
    EXPECT_EQ(before + (c.told ? 1 : 0), form.a->CountEvents(Zorvik::kEventSetFocus));
  }
  EXPECT_EQ(form.a, form.manager().GetFocus());
  EXPECT_TRUE(form.notifier.notes.empty());
  for (HWND window : {child, popup, dialog, unowned}) ::DestroyWindow(window);
}

TEST(ManagerFocus, TabWaitsForAPendingLayout) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI;
  RecordingControlUI* a = new RecordingControlUI;
  RecordingControlUI* b = new RecordingControlUI;
  a->m_controlFlags = Zorvik::kFlagTabStop;
  b->m_controlFlags = Zorvik::kFlagTabStop;
  root->Add(a);
  root->Add(b);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  ASSERT_EQ(a, window.manager().GetFocus());
  window.manager().MarkLayoutDirty();
  EXPECT_TRUE(window.manager().TabToNextControl(true));
  EXPECT_EQ(a, window.manager().GetFocus());  // not yet
  window.Paint();
  EXPECT_EQ(b, window.manager().GetFocus());
  window.manager().MarkLayoutDirty();
  window.manager().TabToNextControl(false);  // backwards needs no layout
  EXPECT_EQ(a, window.manager().GetFocus());
}
