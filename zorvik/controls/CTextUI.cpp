/*
 * Draws word-wrapped text, plain or marked up, and makes the link areas reported by the last paint
 * live. PaintText fills m_linkRects, m_linkTexts and m_linkCount; LinkAt, DoEvent and
 * GetControlFlags read them, so clicks and hovering always follow what was last painted.
 * EstimateSize only sets a fixed width, and only with auto width on.
 */
#include "controls/CTextUI.h"

#include <wchar.h>

#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

CTextUI::CTextUI() {
  m_textStyle = DT_WORDBREAK;
  m_textPadding.left = 2;
  m_textPadding.right = 2;
}

CTextUI::~CTextUI() {}

const wchar_t* CTextUI::GetClass() const { return L"TextUI"; }

LPVOID CTextUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Text") == 0) return this;
  return CLabelUI::GetInterface(name);
}

// Disabled, or with no links drawn, the control asks for no cursor flag.
UINT CTextUI::GetControlFlags() const { return IsEnabled() && m_linkCount > 0 ? kFlagSetCursor : 0; }

RECT CTextUI::GetLinkRect(int index) const {
  RECT none = {0, 0, 0, 0};
  // An index outside the links gives an empty rectangle, not stale data from the arrays.
  return index >= 0 && index < m_linkCount ? m_linkRects[index] : none;
}

CWideString CTextUI::GetLinkText(int index) const {
  return index >= 0 && index < m_linkCount ? m_linkTexts[index] : CWideString();
}

int CTextUI::LinkAt(POINT point) const {
  for (int i = 0; i < m_linkCount; ++i) {
    if (::PtInRect(&m_linkRects[i], point)) return i;
  }
  return -1;
}

void CTextUI::DoEvent(TEventRecord& event) {
  if (PassOnMouseEventWhileMouseOff(event)) return;
  // Worked out once for every case below: -1 when no link lies under the mouse.
  int link = LinkAt(event.mousePoint);
  switch (event.type) {
    case kEventSetCursor:
      if (link < 0) break;
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return;
    case kEventButtonDown:
    case kEventDoubleClick:
      if (!IsEnabled() || link < 0) break;
      Invalidate();
      return;
    case kEventButtonUp:
      if (!IsEnabled() || link < 0) break;
      // Pressing elsewhere and releasing here still follows the link.
      SurvivesNotify(L"link", static_cast<WPARAM>(link), 0);
      return;
    case kEventContextMenu:
      // The context menu event is taken here and never reaches the label.
      return;
    case kEventMouseMove:
      if (m_linkCount == 0 || !IsEnabled()) break;
      // Repaints only when the link under the mouse changes: moving inside one link repaints
      // nothing.
      if (link != m_hoveredLink) {
        m_hoveredLink = link;
        Invalidate();
      }
      return;
    case kEventMouseLeave:
      if (m_linkCount == 0 || !IsEnabled() || m_hoveredLink == -1) break;
      m_hoveredLink = -1;
      Invalidate();
      return;
    default:
      break;
  }
  CLabelUI::DoEvent(event);
}

// Only the width is ever measured: a text without a fixed height is sized
// by its layout, not by its lines.
SIZE CTextUI::EstimateSize(SIZE available) {
  if (m_autoCalcWidth && m_manager) {
    // The box is very wide, so the text breaks only where it must. Example: text measured at 120
    // pixels with padding 2 and 2 gives a fixed width of 124.
    RECT measured = {m_textPadding.left, 0, 9999 - m_textPadding.right, 9999};
    if (m_showHtml) {
      int links = 0;
      // Null arrays and a local count: measuring records no link areas.
      CRenderKit::DrawHtmlText(m_manager->GetWindowDC(), m_manager, measured, m_text.GetData(), m_textColor, nullptr,
                               nullptr, links, m_textStyle | DT_CALCRECT);
    } else {
      CRenderKit::DrawText(m_manager->GetWindowDC(), m_manager, measured, m_text.GetData(), m_textColor, m_font,
                           m_textStyle | DT_CALCRECT);
    }
    m_fixedWidth = m_textPadding.left + m_textPadding.right + (measured.right - measured.left);
  }
  return CControlUI::EstimateSize(available);
}

void CTextUI::PaintText(HDC hdc) {
  if (m_text.IsEmpty()) {
    // Empty text also clears the links, so old link areas cannot answer a click.
    m_linkCount = 0;
    return;
  }
  // Without a manager nothing is drawn, and the links from the last paint stay.
  if (m_manager == nullptr) return;
  ResolveTextColors();
  RECT rect = GetTextRect();
  DWORD color = IsEnabled() ? m_textColor : m_disabledTextColor;
  if (m_showHtml) {
    // Starts at the arrays' capacity, kMaxLinks. The count is passed to the renderer and holds
    // whatever the renderer leaves there.
    m_linkCount = kMaxLinks;
    CRenderKit::DrawHtmlText(hdc, m_manager, rect, m_text.GetData(), color, m_linkRects, m_linkTexts, m_linkCount,
                             m_textStyle);
  } else {
    // Plain text has no links, so none of an earlier marked-up text's link
    // areas may answer a click.
    m_linkCount = 0;
    CRenderKit::DrawText(hdc, m_manager, rect, m_text.GetData(), color, m_font, m_textStyle);
  }
}

}  // namespace Zorvik
