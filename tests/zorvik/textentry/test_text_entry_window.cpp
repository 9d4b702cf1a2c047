// The text entry controls in a bare test window, driven message by message:
// what a host handler may do to an edit from inside the edit's own window,
// the rich edit's Return keys, and its caret in a layered window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordingNotifier.h"
#include "TestWindow.h"
#include "controls/CRichEditUI.h"
#include "core/CContainerUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using namespace Zorvik;
using ZorvikTest::TestWindow;

namespace {

// Records every notification, then lets the test act on it as a host would.
class HostNotifier : public ZorvikTest::RecordingNotifier {
 public:
  void Notify(TNotifyRecord& notify) override {
    RecordingNotifier::Notify(notify);
    if (onNotify) onNotify(notify);
  }
  std::function<void(TNotifyRecord&)> onNotify;
};

CContainerUI* BuildForm(TestWindow& window, const wchar_t* xml) {
  CDialogBuilder builder;
  CControlUI* root = builder.Create(xml, nullptr, nullptr, &window.manager());
  if (root == nullptr) return nullptr;
  window.manager().AttachRootControl(root);
  window.PaintAll();
  return static_cast<CContainerUI*>(root->GetInterface(L"Container"));
}

void SetControlDown(bool down) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = down ? 0x80 : 0;
  keys[VK_LCONTROL] = down ? 0x80 : 0;
  ::SetKeyboardState(keys);
}

// ---- An edit removed by the host while its native window handles a message ----

const wchar_t kEditForm[] =
    L"<Window><VerticalLayout bkcolor=\"#FF00FF00\">"
    L"<Edit name=\"edit\" height=\"30\" text=\"hi\" bkcolor=\"#FFFFFFFF\" />"
    L"<Label name=\"after\" height=\"30\" />"
    L"</VerticalLayout></Window>";

struct TRemovalCase {
  const char* name;
  const wchar_t* notification;
  UINT message;
  WPARAM wParam;
};

class EditRemovedFromItsOwnWindow : public ::testing::TestWithParam<TRemovalCase> {};

TEST_P(EditRemovedFromItsOwnWindow, LeavesTheFormWorkingWithoutTheEdit) {
  const TRemovalCase& c = GetParam();
  TestWindow window(200, 100);
  CContainerUI* form = BuildForm(window, kEditForm);
  ASSERT_NE(form, nullptr);
  // Deleted at once, as a host that frees what it removes would do.
  form->SetDelayedDestroy(false);
  CControlUI* edit = window.manager().FindControlByName(L"edit");
  HostNotifier host;
  window.manager().AddNotifier(&host);
  host.onNotify = [&](TNotifyRecord& notify) {
    if (notify.type == c.notification && notify.sender == edit) form->Remove(edit);
  };

  edit->SetFocus();
  HWND native = ::FindWindowExW(window.hwnd(), nullptr, L"EditWnd", nullptr);
  ASSERT_NE(native, nullptr);
  ::SendMessageW(native, c.message, c.wParam, 1);

  EXPECT_EQ(host.Count(c.notification), 1);
  EXPECT_EQ(window.manager().FindControlByName(L"edit"), nullptr);
  EXPECT_FALSE(::IsWindow(native));
  EXPECT_EQ(form->GetCount(), 1);
  // The form goes on: the label moves up where the edit was.
  window.Settle();
  window.PaintAll();
  EXPECT_EQ(window.manager().FindControlByName(L"after")->GetPos().top, 0);
  EXPECT_EQ(window.PaintedPixel(100, 15), 0xFF00FF00u);
}

INSTANTIATE_TEST_SUITE_P(Notifications, EditRemovedFromItsOwnWindow,
                         ::testing::Values(TRemovalCase{"ReturnKey", L"return", WM_KEYDOWN, VK_RETURN},
                                           TRemovalCase{"TypedCharacter", L"textchanged", WM_CHAR, L'x'}),
                         [](const ::testing::TestParamInfo<TRemovalCase>& info) { return info.param.name; });

// ---- An edit whose text fails its check while its form is replaced ----------

TEST(EditFailingItsCheck, KeepsNoFocusWhenTheFormIsReplaced) {
  TestWindow window(200, 100);
  ASSERT_NE(BuildForm(window, L"<Window><VerticalLayout>"
                              L"<Edit name=\"edit\" height=\"30\" regularcheck=\"\\d+\" />"
                              L"</VerticalLayout></Window>"),
            nullptr);
  CControlUI* edit = window.manager().FindControlByName(L"edit");
  ::SetFocus(window.hwnd());
  edit->SetFocus();
  edit->SetText(L"x");
  HostNotifier host;
  window.manager().AddNotifier(&host);

  // The edit takes the focus back as the old form lets it go, but the old
  // form is on its way out.
  CControlUI* next = new CContainerUI;
  window.manager().AttachRootControl(next);
  EXPECT_EQ(host.Count(L"editRegex"), 1);
  EXPECT_EQ(window.manager().GetFocus(), nullptr);
  window.Pump();
  EXPECT_EQ(window.manager().GetFocus(), nullptr);
}

