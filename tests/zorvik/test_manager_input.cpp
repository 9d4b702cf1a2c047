// The manager turns mouse and keyboard messages of the test window into
// control events, focus, capture and tooltips.
#include <gtest/gtest.h>

#include <vector>

#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "base/CDelegate.h"
#include "core/CVerticalLayoutUI.h"

using Zorvik::CControlUI;
using Zorvik::CWindowManagerUI;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// A window with a root container and three children side by side:
// a at x 10..60, b at 70..120, c at 130..180, all at y 10..50.
class InputTest : public ::testing::Test {
 protected:
  // The root is created and filled before it is attached, and the notifier is added first, so
  // every notification from the start is recorded.
  void SetUp() override {
    root = new TestContainerUI(L"root");
    a = AddChild(L"a", 10);
    b = AddChild(L"b", 70);
    c = AddChild(L"c", 130);
    manager().AddNotifier(&notifier);
    manager().AttachRootControl(root);
    window.PaintAll();  // lays the tree out
  }

  // Children are placed by the "pos" attribute, a 50 by 40 box whose left edge is x. For example,
  // x 70 gives "70,10,120,50".
  RecordingControlUI* AddChild(const wchar_t* name, int x) {
    RecordingControlUI* child = new RecordingControlUI(name);
    wchar_t pos[64];
    // swprintf is bounded by the 64-character buffer, far more than four integers need.
    swprintf(pos, 64, L"%d,10,%d,50", x, x + 50);
    child->SetAttribute(L"pos", pos);
    root->Add(child);
    return child;
  }

  CWindowManagerUI& manager() { return window.manager(); }

  void ClearRecords() {
    // root is cast so the braced list holds one element type, which the range-for needs to deduce
    // its initializer_list.
    for (RecordingControlUI* control : {static_cast<RecordingControlUI*>(root), a, b, c}) control->events.clear();
    notifier.notes.clear();
  }

  TestWindow window;
  RecordingNotifier notifier;
  TestContainerUI* root = nullptr;
  RecordingControlUI* a = nullptr;
  RecordingControlUI* b = nullptr;
  RecordingControlUI* c = nullptr;
};

// Wrapping the braced list in a call keeps its commas inside parentheses. Passed straight to
// EXPECT_EQ, they would split the macro's arguments.
std::vector<int> Types(std::initializer_list<int> types) { return std::vector<int>(types); }

}  // namespace

TEST_F(InputTest, MovingFromOneControlToAnotherLeavesEntersAndMoves) {
  window.Mouse(WM_MOUSEMOVE, 20, 20);
  // The first move over a control gives it an enter and then the move itself.
  EXPECT_EQ(Types({Zorvik::kEventMouseEnter, Zorvik::kEventMouseMove}), a->EventTypes());
  ClearRecords();
  window.Mouse(WM_MOUSEMOVE, 80, 20);
  // Leaving a sends it only a leave; the control newly under the mouse gets the enter and the
  // move, with the client point and itself as sender.
  EXPECT_EQ(Types({Zorvik::kEventMouseLeave}), a->EventTypes());
  EXPECT_EQ(Types({Zorvik::kEventMouseEnter, Zorvik::kEventMouseMove}), b->EventTypes());
  ASSERT_EQ(2u, b->events.size());
  EXPECT_EQ(80, b->events[1].mousePoint.x);
  EXPECT_EQ(20, b->events[1].mousePoint.y);
  EXPECT_EQ(b, b->events[1].sender);
  EXPECT_EQ(80, manager().GetMousePos().x);
}

TEST_F(InputTest, WhileAButtonIsHeldMovesGoToTheControlPressed) {
  window.Mouse(WM_MOUSEMOVE, 20, 20);
  window.Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  // Pressing a button on a control starts the manager's capture.
  EXPECT_TRUE(manager().IsCaptured());
  ClearRecords();
  window.Mouse(WM_MOUSEMOVE, 80, 20, MK_LBUTTON);
  // While captured, the pressed control a keeps getting moves, after its leave, even at x 80 over
  // b. b only gets the enter.
  EXPECT_EQ(Types({Zorvik::kEventMouseLeave, Zorvik::kEventMouseMove}), a->EventTypes());
  EXPECT_EQ(80, a->events.back().mousePoint.x);
  EXPECT_EQ(Types({Zorvik::kEventMouseEnter}), b->EventTypes());

  window.Mouse(WM_LBUTTONUP, 80, 20);
  // The release goes to the pressed control, not to b under the mouse, and ends the capture.
  EXPECT_EQ(Zorvik::kEventButtonUp, a->events.back().type);
  EXPECT_EQ(0, b->CountEvents(Zorvik::kEventButtonUp));
  EXPECT_FALSE(manager().IsCaptured());
  window.Mouse(WM_LBUTTONUP, 80, 20);  // no pressed control: nothing
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventButtonUp));
}

