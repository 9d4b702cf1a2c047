// The control base: placement, visibility, hit tests, events and repaint
// requests, on the test window where the manager takes part.
#include <gtest/gtest.h>

#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestGeometry.h"
#include "TestWindow.h"
#include "base/CDelegate.h"
#include "core/CWindowManagerUI.h"

using Zorvik::CControlUI;
using Zorvik::TEventRecord;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::Rect;
using ZorvikTest::SameRect;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// Accepts every control it is given, so FindControl's answer depends only on the flags and the
// control's own state.
CControlUI* CALLBACK AcceptAny(CControlUI* control, LPVOID) { return control; }

// What the window still has to repaint, empty when nothing.
RECT PendingUpdate(HWND window) {
  RECT update = {0, 0, 0, 0};
  // GetUpdateRect returns zero when no update region exists. The rectangle is then emptied
  // explicitly, so callers always compare a well-defined empty rectangle.
  if (!::GetUpdateRect(window, &update, FALSE)) ::SetRectEmpty(&update);
  return update;
}

// True when the window has no update region left, which means nothing since the last ValidateRect
// asked for a repaint.
bool NothingPending(HWND window) {
  RECT update = PendingUpdate(window);
  return ::IsRectEmpty(&update) != FALSE;
}

// The record is zero-initialised first, so every field other than the type and the two parameters
// starts at zero.
TEventRecord Event(int type, WPARAM wParam = 0, LPARAM lParam = 0) {
  TEventRecord event = {};
  event.type = type;
  event.wParam = wParam;
  event.lParam = lParam;
  return event;
}

}  // namespace

// The rectangle is inverted: right 10 is left of left 50, and bottom 20 is above top 40. The
// stored position collapses right and bottom onto left and top, giving 50,40-50,40, so both sizes
// come out 0.
TEST(ControlPlacement, AnInvertedRectangleIsRepaired) {
  CControlUI control;
  control.SetPos(Rect(50, 40, 10, 20));
  EXPECT_TRUE(SameRect(Rect(50, 40, 50, 40), control.GetPos()));
  EXPECT_EQ(0, control.GetWidth());
  EXPECT_EQ(0, control.GetHeight());
}

// The parent spans 100,100-400,300. The negative x values in "pos" tie the child to the parent's
// right edge, so the fixed origin is read as an offset from that edge rather than from the left.
TEST(ControlPlacement, AFloatControlKeepsItsDistanceToTheEdgeItWasMeasuredFrom) {
  Zorvik::CWindowManagerUI manager;  // no window: nothing to invalidate
  TestContainerUI parent;
  parent.SetManager(&manager, nullptr, false);
  parent.SetPos(Rect(100, 100, 400, 300));
  CControlUI* child = new CControlUI;
  parent.Add(child);
  child->SetAttribute(L"float", L"true");
  child->SetAttribute(L"pos", L"-110,0,-10,20");
  // The right edge 10 pixels left of the parent's right edge.
  child->SetPos(Rect(290, 100, 390, 120));
  // The right edge 390 minus the parent's right edge 400 gives -10. The top 100 minus the parent's
  // top 100 gives 0.
  EXPECT_EQ(-10, child->GetFixedOrigin().cx);
  EXPECT_EQ(0, child->GetFixedOrigin().cy);

  // The new right edge 300 minus 400 gives -100, still measured from the right. The top 130 minus
  // 100 gives 30. The size 300-250 by 170-130 becomes the fixed 50 by 40.
  child->SetPos(Rect(250, 130, 300, 170));
  EXPECT_EQ(-100, child->GetFixedOrigin().cx);  // still measured from the right
  EXPECT_EQ(30, child->GetFixedOrigin().cy);
  EXPECT_EQ(50, child->GetFixedWidth());
  EXPECT_EQ(40, child->GetFixedHeight());
}

TEST(ControlPlacement, OnSizeDelegatesRunOncePerPlacementWithAManager) {
  struct Counter {
    bool Count(void*, int* count) {
      ++*count;
      return true;
    }
  } counter;
  int calls = 0;
  CControlUI control;
  // The delegate binds the counter, its Count method and &calls as the parameter handed to every
  // call, so each run of OnSize adds one to calls.
  control.OnSize.Add(Zorvik::CDelegate<Counter, Counter, int*>(&counter, &Counter::Count, 0, &calls));
  control.SetPos(Rect(0, 0, 10, 10));
  EXPECT_EQ(0, calls);  // without a manager only the rectangle is stored
  Zorvik::CWindowManagerUI manager;
  control.SetManager(&manager, nullptr, false);
  // With a manager, one placement runs the OnSize delegates exactly once and leaves no update
  // pending.
  control.SetPos(Rect(0, 0, 20, 10));
  EXPECT_EQ(1, calls);
  EXPECT_FALSE(control.IsUpdateNeeded());
}

