// Painting on the test window: layout before paint, the first paint's
// notification, off-screen and layered painting, WM_PRINTCLIENT.
#include <gtest/gtest.h>

#include "DibCanvas.h"
#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestGeometry.h"
#include "TestWindow.h"
#include "base/CDelegate.h"

using Zorvik::CControlUI;
using Zorvik::CWindowManagerUI;
using ZorvikTest::DibCanvas;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::Rect;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// Paints its rectangle with plain GDI, which leaves the alpha byte at 0.
class GdiFillUI : public RecordingControlUI {
 public:
  explicit GdiFillUI(COLORREF color) : m_color(color) {}
  // Fills the item rectangle with a solid GDI brush and counts the calls, so tests can tell which
  // controls were repainted.
  void PaintBkColor(HDC hdc) override {
    HBRUSH brush = ::CreateSolidBrush(m_color);
    ::FillRect(hdc, &m_itemRect, brush);
    ::DeleteObject(brush);
    ++paints;
  }
  int paints = 0;

 private:
  COLORREF m_color;
};

// Counts placements through the OnSize delegates.
struct PlacementCounter {
  // Ignores the sender and increments the counter the delegate was bound to.
  bool Count(void*, int* count) {
    ++*count;
    return true;
  }
};

// Reads the bitmap's dimensions. If GetObjectW fails, the zeroed BITMAP gives a 0 by 0 size.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info = {};
  ::GetObjectW(bitmap, sizeof(info), &info);
  SIZE size = {info.bmWidth, info.bmHeight};
  return size;
}

}  // namespace

TEST(ManagerPaint, TheFirstPaintLaysOutSendsWindowInitOnceAndFocusesTheFirstTabStop) {
  TestWindow window(200, 120);
  // Records the root's width when windowinit arrives, proving layout ran before the notification.
  // -1 means the notification never came.
  struct RootWatcher : ZorvikTest::RecordingNotifier {
    void Notify(Zorvik::TNotifyRecord& notify) override {
      RecordingNotifier::Notify(notify);
      if (notify.type == L"windowinit") rootWidth = notify.sender->GetWidth();
    }
    int rootWidth = -1;
  } notifier;
  window.manager().AddNotifier(&notifier);
  TestContainerUI* root = new TestContainerUI(L"root");
  RecordingControlUI* plain = new RecordingControlUI;
  RecordingControlUI* stop = new RecordingControlUI;
  // Only stop has the tab-stop flag, so focusing it rather than plain, which comes first, shows
  // the first tab stop is chosen.
  stop->m_controlFlags = Zorvik::kFlagTabStop;
  root->Add(plain);
  root->Add(stop);
  window.manager().AttachRootControl(root);

  window.PaintAll();
  ASSERT_EQ(1, notifier.Count(L"windowinit"));
  EXPECT_EQ(root, notifier.notes[0].sender);
  EXPECT_EQ(200, notifier.rootWidth);  // laid out before the notification
  EXPECT_EQ(stop, window.manager().GetFocus());
  // A second full paint must not send windowinit again.
  window.PaintAll();
  EXPECT_EQ(1, notifier.Count(L"windowinit"));
}

TEST(ManagerPaint, OnlyControlsThatAskForLayoutArePlacedAgain) {
  TestWindow window(200, 120);
  TestContainerUI* root = new TestContainerUI;
  RecordingControlUI* quiet = new RecordingControlUI;
  RecordingControlUI* asking = new RecordingControlUI;
  quiet->SetAttribute(L"pos", L"60,10,90,50");
  asking->SetAttribute(L"pos", L"10,10,50,50");
  root->Add(quiet);
  root->Add(asking);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  PlacementCounter counter;
  int quietPlacements = 0;
  int askingPlacements = 0;
  int rootPlacements = 0;
  quiet->OnSize.Add(Zorvik::CDelegate<PlacementCounter, PlacementCounter, int*>(&counter, &PlacementCounter::Count, 0,
                                                                                &quietPlacements));
  asking->OnSize.Add(Zorvik::CDelegate<PlacementCounter, PlacementCounter, int*>(&counter, &PlacementCounter::Count,
                                                                                 0, &askingPlacements));
  root->OnSize.Add(Zorvik::CDelegate<PlacementCounter, PlacementCounter, int*>(&counter, &PlacementCounter::Count, 0,
                                                                               &rootPlacements));
  // Only asking is marked dirty, so the next paint places it alone. Its width of 40 comes from its
  // position 10 to 50.
  asking->MarkLayoutDirty();
  window.Paint();
  EXPECT_EQ(1, askingPlacements);
  EXPECT_EQ(0, quietPlacements);
  EXPECT_EQ(0, rootPlacements);
  EXPECT_EQ(40, asking->GetWidth());
}