TEST_F(InputTest, ButtonsFocusCaptureAndReport) {
  window.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON | MK_SHIFT);
  ASSERT_EQ(1, a->CountEvents(Zorvik::kEventButtonDown));
  const ZorvikTest::TRecordedEvent& down = a->events.back();
  // keyState and wParam both carry the MK_ flags of the message, and lParam keeps the packed
  // client point.
  EXPECT_EQ(MK_LBUTTON | MK_SHIFT, down.keyState);
  EXPECT_EQ(static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT), down.wParam);
  EXPECT_EQ(MAKELPARAM(30, 30), down.lParam);
  EXPECT_EQ(a, manager().GetFocus());
  EXPECT_TRUE(a->IsFocused());
  EXPECT_EQ(1, notifier.Count(L"setfocus"));
  // The window itself holds the system mouse capture while the button is down.
  EXPECT_EQ(::GetCapture(), window.hwnd());
  window.Mouse(WM_LBUTTONUP, 30, 30);

  // A double click neither moves the focus nor sends a button down.
  window.Mouse(WM_LBUTTONDBLCLK, 80, 30, MK_LBUTTON);
  EXPECT_EQ(1, b->CountEvents(Zorvik::kEventDoubleClick));
  EXPECT_EQ(MK_LBUTTON, b->events.back().keyState);
  EXPECT_EQ(a, manager().GetFocus());
  window.Mouse(WM_LBUTTONUP, 80, 30);
  EXPECT_EQ(1, b->CountEvents(Zorvik::kEventButtonUp));

  // The right button focuses.
  window.Mouse(WM_RBUTTONDOWN, 140, 30, MK_RBUTTON);
  EXPECT_EQ(1, c->CountEvents(Zorvik::kEventRightButtonDown));
  EXPECT_EQ(c, manager().GetFocus());
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventKillFocus));
  EXPECT_EQ(c, a->events.back().sender);  // the kill focus names the gainer

  // Its context menu goes to the pressed control, which then is none. The
  // event names the control in lParam and keeps wParam 0, and so does the
  // "menu" notification of a control with a menu.
  c->SetMenuEnabled(true);
  POINT screen = {150, 35};
  ::ClientToScreen(window.hwnd(), &screen);
  // WM_CONTEXTMENU carries screen coordinates, which the manager turns back into the client point
  // 150.
  window.Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.hwnd()), MAKELPARAM(screen.x, screen.y));
  ASSERT_EQ(1, c->CountEvents(Zorvik::kEventContextMenu));
  EXPECT_EQ(reinterpret_cast<LPARAM>(c), c->events.back().lParam);
  EXPECT_EQ(0u, c->events.back().wParam);
  // The event's keyState holds the low word of the message's wParam, which here is the window
  // handle.
  EXPECT_EQ(LOWORD(reinterpret_cast<WPARAM>(window.hwnd())), c->events.back().keyState);
  EXPECT_EQ(150, c->events.back().mousePoint.x);
  ASSERT_EQ(1, notifier.Count(L"menu"));
  EXPECT_EQ(0u, notifier.notes.back().wParam);
  EXPECT_EQ(reinterpret_cast<LPARAM>(c), notifier.notes.back().lParam);
  // After the context menu, nothing is pressed or captured, so the later release reaches c with no
  // button up.
  EXPECT_FALSE(manager().IsCaptured());
  window.Mouse(WM_LBUTTONUP, 140, 30);
  EXPECT_EQ(0, c->CountEvents(Zorvik::kEventButtonUp));
}

TEST_F(InputTest, ClicksOnNothingOnlyFocusTheWindow) {
  // With the root's mouse disabled and the click outside every child, no control is found: nothing
  // is captured or focused, yet the window takes the keyboard focus.
  root->SetMouseEnabled(false);
  window.Mouse(WM_LBUTTONDOWN, 200, 100);
  EXPECT_FALSE(manager().IsCaptured());
  EXPECT_EQ(nullptr, manager().GetFocus());
  EXPECT_EQ(window.hwnd(), ::GetFocus());
}

TEST_F(InputTest, TheWheelReportsItsDirectionAndHoverFollows) {
  window.Mouse(WM_MOUSEMOVE, 20, 20);
  ClearRecords();
  POINT screen = {85, 25};
  ::ClientToScreen(window.hwnd(), &screen);
  // Wheel lParam is in screen coordinates. b, under the point, gets both turns even though the
  // last move hovered a.
  window.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
  window.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  ASSERT_EQ(2, b->CountEvents(Zorvik::kEventScrollWheel));
  EXPECT_EQ(1u, b->events[0].wParam);  // towards the user
  // A positive delta, away from the user, gives wParam 0.
  EXPECT_EQ(0u, b->events[1].wParam);
  EXPECT_EQ(85, b->events[0].mousePoint.x);
  // Each wheel turn ends with a move at the last mouse point.
  EXPECT_EQ(2, a->CountEvents(Zorvik::kEventMouseMove));
}

