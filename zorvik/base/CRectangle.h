#pragma once

#include <windows.h>

namespace Zorvik {

class CRectangle : public RECT {
 public:
  CRectangle();
  CRectangle(const RECT& source);
  CRectangle(int left, int top, int right, int bottom);

  int GetWidth() const { return right - left; }
  int GetHeight() const { return bottom - top; }
  // Grows to the union; an empty rectangle still counts with its corners.
  void Join(const RECT& other);
  // Moves to (0, 0), keeping the size.
  void ResetOffset();
  void Offset(int dx, int dy);
  void Deflate(int cx, int cy);
};

}  // namespace Zorvik