// Visibility combines the control's own flag with its parent's. The child turns visible as soon as
// the parent does, and turns hidden again through its own flag.
TEST(ControlVisibility, AChildOfAHiddenParentIsNotVisible) {
  TestContainerUI parent;
  parent.SetVisible(false);
  CControlUI* child = new CControlUI;
  parent.Add(child);
  EXPECT_FALSE(child->IsVisible());
  parent.SetVisible(true);
  EXPECT_TRUE(child->IsVisible());
  child->SetVisible(false);
  EXPECT_FALSE(child->IsVisible());
  EXPECT_FALSE(child->GetPropertyValue(L"visible").flag);
}

// The control occupies 10,10-30,30. With flags 0, hidden or disabled controls are still found.
// kFindVisible alone ignores the enabled state. kFindHitTest needs the point inside, with left and
// top inclusive and right exclusive, so 5 and 30 both miss. It also needs mouse input enabled.
// Random accepts any point, but only with the mouse enabled.
TEST(ControlFindControl, FlagsFilterTheControl) {
  const struct {
    bool visible, enabled, mouse, random;
    POINT point;
    UINT flags;
    bool found;
  } cases[] = {
      {true, true, true, false, {15, 15}, 0, true},
      {false, true, true, false, {15, 15}, 0, true},
      {false, true, true, false, {15, 15}, Zorvik::kFindVisible, false},
      {true, false, true, false, {15, 15}, Zorvik::kFindEnabled, false},
      {true, false, true, false, {15, 15}, Zorvik::kFindVisible, true},
      {true, true, true, false, {15, 15}, Zorvik::kFindHitTest, true},
      {true, true, true, false, {5, 15}, Zorvik::kFindHitTest, false},
      {true, true, true, false, {30, 15}, Zorvik::kFindHitTest, false},  // right edge is outside
      {true, true, false, false, {15, 15}, Zorvik::kFindHitTest, false},
      {true, true, true, true, {500, -7}, Zorvik::kFindHitTest, true},   // random takes any point
      {true, true, false, true, {500, -7}, Zorvik::kFindHitTest, false},
  };
  for (const auto& test : cases) {
    CControlUI control;
    control.SetPos(Rect(10, 10, 30, 30));
    control.SetVisible(test.visible);
    control.SetEnabled(test.enabled);
    control.SetMouseEnabled(test.mouse);
    control.SetRandom(test.random);
    // FindControl takes the point through a pointer, so each case hands it a local copy rather
    // than the table entry.
    POINT point = test.point;
    CControlUI* found = control.FindControl(AcceptAny, &point, test.flags);
    // The case index is the offset of this entry from the start of the table, printed when a case
    // fails.
    EXPECT_EQ(test.found ? &control : nullptr, found) << "case " << (&test - cases);
  }
}

// Button and key presses, mouse enter and leave, and context menus (while the menu attribute is
// off) bubble up to the parent. Focus, timer and cursor events stay with the control.
TEST(ControlEvents, UnhandledEventsBubbleToTheParent) {
  Zorvik::CWindowManagerUI manager;
  TestContainerUI parent;
  parent.SetManager(&manager, nullptr, false);
  RecordingControlUI* child = new RecordingControlUI;
  parent.Add(child);

  const struct {
    int type;
    bool reachesParent;
  } cases[] = {
      {Zorvik::kEventButtonDown, true},   {Zorvik::kEventKeyDown, true},    {Zorvik::kEventMouseEnter, true},
      {Zorvik::kEventMouseLeave, true},   {Zorvik::kEventContextMenu, true},  // menu flag off
      {Zorvik::kEventSetFocus, false},    {Zorvik::kEventKillFocus, false}, {Zorvik::kEventTimer, false},
      {Zorvik::kEventSetCursor, false},
  };
  for (const auto& test : cases) {
    // The record is cleared for each case, so the count reflects only this one dispatch.
    parent.events.clear();
    TEventRecord event = Event(test.type);
    child->DispatchEvent(event);
    EXPECT_EQ(test.reachesParent ? 1 : 0, parent.CountEvents(test.type)) << "event " << test.type;
  }
  // The set-focus and kill-focus events alone switch the control's focused state on and off.
  TEventRecord focus = Event(Zorvik::kEventSetFocus);
  child->DispatchEvent(focus);
  EXPECT_TRUE(child->IsFocused());
  TEventRecord blur = Event(Zorvik::kEventKillFocus);
  child->DispatchEvent(blur);
  EXPECT_FALSE(child->IsFocused());
}

