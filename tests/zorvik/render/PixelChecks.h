#pragma once

// Reading what the render engine drew on a harness canvas.

#include <windows.h>

#include <cstdlib>
#include <ostream>

#include "DibCanvas.h"
#include "TestGeometry.h"

// The smallest rect holding every pixel whose colour (alpha ignored) differs
// from the background's; empty when there is none.
inline RECT InkBox(const ZorvikTest::DibCanvas& canvas, DWORD background) {
  RECT box = {canvas.width(), canvas.height(), 0, 0};
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.Rgb(x, y) == (background & 0x00FFFFFF)) continue;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x + 1 > box.right) box.right = x + 1;
      if (y + 1 > box.bottom) box.bottom = y + 1;
    }
  }
  if (box.right == 0) return RECT{0, 0, 0, 0};
  return box;
}

// How many pixels of the area have this colour (alpha ignored).
inline int CountColor(const ZorvikTest::DibCanvas& canvas, const RECT& area, DWORD rgb) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (canvas.Rgb(x, y) == (rgb & 0x00FFFFFF)) ++count;
  return count;
}

// True when every pixel of the two canvases is the same.
inline bool SamePixels(const ZorvikTest::DibCanvas& a, const ZorvikTest::DibCanvas& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// Each of the four bytes within `tolerance` of the expected one.
inline bool NearColor(DWORD actual, DWORD expected, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (actual >> shift) & 0xFF;
    int e = (expected >> shift) & 0xFF;
    if (abs(a - e) > tolerance) return false;
  }
  return true;
}

// The colour bytes only, within `tolerance`.
inline bool NearRgb(DWORD actual, DWORD expected, int tolerance) {
  return NearColor(actual & 0x00FFFFFF, expected & 0x00FFFFFF, tolerance);
}

// The width of a text in a font, as GDI measures it.
inline int TextWidth(HFONT font, const wchar_t* text) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size = {0, 0};
  GetTextExtentPoint32W(screen, text, lstrlenW(text), &size);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size.cx;
}

inline bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