TEST(ManagerPaint, ResizingLaysTheRootOutAgainAndRenewsTheBitmap) {
  TestWindow window(200, 120);
  TestContainerUI* root = new TestContainerUI;
  RecordingControlUI* focus = new RecordingControlUI;
  root->Add(focus);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  focus->SetFocus();
  SIZE before = BitmapSize(window.manager().GetOffscreenBitmap());
  EXPECT_EQ(200, before.cx);
  EXPECT_EQ(120, before.cy);

  ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // SetWindowPos delivers WM_SIZE synchronously, and the focused control gets one window-size
  // event before any paint.
  EXPECT_EQ(1, focus->CountEvents(Zorvik::kEventWindowSize));
  // The paint after the resize lays the root out at 150 by 90 and makes a new off-screen bitmap of
  // that size.
  window.Paint();
  EXPECT_EQ(150, root->GetWidth());
  EXPECT_EQ(90, root->GetHeight());
  SIZE after = BitmapSize(window.manager().GetOffscreenBitmap());
  EXPECT_EQ(150, after.cx);
  EXPECT_EQ(90, after.cy);
}

TEST(ManagerPaint, OffscreenPaintingCopiesTheTreeToTheWindow) {
  TestWindow window(120, 80);
  TestContainerUI* root = new TestContainerUI;
  GdiFillUI* box = new GdiFillUI(RGB(0, 0, 255));
  box->SetAttribute(L"pos", L"10,10,40,30");
  root->Add(box);
  RecordingControlUI* overlay = new RecordingControlUI;
  root->Add(overlay);
  window.manager().AttachRootControl(root);
  window.manager().AddPostPaint(overlay);
  window.PaintAll();
  // PaintedPixel reads the bitmap with blue in the low byte, so RGB(0,0,255) reads as 0xFF once
  // the alpha byte is masked off.
  EXPECT_EQ(0x000000FFu, window.PaintedPixel(20, 20) & 0x00FFFFFF);
  // (60,60) lies outside the box, which covers 10,10 to 40,30, so nothing painted it.
  EXPECT_EQ(0u, window.PaintedPixel(60, 60) & 0x00FFFFFF);
  // A control registered with AddPostPaint gets its post-paint call during the paint.
  EXPECT_GE(overlay->postPaints, 1);

  // What the window shows is the bitmap's copy.
  HDC screen = ::GetDC(window.hwnd());
  // Reading the window's own DC shows the off-screen result was copied to the screen.
  COLORREF shown = ::GetPixel(screen, 20, 20);
  ::ReleaseDC(window.hwnd(), screen);
  EXPECT_EQ(RGB(0, 0, 255), shown);
}

TEST(ManagerPaint, PaintingOnlyRedrawsTheUpdateRectangle) {
  TestWindow window(120, 80);
  TestContainerUI* root = new TestContainerUI;
  GdiFillUI* left = new GdiFillUI(RGB(255, 0, 0));
  GdiFillUI* right = new GdiFillUI(RGB(0, 255, 0));
  left->SetAttribute(L"pos", L"0,0,50,50");
  right->SetAttribute(L"pos", L"60,0,110,50");
  root->Add(left);
  root->Add(right);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  window.Settle();
  // The counters are reset after the window has settled, so only the paint triggered by the next
  // invalidation is counted.
  left->paints = 0;
  right->paints = 0;
  // Only right is invalidated. left lies outside the update rectangle, so its background must not
  // be painted again.
  right->Invalidate();
  window.Paint();
  EXPECT_EQ(0, left->paints);
  EXPECT_EQ(1, right->paints);
}