TEST_F(InputTest, KeysGoToTheFocusAndKeyUpToTheControlThatHadTheKeyDown) {
  window.Send(WM_KEYDOWN, 'X', 0);
  // Without a focused control, the key down is dropped.
  EXPECT_TRUE(a->events.empty());  // no focus, nobody
  a->SetFocus();
  ClearRecords();
  window.Send(WM_KEYDOWN, 'X', 0x1);
  window.Send(WM_CHAR, L'x', 0x1);
  b->SetFocus();
  window.Send(WM_KEYUP, 'X', 0xC0000001);
  // a gets the key down and char while it has the focus, then its kill focus. The key up still
  // goes to a because a took the key down, even though b now has the focus.
  EXPECT_EQ(Types({Zorvik::kEventKeyDown, Zorvik::kEventChar, Zorvik::kEventKillFocus, Zorvik::kEventKeyUp}),
            a->EventTypes());
  EXPECT_EQ(L'X', a->events[0].key);
  EXPECT_EQ(L'x', a->events[1].key);
  // The message's lParam is passed unchanged in the event.
  EXPECT_EQ(0xC0000001, static_cast<DWORD>(a->events[3].lParam));
  window.Send(WM_KEYUP, 'X', 0xC0000001);
  // Once that key up is delivered, the next one goes to nobody: neither a nor b sees it.
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventKeyUp));
  EXPECT_EQ(0, b->CountEvents(Zorvik::kEventKeyUp));

  // Keyboard events carry the modifier keys.
  ZorvikTest::SetShiftDown(true);
  window.Send(WM_KEYDOWN, 'Y', 0);
  ZorvikTest::SetShiftDown(false);
  // Only the Shift and Control bits are compared, so other modifier bits in keyState do not
  // matter.
  EXPECT_EQ(Zorvik::kKeyStateShift, b->events.back().keyState & (Zorvik::kKeyStateShift | Zorvik::kKeyStateControl));
}

// Only a and c are tab stops, so Tab moves the focus from a straight to c.
TEST_F(InputTest, KeysOfANativeChildReachTheManagerOfItsWindow) {
  a->m_controlFlags = Zorvik::kFlagTabStop;
  c->m_controlFlags = Zorvik::kFlagTabStop;
  a->SetFocus();
  HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 100, 60, 20, window.hwnd(), nullptr,
                                nullptr, nullptr);
  ::PostMessageW(edit, WM_KEYDOWN, VK_TAB, 0);
  window.Pump();
  EXPECT_EQ(c, manager().GetFocus());
  ::DestroyWindow(edit);
}

TEST_F(InputTest, FocusGoesOnlyToVisibleEnabledControlsOfThisManager) {
  b->SetEnabled(false);
  b->SetFocus();
  // A disabled control is refused the focus.
  EXPECT_EQ(nullptr, manager().GetFocus());
  c->SetVisible(false);
  c->SetFocus();
  // So is an invisible control.
  EXPECT_EQ(nullptr, manager().GetFocus());
  RecordingControlUI stranger;
  // A control that belongs to no manager's tree is refused as well.
  manager().SetFocus(&stranger);
  EXPECT_EQ(nullptr, manager().GetFocus());
  a->SetFocus();
  a->SetFocus();
  // Focusing the control that already has the focus sends no second set focus and no second
  // notification.
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventSetFocus));
  EXPECT_EQ(1, notifier.Count(L"setfocus"));
  // Clearing the focus notifies "killfocus", and the control's kill focus event names no gainer.
  manager().SetFocus(nullptr);
  EXPECT_EQ(1, notifier.Count(L"killfocus"));
  EXPECT_EQ(nullptr, a->events.back().sender);
}

TEST_F(InputTest, CloseEndsHoverAndPressAndFocus) {
  window.Mouse(WM_MOUSEMOVE, 20, 20);
  window.Mouse(WM_LBUTTONDOWN, 20, 20);
  ClearRecords();
  LRESULT handled = 0;
  // MessageHandler returns false for WM_CLOSE, so the message is not marked handled.
  EXPECT_FALSE(manager().MessageHandler(WM_CLOSE, 0, 0, handled));
  // On close, the hovered control gets its leave, the pressed control its button up, and the
  // focused control its kill focus, in that order.
  EXPECT_EQ(Types({Zorvik::kEventMouseLeave, Zorvik::kEventButtonUp, Zorvik::kEventKillFocus}), a->EventTypes());
  EXPECT_EQ(nullptr, manager().GetFocus());
  window.Mouse(WM_LBUTTONUP, 20, 20);
  // The press ended at close, so the later release adds no second button up.
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventButtonUp));
  // Releases the capture the press took, before the fixture is torn down.
  manager().ReleaseCapture();
}

TEST_F(InputTest, SetCursorGoesToControlsThatAskForIt) {
  // Only b asks for set-cursor events.
  b->m_controlFlags = Zorvik::kFlagSetCursor;
  POINT onA = {20, 20};
  POINT onB = {80, 20};
  ::ClientToScreen(window.hwnd(), &onA);
  ::ClientToScreen(window.hwnd(), &onB);
  LRESULT result = 0;

  ::SetCursorPos(onA.x, onA.y);
  // a did not ask for the event, so WM_SETCURSOR is left unhandled and the default cursor applies.
  EXPECT_FALSE(manager().MessageHandler(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.hwnd()),
                                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), result));
  ::SetCursorPos(onB.x, onB.y);
  // Over b the message is handled, and b gets the event at the client point (80, 20).
  EXPECT_TRUE(manager().MessageHandler(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.hwnd()),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), result));
  ASSERT_EQ(1, b->CountEvents(Zorvik::kEventSetCursor));
  EXPECT_EQ(80, b->events.back().mousePoint.x);
  // Outside the client area (HTCAPTION), no control is asked.
  EXPECT_FALSE(manager().MessageHandler(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.hwnd()),
                                        MAKELPARAM(HTCAPTION, WM_MOUSEMOVE), result));
  manager().SetCapture();
  // While captured, WM_SETCURSOR is handled without sending b another event; its count stays 1.
  EXPECT_TRUE(manager().MessageHandler(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.hwnd()),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), result));
  manager().ReleaseCapture();
  EXPECT_EQ(1, b->CountEvents(Zorvik::kEventSetCursor));
  TestWindow::ParkCursor();
}

