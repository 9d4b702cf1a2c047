// The tree's life in the manager: attaching, names, replacing the root,
// delayed deletion, the caret and the handles a manager leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "base/CDelegate.h"

using Zorvik::CControlUI;
using Zorvik::CWindowManagerUI;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

// Both children carry the name "twin", and the test expects the name map to hold the one added
// last. Null or unknown names and InitControls on null must return null or false without failing.
TEST(ManagerTree, AttachingRegistersNamesAndALaterNameWins) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI(L"root");
  RecordingControlUI* first = new RecordingControlUI(L"twin");
  RecordingControlUI* second = new RecordingControlUI(L"twin");
  root->Add(first);
  root->Add(second);
  EXPECT_TRUE(window.manager().AttachRootControl(root));
  EXPECT_EQ(root, window.manager().GetRoot());
  EXPECT_EQ(root, window.manager().FindControlByName(L"root"));
  // second was added after first, so its entry for "twin" replaced the one first had when the tree
  // was attached.
  EXPECT_EQ(second, window.manager().FindControlByName(L"twin"));
  EXPECT_EQ(&window.manager(), first->GetManager());
  // Attaching sets the manager on every control of the tree, and Add has already set the parent
  // link.
  EXPECT_EQ(root, first->GetParent());
  EXPECT_EQ(nullptr, window.manager().FindControlByName(L"nobody"));
  EXPECT_EQ(nullptr, window.manager().FindControlByName(nullptr));
  EXPECT_FALSE(window.manager().InitControls(nullptr));

  // The one that lost its name keeps the other's entry when it dies.
  root->Remove(first);
  // Removing first must leave "twin" mapped, because the entry now points at second. A removal
  // that dropped the entry by name alone would make this lookup return null.
  EXPECT_EQ(second, window.manager().FindControlByName(L"twin"));
}

// A swapped-out tree must lose focus, names, timers, post-paint entries and manager links at the
// moment of the swap, while its controls are only destroyed once the message queue runs.
TEST(ManagerTree, AReplacedRootIsForgottenAtOnceAndDeletedLater) {
  TestWindow window;
  TestContainerUI* oldRoot = new TestContainerUI(L"old");
  bool oldChildDead = false;
  RecordingControlUI* oldChild = new RecordingControlUI(L"oldchild");
  // The flag lets the test see the destructor run without touching the freed control afterwards.
  oldChild->m_destroyedFlag = &oldChildDead;
  oldRoot->Add(oldChild);
  window.manager().AttachRootControl(oldRoot);
  // The first paint initialises the tree, so the focus, timer and post-paint entry below all point
  // into a live, set-up tree.
  window.PaintAll();
  oldChild->SetFocus();
  // A 60000 ms timer cannot fire during the test; only the manager's timer count is checked.
  window.manager().SetTimer(oldChild, 1, 60000);
  window.manager().AddPostPaint(oldChild);

  TestContainerUI* newRoot = new TestContainerUI(L"new");
  // Attaching the new root is the only step between the setup and the checks, so each cleared
  // entry below must come from this call.
  window.manager().AttachRootControl(newRoot);
  EXPECT_EQ(nullptr, window.manager().GetFocus());
  EXPECT_EQ(nullptr, window.manager().FindControlByName(L"old"));
  EXPECT_EQ(nullptr, window.manager().FindControlByName(L"oldchild"));
  EXPECT_EQ(0, window.manager().GetTimerCount());
  EXPECT_EQ(0, window.manager().GetPostPaintCount());
  EXPECT_EQ(nullptr, oldRoot->GetManager());
  EXPECT_EQ(nullptr, oldChild->GetManager());
  // Deletion is deferred: right after the swap the old child is still alive.
  EXPECT_FALSE(oldChildDead);
  // Running the queued messages carries out the delayed deletion, and the destructor sets the
  // flag.
  window.Pump();
  EXPECT_TRUE(oldChildDead);
  EXPECT_EQ(newRoot, window.manager().FindControlByName(L"new"));
}