TEST(ManagerPaint, PrintClientPaintsTheTreeAndTheChildWindowsIntoTheGivenDC) {
  TestWindow window(120, 80);
  TestContainerUI* root = new TestContainerUI;
  GdiFillUI* box = new GdiFillUI(RGB(0, 128, 0));
  box->SetAttribute(L"pos", L"5,5,25,25");
  root->Add(box);
  window.manager().AttachRootControl(root);
  window.PaintAll();

  // A native child that paints itself red when printed.
  struct Child {
    // Answers WM_PRINT by filling a 10 by 10 red square into the DC passed in wParam. Every other
    // message goes to DefWindowProcW.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_PRINT) {
        RECT all = {0, 0, 10, 10};
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(reinterpret_cast<HDC>(wParam), &all, red);
        ::DeleteObject(red);
        return 0;
      }
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
  };
  // The child sits at (60,40) with size 10 by 10, so canvas point (65,45) lies inside it and
  // (55,45) lies outside. It is created without WS_VISIBLE.
  HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 60, 40, 10, 10, window.hwnd(), nullptr, nullptr, nullptr);
  ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Child::Proc));

  // The canvas starts white, so any pixel nothing printed reads 0xFFFFFF.
  DibCanvas canvas(120, 80, 0xFFFFFFFF);
  // With PRF_CLIENT alone the tree is printed, including the green box at (10,10), but the child
  // window is left white.
  window.Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  EXPECT_EQ(0x008000u, canvas.Rgb(10, 10));
  EXPECT_EQ(0xFFFFFFu, canvas.Rgb(65, 45));

  // Adding PRF_CHILDREN also prints the native child, while the tree's pixels around it stay as
  // they were.
  window.Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(0xFF0000u, canvas.Rgb(65, 45));  // at the child's place
  EXPECT_EQ(0xFFFFFFu, canvas.Rgb(55, 45));
  ::DestroyWindow(child);
}

