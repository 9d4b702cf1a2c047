#pragma once

#include <windows.h>

namespace Zorvik {

// Helpers the render engine's files share; not for painters.

typedef BOOL(WINAPI* AlphaBlendProc)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
typedef BOOL(WINAPI* GradientFillProc)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// msimg32's functions, looked up once; null when the system has none or the
// tests switched them off.
AlphaBlendProc SystemAlphaBlend();
GradientFillProc SystemGradientFill();
void DisableSystemBlend(bool disabled);

// AlphaBlend, or the render engine's own blend when the system has none.
BOOL BlendBitmap(HDC dest, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                 BLENDFUNCTION blend);

// A 32-bit top-down DIB section; null (and *bits null) when it cannot be made.
HBITMAP CreateTopDownDib(int width, int height, DWORD** bits);

// a + b, held to the int range instead of wrapping: coordinates from image
// strings and marked-up text may be anything.
inline int SaturatedAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (sum < -0x80000000LL) return static_cast<int>(-0x80000000LL);
  return static_cast<int>(sum);
}

// GDI colours have red in the low byte.
inline COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

}  // namespace Zorvik