// Attaching a control from inside the current tree must fail and change nothing. Attaching the
// current root again must set it up anew without queueing it for deletion.
TEST(ManagerTree, TheRootAttachedAgainLivesOnAndAControlOfItsTreeIsRefused) {
  TestWindow window;
  RecordingNotifier notifier;
  window.manager().AddNotifier(&notifier);
  bool rootDead = false;
  bool childDead = false;
  TestContainerUI* root = new TestContainerUI(L"root");
  root->m_destroyedFlag = &rootDead;
  RecordingControlUI* child = new RecordingControlUI(L"child");
  child->m_destroyedFlag = &childDead;
  root->Add(child);
  window.manager().AttachRootControl(root);
  window.PaintAll();

  // A control of the tree that would go with the old root is refused.
  EXPECT_FALSE(window.manager().AttachRootControl(child));
  // After the refused call the root and the name map are exactly as they were.
  EXPECT_EQ(root, window.manager().GetRoot());
  EXPECT_EQ(child, window.manager().FindControlByName(L"child"));

  // The same root again is set up anew, not deleted.
  EXPECT_TRUE(window.manager().AttachRootControl(root));
  // Pumping would run any deletion queued by the second attach, so both flags staying false shows
  // none was queued for this tree.
  window.Pump();
  EXPECT_FALSE(rootDead);
  EXPECT_FALSE(childDead);
  EXPECT_EQ(root, window.manager().GetRoot());
  EXPECT_EQ(child, window.manager().FindControlByName(L"child"));
  window.PaintAll();
  // Re-attaching resets the first-paint state, so the paint after it sends windowinit again: once
  // per attach, two in all.
  EXPECT_EQ(2, notifier.Count(L"windowinit"));
}

TEST(ManagerTree, ARenamedControlIsFoundByItsNewNameAndLeavesNoNameBehind) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI(L"root");
  RecordingControlUI* control = new RecordingControlUI(L"before");
  bool dead = false;
  control->m_destroyedFlag = &dead;
  RecordingControlUI* twin = new RecordingControlUI(L"twin");
  root->Add(control);
  root->Add(twin);
  window.manager().AttachRootControl(root);

  // Renaming through the "name" attribute updates the manager's map, dropping the old key and
  // adding the new one.
  control->SetAttribute(L"name", L"after");
  EXPECT_EQ(nullptr, window.manager().FindControlByName(L"before"));
  EXPECT_EQ(control, window.manager().FindControlByName(L"after"));
  // An unregistered control taking a name registers nothing.
  RecordingControlUI stranger(L"stranger");
  // stranger belongs to no manager, so taking the name must not overwrite twin's entry.
  stranger.SetName(L"twin");
  EXPECT_EQ(twin, window.manager().FindControlByName(L"twin"));

  // Removal plus the pump destroys control; afterwards neither its old nor its new name may still
  // resolve to the freed pointer.
  root->Remove(control);
  window.Pump();
  ASSERT_TRUE(dead);
  EXPECT_EQ(nullptr, window.manager().FindControlByName(L"before"));
  EXPECT_EQ(nullptr, window.manager().FindControlByName(L"after"));
}

// One control is made the target of every pointer the manager can hold: mouse state, keyboard
// state, a post-paint entry and the caret. Removing it must clear them all at once, before any
// pump.
TEST(ManagerTree, ReapingForgetsEveryPointerToTheControl) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI;
  RecordingControlUI* doomed = new RecordingControlUI(L"doomed");
  doomed->SetAttribute(L"pos", L"0,0,50,50");
  root->Add(doomed);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  // The move, the press and the key put doomed into the manager's mouse and keyboard state, so
  // removal has those pointers to clear.
  window.Mouse(WM_MOUSEMOVE, 10, 10);
  window.Mouse(WM_LBUTTONDOWN, 10, 10);
  window.Send(WM_KEYDOWN, 'A', 0);
  window.manager().AddPostPaint(doomed);
  // The caret is created with a null bitmap, width 1 and height 12. SetCaretPos then names doomed
  // as its owner.
  window.manager().CreateCaret(nullptr, 1, 12);
  EXPECT_TRUE(window.manager().SetCaretPos(doomed, 5, 5));
  ASSERT_EQ(doomed, window.manager().GetCaretOwner());

  // The checks follow Remove directly, so the clearing must happen inside the removal itself, not
  // in the delayed deletion.
  root->Remove(doomed);
  EXPECT_EQ(nullptr, window.manager().GetCaretOwner());
  EXPECT_EQ(0, window.manager().GetPostPaintCount());
  EXPECT_EQ(nullptr, window.manager().GetFocus());
  EXPECT_FALSE(window.manager().IsCaptured());
  // Nothing left to reach the dead control: these must not touch it.
  window.Send(WM_KEYUP, 'A', 0);
  window.Mouse(WM_MOUSEMOVE, 60, 60);
  window.Mouse(WM_LBUTTONUP, 10, 10);
  window.Pump();
  window.PaintAll();
  ::DestroyCaret();
}

namespace {

// Pairs the shared output vector with the control whose OnEvent list holds this entry, so one
// watcher can record which control each call came from.
struct TVisit {
  std::vector<CControlUI*>* order;
  CControlUI* control;
};

struct OrderWatcher {
  // Appends the control of the TVisit the delegate was bound to; the first argument is ignored.
  bool Note(void*, TVisit* visit) {
    visit->order->push_back(visit->control);
    return true;
  }
};

}  // namespace