TEST(ManagerPaint, LayeredPaintingLeavesUntouchedPixelsTransparentAndMakesGdiOpaque) {
  // Layered style plus a transparent background makes the manager paint with per-pixel alpha.
  TestWindow window(100, 60, WS_EX_LAYERED);
  window.manager().SetBackgroundTransparent(true);
  TestContainerUI* root = new TestContainerUI;
  GdiFillUI* box = new GdiFillUI(RGB(0, 0, 200));
  box->SetAttribute(L"pos", L"10,10,30,30");
  GdiFillUI* black = new GdiFillUI(RGB(0, 0, 0));
  black->SetAttribute(L"pos", L"40,10,50,20");
  RecordingControlUI* glass = new RecordingControlUI;
  glass->SetAttribute(L"pos", L"60,10,80,30");
  glass->SetAttribute(L"bkcolor", L"#80FF0000");
  root->Add(box);
  root->Add(black);
  root->Add(glass);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  EXPECT_NE(0, ::GetWindowLongW(window.hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(0u, window.PaintedPixel(90, 50));            // nothing painted: fully transparent
  // Blue 200 is 0xC8 in the low byte. GDI wrote alpha 0 there, and the paint raised it to 0xFF.
  EXPECT_EQ(0xFF0000C8u, window.PaintedPixel(20, 20));   // GDI left alpha 0: made opaque
  // Black written by GDI has all four bytes 0, the same as an untouched pixel, so it stays fully
  // transparent.
  EXPECT_EQ(0u, window.PaintedPixel(45, 15));            // black from GDI cannot be told apart
  DWORD translucent = window.PaintedPixel(70, 20);
  // #80FF0000 gives alpha 0x80 and red 0xFF. Premultiplied, red becomes 0xFF * 0x80 / 0xFF = 0x80.
  EXPECT_EQ(0x80u, translucent >> 24) << std::hex << translucent;
  EXPECT_EQ(0x80u, (translucent >> 16) & 0xFF) << std::hex << translucent;  // premultiplied
}

TEST(ManagerPaint, TheCaretIsDrawnWhileItsOwnerHasTheFocus) {
  TestWindow window(100, 60);
  TestContainerUI* root = new TestContainerUI;
  RecordingControlUI* owner = new RecordingControlUI;
  owner->SetAttribute(L"pos", L"0,0,100,60");
  owner->SetAttribute(L"bkcolor", L"#FFFFFFFF");
  root->Add(owner);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  ::SetFocus(window.hwnd());
  owner->SetFocus();
  // A caret with a null bitmap, width 2 and height 12, placed at (30,20): x 30 and 31 are inside
  // it, x 32 is not.
  ASSERT_TRUE(window.manager().CreateCaret(nullptr, 2, 12));
  ASSERT_TRUE(window.manager().SetCaretPos(owner, 30, 20));
  window.manager().ShowCaret(true);
  window.Paint();
  EXPECT_EQ(0x000001u, window.PaintedPixel(31, 25) & 0xFFFFFF);  // the default text colour
  EXPECT_EQ(0xFFFFFFu, window.PaintedPixel(32, 25) & 0xFFFFFF);

  window.Send(WM_TIMER, 241);  // blink: off
  window.Paint();
  EXPECT_EQ(0xFFFFFFu, window.PaintedPixel(31, 25) & 0xFFFFFF);
  window.Send(WM_TIMER, 241);  // on again
  window.Paint();
  EXPECT_EQ(0x000001u, window.PaintedPixel(31, 25) & 0xFFFFFF);

  window.manager().SetFocus(nullptr);  // the owner lost the focus: no caret
  // The whole client area is invalidated so the caret's old place is repainted without it.
  window.manager().Invalidate(Rect(0, 0, 100, 60));
  window.Paint();
  window.Paint();
  EXPECT_EQ(0xFFFFFFu, window.PaintedPixel(31, 25) & 0xFFFFFF);
  window.manager().ShowCaret(false);
  ::DestroyCaret();
}

TEST(ManagerPaint, BackgroundsReachTheOffscreenBitmap) {
  TestWindow window(100, 60);
  TestContainerUI* root = new TestContainerUI;
  // The root's colour fills everything outside the child. The child's colour fills its inside, and
  // its 1-pixel border lies on its left edge, x = 10.
  root->SetAttribute(L"bkcolor", L"#FF102030");
  RecordingControlUI* child = new RecordingControlUI;
  child->SetAttribute(L"pos", L"10,10,30,30");
  child->SetAttribute(L"bkcolor", L"#FF405060");
  child->SetAttribute(L"bordercolor", L"#FF000000");
  child->SetAttribute(L"bordersize", L"1");
  root->Add(child);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  EXPECT_EQ(0x102030u, window.PaintedPixel(50, 50) & 0xFFFFFF);
  EXPECT_EQ(0x405060u, window.PaintedPixel(20, 20) & 0xFFFFFF);
  EXPECT_EQ(0x000000u, window.PaintedPixel(10, 20) & 0xFFFFFF);
}

TEST(ManagerPaint, AStaleRectangleAfterShrinkingStaysInsideTheBitmap) {
  TestWindow window(300, 200, WS_EX_LAYERED);
  window.manager().SetBackgroundTransparent(true);
  TestContainerUI* root = new TestContainerUI;
  window.manager().AttachRootControl(root);
  window.PaintAll();
  // The last invalidated rectangle still covers the old size when the
  // window shrinks.
  window.manager().Invalidate(Rect(0, 0, 300, 200));
  ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 40, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::ValidateRect(window.hwnd(), nullptr);
  ::InvalidateRect(window.hwnd(), nullptr, FALSE);
  // This paint runs at 40 by 30 while the manager's last invalidated rectangle still spans 300 by
  // 200. The bitmap must be made at the new size, and the corner pixel read back as transparent.
  window.Paint();
  SIZE size = BitmapSize(window.manager().GetOffscreenBitmap());
  EXPECT_EQ(40, size.cx);
  EXPECT_EQ(30, size.cy);
  EXPECT_EQ(0u, window.PaintedPixel(39, 29));
}

TEST(ManagerPaint, ABitmapThatCannotBeMadePaintsNothing) {
  for (bool layered : {false, true}) {
    // 30000 x 30000 pixels would take 3.6 GB.
    TestWindow window(100, 60, layered ? WS_EX_LAYERED : 0);
    window.manager().SetBackgroundTransparent(layered);
    TestContainerUI* root = new TestContainerUI;
    RecordingControlUI* child = new RecordingControlUI;
    child->SetAttribute(L"pos", L"0,0,50,50");
    root->Add(child);
    window.manager().AttachRootControl(root);
    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 30000, 30000, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.PaintAll();
    // Making the bitmap fails, so it stays null, yet layout still gives the root the full 30000
    // width.
    EXPECT_EQ(nullptr, window.manager().GetOffscreenBitmap()) << "layered " << layered;
    EXPECT_EQ(30000, root->GetWidth());
    window.Settle();
    RECT update;
    // The paint must still validate the window even with no bitmap, so no update region is left
    // waiting.
    EXPECT_FALSE(::GetUpdateRect(window.hwnd(), &update, FALSE)) << "layered " << layered;
    // Back to a size that fits, painting works again.
    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.PaintAll();
    // Once the size fits again, the next paint makes the bitmap.
    EXPECT_NE(nullptr, window.manager().GetOffscreenBitmap()) << "layered " << layered;
  }
}

TEST(ManagerPaint, AWindowWithoutARootOnlyValidates) {
  TestWindow window(80, 60);
  // With no root attached, painting only validates the window and makes no off-screen bitmap.
  window.PaintAll();
  RECT update;
  EXPECT_FALSE(::GetUpdateRect(window.hwnd(), &update, FALSE));
  EXPECT_EQ(nullptr, window.manager().GetOffscreenBitmap());
}
