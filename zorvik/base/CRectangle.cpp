/*
 * Wraps a Win32 RECT with constructors and in-place edits built on OffsetRect and InflateRect.
 */
#include "base/CRectangle.h"

namespace Zorvik {

CRectangle::CRectangle() : RECT{0, 0, 0, 0} {}

CRectangle::CRectangle(const RECT& source) : RECT(source) {}

CRectangle::CRectangle(int left, int top, int right, int bottom) : RECT{left, top, right, bottom} {}

// Widens this rectangle to the bounding box of both, without an emptiness check.
void CRectangle::Join(const RECT& other) {
  if (other.left < left) left = other.left;
  if (other.top < top) top = other.top;
  if (other.right > right) right = other.right;
  if (other.bottom > bottom) bottom = other.bottom;
}

// Moves the top-left corner to 0,0 and keeps the size.
void CRectangle::ResetOffset() { OffsetRect(this, -left, -top); }

void CRectangle::Offset(int dx, int dy) { OffsetRect(this, dx, dy); }

void CRectangle::Deflate(int cx, int cy) { InflateRect(this, -cx, -cy); }

}  // namespace Zorvik