TEST_F(InputTest, HoverShowsTheTooltipAndLeavingHidesIt) {
  b->SetToolTip(L"the tip of b");
  POINT onB = {90, 30};
  ::ClientToScreen(window.hwnd(), &onB);
  ::SetCursorPos(onB.x, onB.y);
  // The move sets the hovered control, and the hover message then goes to it.
  window.Mouse(WM_MOUSEMOVE, 90, 30);
  window.Mouse(WM_MOUSEHOVER, 90, 30);
  EXPECT_EQ(1, b->CountEvents(Zorvik::kEventMouseHover));

  HWND tip = manager().GetToolTipWindow();
  ASSERT_NE(nullptr, tip);
  // The tooltip window holds one tool, keyed by the window handle as both hwnd and uId, which is
  // how its text is read back.
  EXPECT_EQ(1, ::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  wchar_t text[80] = {};
  TOOLINFOW tool = {};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window.hwnd();
  tool.uId = reinterpret_cast<UINT_PTR>(window.hwnd());
  tool.lpszText = text;
  ::SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(L"the tip of b", text);
  EXPECT_TRUE(::IsWindowVisible(tip));
  EXPECT_EQ(window.hwnd(), ::GetWindow(tip, GW_OWNER));

  // A move arms the tracking again; leaving the window then ends the hover.
  window.Mouse(WM_MOUSEMOVE, 91, 30);
  window.Send(WM_MOUSELEAVE);
  // The leave hides the tip and sends b a leave.
  EXPECT_FALSE(::IsWindowVisible(tip));
  EXPECT_EQ(1, b->CountEvents(Zorvik::kEventMouseLeave));
  TestWindow::ParkCursor();
}

TEST_F(InputTest, HoverOverAControlWithoutATipShowsNone) {
  window.Mouse(WM_MOUSEMOVE, 20, 20);
  window.Mouse(WM_MOUSEHOVER, 20, 20);
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventMouseHover));
  // Without tip text, no tooltip window is created at all.
  EXPECT_EQ(nullptr, manager().GetToolTipWindow());
}

TEST_F(InputTest, TabWalksTheTabStopsAndWrapsAround) {
  a->m_controlFlags = Zorvik::kFlagTabStop;
  c->m_controlFlags = Zorvik::kFlagTabStop;
  // A hidden tab stop at x 190 must be skipped by every step.
  RecordingControlUI* hidden = AddChild(L"hidden", 190);
  hidden->m_controlFlags = Zorvik::kFlagTabStop;
  hidden->SetVisible(false);
  window.PaintAll();
  // Starting with no focus, stepping forward lands on the first tab stop, a.
  manager().TabToNextControl(true);
  ASSERT_EQ(a, manager().GetFocus());

  const struct {
    bool shift;
    CControlUI* focus;
  } steps[] = {{false, c}, {false, a}, {true, c}, {true, a}};
  for (const auto& step : steps) {
    ZorvikTest::SetShiftDown(step.shift);
    ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_TAB, 0);
    window.Pump();
    EXPECT_EQ(step.focus, manager().GetFocus()) << "step " << (&step - steps);
  }
  ZorvikTest::SetShiftDown(false);
  // The Tab key itself never reaches the controls.
  EXPECT_EQ(0, a->CountEvents(Zorvik::kEventKeyDown));
  EXPECT_EQ(0, c->CountEvents(Zorvik::kEventKeyDown));
}

TEST_F(InputTest, ARichEditThatWantsTabKeepsIt) {
  const struct {
    // answers sets whether the control replies to the want-Tab question, wants is its reply, and
    // keeps is whether the focus should stay on a.
    const wchar_t* className;
    bool answers;
    bool wants;
    bool keeps;
  } cases[] = {
      {L"TestRichEditUI", true, true, true},
      {L"TestRichEditUI", true, false, false},
      {L"TestRichEditUI", false, false, false},
      {L"TestEditUI", true, true, false},  // only a rich edit is asked
  };
  a->m_controlFlags = Zorvik::kFlagTabStop;
  c->m_controlFlags = Zorvik::kFlagTabStop;
  for (const auto& test : cases) {
    a->m_className = test.className;
    a->m_answersWantsTab = test.answers;
    a->m_wantsTab = test.wants;
    // The focus is reset to a and its records cleared, so each case starts alike.
    a->SetFocus();
    a->events.clear();
    ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_TAB, 0);
    window.Pump();
    EXPECT_EQ(test.keeps ? a : c, manager().GetFocus()) << "case " << (&test - cases);
    EXPECT_EQ(test.keeps ? 1 : 0, a->CountEvents(Zorvik::kEventKeyDown)) << "case " << (&test - cases);
  }
}

