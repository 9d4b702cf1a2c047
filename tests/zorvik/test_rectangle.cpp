/*
 * Checks the rectangle and size value types: construction from a RECT, width and height as right
 * minus left and bottom minus top, union by Join, and moving and shrinking. ExpectRect compares
 * all four edges, so a single wrong edge shows in the failure.
 */
#include "base/CRectangle.h"
#include "base/CSizeValue.h"

#include <gtest/gtest.h>

using Zorvik::CRectangle;
using Zorvik::CSizeValue;

namespace {

void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

}  // namespace

TEST(Rectangle, ConstructionAndSize) {
  ExpectRect(CRectangle(), 0, 0, 0, 0);
  RECT raw{1, 2, 11, 22};
  CRectangle r(raw);
  ExpectRect(r, 1, 2, 11, 22);
  EXPECT_EQ(r.GetWidth(), 10);
  EXPECT_EQ(r.GetHeight(), 20);
  CSizeValue size(3, 4);
  EXPECT_EQ(size.cx, 3);
  EXPECT_EQ(size.cy, 4);
}

TEST(Rectangle, JoinTakesTheUnionEvenOfAnEmptyRectangle) {
  CRectangle r(10, 10, 20, 20);
  r.Join(CRectangle(15, 5, 30, 12));
  ExpectRect(r, 10, 5, 30, 20);
  // No emptiness test: the empty rectangle's corner at the origin counts.
  r.Join(CRectangle());
  ExpectRect(r, 0, 0, 30, 20);
}

TEST(Rectangle, OffsetResetAndDeflate) {
  CRectangle r(10, 20, 50, 60);
  r.Offset(5, -5);
  ExpectRect(r, 15, 15, 55, 55);
  r.ResetOffset();
  ExpectRect(r, 0, 0, 40, 40);
  // Deflate moves left and top inward and right and bottom inward by the given amounts, so
  // 0,0,40,40 becomes 3,4,37,36. Negative amounts grow the rectangle back.
  r.Deflate(3, 4);
  ExpectRect(r, 3, 4, 37, 36);
  r.Deflate(-3, -4);
  ExpectRect(r, 0, 0, 40, 40);
}
