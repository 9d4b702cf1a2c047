/*
 * Loads an image resource or file into a premultiplied 32-bit bitmap and draws such bitmaps with
 * optional margins (nine pieces), tiling, alpha and fade. LoadImage reads the bytes, decodes them
 * to RGBA, premultiplies each pixel and notes whether any pixel is not fully opaque or matched the
 * mask. DrawImage selects the bitmap into a temporary DC and hands the centre and up to eight
 * border pieces to a CPieceDrawer, which skips pieces outside the paint rect and picks BitBlt,
 * StretchBlt or blending. DrawCachedImage finds the image through the manager, clamps the source
 * rect and draws only when the destination meets both the control and paint rects.
 */
#include <new>

#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"
#include "core/ImageDecoder.h"
#include "core/ResourceFileBytes.h"
#include "core/RenderSupport.h"

namespace Zorvik {

namespace {

// Draws the pieces of one bitmap onto the target: copied or stretched on the
// opaque path, blended with the fade as constant alpha otherwise.
class CPieceDrawer {
 public:
  CPieceDrawer(HDC target, HDC source, const RECT& paint, bool blend, BYTE fade)
      : m_target(target), m_source(source), m_paint(paint), m_blend(blend), m_fade(fade) {}

  bool Meets(const RECT& dest) const {
    RECT overlap;
    return ::IntersectRect(&overlap, &dest, &m_paint) != FALSE;
  }

  void Draw(const RECT& dest, const RECT& source) const {
    int dw = dest.right - dest.left;
    int dh = dest.bottom - dest.top;
    int sw = source.right - source.left;
    int sh = source.bottom - source.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (m_blend) {
      // AC_SRC_ALPHA blends with the bitmap's per-pixel premultiplied alpha; the fade is applied
      // on top as constant alpha, so 255 leaves the image's own alpha as it is.
      BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_fade, AC_SRC_ALPHA};
      BlendBitmap(m_target, dest.left, dest.top, dw, dh, m_source, source.left, source.top, sw, sh, blend);
    } else if (dw == sw && dh == sh) {
      ::BitBlt(m_target, dest.left, dest.top, dw, dh, m_source, source.left, source.top, SRCCOPY);
    } else {
      ::StretchBlt(m_target, dest.left, dest.top, dw, dh, m_source, source.left, source.top, sw, sh, SRCCOPY);
    }
  }

  // Draws a piece when its destination meets the paint rect.
  void DrawVisible(const RECT& dest, const RECT& source) const {
    if (Meets(dest)) Draw(dest, source);
  }

  // Lays tiles of the source centre's size over the centre: along x, y or
  // both (a tile direction not tiled is stretched). Only the tiles that
  // meet the paint rect are drawn, so a huge centre costs no more than the
  // paint rect does.
  void Tile(const RECT& dest, const RECT& source, bool xtiled, bool ytiled) const {
    // 64-bit sums keep tile edges such as dest.left + column * tileWidth from overflowing before
    // they are clamped to dest.
    long long tileWidth = static_cast<long long>(source.right) - source.left;
    long long tileHeight = static_cast<long long>(source.bottom) - source.top;
    if (tileWidth <= 0 || tileHeight <= 0) return;
    long long firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    // A direction that is not tiled keeps first and last at 0, so the loop runs once there with
    // the full centre extent, which Draw stretches.
    if (xtiled && !TileRange(dest.left, dest.right, tileWidth, m_paint.left, m_paint.right, &firstColumn, &lastColumn))
      return;
    if (ytiled && !TileRange(dest.top, dest.bottom, tileHeight, m_paint.top, m_paint.bottom, &firstRow, &lastRow))
      return;
    for (long long row = firstRow; row <= lastRow; ++row) {
      RECT tileDest = dest;
      RECT tileSource = source;
      if (ytiled) {
        tileDest.top = static_cast<int>(dest.top + row * tileHeight);
        tileDest.bottom = static_cast<int>(tileDest.top + tileHeight < dest.bottom ? tileDest.top + tileHeight
                                                                                     : dest.bottom);
        // The last tile may be cut short; its source is cut by the same amount so it is cropped,
        // not squeezed. Example: a 25-pixel centre with 10-pixel tiles gives tiles 10, 10 and 5
        // wide, the last taking 5 source pixels.
        tileSource.bottom = source.top + (tileDest.bottom - tileDest.top);
      }
      for (long long column = firstColumn; column <= lastColumn; ++column) {
        if (xtiled) {
          tileDest.left = static_cast<int>(dest.left + column * tileWidth);
          tileDest.right = static_cast<int>(tileDest.left + tileWidth < dest.right ? tileDest.left + tileWidth
                                                                                     : dest.right);
          tileSource.right = source.left + (tileDest.right - tileDest.left);
        }
        DrawVisible(tileDest, tileSource);
      }
    }
  }