TEST_F(InputTest, AltAndAShortcutFocusAndActivateTheControlAfterALabel) {
  // The shortcut search walks the last child first: the label is met before
  // the control listed ahead of it.
  RecordingControlUI* label = AddChild(L"label", 190);
  label->m_className = L"TestLabelUI";
  label->SetShortcut(L'n');
  b->SetShortcut(L'B');
  ::PostMessageW(window.hwnd(), WM_SYSCHAR, L'n', 0x20000000);
  window.Pump();
  EXPECT_EQ(c, manager().GetFocus());
  EXPECT_EQ(1, c->activations);
  EXPECT_EQ(0, label->activations);

  ::PostMessageW(window.hwnd(), WM_SYSCHAR, L'b', 0x20000000);
  window.Pump();
  EXPECT_EQ(b, manager().GetFocus());
  EXPECT_EQ(1, b->activations);

  b->SetVisible(false);
  ::PostMessageW(window.hwnd(), WM_SYSCHAR, L'b', 0x20000000);
  window.Pump();
  EXPECT_EQ(1, b->activations);
}

TEST_F(InputTest, SystemKeysReachTheFocusWithoutASender) {
  // The move records the last mouse point that keyboard events carry.
  window.Mouse(WM_MOUSEMOVE, 33, 44);
  b->SetFocus();
  ::PostMessageW(window.hwnd(), WM_SYSKEYDOWN, VK_F10, 0);
  window.Pump();
  ASSERT_EQ(1, b->CountEvents(Zorvik::kEventSysKey));
  // System keys go to the focused control with no sender set, and key holds the virtual key.
  EXPECT_EQ(nullptr, b->events.back().sender);
  EXPECT_EQ(VK_F10, b->events.back().key);
  // Like every keyboard event it carries the last mouse point.
  EXPECT_EQ(33, b->events.back().mousePoint.x);
  EXPECT_EQ(44, b->events.back().mousePoint.y);
}

TEST_F(InputTest, TheMessageLoopTranslatesUntilQuit) {
  a->m_controlFlags = Zorvik::kFlagTabStop;
  c->m_controlFlags = Zorvik::kFlagTabStop;
  a->SetFocus();
  ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_TAB, 0);
  ::PostMessageW(window.hwnd(), WM_CHAR, L'q', 0);
  ::PostQuitMessage(0);
  CWindowManagerUI::MessageLoop();
  EXPECT_EQ(c, manager().GetFocus());
  EXPECT_EQ(1, c->CountEvents(Zorvik::kEventChar));
}

namespace {

// Counts every message it is asked about and returns its answer each time, but marks a message
// handled only if it is the one it was built for.
class Filter : public Zorvik::IMessageFilterUI {
 public:
  explicit Filter(UINT message, LRESULT answer) : m_message(message), m_answer(answer) {}
  LRESULT FilterMessage(UINT message, WPARAM, LPARAM, bool& handled) override {
    ++seen;
    handled = message == m_message;
    return m_answer;
  }
  int seen = 0;

 private:
  UINT m_message;
  LRESULT m_answer;
};

// Counts every message it is asked about and returns the same answer each time.
class Accelerator : public Zorvik::ITranslateAccelerator {
 public:
  explicit Accelerator(LRESULT answer) : m_answer(answer) {}
  LRESULT TranslateAccelerator(MSG*) override {
    ++seen;
    return m_answer;
  }
  int seen = 0;

 private:
  LRESULT m_answer;
};

}  // namespace

TEST_F(InputTest, FiltersTakeMessagesBeforeTheManager) {
  Filter first(WM_KEYDOWN, 42);
  Filter second(WM_KEYDOWN, 7);
  manager().AddMessageFilter(&first);
  manager().AddMessageFilter(&second);
  a->SetFocus();
  ClearRecords();
  // The filter added first is asked first. Its handling ends the message there, with its answer
  // 42, before the second filter or the focused control sees it.
  EXPECT_EQ(42, window.Send(WM_KEYDOWN, 'A', 0));
  EXPECT_EQ(0, second.seen);
  EXPECT_TRUE(a->events.empty());
  EXPECT_TRUE(manager().RemoveMessageFilter(&first));
  // Removing a filter that is no longer registered returns false.
  EXPECT_FALSE(manager().RemoveMessageFilter(&first));
  // With the first filter gone, the second one answers with 7.
  EXPECT_EQ(7, window.Send(WM_KEYDOWN, 'A', 0));
  manager().RemoveMessageFilter(&second);

  Filter tab(WM_KEYDOWN, 0);
  manager().AddPreMessageFilter(&tab);
  c->m_controlFlags = Zorvik::kFlagTabStop;
  MSG msg = {};
  msg.hwnd = window.hwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  // A pre-message filter that handles the Tab makes TranslateMessage report the message as taken,
  // and the focus stays on a.
  EXPECT_TRUE(CWindowManagerUI::TranslateMessage(&msg));
  EXPECT_EQ(a, manager().GetFocus());  // the filter took the Tab
  manager().RemovePreMessageFilter(&tab);
}

