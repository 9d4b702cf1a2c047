/*
 * Stores the control's background colours, images and border settings, and paints them. Each
 * setter here invalidates the control, and most skip the invalidation when the value is unchanged.
 * DoPaint first intersects the dirty area with the control's rectangle. It optionally clips to
 * rounded corners, then paints the layers in a fixed order: background colour, background image,
 * status image, text and border. The status-image, text and post-paint steps are empty here. A
 * colour of zero means "none", and every drawn colour passes through ApplyHslToColor.
 */
#include "core/CControlUI.h"
#include "core/CPaintClip.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Steps of the background gradients: one band per 8 or 16 lines' worth.
const int kHalfGradientSteps = 8;
// A single two-colour gradient uses 16 bands over the whole control. A three-colour background
// gives each half 8 bands, for 16 in all.
const int kFullGradientSteps = 16;

}  // namespace

// ---- Colours, images and borders: each setter invalidates --------------------

void CControlUI::SetBkColor(DWORD color) {
  // Skipping an unchanged value avoids a needless repaint.
  if (m_bkColor == color) return;
  m_bkColor = color;
  Invalidate();
}

void CControlUI::SetBkColor2(DWORD color) {
  if (m_bkColor2 == color) return;
  m_bkColor2 = color;
  Invalidate();
}

void CControlUI::SetBkColor3(DWORD color) {
  if (m_bkColor3 == color) return;
  m_bkColor3 = color;
  Invalidate();
}

// Unlike its neighbours, this setter invalidates even when the colour is unchanged.
void CControlUI::SetDisabledBkColor(DWORD color) {
  m_disabledBkColor = color;
  Invalidate();
}

void CControlUI::SetBkImage(const wchar_t* image) {
  // Null is compared as the empty string, so clearing an image that is already empty does nothing.
  if (m_bkImage == (image ? image : L"")) return;
  m_bkImage.Assign(image);
  Invalidate();
}

void CControlUI::SetForeImage(const wchar_t* image) {
  if (m_foreImage == (image ? image : L"")) return;
  m_foreImage.Assign(image);
  Invalidate();
}

void CControlUI::SetBorderColor(DWORD color) {
  if (m_borderColor == color) return;
  m_borderColor = color;
  Invalidate();
}

void CControlUI::SetFocusBorderColor(DWORD color) {
  if (m_focusBorderColor == color) return;
  m_focusBorderColor = color;
  Invalidate();
}

void CControlUI::SetColorHsl(bool colorHsl) {
  if (m_colorHsl == colorHsl) return;
  m_colorHsl = colorHsl;
  Invalidate();
}

void CControlUI::SetBorderSize(int size) {
  if (m_borderSize == size) return;
  m_borderSize = size;
  Invalidate();
}

// Stores all four sizes as given, negatives included, and always invalidates. The per-side setters
// below ignore negative values instead.
void CControlUI::SetBorderSizes(int left, int top, int right, int bottom) {
  m_borderSizes.left = left;
  m_borderSizes.top = top;
  m_borderSizes.right = right;
  m_borderSizes.bottom = bottom;
  Invalidate();
}

void CControlUI::SetBorderStyle(int style) {
  // Negative styles are ignored.
  if (style < 0 || m_borderStyle == style) return;
  m_borderStyle = style;
  Invalidate();
}

void CControlUI::SetBorderRound(int cx, int cy) {
  m_borderRound.cx = cx;
  m_borderRound.cy = cy;
  Invalidate();
}

void CControlUI::SetLeftBorderSize(int size) {
  // Negative sizes are ignored.
  if (size < 0 || m_borderSizes.left == size) return;
  m_borderSizes.left = size;
  Invalidate();
}

void CControlUI::SetTopBorderSize(int size) {
  if (size < 0 || m_borderSizes.top == size) return;
  m_borderSizes.top = size;
  Invalidate();
}

void CControlUI::SetRightBorderSize(int size) {
  if (size < 0 || m_borderSizes.right == size) return;
  m_borderSizes.right = size;
  Invalidate();
}

void CControlUI::SetBottomBorderSize(int size) {
  if (size < 0 || m_borderSizes.bottom == size) return;
  m_borderSizes.bottom = size;
  Invalidate();
}

// ---- Painting in layers ----------------------------------------------------

DWORD CControlUI::ApplyHslToColor(DWORD color) const {
  // HSL adjustment applies only when colorHsl is set.
  if (!m_colorHsl) return color;
  short hue = 180;
  short saturation = 100;
  short lightness = 100;
  // The values come from the window-manager class rather than from this control's manager, so
  // every control gets the same adjustment.
  CWindowManagerUI::GetHSL(&hue, &saturation, &lightness);
  return CRenderKit::AdjustColor(color, hue, saturation, lightness);
}

// Uses m_paintRect, so it is meaningful only after DoPaint has set that rectangle.
bool CControlUI::DrawImage(HDC hdc, const wchar_t* image, const wchar_t* modifier) {
  return CRenderKit::DrawImageString(hdc, m_manager, m_itemRect, m_paintRect, image, modifier);
}

