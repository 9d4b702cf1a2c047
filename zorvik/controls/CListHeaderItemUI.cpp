/*
 * Implements one list column header. Attribute strings go through a name table to typed setters.
 * Mouse events drive a state bitmask (hot, pushed, focused, dragging), and painting reads that
 * mask to pick a state image before it draws the separator image and the text. A press inside the
 * separator's grab strip starts a drag when the item is dragable; each move then rewrites the
 * fixed width and marks the owning list for layout, and the release sends "headerwidthchanged". A
 * press elsewhere marks the item pushed and sends "headerclick". GetThumbRect serves both the hit
 * test, with a wider strip, and the separator painting.
 */
#include "controls/CListHeaderItemUI.h"

#include <cwchar>

#include "base/AttributeValues.h"
#include "controls/ListInfoAttributes.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// The constructor's default minimum width; OnDragMove drops any move that would make the width
// equal to or below the minimum.
const int kMinimumWidth = 16;
// Room around the default font in a header item without a height.
const int kItemTextAir = 14;
// The separator takes the mouse this much further into the item than it paints.
const int kGrabAllowance = 4;

typedef void (*HeaderItemSetter)(CListHeaderItemUI& item, const wchar_t* value);

struct THeaderItemAttribute {
  const wchar_t* name;
  HeaderItemSetter apply;
};

// SetAttribute scans this table in order and matches names exactly with wcscmp; names not listed
// go to the base class. Each entry parses the value with the reader that fits its setter, and
// "align" merges its words into the current style instead of replacing it.
const THeaderItemAttribute kAttributes[] = {
    {L"dragable", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetDragable(ReadBoolValue(v)); }},
    {L"sepwidth", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetSepWidth(ReadIntValue(v)); }},
    {L"align", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetTextStyle(ApplyAlignWords(h.GetTextStyle(), v)); }},
    {L"endellipsis",
     [](CListHeaderItemUI& h, const wchar_t* v) {
       // The ellipsis bit is cleared first, so a false value removes it and a true value sets it,
       // leaving the alignment bits untouched.
       UINT style = h.GetTextStyle() & ~DT_END_ELLIPSIS;
       h.SetTextStyle(ReadBoolValue(v) ? style | DT_END_ELLIPSIS : style);
     }},
    {L"font", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetFont(ReadIntValue(v)); }},
    {L"textcolor", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetTextColor(ReadColorValue(v)); }},
    {L"textpadding", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetTextPadding(ReadRectValue(v)); }},
    {L"showhtml", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetShowHtml(ReadBoolValue(v)); }},
    {L"normalimage", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetNormalImage(v); }},
    {L"hotimage", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetHotImage(v); }},
    {L"pushedimage", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetPushedImage(v); }},
    {L"focusedimage", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetFocusedImage(v); }},
    {L"sepimage", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetSepImage(v); }},
    {L"scale", [](CListHeaderItemUI& h, const wchar_t* v) { h.SetScale(ReadIntValue(v)); }},
};

}  // namespace

CListHeaderItemUI::CListHeaderItemUI() { m_minWidth = kMinimumWidth; }

const wchar_t* CListHeaderItemUI::GetClass() const { return L"ListHeaderItemUI"; }

LPVOID CListHeaderItemUI::GetInterface(const wchar_t* name) {
  // Only the exact name "ListHeaderItem" matches here; a null name or any other name goes to the
  // base lookup.
  if (name && wcscmp(name, L"ListHeaderItem") == 0) return static_cast<CListHeaderItemUI*>(this);
  return CControlUI::GetInterface(name);
}

// Cursor messages are asked for only while the item is enabled and has a separator; with a
// sepwidth of 0 the grab strip is empty and there is nothing to resize.
UINT CListHeaderItemUI::GetControlFlags() const { return IsEnabled() && m_sepWidth != 0 ? kFlagSetCursor : 0; }

void CListHeaderItemUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  // All state bits are cleared, including a press or drag in progress, so a disabled item paints
  // in its normal state and a later button-up finds no drag.
  if (!IsEnabled()) m_buttonState = 0;
}

void CListHeaderItemUI::SetDragable(bool dragable) {
  m_dragable = dragable;
  if (!dragable) m_buttonState &= ~kStateDragging;
}

void CListHeaderItemUI::SetTextColor(DWORD color) {
  m_textColor = color;
  Invalidate();
}

void CListHeaderItemUI::SetFont(int font) {
  m_font = font;
  Invalidate();
}

void CListHeaderItemUI::SetTextStyle(UINT style) {
  m_textStyle = style;
  Invalidate();
}

void CListHeaderItemUI::SetShowHtml(bool showHtml) {
  // An unchanged value returns early and causes no repaint.
  if (m_showHtml == showHtml) return;
  m_showHtml = showHtml;
  Invalidate();
}