TEST_F(InputTest, OnlyTheFirstAcceleratorIsAskedAndZeroMeansTranslated) {
  Accelerator takes(0);
  Accelerator never(0);
  manager().AddTranslateAccelerator(&takes);
  manager().AddTranslateAccelerator(&never);
  MSG msg = {};
  msg.hwnd = window.hwnd();
  msg.message = WM_CHAR;
  msg.wParam = L'a';
  // An answer of 0 counts as translated: TranslateMessage returns true and no later accelerator is
  // asked.
  EXPECT_TRUE(CWindowManagerUI::TranslateMessage(&msg));
  EXPECT_EQ(1, takes.seen);
  EXPECT_EQ(0, never.seen);
  manager().RemoveTranslateAccelerator(&takes);
  manager().RemoveTranslateAccelerator(&never);
  Accelerator passes(1);
  manager().AddTranslateAccelerator(&passes);
  // An answer of 1 leaves the message untranslated, so TranslateMessage returns false.
  EXPECT_FALSE(CWindowManagerUI::TranslateMessage(&msg));
  manager().RemoveTranslateAccelerator(&passes);
}

namespace {

// A native child that records the messages reflected back to it.
struct ReflectedLog {
  // Filled by ChildProc with each reflected message it receives.
  std::vector<UINT> messages;
};

// Records and answers 0x55 only for messages in the reflected range 0x2000 to 0x2FFF, and only
// once a log is attached through GWLP_USERDATA. Everything else goes to DefWindowProcW.
LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ReflectedLog* log = reinterpret_cast<ReflectedLog*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (log && message >= 0x2000 && message < 0x3000) {
    log->messages.push_back(message);
    return 0x55;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST_F(InputTest, NativeChildMessagesAreReflectedToTheChild) {
  ReflectedLog log;
  HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 100, 20, 20, window.hwnd(), nullptr,
                                 nullptr, nullptr);
  ::SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
  ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc));

  // NMHDR holds the sender's handle, its id and the notification code, and the handle is what
  // routes the message to the child.
  NMHDR header = {child, 1, 0};
  EXPECT_EQ(0x55, window.Send(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header)));
  EXPECT_EQ(0x55, window.Send(WM_COMMAND, 1, reinterpret_cast<LPARAM>(child)));
  EXPECT_EQ(0x55, window.Send(WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(child)));
  EXPECT_EQ(0x55, window.Send(WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child)));
  // Each message comes back to the child as message + 0x2000, and 0x2111 is WM_COMMAND + 0x2000.
  // The child's answer 0x55 is what the window returns.
  const std::vector<UINT> expected = {WM_NOTIFY + 0x2000, 0x2111, WM_CTLCOLOREDIT + 0x2000, WM_CTLCOLORSTATIC + 0x2000};
  EXPECT_EQ(expected, log.messages);

  LRESULT result = 0;
  // Without a child in lParam, nothing is reflected: WM_NOTIFY is still reported handled,
  // WM_COMMAND is not, and the log stays at four entries.
  EXPECT_TRUE(manager().MessageHandler(WM_NOTIFY, 0, 0, result));
  EXPECT_FALSE(manager().MessageHandler(WM_COMMAND, 0, 0, result));
  EXPECT_EQ(4u, log.messages.size());
  ::DestroyWindow(child);
}

TEST_F(InputTest, TrackingLimitsComeFromTheWindowSettings) {
  // A setting of 0 leaves that coordinate as it was.
  manager().SetMinInfo(120, 0);
  manager().SetMaxInfo(0, 300);
  MINMAXINFO info = {};
  info.ptMinTrackSize = {1, 2};
  info.ptMaxTrackSize = {3, 4};
  LRESULT result = 0;
  // Only the non-zero settings are written: min x becomes 120 and max y 300, while min y stays 2
  // and max x stays 3.
  EXPECT_FALSE(manager().MessageHandler(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), result));
  EXPECT_EQ(120, info.ptMinTrackSize.x);
  EXPECT_EQ(2, info.ptMinTrackSize.y);
  EXPECT_EQ(3, info.ptMaxTrackSize.x);
  EXPECT_EQ(300, info.ptMaxTrackSize.y);
}

namespace {

struct NotifyGate {
  // Counts each call and returns whatever take points to; the notify record is not used.
  bool Decide(void* notify, bool* take) {
    ++calls;
    return *take;
  }
  int calls = 0;
};

}  // namespace

TEST_F(InputTest, ASendersOwnHandlerCanKeepANotificationFromTheWindow) {
  NotifyGate gate;
  bool take = true;
  // The handler is registered on a only, with take pointing at the local flag.
  a->OnNotify.Add(Zorvik::CDelegate<NotifyGate, NotifyGate, bool*>(&gate, &NotifyGate::Decide, L"", &take));
  manager().SendNotify(a, L"click");
  EXPECT_EQ(1, gate.calls);
  // While the handler returns true, the notification goes no further, so the window's notifier
  // never sees it.
  EXPECT_EQ(0, notifier.Count(L"click"));
  take = false;
  // When the handler returns false, the notification reaches the notifier with its wParam and
  // lParam.
  manager().SendNotify(a, L"click", 3, 4);
  ASSERT_EQ(1, notifier.Count(L"click"));
  EXPECT_EQ(3u, notifier.notes.back().wParam);
  EXPECT_EQ(4, notifier.notes.back().lParam);
  // b has no handler, so its notification passes straight through.
  manager().SendNotify(b, L"click");
  EXPECT_EQ(2, notifier.Count(L"click"));
}

