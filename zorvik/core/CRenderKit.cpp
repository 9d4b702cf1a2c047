/*
 * Implements the drawing toolbox's colour conversions, its raw pixel passes over 32-bit bitmaps, a
 * software alpha blend, fills, lines and plain text. The HSL helpers read red from the low byte,
 * as in a COLORREF; the fill and text paths take ARGB and turn it into a COLORREF for GDI. The
 * pixel passes clip the requested rect to the bitmap first. The own blend copies the visible parts
 * of source and destination into two DIBs of one size, mixes them pixel by pixel and copies the
 * result back. Text goes through GDI+ for a transparent background or on the manager's request,
 * else through DrawTextW.
 */
#include "core/CRenderKit.h"

#include "core/GdiplusFlat.h"

#include <cstring>

#include "core/CWindowManagerUI.h"
#include "core/RenderSupport.h"

namespace Zorvik {


namespace {

float Max3(float a, float b, float c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
float Min3(float a, float b, float c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

// Piecewise HSL channel: t is wrapped into 0..1, rises from p to q over the first sixth, stays at
// q to one half, falls back to p by two thirds, then stays at p. Example: p 0, q 1, t 1/3 gives q
// = 1.
float HueChannel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (6 * t < 1) return p + (q - p) * 6 * t;
  if (2 * t < 1) return q;
  if (3 * t < 2) return p + (q - p) * 6 * (2.0f / 3.0f - t);
  return p;
}

// Scales 0..1 to 0..255, clamps, then truncates: 0.5 gives 127.
DWORD ToByte(float channel) {
  float value = channel * 255;
  if (value < 0) value = 0;
  if (value > 255) value = 255;
  return static_cast<DWORD>(value);
}

// The part of the rect that lies inside a width x height bitmap.
bool ClipToBitmap(const RECT& rect, int width, int height, RECT* clipped) {
  // Each edge is clamped on its own; a rect wholly outside the bitmap ends up empty, and false is
  // returned.
  clipped->left = rect.left > 0 ? rect.left : 0;
  clipped->top = rect.top > 0 ? rect.top : 0;
  clipped->right = rect.right < width ? rect.right : width;
  clipped->bottom = rect.bottom < height ? rect.bottom : height;
  return clipped->left < clipped->right && clipped->top < clipped->bottom;
}

// Blends one premultiplied source pixel over a destination pixel as
// AlphaBlend does: every byte, alpha included, is source x constant + what
// the scaled source alpha leaves of the destination.
DWORD BlendPixel(DWORD source, DWORD dest, DWORD constant, bool sourceAlpha) {
  // Effective alpha with per-pixel alpha: source alpha 200 at constant 128 gives (25600 + 127) /
  // 255 = 100.
  DWORD alpha = sourceAlpha ? ((source >> 24) * constant + 127) / 255 : constant;
  DWORD result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    DWORD s = (source >> shift) & 0xFF;
    // Each byte is rounded twice. Example: source byte 200 at constant 255, alpha 200, destination
    // 100: 200 + (5500 + 127) / 255 = 200 + 22 = 222.
    DWORD value = (s * constant + 127) / 255 + (((dest >> shift) & 0xFF) * (255 - alpha) + 127) / 255;
    // A source byte larger than its own alpha can push the sum past 255.
    if (value > 255) value = 255;
    result |= value << shift;
  }
  return result;
}

}  // namespace

// ---- Colours --------------------------------------------------------------

void CRenderKit::RgbToHsl(DWORD color, float* hue, float* saturation, float* lightness) {
  float red = (color & 0xFF) / 255.0f;
  float green = ((color >> 8) & 0xFF) / 255.0f;
  float blue = ((color >> 16) & 0xFF) / 255.0f;
  float high = Max3(red, green, blue);
  float low = Min3(red, green, blue);
  float l = (high + low) / 2;
  float h = 0;
  float s = 0;
  // Greys (all channels equal) keep hue and saturation 0.
  if (high != low) {
    float range = high - low;
    // The saturation divisor depends on whether lightness is at most one half.
    s = 2 * l <= 1 ? range / (high + low) : range / (2 - high - low);
    float sextant;
    // Sextant is the hue in units of 60 degrees. Green (0,1,0) gives 3 - 1 = 2, blue 3 + 1 = 4,
    // yellow 1 - 0 = 1, and red (1,0,0) takes the last branch: 5 + 1 = 6.
    if (red == low) {
      sextant = 3 - (green - blue) / range;
    } else if (green != low) {
      sextant = 1 - (red - green) / range;
    } else {
      sextant = 5 - (blue - red) / range;
    }
    // Brings 6 back to 0, so pure red gets hue 0 rather than 360.
    if (sextant >= 6) sextant -= 6;
    h = sextant * 60;
  }
  if (hue) *hue = h;
  if (saturation) *saturation = s;
  if (lightness) *lightness = l;
}

DWORD CRenderKit::HslToRgb(float hue, float saturation, float lightness) {
  // Example: lightness 0.5 and saturation 1 give q 1 and p 0. At hue 0 red (t 1/3) is 255, green
  // (t 0) is 0, and blue (t wrapped to 2/3) is 0.
  float q = 2 * lightness < 1 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  float p = 2 * lightness - q;
  float h = hue / 360;
  DWORD red = ToByte(HueChannel(p, q, h + 1.0f / 3.0f));
  DWORD green = ToByte(HueChannel(p, q, h));
  DWORD blue = ToByte(HueChannel(p, q, h - 1.0f / 3.0f));
  // Red goes back into the low byte, matching RgbToHsl.
  return red | (green << 8) | (blue << 16);
}

DWORD CRenderKit::AdjustColor(DWORD color, short h, short s, short l) {
  // The neutral triple returns the input unchanged, which avoids rounding from a round trip.
  if (h == 180 && s == 100 && l == 100) return color;
  float hue, saturation, lightness;
  RgbToHsl(color, &hue, &saturation, &lightness);
  hue += h - 180;
  // Example: hue 30 shifted by h 90 gives -60, which becomes 300. A hue of exactly 0 becomes 360,
  // which HueChannel wraps to the same colour.
  if (hue <= 0) hue += 360;
  // Values above 100 raise saturation and lightness without a cap here; ToByte clamps the
  // resulting channels.
  saturation = saturation * s / 100;
  lightness = lightness * l / 100;
  return (color & 0xFF000000) | HslToRgb(hue, saturation, lightness);
}

void CRenderKit::NonZeroColor(DWORD& color) {
  // Adding 1 sets the low byte and leaves alpha alone: 0xFF000000 becomes 0xFF000001.
  if ((color & 0x00FFFFFF) == 0) color += 1;
}

// ---- Pixels of off-screen and layered bitmaps -----------------------------

void CRenderKit::ClearPixels(DWORD* bits, int width, int height, const RECT& rect) {
  RECT area;
  if (bits == nullptr || !ClipToBitmap(rect, width, height, &area)) return;
  // Rows are `width` pixels apart, and each clipped row is zeroed with one memset.
  size_t rowBytes = static_cast<size_t>(area.right - area.left) * sizeof(DWORD);
  for (int y = area.top; y < area.bottom; ++y) memset(bits + static_cast<size_t>(y) * width + area.left, 0, rowBytes);
}

void CRenderKit::FixAlpha(DWORD* bits, int width, int height, const RECT& rect) {
  RECT area;
  if (bits == nullptr || !ClipToBitmap(rect, width, height, &area)) return;
  for (int y = area.top; y < area.bottom; ++y) {
    DWORD* row = bits + static_cast<size_t>(y) * width;
    for (int x = area.left; x < area.right; ++x) {
      // Pixels that already carry alpha are left as they are.
      if ((row[x] & 0xFF000000) == 0 && (row[x] & 0x00FFFFFF) != 0) row[x] |= 0xFF000000;
    }
  }
}

BOOL CRenderKit::OwnAlphaBlend(HDC dest, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                               BLENDFUNCTION blend) {
  // Empty or negative sizes draw nothing and report failure.
  if (dest == nullptr || source == nullptr || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return FALSE;
  // Only the part the destination can show is worked on; the source part
  // that maps onto it follows the same scale.
  RECT visible = {dx, dy, dx + dw, dy + dh};
  RECT clip;
  // A clip box that misses the destination means nothing can show, which counts as success. If
  // GetClipBox fails, the whole destination rect is worked on.
  if (::GetClipBox(dest, &clip) != ERROR && !::IntersectRect(&visible, &visible, &clip)) return TRUE;
  int vw = visible.right - visible.left;
  int vh = visible.bottom - visible.top;
  // The visible offset is scaled into source units in 64 bits. Example: dx 0, dw 200, sw 100,
  // visible.left 50 gives vsx = sx + 25.
  int vsx = sx + static_cast<int>(static_cast<long long>(visible.left - dx) * sw / dw);
  int vsy = sy + static_cast<int>(static_cast<long long>(visible.top - dy) * sh / dh);
  int vsw = static_cast<int>(static_cast<long long>(vw) * sw / dw);
  int vsh = static_cast<int>(static_cast<long long>(vh) * sh / dh);
  // A shrink that rounds to 0 still gives StretchBlt a one-pixel source.
  if (vsw <= 0) vsw = 1;
  if (vsh <= 0) vsh = 1;

  HDC work = ::CreateCompatibleDC(dest);
  if (work == nullptr) return FALSE;
  DWORD* sourceBits = nullptr;
  DWORD* destBits = nullptr;
  // Both DIBs have the visible size, so after the stretch each source pixel lines up with its
  // destination pixel by index.
  HBITMAP sourceBitmap = CreateTopDownDib(vw, vh, &sourceBits);
  HBITMAP destBitmap = CreateTopDownDib(vw, vh, &destBits);
  if (sourceBitmap == nullptr || destBitmap == nullptr) {
    if (sourceBitmap) ::DeleteObject(sourceBitmap);
    if (destBitmap) ::DeleteObject(destBitmap);
    ::DeleteDC(work);
    return FALSE;
  }
  HGDIOBJ old = ::SelectObject(work, sourceBitmap);
  ::SetStretchBltMode(work, COLORONCOLOR);
  ::StretchBlt(work, 0, 0, vw, vh, source, vsx, vsy, vsw, vsh, SRCCOPY);
  ::SelectObject(work, destBitmap);
  ::BitBlt(work, 0, 0, vw, vh, dest, visible.left, visible.top, SRCCOPY);
  ::GdiFlush();

  bool sourceAlpha = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  size_t count = static_cast<size_t>(vw) * vh;
  for (size_t i = 0; i < count; ++i) {
    destBits[i] = BlendPixel(sourceBits[i], destBits[i], blend.SourceConstantAlpha, sourceAlpha);
  }
  ::BitBlt(dest, visible.left, visible.top, vw, vh, work, 0, 0, SRCCOPY);
  ::SelectObject(work, old);
  ::DeleteObject(sourceBitmap);
  ::DeleteObject(destBitmap);
  ::DeleteDC(work);
  return TRUE;
}

void CRenderKit::SetSystemBlendDisabledForTests(bool disabled) { DisableSystemBlend(disabled); }

// ---- Fills and lines ------------------------------------------------------

void CRenderKit::DrawColor(HDC hdc, const RECT& rect, DWORD color) {
  // An alpha byte of 0 means fully transparent, and nothing is drawn.
  if (hdc == nullptr || color < 0x01000000) return;
  Gdiplus::GpGraphics* graphics = nullptr;
  // GDI+ takes the ARGB value as it is, so the alpha byte blends the fill.
  if (GdipFlat::GdipCreateFromHDC(hdc, &graphics) != Gdiplus::Ok) return;
  Gdiplus::GpSolidFill* brush = nullptr;
  if (GdipFlat::GdipCreateSolidFill(color, &brush) == Gdiplus::Ok) {
    GdipFlat::GdipFillRectangleI(graphics, brush, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top);
    GdipFlat::GdipDeleteBrush(brush);
  }
  GdipFlat::GdipDeleteGraphics(graphics);
}

void CRenderKit::DrawGradient(HDC hdc, const RECT& rect, DWORD first, DWORD second, bool vertical, int steps) {
  if (hdc == nullptr) return;
  // Both colours' alphas are averaged: 0xFF and 0x80 give 191.
  BYTE alpha = static_cast<BYTE>(((first >> 24) + (second >> 24)) / 2);
  if (alpha == 0) return;
  long long width = static_cast<long long>(rect.right) - rect.left;
  long long height = static_cast<long long>(rect.bottom) - rect.top;
  // The 64-bit difference avoids overflow; sizes beyond int range are rejected.
  if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return;

  HDC target = hdc;
  RECT area = rect;
  HDC surface = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  DWORD* bits = nullptr;
  if (alpha < 255) {
    // Half transparent: drawn opaque on a surface of its own, then blended.
    surface = ::CreateCompatibleDC(hdc);
    bitmap = CreateTopDownDib(static_cast<int>(width), static_cast<int>(height), &bits);
    if (surface == nullptr || bitmap == nullptr) {
      if (surface) ::DeleteDC(surface);
      if (bitmap) ::DeleteObject(bitmap);
      return;
    }
    oldBitmap = ::SelectObject(surface, bitmap);
    target = surface;
    // The area is drawn from the origin of the surface, not at the rect's own position.
    area = {0, 0, static_cast<int>(width), static_cast<int>(height)};
  }

  GradientFillProc gradientFill = SystemGradientFill();
  if (gradientFill) {
    TRIVERTEX vertices[2] = {};
    vertices[0].x = area.left;
    vertices[0].y = area.top;
    // TRIVERTEX channels are 16-bit, so each ARGB byte (red from bits 16-23) goes into the high
    // byte.
    vertices[0].Red = static_cast<COLOR16>(((first >> 16) & 0xFF) << 8);
    vertices[0].Green = static_cast<COLOR16>(((first >> 8) & 0xFF) << 8);
    vertices[0].Blue = static_cast<COLOR16>((first & 0xFF) << 8);
    // The vertices are opaque; transparency is applied afterwards by the surface blend.
    vertices[0].Alpha = 0xFF00;
    vertices[1].x = area.right;
    vertices[1].y = area.bottom;
    vertices[1].Red = static_cast<COLOR16>(((second >> 16) & 0xFF) << 8);
    vertices[1].Green = static_cast<COLOR16>(((second >> 8) & 0xFF) << 8);
    vertices[1].Blue = static_cast<COLOR16>((second & 0xFF) << 8);
    vertices[1].Alpha = 0xFF00;
    // The gradient runs from vertex 0 (top-left) to vertex 1 (bottom-right).
    GRADIENT_RECT gradientRect = {0, 1};
    gradientFill(target, vertices, 2, &gradientRect, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
  } else {
    // Bands from the second colour (bottom or right) to the first.
    int bands = steps < 16 ? 8 : 16;
    long long extent = vertical ? height : width;
    for (int i = 0; i < bands; ++i) {
      // Band i covers from extent*i/bands to extent*(i+1)/bands, measured from the bottom or right
      // edge. Example: extent 100 with 8 bands puts band 0 on the last 12 rows.
      int from = static_cast<int>(extent * (i + 1) / bands);
      int to = static_cast<int>(extent * i / bands);
      // With an extent smaller than the band count, some bands are empty and are skipped.
      if (from == to) continue;
      DWORD color = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        // Band 0 is the pure second colour, and the first colour's weight grows by one band each
        // step. With 8 bands, first 255 and second 0, the last band is 255*7/8 = 223, never the
        // pure first colour.
        DWORD channel = (((second >> shift) & 0xFF) * (bands - i) + ((first >> shift) & 0xFF) * i) / bands;
        color |= channel << shift;
      }
      RECT band = area;
      if (vertical) {
        band.top = area.bottom - from;
        band.bottom = area.bottom - to;
      } else {
        band.left = area.right - from;
        band.right = area.right - to;
      }
      // ToColorRef puts the colour into GDI's byte order.
      HBRUSH brush = ::CreateSolidBrush(ToColorRef(color));
      ::FillRect(target, &band, brush);
      ::DeleteObject(brush);
    }
  }

  if (surface) {
    // GDI leaves alpha at 0, which a blend with source alpha would add onto
    // the background instead of mixing with it: the surface is made opaque.
    ::GdiFlush();
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Sets the alpha byte on every pixel of the surface.
    for (size_t i = 0; i < count; ++i) bits[i] |= 0xFF000000;
    // With the surface fully opaque, the averaged alpha acts as one constant opacity over the
    // whole gradient.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    BlendBitmap(hdc, rect.left, rect.top, static_cast<int>(width), static_cast<int>(height), surface, 0, 0,
                static_cast<int>(width), static_cast<int>(height), blend);
    ::SelectObject(surface, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(surface);
  }
}

void CRenderKit::DrawLine(HDC hdc, const RECT& rect, int width, DWORD color, int penStyle) {
  if (hdc == nullptr) return;
  // A LOGPEN keeps the pen width in the x of its POINT.
  LOGPEN description = {static_cast<UINT>(penStyle), {width, 0}, ToColorRef(color)};
  HPEN pen = ::CreatePenIndirect(&description);
  if (pen == nullptr) return;
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  ::MoveToEx(hdc, rect.left, rect.top, nullptr);
  ::LineTo(hdc, rect.right, rect.bottom);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
}

void CRenderKit::DrawRect(HDC hdc, const RECT& rect, int width, DWORD color) {
  if (hdc == nullptr) return;
  // PS_INSIDEFRAME keeps a thick border inside the rect.
  HPEN pen = ::CreatePen(PS_INSIDEFRAME, width, ToColorRef(color));
  if (pen == nullptr) return;
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  // The null brush leaves the interior unpainted, so only the outline is drawn.
  HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom);
  ::SelectObject(hdc, oldBrush);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
}

void CRenderKit::DrawRoundRect(HDC hdc, const RECT& rect, int width, int cornerWidth, int cornerHeight,
                               DWORD color) {
  if (hdc == nullptr) return;
  // As in DrawRect, the frame stays inside the rect and the null brush leaves the inside alone.
  HPEN pen = ::CreatePen(PS_INSIDEFRAME, width, ToColorRef(color));
  if (pen == nullptr) return;
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
  ::RoundRect(hdc, rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight);
  ::SelectObject(hdc, oldBrush);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
}

// ---- Plain text -----------------------------------------------------------

namespace {

void DrawTextWithGdiplus(HDC hdc, HFONT font, RECT& rect, const wchar_t* text, DWORD color, UINT style) {
  // Text whose rectangle has no part in the clip box cannot show; skipping
  // it also keeps GDI+ away from coordinates near the 32-bit limits (a text
  // padding of 2147483647 puts the text there), at which it crashed.
  RECT clip;
  RECT visible;
  // Measuring and unclipped text skip this test, because both must run wherever the rect lies.
  if ((style & (DT_CALCRECT | DT_NOCLIP)) == 0 &&
      (::GetClipBox(hdc, &clip) == NULLREGION || !::IntersectRect(&visible, &rect, &clip))) {
    return;
  }
  Gdiplus::GpFont* gpFont = nullptr;
  // The font is selected only long enough for GDI+ to read it from the DC, then the DC's font is
  // restored.
  HGDIOBJ oldFont = ::SelectObject(hdc, font);
  GdipFlat::GdipCreateFontFromDC(hdc, &gpFont);
  ::SelectObject(hdc, oldFont);
  // Without a GDI+ font nothing is drawn, and a DT_CALCRECT rect stays as it came in.
  if (gpFont == nullptr) return;
  Gdiplus::GpGraphics* graphics = nullptr;
  if (GdipFlat::GdipCreateFromHDC(hdc, &graphics) != Gdiplus::Ok) {
    GdipFlat::GdipDeleteFont(gpFont);
    return;
  }
  GdipFlat::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAlias);

