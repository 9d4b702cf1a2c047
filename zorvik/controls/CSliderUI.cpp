/*
 * A slider built on the progress control: the value picks where the thumb is drawn, and mouse,
 * wheel and attribute input set the value and send notifications. A press sets the captured bit in
 * m_state, moves drag the value, and the button-up commits it with "valuechanged". If the press is
 * dropped early (disabled, hidden), m_pressDropped makes the later button-up end without touching
 * the value. The hot bit follows the mouse over the thumb, and painting picks the pushed, hot or
 * plain thumb image from these two bits.
 */
#include "controls/CSliderUI.h"

#include <stdio.h>
#include <wchar.h>

#include "base/AttributeValues.h"
#include "controls/AttributeTable.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Each row pairs an attribute name with the setter that reads its value; SetAttribute tries these
// rows before the progress control's attributes.
const TAttributeRow<CSliderUI> kAttributes[] = {
    {L"thumbimage", [](CSliderUI& s, const wchar_t* v) { s.SetThumbImage(v); }},
    {L"thumbhotimage", [](CSliderUI& s, const wchar_t* v) { s.SetThumbHotImage(v); }},
    {L"thumbpushedimage", [](CSliderUI& s, const wchar_t* v) { s.SetThumbPushedImage(v); }},
    {L"thumbsize", [](CSliderUI& s, const wchar_t* v) { s.SetThumbSize(ReadSizeValue(v)); }},
    {L"step", [](CSliderUI& s, const wchar_t* v) { s.SetStep(ReadIntValue(v)); }},
    {L"sendmove", [](CSliderUI& s, const wchar_t* v) { s.SetSendMove(ReadBoolValue(v)); }},
};

// Saturates rather than wraps, e.g. 3000000000 gives 0x7FFFFFFF.
int ClampToInt(long long value) {
  if (value > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (value < -0x80000000LL) return static_cast<int>(-0x80000000LL);
  return static_cast<int>(value);
}

}  // namespace

CSliderUI::CSliderUI() {}

CSliderUI::~CSliderUI() {}

const wchar_t* CSliderUI::GetClass() const { return L"SliderUI"; }

LPVOID CSliderUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Slider") == 0) return static_cast<CSliderUI*>(this);
  return CProgressUI::GetInterface(name);
}

UINT CSliderUI::GetControlFlags() const { return IsEnabled() ? kFlagSetCursor : 0; }

// Disabling ends any drag and clears every state bit, hot included.
void CSliderUI::SetEnabled(bool enabled) {
  CProgressUI::SetEnabled(enabled);
  if (IsEnabled()) return;
  DropThumb();
  m_state = 0;
}

// Hiding a focused slider sends "killfocus", whose handlers may delete it.
void CSliderUI::SetVisible(bool visible) {
  CControlWatch watch(this);
  CProgressUI::SetVisible(visible);
  if (!watch.Gone() && !IsVisible()) DropThumb();
}

void CSliderUI::SetParentVisible(bool visible) {
  CControlWatch watch(this);
  CProgressUI::SetParentVisible(visible);
  if (!watch.Gone() && !IsVisible()) DropThumb();
}

// Does nothing unless a press holds the thumb; m_pressDropped makes that press's button-up return
// without setting a value or notifying.
void CSliderUI::DropThumb() {
  if ((m_state & kStateCaptured) == 0) return;
  m_state &= ~kStateCaptured;
  m_pressDropped = true;
  // The capture was taken for this press: the mouse is free again at once.
  if (m_manager && m_manager->IsCaptured()) m_manager->ReleaseCapture();
  Invalidate();
}

// Ignored while the thumb is held, so outside updates and the wheel cannot move it from under the
// mouse.
void CSliderUI::SetValue(int value) {
  if (m_state & kStateCaptured) return;
  CProgressUI::SetValue(value);
}

void CSliderUI::SetThumbSize(SIZE size) { m_thumbSize = size; }

void CSliderUI::SetThumbImage(const wchar_t* image) {
  m_thumbImage.Assign(image);
  Invalidate();
}

void CSliderUI::SetThumbHotImage(const wchar_t* image) {
  m_thumbHotImage.Assign(image);
  Invalidate();
}

void CSliderUI::SetThumbPushedImage(const wchar_t* image) {
  m_thumbPushedImage.Assign(image);
  Invalidate();
}

// The thumb slides over the item width less its own width, measured up from the bottom when
// vertical; the sums run in 64 bits. E.g. width 200, thumb 20, min 0, value 50 and RangeWidth()
// 100 give left = r.left + 180 * 50 / 100 = r.left + 90.
RECT CSliderUI::GetThumbRect() const {
  const RECT& r = m_itemRect;
  const long long offset = static_cast<long long>(m_value) - m_min;
  RECT thumb;
  if (m_horizontal) {
    thumb.left = ClampToInt(r.left + (static_cast<long long>(r.right - r.left) - m_thumbSize.cx) * offset /
                                         RangeWidth());
    thumb.top = (r.top + r.bottom - m_thumbSize.cy) / 2;
    thumb.right = ClampToInt(static_cast<long long>(thumb.left) + m_thumbSize.cx);
    thumb.bottom = thumb.top + m_thumbSize.cy;
  } else {
    thumb.left = (r.left + r.right - m_thumbSize.cx) / 2;
    thumb.right = thumb.left + m_thumbSize.cx;
    thumb.bottom = ClampToInt(r.bottom - (static_cast<long long>(r.bottom - r.top) - m_thumbSize.cy) * offset /
                                             RangeWidth());
    thumb.top = ClampToInt(static_cast<long long>(thumb.bottom) - m_thumbSize.cy);
  }
  return thumb;
}