TEST_F(InputTest, NotificationsCarryTheMousePointAndTheVirtualWindow) {
  window.Mouse(WM_MOUSEMOVE, 33, 44);
  root->SetVirtualWnd(L"panel");
  manager().SendNotify(a, L"click");
  ASSERT_EQ(1, notifier.Count(L"click"));
  // The name set on the root container comes with a notification sent by its child a.
  EXPECT_EQ(L"panel", notifier.notes.back().virtualWindowName);
  EXPECT_EQ(33, notifier.notes.back().mousePoint.x);
  EXPECT_EQ(44, notifier.notes.back().mousePoint.y);
}

namespace {

// A host that removes a control from its container when a given
// notification comes from a given sender.
class RemovingNotifier : public Zorvik::INotifyUI {
 public:
  // Removes the victim the first time a notification of the given type comes from the given
  // sender. The victim is then cleared, so later notifications do nothing.
  RemovingNotifier(const wchar_t* type, CControlUI* sender, Zorvik::IContainerUI* owner, CControlUI* victim)
      : m_type(type), m_sender(sender), m_owner(owner), m_victim(victim) {}
  void Notify(Zorvik::TNotifyRecord& notify) override {
    if (m_victim == nullptr || notify.sender != m_sender || notify.type != m_type) return;
    m_owner->Remove(m_victim);
    m_victim = nullptr;
  }

 private:
  const wchar_t* m_type;
  CControlUI* m_sender;
  Zorvik::IContainerUI* m_owner;
  CControlUI* m_victim;
};

// A control that has its container remove a control (maybe itself) when an
// event of a given type reaches it.
class RemoverUI : public RecordingControlUI {
 public:
  // The event is recorded first, then the victim is removed once. The victim is cleared before
  // Remove, and the pointer kept in a local, so the control can remove itself without touching its
  // own members afterwards.
  void DoEvent(Zorvik::TEventRecord& event) override {
    RecordingControlUI::DoEvent(event);
    if (event.type != removeOn || victim == nullptr) return;
    CControlUI* going = victim;
    victim = nullptr;
    owner->Remove(going);
  }
  int removeOn = Zorvik::kEventMouseLeave;
  Zorvik::IContainerUI* owner = nullptr;
  CControlUI* victim = nullptr;
};

}  // namespace

TEST_F(InputTest, AControlRemovedWhileItsPressTakesTheFocusGetsNoPressAndNoCapture) {
  a->SetFocus();
  // a has the focus, so pressing b first takes the focus from a, and that kill focus removes b.
  RemovingNotifier host(L"killfocus", a, root, b);
  manager().AddNotifier(&host);
  ClearRecords();
  window.Mouse(WM_LBUTTONDOWN, 80, 30, MK_LBUTTON);
  EXPECT_EQ(0, b->CountEvents(Zorvik::kEventSetFocus));
  EXPECT_EQ(0, b->CountEvents(Zorvik::kEventButtonDown));
  // The removed b is neither focused nor pressed, and no capture starts, neither in the manager
  // nor in the system.
  EXPECT_EQ(nullptr, manager().GetFocus());
  EXPECT_FALSE(manager().IsCaptured());
  EXPECT_NE(window.hwnd(), ::GetCapture());
  manager().RemoveNotifier(&host);
  // Pumping lets the queued deletion of b run before the release is sent.
  window.Pump();
  window.Mouse(WM_LBUTTONUP, 80, 30);
}

TEST_F(InputTest, AShortcutsControlRemovedByItsFocusIsNotActivated) {
  b->SetShortcut(L'B');
  // Focusing b notifies "setfocus", and the host then removes b.
  RemovingNotifier host(L"setfocus", b, root, b);
  manager().AddNotifier(&host);
  MSG msg = {};
  msg.hwnd = window.hwnd();
  msg.message = WM_SYSCHAR;
  msg.wParam = L'b';
  // The shortcut message is still reported as handled.
  EXPECT_TRUE(CWindowManagerUI::TranslateMessage(&msg));
  EXPECT_EQ(0, b->activations);  // read before the queued deletion runs
  EXPECT_EQ(nullptr, manager().GetFocus());
  manager().RemoveNotifier(&host);
  window.Pump();
}

TEST(ManagerFocus, AControlDeletedWhileTheOldFocusLetsGoIsNotFocused) {
  TestWindow window;
  RecordingNotifier notifier;
  window.manager().AddNotifier(&notifier);
  Zorvik::CVerticalLayoutUI* root = new Zorvik::CVerticalLayoutUI;
  root->SetDelayedDestroy(false);  // removed children die at once
  RecordingControlUI* a = new RecordingControlUI(L"a");
  RecordingControlUI* b = new RecordingControlUI(L"b");
  bool bDead = false;
  // Becomes true once b is destroyed, which the test reads after the removal.
  b->m_destroyedFlag = &bDead;
  root->Add(a);
  root->Add(b);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  a->SetFocus();
  RemovingNotifier host(L"killfocus", a, root, b);
  window.manager().AddNotifier(&host);
  notifier.notes.clear();

  // Asking to focus b first takes the focus from a. The host removes b during that kill focus, and
  // b is destroyed at once, so nothing is focused and no "setfocus" is sent.
  window.manager().SetFocus(b);
  EXPECT_TRUE(bDead);
  EXPECT_EQ(nullptr, window.manager().GetFocus());
  EXPECT_EQ(1, notifier.Count(L"killfocus"));
  EXPECT_EQ(0, notifier.Count(L"setfocus"));
  window.manager().RemoveNotifier(&host);
}

