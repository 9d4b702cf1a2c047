#pragma once

#include <windows.h>

#include "base/CWideString.h"
#include "core/TDrawImageParams.h"
#include "core/TImageEntry.h"

namespace Zorvik {

class CWindowManagerUI;

// The framework's drawing toolbox: static functions that every painter calls
// with a device context. Colours are ARGB (alpha in the top byte); GDI gets
// them with red and blue swapped. Every function returns without drawing
// when its DC, bitmap, text or manager is missing.
//
// Threads: UI thread only; the msimg32 functions are looked up once, safely,
// on first use.
class CRenderKit {
 public:
  // Colour model conversions on the low three bytes (bits 0-7 read as red).
  static void RgbToHsl(DWORD color, float* hue, float* saturation, float* lightness);
  // Gives the low three bytes; the caller keeps its own alpha.
  static DWORD HslToRgb(float hue, float saturation, float lightness);
  // Shifts the hue by h - 180 degrees and scales saturation and lightness by
  // s and l percent; 180, 100, 100 leaves the colour as it is. Alpha stays.
  static DWORD AdjustColor(DWORD color, short h, short s, short l);

  // Decodes an image into a premultiplied 32-bit DIB. `name` is a file name,
  // a resource name or MAKEINTRESOURCEW(id); with a resource type it comes
  // from the resources, else from the resource folder or zip, and failing
  // that from `name` as a path. Pixels equal to `mask` (ARGB, alpha included)
  // become fully transparent. Null on any failure, also for an image of more
  // than 64 MiB of pixels.
  static TImageEntry* LoadImage(const wchar_t* name, const wchar_t* resourceType, DWORD mask);
  static void FreeImage(TImageEntry* image);

  // Draws one bitmap: the source rect (corner margins unscaled) over the
  // destination, only where it meets the paint rect.
  static void DrawImage(HDC hdc, HBITMAP bitmap, const RECT& dest, const RECT& paint, const RECT& source,
                        const RECT& corner, bool alpha, BYTE fade = 255, bool hole = false, bool xtiled = false,
                        bool ytiled = false);
  // Draws an image of the manager's cache (loaded on a miss) as the params
  // describe it. With `useImageAlpha` the image's own has-alpha flag picks
  // the opaque or the blended path, else blending is always on. True when
  // the image exists.
  static bool DrawCachedImage(HDC hdc, CWindowManagerUI* manager, const RECT& control, const RECT& paint,
                              const TDrawImageParams& params, bool useImageAlpha);
  // Parses an image string and its modifier and draws every image they
  // describe. False only without a DC or manager.
  static bool DrawImageString(HDC hdc, CWindowManagerUI* manager, const RECT& control, const RECT& paint,
                              const wchar_t* image, const wchar_t* modifier = nullptr, bool fadeOverride = false,
                              BYTE fade = 255);

  static void DrawColor(HDC hdc, const RECT& rect, DWORD color);
  static void DrawGradient(HDC hdc, const RECT& rect, DWORD first, DWORD second, bool vertical, int steps);
  static void DrawLine(HDC hdc, const RECT& rect, int width, DWORD color, int penStyle = PS_SOLID);
  static void DrawRect(HDC hdc, const RECT& rect, int width, DWORD color);
  static void DrawRoundRect(HDC hdc, const RECT& rect, int width, int cornerWidth, int cornerHeight, DWORD color);
  // With DT_CALCRECT the rect becomes the size the text needs.
  static void DrawText(HDC hdc, CWindowManagerUI* manager, RECT& rect, const wchar_t* text, DWORD color, int font,
                       UINT style);
  // Marked-up text: <b>, <c #AARRGGBB>, <a key>, <i image>, ... (or with
  // braces). Link rectangles and keys go into the caller's arrays, at most
  // `linkCount` of them; `linkCount` comes back as the number filled and the
  // slots after them are emptied. The link whose rectangle (as the previous
  // paint left it) holds the mouse is drawn in the hover colour. With
  // DT_CALCRECT the rect becomes the size the text needs; nothing is drawn
  // and the link arrays are left alone.
  static void DrawHtmlText(HDC hdc, CWindowManagerUI* manager, RECT& rect, const wchar_t* text, DWORD color,
                           RECT* links, CWideString* linkTexts, int& linkCount, UINT style);

  // Black (all colour bits 0) becomes 1 so that it does not read as "none".
  static void NonZeroColor(DWORD& color);

  // Layered painting: zero every pixel of the rect (alpha included) before
  // painting, and after it make opaque every pixel that GDI drew (alpha 0,
  // colour not black). Both clip the rect to the bitmap.
  static void ClearPixels(DWORD* bits, int width, int height, const RECT& rect);
  static void FixAlpha(DWORD* bits, int width, int height, const RECT& rect);

  // AlphaBlend's result (premultiplied source over destination, alpha
  // included), for systems whose msimg32 lacks it.
  static BOOL OwnAlphaBlend(HDC dest, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                            BLENDFUNCTION blend);

  // Tests only: pretend msimg32 has neither AlphaBlend nor GradientFill, so
  // that the own blend and the band gradient run.
  static void SetSystemBlendDisabledForTests(bool disabled);
};

}  // namespace Zorvik