 private:
  // The tiles of `tile` pixels from `from` to `to` that meet paintFrom..paintTo.
  static bool TileRange(long long from, long long to, long long tile, long long paintFrom, long long paintTo,
                        long long* first, long long* last) {
    // A rounded-up tile count. Example: from 0 to 25 with tile 10 gives 3; a paint span 12..18
    // gives first 1 and last 17 / 10 = 1, so one tile.
    long long count = (to - from + tile - 1) / tile;
    if (count <= 0) return false;
    *first = paintFrom > from ? (paintFrom - from) / tile : 0;
    *last = paintTo > from ? (paintTo - 1 - from) / tile : -1;
    // When the paint span starts past the last tile, first ends above last and false is returned.
    if (*last > count - 1) *last = count - 1;
    return *first <= *last;
  }

  HDC m_target;
  HDC m_source;
  RECT m_paint;
  bool m_blend;
  BYTE m_fade;
};

RECT MakeRect(int left, int top, int right, int bottom) {
  RECT rect = {left, top, right, bottom};
  return rect;
}

}  // namespace

TImageEntry* CRenderKit::LoadImage(const wchar_t* name, const wchar_t* resourceType, DWORD mask) {
  // An integer resource ID cannot be read as a string, so only string names are checked for being
  // empty.
  if (name == nullptr || (!IS_INTRESOURCE(name) && name[0] == 0)) return nullptr;
  TDecodedImage decoded;
  {
    TByteBuffer bytes;
    if (!ReadResourceFileBytes(name, resourceType, &bytes)) return nullptr;
    if (!DecodeImage(bytes.data, bytes.size, &decoded)) return nullptr;
  }
  DWORD* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(decoded.width, decoded.height, &bits);
  if (bitmap == nullptr) {
    FreeDecodedImage(&decoded);
    return nullptr;
  }
  bool hasAlpha = false;
  // width times height in size_t so the pixel count cannot overflow int.
  size_t count = static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height);
  const BYTE* in = decoded.rgba;
  for (size_t i = 0; i < count; ++i, in += 4) {
    DWORD alpha = in[3];
    DWORD red = in[0];
    DWORD green = in[1];
    DWORD blue = in[2];
    // Premultiplied colour: red 200 at alpha 128 becomes 200 * 128 / 255 = 100. Fully opaque
    // pixels keep their colour.
    if (alpha != 255) {
      red = red * alpha / 255;
      green = green * alpha / 255;
      blue = blue * alpha / 255;
      hasAlpha = true;
    }
    // Packed as 0xAARRGGBB, the layout of a 32-bit DIB pixel.
    DWORD pixel = (alpha << 24) | (red << 16) | (green << 8) | blue;
    // The mask is compared after premultiplying and with alpha included; a match becomes fully
    // transparent black.
    if (pixel == mask) {
      pixel = 0;
      hasAlpha = true;
    }
    bits[i] = pixel;
  }
  // On allocation failure the bitmap and decoded pixels are released so nothing leaks.
  TImageEntry* image = new (std::nothrow) TImageEntry;
  if (image == nullptr) {
    ::DeleteObject(bitmap);
    FreeDecodedImage(&decoded);
    return nullptr;
  }
  image->bitmap = bitmap;
  image->width = decoded.width;
  image->height = decoded.height;
  image->hasAlpha = hasAlpha;
  FreeDecodedImage(&decoded);
  return image;
}

void CRenderKit::FreeImage(TImageEntry* image) {
  if (image == nullptr) return;
  if (image->bitmap) ::DeleteObject(image->bitmap);
  delete image;
}

