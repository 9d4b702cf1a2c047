// What a scrolling container paints: its children inside the rectangle left
// by the inset and the bar, the bar beside them, and outlines for a bar
// without images.

#include <gtest/gtest.h>

#include "LayoutTestKit.h"
#include "TestWindow.h"
#include "core/CScrollBarUI.h"
#include "core/CVerticalLayoutUI.h"
#include "core/CWindowManagerUI.h"

using Zorvik::CControlUI;
using Zorvik::CScrollBarUI;
using Zorvik::CVerticalLayoutUI;
using ZorvikTest::TestWindow;

namespace {

const DWORD kWhite = 0xFFFFFF;
const DWORD kRed = 0xFF0000;
const DWORD kOutline = 0x85E4FF;

DWORD Rgb(TestWindow& window, int x, int y) { return window.PaintedPixel(x, y) & 0xFFFFFF; }

// A white column with an inset of 10 and a vertical bar, holding a red box
// 400 high that is wider than the window.
struct PaintedColumn {
  TestWindow window;
  CVerticalLayoutUI* column = new CVerticalLayoutUI;
  CControlUI* box = nullptr;

  PaintedColumn() {
    column->SetAttribute(L"bkcolor", L"#FFFFFFFF");
    column->SetAttribute(L"inset", L"10,10,10,10");
    column->SetAttribute(L"vscrollbar", L"true");
    box = AddBox(*column, 0, 400);
    box->SetMinWidth(400);
    box->SetAttribute(L"bkcolor", L"#FFFF0000");
    window.manager().AttachRootControl(column);
    window.PaintAll();
  }
};

TEST(LayoutPaint, ChildrenStayInsideTheInsetAndBesideTheBar) {
  PaintedColumn f;
  CScrollBarUI* bar = f.column->GetVerticalScrollBar();
  ASSERT_TRUE(bar->IsVisible());
  ASSERT_EQ(bar->GetPos(), MakeRect(214, 10, 230, 150));
  EXPECT_EQ(Rgb(f.window, 100, 100), kRed);
  EXPECT_EQ(Rgb(f.window, 100, 5), kWhite);     // the inset
  EXPECT_EQ(Rgb(f.window, 5, 100), kWhite);
  EXPECT_EQ(Rgb(f.window, 235, 100), kWhite);   // right of the bar
  EXPECT_EQ(Rgb(f.window, 222, 120), kWhite);   // the bar's empty track
  EXPECT_EQ(Rgb(f.window, 100, 155), kWhite);
}

TEST(LayoutPaint, BarWithoutImagesDrawsOutlines) {
  PaintedColumn f;
  CScrollBarUI* bar = f.column->GetVerticalScrollBar();
  RECT thumb = bar->GetThumbRect();
  RECT lower = bar->GetButton2Rect();
  int thumbMiddle = (thumb.top + thumb.bottom) / 2;
  EXPECT_EQ(Rgb(f.window, thumb.left, thumbMiddle), kOutline);
  EXPECT_EQ(Rgb(f.window, thumb.right - 1, thumbMiddle), kOutline);
  EXPECT_EQ(Rgb(f.window, lower.left, (lower.top + lower.bottom) / 2), kOutline);
  EXPECT_EQ(Rgb(f.window, (thumb.left + thumb.right) / 2, thumbMiddle), kWhite);
}

TEST(LayoutPaint, ScrolledContentRepaintsMoved) {
  PaintedColumn f;
  CControlUI* marker = new CControlUI;
  marker->SetFixedHeight(20);
  marker->SetAttribute(L"bkcolor", L"#FF0000FF");
  f.column->Add(marker);  // below the red box
  f.window.PaintAll();
  EXPECT_EQ(Rgb(f.window, 100, 140), kRed);
  // Range 280: the marker comes to rest on the inner rectangle's bottom.
  f.column->SetScrollPos(SIZE{0, 290});
  f.window.Paint();
  EXPECT_EQ(Rgb(f.window, 100, 140), 0x0000FFu);
  EXPECT_EQ(Rgb(f.window, 100, 120), kRed);
}

}  // namespace