void CControlUI::DoPaint(HDC hdc, const RECT& paint) {
  // Stores the overlap in m_paintRect; when there is no overlap, nothing is painted.
  if (!::IntersectRect(&m_paintRect, &paint, &m_itemRect)) return;

  // Declared ahead of the layers, so its clip spans all of them.
  CPaintClip roundClip;
  if (m_borderRound.cx > 0 || m_borderRound.cy > 0) {
    roundClip.ClipToRoundRect(hdc, m_itemRect, m_borderRound.cx, m_borderRound.cy);
  }
  PaintBkColor(hdc);
  PaintBkImage(hdc);
  PaintStatusImage(hdc);
  PaintText(hdc);
  PaintBorder(hdc);
}

void CControlUI::PaintBkColor(HDC hdc) {
  // Without a first colour there is no background at all, even when the second and third colours
  // are set.
  if (m_bkColor == 0) return;
  DWORD first = ApplyHslToColor(m_bkColor);
  // Opacity is judged from the raw colour, not the HSL-adjusted one. 0xFF336699 counts as opaque,
  // while 0x80336699 counts as translucent.
  if (m_bkColor2 == 0) {
    // An opaque fill needs only the part being painted; a translucent one is
    // laid over the whole control.
    CRenderKit::DrawColor(hdc, m_bkColor >= 0xFF000000 ? m_paintRect : m_itemRect, first);
    return;
  }
  DWORD second = ApplyHslToColor(m_bkColor2);
  if (m_bkColor3 == 0) {
    CRenderKit::DrawGradient(hdc, m_itemRect, first, second, true, kFullGradientSteps);
    return;
  }
  RECT upper = m_itemRect;
  // With top 10 and bottom 51 the middle is 30: the upper half spans 10 to 30, and the lower half
  // spans 30 to 51 and takes the odd row.
  upper.bottom = (m_itemRect.top + m_itemRect.bottom) / 2;
  RECT lower = m_itemRect;
  lower.top = upper.bottom;
  CRenderKit::DrawGradient(hdc, upper, first, second, true, kHalfGradientSteps);
  CRenderKit::DrawGradient(hdc, lower, second, ApplyHslToColor(m_bkColor3), true, kHalfGradientSteps);
}

void CControlUI::PaintBkImage(HDC hdc) {
  // An empty name means no image, and no draw is attempted.
  if (m_bkImage.IsEmpty()) return;
  // A background that cannot be drawn is forgotten so that it is not tried
  // on every paint.
  if (!DrawImage(hdc, m_bkImage.GetData())) m_bkImage.Empty();
}

// Both are empty here; DoPaint still calls them in their place between the background and the
// border.
void CControlUI::PaintStatusImage(HDC) {}
void CControlUI::PaintText(HDC) {}

void CControlUI::PaintBorder(HDC hdc) {
  // With both colours zero no border is drawn, whatever the sizes.
  if (m_borderColor == 0 && m_focusBorderColor == 0) return;
  // The focus colour applies only while focused and only if it is set; otherwise the plain colour
  // is used.
  bool focusColor = m_focused && m_focusBorderColor != 0;
  DWORD color = ApplyHslToColor(focusColor ? m_focusBorderColor : m_borderColor);

  // A rounded border with a uniform size takes precedence over any per-side sizes.
  if (m_borderSize > 0 && (m_borderRound.cx > 0 || m_borderRound.cy > 0)) {
    CRenderKit::DrawRoundRect(hdc, m_itemRect, m_borderSize, m_borderRound.cx, m_borderRound.cy, color);
    return;
  }
  // When focused, the uniform rectangle is drawn and the per-side sizes are ignored.
  if (focusColor && m_borderSize > 0) {
    CRenderKit::DrawRect(hdc, m_itemRect, m_borderSize, color);
    return;
  }
  // Without any positive per-side size, the uniform size is the only border, if there is one.
  if (m_borderSizes.left <= 0 && m_borderSizes.top <= 0 && m_borderSizes.right <= 0 && m_borderSizes.bottom <= 0) {
    if (m_borderSize > 0) CRenderKit::DrawRect(hdc, m_itemRect, m_borderSize, color);
    return;
  }
  const RECT& r = m_itemRect;
  if (m_borderSizes.left > 0) {
    RECT line = {r.left, r.top, r.left, r.bottom};
    CRenderKit::DrawLine(hdc, line, m_borderSizes.left, color, m_borderStyle);
  }
  if (m_borderSizes.top > 0) {
    RECT line = {r.left, r.top, r.right, r.top};
    CRenderKit::DrawLine(hdc, line, m_borderSizes.top, color, m_borderStyle);
  }
  if (m_borderSizes.right > 0) {
    // The right line is moved inward by its width while the other sides sit on the edge. With
    // r.right 100 and a right size of 2, the line is drawn at x 98.
    RECT line = {r.right - m_borderSizes.right, r.top, r.right - m_borderSizes.right, r.bottom};
    CRenderKit::DrawLine(hdc, line, m_borderSizes.right, color, m_borderStyle);
  }
  if (m_borderSizes.bottom > 0) {
    RECT line = {r.left, r.bottom, r.right, r.bottom};
    CRenderKit::DrawLine(hdc, line, m_borderSizes.bottom, color, m_borderStyle);
  }
}

// Empty here: nothing is painted after the layers.
void CControlUI::DoPostPaint(HDC, const RECT&) {}

}  // namespace Zorvik