void CRenderKit::DrawImage(HDC hdc, HBITMAP bitmap, const RECT& dest, const RECT& paint, const RECT& source,
                           const RECT& corner, bool alpha, BYTE fade, bool hole, bool xtiled, bool ytiled) {
  if (hdc == nullptr || bitmap == nullptr) return;
  HDC sourceDC = ::CreateCompatibleDC(hdc);
  if (sourceDC == nullptr) return;
  HGDIOBJ oldBitmap = ::SelectObject(sourceDC, bitmap);
  ::SetStretchBltMode(hdc, HALFTONE);

  // Negative margins would turn the centre inside out; they count as none.
  RECT margin = MakeRect(corner.left > 0 ? corner.left : 0, corner.top > 0 ? corner.top : 0,
                         corner.right > 0 ? corner.right : 0, corner.bottom > 0 ? corner.bottom : 0);
  // Only an image drawn without alpha and at full fade takes the copying path; everything else is
  // blended.
  bool opaque = !alpha && fade == 255;
  CPieceDrawer pieces(hdc, sourceDC, paint, !opaque, fade);
  bool noMargins = margin.left == 0 && margin.top == 0 && margin.right == 0 && margin.bottom == 0;
  // Same size and no margins: only the part inside the paint rect is copied, with the source moved
  // by as much as dest was cut. Example: dest.left 10 and paint.left 30 copy from source.left +
  // 20.
  if (opaque && noMargins && dest.right - dest.left == source.right - source.left &&
      dest.bottom - dest.top == source.bottom - source.top) {
    RECT visible;
    if (::IntersectRect(&visible, &dest, &paint)) {
      ::BitBlt(hdc, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top, sourceDC,
               source.left + (visible.left - dest.left), source.top + (visible.top - dest.top), SRCCOPY);
    }
  } else {
    const RECT& d = dest;
    const RECT& s = source;
    const RECT& m = margin;
    // Saturated sums keep inner edges from wrapping when a margin is huge.
    int dl = SaturatedAdd(d.left, m.left), dt = SaturatedAdd(d.top, m.top);
    int dr = SaturatedAdd(d.right, -m.right), db = SaturatedAdd(d.bottom, -m.bottom);
    int sl = SaturatedAdd(s.left, m.left), st = SaturatedAdd(s.top, m.top);
    int sr = SaturatedAdd(s.right, -m.right), sb = SaturatedAdd(s.bottom, -m.bottom);
    // With hole set, the centre is left undrawn and only the border pieces are painted.
    if (!hole) {
      RECT centre = MakeRect(dl, dt, dr, db);
      RECT sourceCentre = MakeRect(sl, st, sr, sb);
      if (pieces.Meets(centre)) {
        if (xtiled || ytiled) {
          pieces.Tile(centre, sourceCentre, xtiled, ytiled);
        } else {
          pieces.Draw(centre, sourceCentre);
        }
      }
    }
    // Corners need both of their margins, edges only their own; a zero margin draws nothing on
    // that side.
    if (m.left > 0 && m.top > 0) pieces.DrawVisible(MakeRect(d.left, d.top, dl, dt), MakeRect(s.left, s.top, sl, st));
    if (m.top > 0) pieces.DrawVisible(MakeRect(dl, d.top, dr, dt), MakeRect(sl, s.top, sr, st));
    if (m.right > 0 && m.top > 0)
      pieces.DrawVisible(MakeRect(dr, d.top, d.right, dt), MakeRect(sr, s.top, s.right, st));
    if (m.left > 0) pieces.DrawVisible(MakeRect(d.left, dt, dl, db), MakeRect(s.left, st, sl, sb));
    if (m.right > 0) pieces.DrawVisible(MakeRect(dr, dt, d.right, db), MakeRect(sr, st, s.right, sb));
    if (m.left > 0 && m.bottom > 0)
      pieces.DrawVisible(MakeRect(d.left, db, dl, d.bottom), MakeRect(s.left, sb, sl, s.bottom));
    if (m.bottom > 0) pieces.DrawVisible(MakeRect(dl, db, dr, d.bottom), MakeRect(sl, sb, sr, s.bottom));
    if (m.right > 0 && m.bottom > 0)
      pieces.DrawVisible(MakeRect(dr, db, d.right, d.bottom), MakeRect(sr, sb, s.right, s.bottom));
  }
  ::SelectObject(sourceDC, oldBitmap);
  ::DeleteDC(sourceDC);
}

bool CRenderKit::DrawCachedImage(HDC hdc, CWindowManagerUI* manager, const RECT& control, const RECT& paint,
                                 const TDrawImageParams& params, bool useImageAlpha) {
  // False means the image could not be found; true means it was found, even when nothing was
  // drawn.
  if (hdc == nullptr || manager == nullptr || params.file.IsEmpty()) return false;
  const TImageEntry* image = manager->GetImageEx(
      params.file.GetData(), params.resourceType.IsEmpty() ? nullptr : params.resourceType.GetData(), params.mask);
  if (image == nullptr) return false;

  RECT source = params.source;
  // An all-zero source rect stands for the whole image.
  if (source.left == 0 && source.top == 0 && source.right == 0 && source.bottom == 0) {
    source.right = image->width;
    source.bottom = image->height;
  }
  // Only the right and bottom edges are held to the image size.
  if (source.right > image->width) source.right = image->width;
  if (source.bottom > image->height) source.bottom = image->height;
  const RECT& dest = params.dest;
  RECT overlap;
  // The overlap itself is unused; the draw happens only when dest meets both the control and the
  // paint rect.
  if (::IntersectRect(&overlap, &dest, &control) && ::IntersectRect(&overlap, &dest, &paint)) {
    // With useImageAlpha false, alpha is passed as true, so such images always take the blending
    // path.
    DrawImage(hdc, image->bitmap, dest, paint, source, params.corner, useImageAlpha ? image->hasAlpha : true,
              params.fade, params.hole, params.xtiled, params.ytiled);
  }
  return true;
}

}  // namespace Zorvik
