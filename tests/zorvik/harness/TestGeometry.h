#pragma once

#include <windows.h>

namespace ZorvikTest {

inline RECT Rect(int left, int top, int right, int bottom) {
  RECT rect = {left, top, right, bottom};
  return rect;
}

inline bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

}  // namespace ZorvikTest