// SendEventToTree must deliver the event to the descendants of the given control in depth-first
// order, but not to that control.
TEST(ManagerTree, EventsToTheTreeSkipTheRootAndVisitDepthFirst) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI;
  TestContainerUI* panel = new TestContainerUI;
  RecordingControlUI* inner = new RecordingControlUI;
  RecordingControlUI* last = new RecordingControlUI;
  root->Add(panel);
  panel->Add(inner);
  root->Add(last);
  window.manager().AttachRootControl(root);

  std::vector<CControlUI*> order;
  OrderWatcher watcher;
  // root gets a delegate too, so its absence from order proves the starting control is skipped.
  TVisit visits[] = {{&order, root}, {&order, panel}, {&order, inner}, {&order, last}};
  for (TVisit& visit : visits) {
    // Each delegate keeps a pointer to its own element of visits, which lives until the end of the
    // test.
    visit.control->OnEvent.Add(
        Zorvik::CDelegate<OrderWatcher, OrderWatcher, TVisit*>(&watcher, &OrderWatcher::Note, 0, &visit));
  }
  Zorvik::TEventRecord event = {};
  event.type = 99;
  event.sender = root;
  window.manager().SendEventToTree(event, root);
  // panel, then panel's child inner, then last: a child is visited before the next sibling.
  const std::vector<CControlUI*> expected = {panel, inner, last};
  EXPECT_EQ(expected, order);
  // The sender set on the record is passed through unchanged to every descendant.
  EXPECT_EQ(root, inner->events.back().sender);
}

TEST(ManagerCaret, TheCaretBlinksOnTimer241AndOnlyWhileShown) {
  TestWindow window;
  TestContainerUI* root = new TestContainerUI;
  window.manager().AttachRootControl(root);
  window.PaintAll();
  ASSERT_TRUE(window.manager().CreateCaret(nullptr, 2, 10));
  EXPECT_TRUE(window.manager().SetCaretPos(root, 30, 20));
  ::ValidateRect(window.hwnd(), nullptr);
  // Showing the caret invalidates exactly its rectangle: position (30,20) with width 2 and height
  // 10 gives {30,20,32,30}.
  window.manager().ShowCaret(true);
  RECT update;
  ASSERT_TRUE(::GetUpdateRect(window.hwnd(), &update, FALSE));
  RECT caret = {30, 20, 32, 30};
  EXPECT_TRUE(::EqualRect(&caret, &update));
  ::ValidateRect(window.hwnd(), nullptr);
  window.manager().ShowCaret(true);  // the same state: nothing
  EXPECT_FALSE(::GetUpdateRect(window.hwnd(), &update, FALSE));
  // The timer with id 241 toggles the blink and invalidates the caret again, even though the shown
  // state was not changed by a call.
  window.Send(WM_TIMER, 241);
  EXPECT_TRUE(::GetUpdateRect(window.hwnd(), &update, FALSE));
  ::DestroyCaret();
}

// A tooltip window, the off-screen bitmap and DC and a created font are all confirmed to exist
// first, so the checks after DestroyManager show they were released.
TEST(ManagerResources, ADestroyedManagerLeavesNoHandlesBehind) {
  TestWindow window(120, 80);
  TestContainerUI* root = new TestContainerUI;
  RecordingControlUI* tipped = new RecordingControlUI;
  tipped->SetAttribute(L"pos", L"0,0,60,40");
  tipped->SetToolTip(L"tip");
  root->Add(tipped);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  window.Mouse(WM_MOUSEMOVE, 10, 10);
  // The hover over tipped makes the manager show its tooltip, which creates the tooltip window
  // checked below.
  window.Mouse(WM_MOUSEHOVER, 10, 10);
  HFONT font = window.manager().AddFont(L"Arial", 14, true, false, false);
  EXPECT_EQ(OBJ_FONT, static_cast<int>(::GetObjectType(font)));

  HWND tip = window.manager().GetToolTipWindow();
  HBITMAP bitmap = window.manager().GetOffscreenBitmap();
  HDC offscreen = window.manager().GetOffscreenDC();
  ASSERT_NE(nullptr, tip);
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(bitmap)));
  EXPECT_EQ(OBJ_MEMDC, static_cast<int>(::GetObjectType(offscreen)));
  window.DestroyManager();
  // GetObjectType returning 0 means the handle no longer names a GDI object; IsWindow being false
  // means the tooltip window is gone.
  EXPECT_FALSE(::IsWindow(tip));
  EXPECT_EQ(0u, ::GetObjectType(bitmap));
  EXPECT_EQ(0u, ::GetObjectType(offscreen));
  // Checking the font was non-null ensures the 0 below means deleted, not never created.
  ASSERT_NE(nullptr, font);
  EXPECT_EQ(0u, ::GetObjectType(font));
}