  Gdiplus::GpStringFormat* generic = nullptr;
  Gdiplus::GpStringFormat* format = nullptr;
  GdipFlat::GdipStringFormatGetGenericTypographic(&generic);
  // The shared generic format is cloned so that the changes below touch only the copy. If either
  // call fails, format stays null and GDI+ uses its default layout.
  if (generic) GdipFlat::GdipCloneStringFormat(generic, &format);
  if (format) {
    INT flags = 0;
    GdipFlat::GdipGetStringFormatFlags(format, &flags);
    if (style & DT_NOCLIP) flags |= Gdiplus::StringFormatFlagsNoClip;
    if (style & DT_SINGLELINE) flags |= Gdiplus::StringFormatFlagsNoWrap;
    GdipFlat::GdipSetStringFormatFlags(format, flags);
    if (style & DT_END_ELLIPSIS) GdipFlat::GdipSetStringFormatTrimming(format, Gdiplus::StringTrimmingEllipsisCharacter);
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    // DT_CENTER wins when both it and DT_RIGHT are set.
    if (style & DT_CENTER) {
      align = Gdiplus::StringAlignmentCenter;
    } else if (style & DT_RIGHT) {
      align = Gdiplus::StringAlignmentFar;
    }
    GdipFlat::GdipSetStringFormatAlign(format, align);
    Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
    // DT_VCENTER wins when both it and DT_BOTTOM are set.
    if (style & DT_VCENTER) {
      lineAlign = Gdiplus::StringAlignmentCenter;
    } else if (style & DT_BOTTOM) {
      lineAlign = Gdiplus::StringAlignmentFar;
    }
    GdipFlat::GdipSetStringFormatLineAlign(format, lineAlign);
  }

  Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                        static_cast<Gdiplus::REAL>(rect.right - rect.left),
                        static_cast<Gdiplus::REAL>(rect.bottom - rect.top));
  if (style & DT_CALCRECT) {
    Gdiplus::RectF bounds;
    if (GdipFlat::GdipMeasureString(graphics, text, -1, gpFont, &layout, format, &bounds, nullptr, nullptr) ==
        Gdiplus::Ok) {
      // The extra pixel covers the truncated fraction: a width of 52.6 gives 53.
      rect.right = rect.left + static_cast<int>(bounds.Width) + 1;
      rect.bottom = rect.top + static_cast<int>(bounds.Height) + 1;
    }
  } else {
    Gdiplus::GpSolidFill* brush = nullptr;
    // Alpha 0xFE: layered painting keeps the text's own alpha instead of
    // taking it for untouched background.
    if (GdipFlat::GdipCreateSolidFill(0xFE000000 | (color & 0x00FFFFFF), &brush) == Gdiplus::Ok) {
      GdipFlat::GdipDrawString(graphics, text, -1, gpFont, &layout, format, brush);
      GdipFlat::GdipDeleteBrush(brush);
    }
  }
  // All three GDI+ objects are freed on both the measuring and the drawing path.
  if (format) GdipFlat::GdipDeleteStringFormat(format);
  GdipFlat::GdipDeleteGraphics(graphics);
  GdipFlat::GdipDeleteFont(gpFont);
}

}  // namespace

void CRenderKit::DrawText(HDC hdc, CWindowManagerUI* manager, RECT& rect, const wchar_t* text, DWORD color, int font,
                          UINT style) {
  if (hdc == nullptr || manager == nullptr || text == nullptr) return;
  // The font is looked up by the manager's index before either path is chosen.
  HFONT handle = manager->GetFont(font);
  // A transparent background takes the GDI+ path, whose brush gives the text alpha 0xFE.
  if (manager->IsBackgroundTransparent() || manager->IsUseGdiplusText()) {
    DrawTextWithGdiplus(hdc, handle, rect, text, color, style);
    return;
  }
  ::SetBkMode(hdc, TRANSPARENT);
  ::SetTextColor(hdc, ToColorRef(color));
  // DT_NOPREFIX makes DrawTextW draw ampersands as written instead of as underline markers.
  HGDIOBJ oldFont = ::SelectObject(hdc, handle);
  ::DrawTextW(hdc, text, -1, &rect, style | DT_NOPREFIX);
  ::SelectObject(hdc, oldFont);
}

}  // namespace Zorvik