// ---- The rich edit's Return and Ctrl+Return -------------------------------------

struct TReturnCase {
  const char* name;
  const wchar_t* attributes;
  bool control;
  bool newLine;
};

class RichEditReturn : public ::testing::TestWithParam<TReturnCase> {};

TEST_P(RichEditReturn, GivesANewLineOrTheReturnNotification) {
  const TReturnCase& c = GetParam();
  TestWindow window(200, 100);
  std::wstring xml = std::wstring(L"<Window><VerticalLayout><RichEdit name=\"rich\" text=\"ab\" ") + c.attributes +
                     L" /></VerticalLayout></Window>";
  ASSERT_NE(BuildForm(window, xml.c_str()), nullptr);
  auto* rich = static_cast<CRichEditUI*>(window.manager().FindControlByName(L"rich"));
  HostNotifier host;
  window.manager().AddNotifier(&host);
  ::SetFocus(window.hwnd());
  rich->SetFocus();
  window.Send(WM_KEYDOWN, VK_END, 0);

  SetControlDown(c.control);
  window.Send(WM_KEYDOWN, VK_RETURN, 1);
  window.Send(WM_KEYUP, VK_RETURN, 1 | (KF_REPEAT << 16) | (KF_UP << 16));
  SetControlDown(false);

  EXPECT_EQ(std::wstring(rich->GetText().GetData()), c.newLine ? L"ab\r" : L"ab");
  EXPECT_EQ(host.Count(L"return"), c.newLine ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RichEditReturn,
    ::testing::Values(TReturnCase{"Return", L"", false, true}, TReturnCase{"CtrlReturn", L"", true, true},
                      TReturnCase{"ReturnNotWanted", L"wantreturn=\"false\"", false, false},
                      TReturnCase{"CtrlReturnNotWanted", L"wantctrlreturn=\"false\"", true, false},
                      TReturnCase{"ReturnWithoutCtrlReturn", L"wantctrlreturn=\"false\"", false, true}),
    [](const ::testing::TestParamInfo<TReturnCase>& info) { return info.param.name; });

// ---- The rich edit's caret in a layered window ----------------------------------

// The colour painted where the caret stands, half-way down its height.
DWORD PixelAtCaret(TestWindow& window) {
  POINT caret = {};
  ::GetCaretPos(&caret);
  return window.PaintedPixel(caret.x, caret.y + 5) & 0xFFFFFF;
}

TEST(RichEditCaretInALayeredWindow, ShowsWhileFocusedAndComesBackWithTheFocus) {
  TestWindow window(200, 100, WS_EX_LAYERED);
  window.manager().SetBackgroundTransparent(true);
  ASSERT_NE(BuildForm(window, L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\">"
                              L"<RichEdit name=\"rich\" /></VerticalLayout></Window>"),
            nullptr);
  auto* rich = static_cast<CRichEditUI*>(window.manager().FindControlByName(L"rich"));
  const DWORD white = 0xFFFFFF;
  const DWORD caretColor = window.manager().GetDefaultFontColor() & 0xFFFFFF;
  ASSERT_NE(caretColor, white);

  ::SetFocus(window.hwnd());
  rich->SetFocus();
  window.Paint();
  EXPECT_EQ(PixelAtCaret(window), caretColor) << "the caret of a focused editor";

  // Another window takes the keyboard: the caret goes.
  TestWindow other(50, 50);
  ::SetFocus(other.hwnd());
  window.PaintAll();
  EXPECT_EQ(PixelAtCaret(window), white) << "no caret while the window has no focus";

  // The user comes back and types: the caret shows after the new letter.
  POINT before = {};
  ::GetCaretPos(&before);
  ::SetFocus(window.hwnd());
  window.Send(WM_KEYDOWN, 'A', 0);
  window.Send(WM_CHAR, 'a', 0);
  window.Paint();
  POINT after = {};
  ::GetCaretPos(&after);
  EXPECT_GT(after.x, before.x);
  EXPECT_EQ(PixelAtCaret(window), caretColor) << "the caret once the focus is back";
}

}  // namespace