// A timer event becomes a "timer" notification carrying the child as sender and wParam 7, lParam 9
// unchanged. A context menu becomes a "menu" notification only after the menu attribute is set.
// Before that it bubbles to the parent instead.
TEST(ControlEvents, TimerAndMenuEventsBecomeNotifications) {
  Zorvik::CWindowManagerUI manager;
  RecordingNotifier notifier;
  manager.AddNotifier(&notifier);
  TestContainerUI parent;
  parent.SetManager(&manager, nullptr, false);
  CControlUI* child = new CControlUI;
  parent.Add(child);

  TEventRecord timer = Event(Zorvik::kEventTimer, 7, 9);
  child->DispatchEvent(timer);
  ASSERT_EQ(1u, notifier.notes.size());
  EXPECT_EQ(L"timer", notifier.notes[0].type);
  EXPECT_EQ(child, notifier.notes[0].sender);
  EXPECT_EQ(7u, notifier.notes[0].wParam);
  EXPECT_EQ(9, notifier.notes[0].lParam);

  TEventRecord menu = Event(Zorvik::kEventContextMenu, 1, 2);
  child->DispatchEvent(menu);
  EXPECT_EQ(0, notifier.Count(L"menu"));
  child->SetAttribute(L"menu", L"true");
  child->DispatchEvent(menu);
  EXPECT_EQ(1, notifier.Count(L"menu"));
  // The parent saw exactly one context menu, the one sent while the menu attribute was still off.
  EXPECT_EQ(0, parent.CountEvents(Zorvik::kEventContextMenu) - 1);  // only the first one bubbled
}

// Decide returns the bound bool. While it is false, the OnEvent delegate keeps the event from
// reaching the control's own handling, so nothing is recorded. Once it is true, the event arrives.
TEST(ControlEvents, OnEventDelegatesCanKeepAnEventFromTheControl) {
  struct Gate {
    bool Decide(void* event, bool* pass) { return *pass; }
  } gate;
  bool pass = false;
  RecordingControlUI control;
  control.OnEvent.Add(Zorvik::CDelegate<Gate, Gate, bool*>(&gate, &Gate::Decide, 0, &pass));
  TEventRecord event = Event(Zorvik::kEventButtonDown);
  control.DispatchEvent(event);
  EXPECT_EQ(0u, control.events.size());
  pass = true;
  control.DispatchEvent(event);
  EXPECT_EQ(1u, control.events.size());
}

// Each ValidateRect empties the update region, so a pending region afterwards can only come from
// the next call. Repeating the same text or the same background colour asks for no repaint.
TEST(ControlInvalidation, TheSameTextTwiceInvalidatesOnce) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI;
  window.manager().AttachRootControl(root);
  window.PaintAll();
  root->SetPos(Rect(0, 0, 240, 160));
  ::ValidateRect(window.hwnd(), nullptr);

  root->SetText(L"first");
  EXPECT_FALSE(NothingPending(window.hwnd()));
  ::ValidateRect(window.hwnd(), nullptr);
  root->SetText(L"first");
  EXPECT_TRUE(NothingPending(window.hwnd()));
  root->SetBkColor(0xFF0000FF);
  EXPECT_FALSE(NothingPending(window.hwnd()));
  ::ValidateRect(window.hwnd(), nullptr);
  root->SetBkColor(0xFF0000FF);
  EXPECT_TRUE(NothingPending(window.hwnd()));
}