void CListHeaderItemUI::SetTextPadding(RECT padding) {
  m_textPadding = padding;
  Invalidate();
}

void CListHeaderItemUI::SetImage(CWideString& image, const wchar_t* value) {
  // A null value becomes an empty string, and the painter treats an empty string as no image.
  image.Assign(value ? value : L"");
  Invalidate();
}

void CListHeaderItemUI::SetNormalImage(const wchar_t* image) { SetImage(m_normalImage, image); }
void CListHeaderItemUI::SetHotImage(const wchar_t* image) { SetImage(m_hotImage, image); }
void CListHeaderItemUI::SetPushedImage(const wchar_t* image) { SetImage(m_pushedImage, image); }
void CListHeaderItemUI::SetFocusedImage(const wchar_t* image) { SetImage(m_focusedImage, image); }
void CListHeaderItemUI::SetSepImage(const wchar_t* image) { SetImage(m_sepImage, image); }

// A positive sepWidth puts the strip at the right edge, and a negative one puts it at the left
// edge with width -sepWidth. The hit-test strip reaches kGrabAllowance further into the item.
// Example: an item from 100 to 200 with sepWidth 4 paints 196..200 and takes the mouse over
// 192..200; with sepWidth -4 it paints 100..104 and takes 100..108.
RECT CListHeaderItemUI::GetThumbRect(bool forHitTest) const {
  RECT strip = m_itemRect;
  if (m_sepWidth == 0) {
    ::SetRectEmpty(&strip);
  } else if (m_sepWidth > 0) {
    strip.left = strip.right - m_sepWidth - (forHitTest ? kGrabAllowance : 0);
  } else {
    strip.right = strip.left - m_sepWidth + (forHitTest ? kGrabAllowance : 0);
  }
  return strip;
}

void CListHeaderItemUI::RelayoutList() {
  // Goes up two levels, through the item's parent to that parent's parent, and does nothing when
  // either link is missing.
  CControlUI* list = m_parent ? m_parent->GetParent() : nullptr;
  if (list) list->MarkLayoutDirty();
}

void CListHeaderItemUI::OnDragMove(POINT point) {
  // A set fixed width is the base; otherwise the laid-out width is used, so the first drag of a
  // sharing column turns it into a fixed one.
  int current = m_fixedWidth > 0 ? m_fixedWidth : GetWidth();
  int moved = point.x - m_lastMouse.x;
  // With the strip on the right edge, dragging right widens the item; with it on the left edge,
  // dragging left widens it. Example: width 80 and the mouse moving from x 300 to 310 give 90 for
  // a right-edge strip and 70 for a left-edge strip.
  int width = m_sepWidth >= 0 ? current + moved : current - moved;
  // A refused move leaves m_lastMouse unchanged, so the offset keeps counting from the last
  // accepted point and the edge catches up once the pointer comes back.
  if (width <= m_minWidth) return;
  m_lastMouse = point;
  SetFixedWidth(width);
  RelayoutList();
}

void CListHeaderItemUI::DoEvent(TEventRecord& event) {
  // With the mouse disabled, every event from mouse move to scroll wheel, a range defined by the
  // order of the event constants, goes to the parent, or to the base handler when there is no
  // parent.
  if (!IsMouseEnabled() && event.type >= kEventMouseMove && event.type <= kEventScrollWheel) {
    if (m_parent) {
      m_parent->DoEvent(event);
    } else {
      CControlUI::DoEvent(event);
    }
    return;
  }
  RECT grab = GetThumbRect(true);
  bool inGrab = ::PtInRect(&grab, event.mousePoint) != FALSE;
  switch (event.type) {
    case kEventSetFocus:
    case kEventKillFocus:
      Invalidate();
      break;
    case kEventButtonDown:
    case kEventDoubleClick:
      if (!IsEnabled()) return;
      // A press outside the strip is a click. Inside the strip, a press starts a drag only when
      // the item is dragable; otherwise it is ignored and the item is not even pushed.
      if (!inGrab) {
        m_buttonState |= kStatePushed;
        if (SurvivesNotify(L"headerclick")) Invalidate();
      } else if (m_dragable) {
        m_buttonState |= kStateDragging;
        // The press point is the origin from which OnDragMove measures the first move.
        m_lastMouse = event.mousePoint;
      }
      return;
    case kEventMouseMove:
      // Moves without a drag fall through to the base handler.
      if ((m_buttonState & kStateDragging) == 0) break;
      OnDragMove(event.mousePoint);
      return;
    case kEventButtonUp:
      if (m_buttonState & kStateDragging) {
        m_buttonState &= ~kStateDragging;
        // The width was already applied during the moves; the release sends the notification and
        // marks the list for layout once more when SurvivesNotify returns true.
        if (SurvivesNotify(L"headerwidthchanged")) RelayoutList();
      } else if (m_buttonState & kStatePushed) {
        m_buttonState &= ~kStatePushed;
        Invalidate();
      }
      return;
    case kEventSetCursor:
      // Returning after SetCursor keeps the sizing cursor; everywhere else the event falls through
      // to the base handler.
      if (!IsEnabled() || !m_dragable || !inGrab) break;
      ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
      return;
    case kEventMouseEnter:
    case kEventMouseLeave:
      if (!IsEnabled()) return;
      // Enter sets the hot bit and leave clears it. A disabled item ignores both, since SetEnabled
      // has already cleared its bits.
      m_buttonState = event.type == kEventMouseEnter ? m_buttonState | kStateHot : m_buttonState & ~kStateHot;
      Invalidate();
      return;
    default:
      break;
  }
  CControlUI::DoEvent(event);
}

void CListHeaderItemUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  // A null value is read as an empty string, so every table entry receives a valid string.
  if (value == nullptr) value = L"";
  for (const THeaderItemAttribute& attribute : kAttributes) {
    if (wcscmp(attribute.name, name) == 0) {
      attribute.apply(*this, value);
      return;
    }
  }
  CControlUI::SetAttribute(name, value);
}

SIZE CListHeaderItemUI::EstimateSize(SIZE available) {
  // A fixed height, or no manager to supply a font, defers to the base estimate. Otherwise the
  // height is the default font's tmHeight plus kItemTextAir (for example, 16 + 14 = 30), and the
  // width is the fixed width, 0 when unset, which makes the header share width with it.
  if (m_fixedHeight != 0 || m_manager == nullptr) return CControlUI::EstimateSize(available);
  SIZE size = {m_fixedWidth, m_manager->GetDefaultFontInfo()->metrics.tmHeight + kItemTextAir};
  return size;
}

bool CListHeaderItemUI::DrawStateImage(HDC hdc, CWideString& image) {
  CWideString& chosen = image.IsEmpty() && !m_normalImage.IsEmpty() ? m_normalImage : image;
  if (chosen.IsEmpty()) return false;
  if (DrawImage(hdc, chosen.GetData())) return true;
  // The emptied string may be m_normalImage itself, so a failing image is not tried again on later
  // paints.
  chosen.Empty();
  return false;
}

void CListHeaderItemUI::PaintStatusImage(HDC hdc) {
  // The focused bit is refreshed from the real focus on every paint rather than kept by the focus
  // events.
  m_buttonState = IsFocused() ? m_buttonState | kStateFocused : m_buttonState & ~kStateFocused;
  // Pushed wins over hot, and hot over focused; each state falls back to the normal image when its
  // own image is empty.
  if (m_buttonState & kStatePushed) {
    DrawStateImage(hdc, m_pushedImage);
  } else if (m_buttonState & (kStateHot | kStateFocused)) {
    DrawStateImage(hdc, (m_buttonState & kStateHot) ? m_hotImage : m_focusedImage);
  } else {
    DrawStateImage(hdc, m_normalImage);
  }
  if (m_sepImage.IsEmpty()) return;
  RECT strip = GetThumbRect(false);
  // The destination is relative to the item's top left. Example: an item starting at x 100 with a
  // strip at 196..200 gives dest '96,0,100,h', where h is the item's height.
  m_sepImageModifier.Format(L"dest='%d,%d,%d,%d'", strip.left - m_itemRect.left, strip.top - m_itemRect.top,
                                 strip.right - m_itemRect.left, strip.bottom - m_itemRect.top);
  // A separator image that fails to draw is dropped, so later paints skip it.
  if (!DrawImage(hdc, m_sepImage.GetData(), m_sepImageModifier.GetData())) m_sepImage.Empty();
}

void CListHeaderItemUI::PaintText(HDC hdc) {
  if (m_manager == nullptr) return;
  // A text colour of 0 is replaced with the manager's default font colour and stored, so later
  // paints reuse that colour.
  if (m_textColor == 0) m_textColor = m_manager->GetDefaultFontColor();
  if (m_text.IsEmpty()) return;
  RECT rect = m_itemRect;
  rect.left += m_textPadding.left;
  rect.top += m_textPadding.top;
  rect.right -= m_textPadding.right;
  rect.bottom -= m_textPadding.bottom;
  // The HTML path ignores m_font and collects no links; both paths force single-line drawing.
  if (m_showHtml) {
    int links = 0;
    CRenderKit::DrawHtmlText(hdc, m_manager, rect, m_text.GetData(), m_textColor, nullptr, nullptr, links,
                             m_textStyle | DT_SINGLELINE);
  } else {
    CRenderKit::DrawText(hdc, m_manager, rect, m_text.GetData(), m_textColor, m_font, m_textStyle | DT_SINGLELINE);
  }
}

}  // namespace Zorvik