// Undoes GetThumbRect with the thumb's centre as the point: half a thumb from either end snaps to
// that end, and a track of zero or less gives m_min. E.g. width 200, thumb 20, range 0..100, x =
// r.left + 100: (100 - 10) * 100 / 180 = 50. Vertical sliders put m_max at the top.
int CSliderUI::ValueFromPoint(POINT point) const {
  const RECT& r = m_itemRect;
  const long long range = static_cast<long long>(m_max) - m_min;
  if (m_horizontal) {
    const long long track = static_cast<long long>(r.right - r.left) - m_thumbSize.cx;
    if (track <= 0) return m_min;
    if (point.x >= r.right - m_thumbSize.cx / 2) return m_max;
    if (point.x <= r.left + m_thumbSize.cx / 2) return m_min;
    return ClampToInt(m_min + range * (point.x - r.left - m_thumbSize.cx / 2) / track);
  }
  const long long track = static_cast<long long>(r.bottom - r.top) - m_thumbSize.cy;
  if (track <= 0) return m_min;
  if (point.y >= r.bottom - m_thumbSize.cy / 2) return m_min;
  if (point.y <= r.top + m_thumbSize.cy / 2) return m_max;
  return ClampToInt(m_min + (static_cast<long long>(r.bottom) - m_thumbSize.cy / 2 - point.y) * range / track);
}


void CSliderUI::DoEvent(TEventRecord& event) {
  if (PassOnMouseEventWhileMouseOff(event)) return;
  switch (event.type) {
    // A press captures the thumb and jumps the value to the point without a notification; the
    // commit waits for the button-up.
    case kEventButtonDown:
    case kEventDoubleClick:
      m_pressDropped = false;
      if (IsEnabled()) {
        m_state |= kStateCaptured;
        int value = ValueFromPoint(event.mousePoint);
        if (value != m_value && InRange(value)) {
          m_value = value;
          Invalidate();
        }
        return;
      }
      break;
    // If SurvivesNotify returns false, the repaint is skipped.
    case kEventButtonUp: {
      m_state &= ~kStateCaptured;
      if (m_pressDropped || !IsEnabled()) {
        m_pressDropped = false;
        return;
      }
      int value = ValueFromPoint(event.mousePoint);
      if (InRange(value)) {
        m_value = value;
        if (SurvivesNotify(L"valuechanged")) Invalidate();
      }
      return;
    }
    case kEventContextMenu:
      return;
    // Code 0 adds m_step and code 1 subtracts it. "valuechanged" goes out even when SetValue kept
    // the value.
    case kEventScrollWheel: {
      const WORD code = LOWORD(event.wParam);
      if (IsEnabled() && (code == 0 || code == 1)) {
        long long next = static_cast<long long>(m_value) + (code == 0 ? m_step : -static_cast<long long>(m_step));
        SetValue(ClampToInt(next));
        SurvivesNotify(L"valuechanged");
        return;
      }
      break;
    }
    case kEventMouseMove: {
      // While dragging, the value follows the point without an InRange check. A false result from
      // SurvivesNotify for "movevaluechanged" returns before any repaint or hot update.
      if (m_state & kStateCaptured) {
        m_value = ValueFromPoint(event.mousePoint);
        if (m_sendMove && !SurvivesNotify(L"movevaluechanged")) return;
        Invalidate();
      }
      RECT thumb = GetThumbRect();
      if (IsEnabled() && ::PtInRect(&thumb, event.mousePoint)) {
        m_state |= kStateHot;
      } else {
        m_state &= ~kStateHot;
      }
      Invalidate();
      return;
    }
    // The hand cursor shows only while enabled; otherwise the base control handles the event.
    case kEventSetCursor:
      if (IsEnabled()) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
      }
      break;
    case kEventMouseLeave:
      if (IsEnabled()) {
        m_state &= ~kStateHot;
        Invalidate();
        return;
      }
      break;
    default:
      break;
  }
  CControlUI::DoEvent(event);
}

void CSliderUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  // A null name is ignored and a null value reads as empty.
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (ApplyAttributeRow(kAttributes, *this, name, value)) return;
  CProgressUI::SetAttribute(name, value);
}

// The thumb is drawn with a dest modifier relative to the item rect. A pushed or hot image that
// fails to draw is emptied so it is not tried again, and the plain thumb image is drawn in its
// place.
void CSliderUI::PaintStatusImage(HDC hdc) {
  CProgressUI::PaintStatusImage(hdc);

  RECT thumb = GetThumbRect();
  wchar_t modifier[80];
  swprintf(modifier, sizeof modifier / sizeof modifier[0], L"dest='%d,%d,%d,%d'", thumb.left - m_itemRect.left,
           thumb.top - m_itemRect.top, thumb.right - m_itemRect.left, thumb.bottom - m_itemRect.top);
  CWideString* stateImage = nullptr;
  if ((m_state & kStateCaptured) && !m_thumbPushedImage.IsEmpty()) {
    stateImage = &m_thumbPushedImage;
  } else if ((m_state & kStateHot) && !m_thumbHotImage.IsEmpty()) {
    stateImage = &m_thumbHotImage;
  }
  if (stateImage != nullptr) {
    if (DrawImage(hdc, stateImage->GetData(), modifier)) return;
    stateImage->Empty();
  }
  if (!m_thumbImage.IsEmpty() && !DrawImage(hdc, m_thumbImage.GetData(), modifier)) m_thumbImage.Empty();
}

}  // namespace Zorvik