// The panel at 20,20-100,100 clips the child at 80,90-200,150. The root at 0,0-240,160 clips no
// further. The pending region is their intersection, 80,90-100,100.
TEST(ControlInvalidation, RepaintStaysInsideEveryAncestor) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI;
  TestContainerUI* panel = new TestContainerUI;
  CControlUI* child = new CControlUI;
  root->Add(panel);
  panel->Add(child);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  root->SetPos(Rect(0, 0, 240, 160));
  panel->SetPos(Rect(20, 20, 100, 100));
  child->SetPos(Rect(80, 90, 200, 150));
  ::ValidateRect(window.hwnd(), nullptr);

  child->Invalidate();
  EXPECT_TRUE(SameRect(Rect(80, 90, 100, 100), PendingUpdate(window.hwnd())));

  // Moving from inside repaints the part of the old place within the panel.
  ::ValidateRect(window.hwnd(), nullptr);
  // The new place 150,120-200,150 lies outside the panel, so only the old place clipped to the
  // panel, 80,90-100,100, is repainted.
  child->SetPos(Rect(150, 120, 200, 150));
  EXPECT_TRUE(SameRect(Rect(80, 90, 100, 100), PendingUpdate(window.hwnd())));
  // Moving wholly outside the panel repaints nothing.
  ::ValidateRect(window.hwnd(), nullptr);
  // Both the old place 150,120-200,150 and the new one 160,120-210,150 lie outside the panel, so
  // each clips to nothing.
  child->SetPos(Rect(160, 120, 210, 150));
  EXPECT_TRUE(NothingPending(window.hwnd()));

  child->SetPos(Rect(30, 30, 40, 40));
  // Hiding the panel makes the child invisible through its parent, although the child's own flag
  // is still set.
  panel->SetVisible(false);
  ::ValidateRect(window.hwnd(), nullptr);
  child->Invalidate();  // a hidden control asks for nothing
  EXPECT_TRUE(NothingPending(window.hwnd()));
}

// Hiding the focused control clears the manager's focus, sends exactly one "killfocus"
// notification and turns off the control's own focus state.
TEST(ControlVisibility, HidingTheFocusedControlTakesTheFocusAway) {
  TestWindow window;
  RecordingNotifier notifier;
  window.manager().AddNotifier(&notifier);
  TestContainerUI* root = new TestContainerUI;
  RecordingControlUI* child = new RecordingControlUI;
  root->Add(child);
  window.manager().AttachRootControl(root);
  child->SetFocus();
  ASSERT_EQ(child, window.manager().GetFocus());
  child->SetVisible(false);
  EXPECT_EQ(nullptr, window.manager().GetFocus());
  EXPECT_EQ(1, notifier.Count(L"killfocus"));
  EXPECT_FALSE(child->IsFocused());
}

// The child reports its parent's virtual window name once the parent has one. Setting a non-empty
// name also turns on the manager's use of virtual window names.
TEST(ControlVirtualWindow, ANameIsInheritedAndSwitchesTheManagerOn) {
  Zorvik::CWindowManagerUI manager;
  TestContainerUI parent;
  parent.SetManager(&manager, nullptr, false);
  CControlUI* child = new CControlUI;
  parent.Add(child);
  EXPECT_TRUE(child->GetVirtualWnd().IsEmpty());
  EXPECT_FALSE(manager.IsUseVirtualWindowNames());
  parent.SetVirtualWnd(L"pane");
  EXPECT_TRUE(child->GetVirtualWnd() == L"pane");
  EXPECT_TRUE(manager.IsUseVirtualWindowNames());
}

// InitControls attaches the child to the window's manager under root and registers its name, so
// the manager can find it. Deleting the child runs its OnDestroy delegates with the control as
// argument and drops the name from the manager.
TEST(ControlLifetime, DestructionTellsTheDelegatesAndTheManager) {
  struct Watcher {
    bool Seen(void* control, CControlUI** seen) {
      *seen = static_cast<CControlUI*>(control);
      return true;
    }
  } watcher;
  CControlUI* seen = nullptr;
  TestWindow window;
  TestContainerUI* root = new TestContainerUI;
  window.manager().AttachRootControl(root);
  RecordingControlUI* child = new RecordingControlUI(L"child");
  window.manager().InitControls(child, root);  // attached, but not in the container's list
  child->OnDestroy.Add(Zorvik::CDelegate<Watcher, Watcher, CControlUI**>(&watcher, &Watcher::Seen, 0, &seen));
  ASSERT_EQ(child, window.manager().FindControlByName(L"child"));
  delete child;
  // Only the pointer values are compared here; the deleted object itself is never read.
  EXPECT_EQ(child, seen);
  EXPECT_EQ(nullptr, window.manager().FindControlByName(L"child"));
}