// Application code gives the focused control several attributes at once;
// "visible" makes it lose the focus, and the handler deletes it at once.
TEST(ManagerFocus, AttributesAfterTheOneThatHidAndDeletedTheFocusAreNotApplied) {
  TestWindow window;
  Zorvik::CVerticalLayoutUI* root = new Zorvik::CVerticalLayoutUI;
  root->SetDelayedDestroy(false);  // removed children die at once
  RecordingControlUI* a = new RecordingControlUI(L"a");
  RecordingControlUI* b = new RecordingControlUI(L"b");
  bool aDead = false;
  a->m_destroyedFlag = &aDead;
  root->Add(a);
  root->Add(b);
  window.manager().AttachRootControl(root);
  window.PaintAll();

  // Nothing deleted: every pair applies.
  b->SetFocus();
  // With nothing deleted, hiding b also takes its focus away, and the text and tooltip that follow
  // are still applied.
  b->SetAttributesFromText(L"visible=\"false\" text=\"hidden\" tooltip=\"tip\"");
  EXPECT_FALSE(b->IsVisible());
  EXPECT_EQ(std::wstring(L"hidden"), b->GetText().GetData());
  EXPECT_EQ(std::wstring(L"tip"), b->GetToolTip().GetData());
  EXPECT_EQ(nullptr, window.manager().GetFocus());

  a->SetFocus();
  RemovingNotifier host(L"killfocus", a, root, a);
  window.manager().AddNotifier(&host);
  // This time, losing the focus deletes a while "visible" is applied, leaving one child in the
  // root.
  a->SetAttributesFromText(L"visible=\"false\" text=\"hidden\" tooltip=\"tip\" userdata=\"data\"");
  EXPECT_TRUE(aDead);
  EXPECT_EQ(1, root->GetCount());
  EXPECT_EQ(nullptr, window.manager().GetFocus());
  window.manager().RemoveNotifier(&host);
}

TEST(ManagerHover, AControlRemovedWhenTheMouseLeavesAnotherIsNotEntered) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI(L"root");
  // a is a RemoverUI with its default trigger, the mouse leave, and its victim is b.
  RemoverUI* a = new RemoverUI;
  RecordingControlUI* b = new RecordingControlUI(L"b");
  bool bDead = false;
  b->m_destroyedFlag = &bDead;
  a->SetAttribute(L"pos", L"10,10,60,50");
  b->SetAttribute(L"pos", L"70,10,120,50");
  root->Add(a);
  root->Add(b);
  a->owner = root;
  a->victim = b;
  window.manager().AttachRootControl(root);
  window.PaintAll();

  window.Mouse(WM_MOUSEMOVE, 20, 20);
  root->events.clear();
  window.Mouse(WM_MOUSEMOVE, 80, 20);
  // Moving from a to b sends a its leave, which removes b before b is entered, so b sees nothing.
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventMouseLeave));
  EXPECT_TRUE(b->events.empty());
  // What lies under the point now is entered instead.
  EXPECT_EQ(1, root->CountEvents(Zorvik::kEventMouseEnter));
  window.Pump();
  // The test container removes children without destroying them at once; b is destroyed only once
  // the queued messages are pumped.
  EXPECT_TRUE(bDead);
  root->events.clear();
  window.Mouse(WM_MOUSEMOVE, 20, 20);  // nothing may reach the deleted control
  ASSERT_FALSE(root->events.empty());
  // Back over a, the first event is the root's leave, with the root as sender. The hover had
  // passed to the root, so nothing goes to the deleted b.
  EXPECT_EQ(Zorvik::kEventMouseLeave, root->events.front().type);
  EXPECT_EQ(root, root->events.front().sender);
}

TEST(ManagerHover, AControlRemovedOnItsHoverShowsNoTooltip) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI(L"root");
  RemoverUI* a = new RemoverUI;
  a->SetAttribute(L"pos", L"10,10,60,50");
  a->SetToolTip(L"going");
  // a removes itself when the hover reaches it, before any tooltip would show.
  a->removeOn = Zorvik::kEventMouseHover;
  a->owner = root;
  a->victim = a;
  root->Add(a);
  window.manager().AttachRootControl(root);
  window.PaintAll();

  window.Mouse(WM_MOUSEMOVE, 20, 20);
  window.Mouse(WM_MOUSEHOVER, 20, 20);
  EXPECT_EQ(1, a->CountEvents(Zorvik::kEventMouseHover));
  // The control was removed during its own hover event, so no tooltip window is created for its
  // tip.
  EXPECT_EQ(nullptr, window.manager().GetToolTipWindow());
  // Pumping runs the queued deletion of a before the window is torn down.
  window.Pump();
}
