/*
 * A scroll bar control that places its buttons and thumb along one axis, turns mouse input into
 * scrolling, and paints each part from state images. SetPos recomputes the part rectangles from
 * the range, position and thickness, and the setters that change those values call it. A press
 * starts a repeat timer; a thumb drag only records an offset on mouse moves, and each timer tick
 * applies the press position plus that offset. Held buttons and a held track scroll again on each
 * tick once the first pause has passed. Scrolling goes through the owning container when there is
 * one, otherwise it changes the bar's own position and sends a "scroll" notification.
 */
#include "core/CScrollBarUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "core/CContainerUI.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// State bits of the buttons and the thumb.
const UINT kStateDisabled = 0x04;
const UINT kStateHot = 0x08;
const UINT kStatePushed = 0x10;
const UINT kStateCaptured = 0x40;  // the thumb, while it is dragged

const int kDefaultThickness = 16;
// Held buttons and track repeat every 50 ms after a first pause of 250 ms.
const int kRepeatTimerId = 10;
const UINT kRepeatElapse = 50;
// Line and page repeats start only once the tick count passes this number.
const int kRepeatPauseTicks = 5;
// Drawn around a part that has no image.
const DWORD kOutlineColor = 0xFF85E4FF;
const int kOutlineWidth = 2;

// SetPos sets the thumb rectangle to all zero when there is no room for a thumb; painting tests
// for that.
bool IsAllZero(const RECT& rect) { return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0; }

// Called before each part is painted, so the disabled image always follows IsEnabled.
void SetDisabledBit(UINT& state, bool enabled) {
  if (enabled) {
    state &= ~kStateDisabled;
  } else {
    state |= kStateDisabled;
  }
}

}  // namespace

// A new bar is vertical, so the default thickness is its width.
CScrollBarUI::CScrollBarUI() { m_fixedWidth = kDefaultThickness; }

const wchar_t* CScrollBarUI::GetClass() const { return L"ScrollBarUI"; }

LPVOID CScrollBarUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ScrollBar") == 0) return static_cast<CScrollBarUI*>(this);
  return CControlUI::GetInterface(name);
}

void CScrollBarUI::SetHorizontal(bool horizontal) {
  if (m_horizontal == horizontal) return;
  m_horizontal = horizontal;
  // The thickness moves to the other dimension only when that dimension is still unset; otherwise
  // both fixed sizes are kept.
  if (horizontal && m_fixedHeight == 0) {
    m_fixedWidth = 0;
    m_fixedHeight = kDefaultThickness;
  } else if (!horizontal && m_fixedWidth == 0) {
    m_fixedWidth = kDefaultThickness;
    m_fixedHeight = 0;
  }
  // An owned bar is placed by its owner, so the owner gets the relayout.
  if (m_owner) {
    m_owner->MarkLayoutDirty();
  } else {
    MarkParentLayoutDirty();
  }
}

void CScrollBarUI::SetScrollRange(int range) {
  if (m_range == range) return;
  // A negative range becomes 0, and the position is pulled back inside the new range.
  m_range = std::max(range, 0);
  m_position = std::min(m_position, m_range);
  SetPos(m_itemRect);
}

void CScrollBarUI::SetScrollPos(int position) {
  if (m_position == position) return;
  // The early return compares the unclamped value; the stored position always stays within [0,
  // range].
  m_position = std::max(0, std::min(position, m_range));
  SetPos(m_itemRect);
}

void CScrollBarUI::SetShowButton1(bool show) {
  m_showButton1 = show;
  SetPos(m_itemRect);
}

void CScrollBarUI::SetShowButton2(bool show) {
  m_showButton2 = show;
  SetPos(m_itemRect);
}

void CScrollBarUI::SetImage(CWideString& slot, const wchar_t* image) {
  // Changing an image affects only painting, so a repaint is enough.
  slot.Assign(image);
  Invalidate();
}

void CScrollBarUI::SetVisible(bool visible) {
  if (m_visible == visible) return;
  // The owner lays its bars out itself: no relayout from here.
  m_visible = visible;
  // Hiding or showing also drops the focus flag.
  m_focused = false;
}

void CScrollBarUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  if (enabled) return;
  // A disabled bar loses every hot, pushed and captured bit, so no pressed look or drag survives.
  m_button1State = 0;
  m_button2State = 0;
  m_thumbState = 0;
}

void CScrollBarUI::SetFocus() {
  // An owned bar passes focus to its owner.
  if (m_owner) {
    m_owner->SetFocus();
  } else {
    CControlUI::SetFocus();
  }
}

// The parts are computed along the bar's axis ("along") and across it; a
// horizontal bar is the vertical one with the axes exchanged.
void CScrollBarUI::SetPos(RECT rect) {
  // The base SetPos may run handlers that delete this bar, so members are read only if it still
  // exists.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (watch.Gone()) return;
  const RECT& bar = m_itemRect;
  int start = m_horizontal ? bar.left : bar.top;
  int end = m_horizontal ? bar.right : bar.bottom;
  int across = m_horizontal ? bar.top : bar.left;
  int thickness = m_horizontal ? m_fixedHeight : m_fixedWidth;
  int length = end - start;
  // Example, vertical: length 100, thickness 16, both buttons shown gives a track of 68, room for
  // a thumb, and 16-pixel buttons. With length 20 the track is -12, so each button is 10 pixels
  // long and there is no thumb.
  int track = length - (m_showButton1 ? thickness : 0) - (m_showButton2 ? thickness : 0);
  bool roomForThumb = thickness < track;
  // Without room the buttons share the length and there is no thumb.
  int buttonLength = roomForThumb ? thickness : std::min(thickness, length / 2);

  // Builds a rectangle from positions along the axis, starting at the bar's own edge across it.
  auto part = [&](int alongStart, int alongEnd, int acrossSize) {
    RECT r;
    if (m_horizontal) {
      r = {alongStart, across, alongEnd, across + acrossSize};
    } else {
      r = {across, alongStart, across + acrossSize, alongEnd};
    }
    return r;
  };
  int button1End = m_showButton1 ? start + buttonLength : start;
  int button2Start = m_showButton2 ? end - buttonLength : end;
  // A hidden button gets an empty rectangle at its end of the bar.
  m_button1Rect = part(start, button1End, m_showButton1 ? thickness : 0);
  m_button2Rect = part(button2Start, end, m_showButton2 ? thickness : 0);

  if (!roomForThumb) {
    m_thumbRect = {0, 0, 0, 0};
    return;
  }
  // With nothing to scroll the thumb fills the whole track.
  if (m_range <= 0) {
    m_thumbRect = part(button1End, button2Start, thickness);
    return;
  }
  // 64-bit: long content gives ranges whose products pass 2^31.
  int thumbLength = static_cast<int>(static_cast<long long>(length) * track / (static_cast<long long>(length) + m_range));
  thumbLength = std::max(thumbLength, thickness);
  int thumbStart = button1End + static_cast<int>(static_cast<long long>(track - thumbLength) * m_position / m_range);
  int thumbEnd = thumbStart + thumbLength;
  // The minimum thickness can push the thumb past the second button; it is then placed flush
  // against that button.
  if (thumbEnd > button2Start) {
    thumbStart = button2Start - thumbLength;
    thumbEnd = button2Start;
  }
  m_thumbRect = part(thumbStart, thumbEnd, thickness);
}

void CScrollBarUI::ForwardEvent(TEventRecord& event) {
  if (m_owner) {
    m_owner->DoEvent(event);
  } else {
    CControlUI::DoEvent(event);
  }
}

void CScrollBarUI::DoEvent(TEventRecord& event) {
  // Relies on the mouse event types forming one contiguous range of values.
  bool mouseEvent = event.type >= kEventMouseMove && event.type <= kEventScrollWheel;
  if (!IsMouseEnabled() && mouseEvent) {
    ForwardEvent(event);
    return;
  }
  switch (event.type) {
    case kEventButtonDown:
    case kEventDoubleClick:
      OnButtonDown(event);
      return;
    case kEventButtonUp:
      OnButtonUp();
      return;
    case kEventMouseMove:
      OnMouseMove(event);
      return;
    case kEventTimer:
      // Timers with other ids fall through and are forwarded.
      if (event.wParam != static_cast<WPARAM>(kRepeatTimerId)) break;
      OnRepeatTimer();
      return;
    case kEventContextMenu:
    case kEventKillFocus:
    case kEventSetFocus:
      // These events stop here and do not reach the owner.
      return;
    case kEventMouseEnter:
      if (!IsEnabled()) return;
      // Entering lights both buttons but lights the thumb only when the pointer is on it.
      m_button1State |= kStateHot;
      m_button2State |= kStateHot;
      if (::PtInRect(&m_thumbRect, event.mousePoint)) m_thumbState |= kStateHot;
      Invalidate();
      return;
    case kEventMouseLeave:
      if (!IsEnabled()) return;
      m_button1State &= ~kStateHot;
      m_button2State &= ~kStateHot;
      m_thumbState &= ~kStateHot;
      Invalidate();
      return;
  }
  ForwardEvent(event);
}

void CScrollBarUI::ScrollLine(bool forward) {
  if (m_owner == nullptr) {
    // Without an owner a line is m_lineSize units; SetScrollPos clamps the result.
    SetScrollPos(m_position + (forward ? m_lineSize : -m_lineSize));
  } else if (m_horizontal) {
    forward ? m_owner->LineRight() : m_owner->LineLeft();
  } else {
    forward ? m_owner->LineDown() : m_owner->LineUp();
  }
}

void CScrollBarUI::ScrollPage(bool forward) {
  if (m_owner == nullptr) {
    // Without an owner a page is the bar's own extent along its axis.
    int page = m_horizontal ? GetWidth() : GetHeight();
    SetScrollPos(m_position + (forward ? page : -page));
  } else if (m_horizontal) {
    forward ? m_owner->PageRight() : m_owner->PageLeft();
  } else {
    forward ? m_owner->PageDown() : m_owner->PageUp();
  }
}

void CScrollBarUI::ScrollPageTowards(POINT point) {
  if (::PtInRect(&m_thumbRect, point)) return;
  int along = m_horizontal ? point.x : point.y;
  int thumbStart = m_horizontal ? m_thumbRect.left : m_thumbRect.top;
  // With the point on the thumb excluded, a point at or past the thumb's start pages forward and a
  // point before it pages back.
  ScrollPage(along >= thumbStart);
}

void CScrollBarUI::NotifyScroll() {
  // Owned bars send nothing; the owner handles its own scrolling.
  if (m_manager && m_owner == nullptr) m_manager->SendNotify(this, L"scroll", 0, 0);
}

void CScrollBarUI::OnButtonDown(const TEventRecord& event) {
  if (!IsEnabled()) return;
  m_dragOffset = 0;
  m_repeatCount = 0;
  // The timer runs for every press, the thumb included, because drags are applied on timer ticks.
  if (m_manager) m_manager->SetTimer(this, kRepeatTimerId, kRepeatElapse);
  // Scrolling places the owner's children, whose OnSize handlers may
  // remove or delete the owner, this bar with it, or end the form.
  CControlWatch watch(this);
  POINT point = event.mousePoint;
  if (::PtInRect(&m_button1Rect, point)) {
    m_button1State |= kStatePushed;
    ScrollLine(false);
  } else if (::PtInRect(&m_button2Rect, point)) {
    m_button2State |= kStatePushed;
    ScrollLine(true);
  } else if (::PtInRect(&m_thumbRect, point)) {
    m_thumbState |= kStateCaptured | kStatePushed;
    m_pressPoint = point;
    m_pressPosition = m_position;
  } else {
    // A track press pages once at once; the timer repeats it after the pause.
    ScrollPageTowards(point);
  }
  // If scrolling destroyed the bar, no member may be touched.
  if (watch.Gone()) return;
  Invalidate();
  NotifyScroll();
}

void CScrollBarUI::OnButtonUp() {
  if (m_manager) m_manager->KillTimer(this, kRepeatTimerId);
  m_repeatCount = 0;
  m_dragOffset = 0;
  bool changed = false;
  if (m_thumbState & kStateCaptured) {
    m_thumbState &= ~(kStateCaptured | kStatePushed);
    changed = true;
  } else {
    // Repaints only if a button had actually been pushed.
    changed = ((m_button1State | m_button2State) & kStatePushed) != 0;
    m_button1State &= ~kStatePushed;
    m_button2State &= ~kStatePushed;
  }
  if (changed) Invalidate();
}

void CScrollBarUI::OnMouseMove(const TEventRecord& event) {
  POINT point = event.mousePoint;
  if (m_thumbState & kStateCaptured) {
    // The thumb travels the track between the buttons less its own length;
    // a track no longer than the thumb leaves nothing to drag.
    int travel = m_horizontal
                     ? (m_button2Rect.left - m_button1Rect.right) - (m_thumbRect.right - m_thumbRect.left)
                     : (m_button2Rect.top - m_button1Rect.bottom) - (m_thumbRect.bottom - m_thumbRect.top);
    int moved = m_horizontal ? point.x - m_pressPoint.x : point.y - m_pressPoint.y;
    // The pixel offset is scaled to scroll units: with travel 68 − 34 = 34 and range 100, a move
    // of 17 pixels gives 50.
    m_dragOffset = travel > 0 ? static_cast<int>(static_cast<long long>(moved) * m_range / travel) : 0;
    // The position is applied on the next timer tick, not here.
    return;
  }
  bool overThumb = ::PtInRect(&m_thumbRect, point) != FALSE;
  // Repaints only when the thumb's hot state actually changes.
  if ((m_thumbState & kStateHot) && !overThumb) {
    m_thumbState &= ~kStateHot;
    Invalidate();
  } else if (!(m_thumbState & kStateHot) && overThumb && IsEnabled()) {
    m_thumbState |= kStateHot;
    Invalidate();
  }
}

void CScrollBarUI::OnRepeatTimer() {
  ++m_repeatCount;
  // As a press: scrolling may end the bar.
  CControlWatch watch(this);
  if (m_thumbState & kStateCaptured) {
    // The offset is measured from the press, so it is added to the position at the press, not to
    // the current position.
    int position = m_pressPosition + m_dragOffset;
    if (m_owner) {
      // The owner's position on the other axis is kept.
      SIZE pos = m_owner->GetScrollPos();
      if (m_horizontal) {
        pos.cx = position;
      } else {
        pos.cy = position;
      }
      m_owner->SetScrollPos(pos);
    } else {
      SetScrollPos(position);
    }
    if (watch.Gone()) return;
    Invalidate();
  } else if (m_repeatCount > kRepeatPauseTicks) {
    if (m_button1State & kStatePushed) {
      ScrollLine(false);
    } else if (m_button2State & kStatePushed) {
      ScrollLine(true);
    } else if (m_manager) {
      // A held track pages towards the current cursor, converted into window client coordinates.
      // It stops once the thumb reaches the cursor, because ScrollPageTowards ignores points on
      // the thumb.
      POINT cursor;
      ::GetCursorPos(&cursor);
      ::ScreenToClient(m_manager->GetWindowHandle(), &cursor);
      ScrollPageTowards(cursor);
    }
  }
  if (watch.Gone()) return;
  NotifyScroll();
}

void CScrollBarUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  // A null name is ignored and a null value is read as empty.
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  struct TImageAttribute {
    const wchar_t* name;
    // Each entry maps an attribute name to the image set of one part and one state within that
    // set.
    TPartImages CScrollBarUI::*part;
    CWideString TPartImages::*state;
  };
  static const TImageAttribute kImageAttributes[] = {
      {L"button1normalimage", &CScrollBarUI::m_button1Images, &TPartImages::normal},
      {L"button1hotimage", &CScrollBarUI::m_button1Images, &TPartImages::hot},
      {L"button1pushedimage", &CScrollBarUI::m_button1Images, &TPartImages::pushed},
      {L"button1disabledimage", &CScrollBarUI::m_button1Images, &TPartImages::disabled},
      {L"button2normalimage", &CScrollBarUI::m_button2Images, &TPartImages::normal},
      {L"button2hotimage", &CScrollBarUI::m_button2Images, &TPartImages::hot},
      {L"button2pushedimage", &CScrollBarUI::m_button2Images, &TPartImages::pushed},
      {L"button2disabledimage", &CScrollBarUI::m_button2Images, &TPartImages::disabled},
      {L"thumbnormalimage", &CScrollBarUI::m_thumbImages, &TPartImages::normal},
      {L"thumbhotimage", &CScrollBarUI::m_thumbImages, &TPartImages::hot},
      {L"thumbpushedimage", &CScrollBarUI::m_thumbImages, &TPartImages::pushed},
      {L"thumbdisabledimage", &CScrollBarUI::m_thumbImages, &TPartImages::disabled},
      {L"railnormalimage", &CScrollBarUI::m_railImages, &TPartImages::normal},
      {L"railhotimage", &CScrollBarUI::m_railImages, &TPartImages::hot},
      {L"railpushedimage", &CScrollBarUI::m_railImages, &TPartImages::pushed},
      {L"raildisabledimage", &CScrollBarUI::m_railImages, &TPartImages::disabled},
      {L"bknormalimage", &CScrollBarUI::m_bkImages, &TPartImages::normal},
      {L"bkhotimage", &CScrollBarUI::m_bkImages, &TPartImages::hot},
      {L"bkpushedimage", &CScrollBarUI::m_bkImages, &TPartImages::pushed},
      {L"bkdisabledimage", &CScrollBarUI::m_bkImages, &TPartImages::disabled},
  };
  for (const TImageAttribute& attribute : kImageAttributes) {
    if (wcscmp(name, attribute.name) != 0) continue;
    // this->* selects the part's image set and .* selects the state's string.
    SetImage(this->*attribute.part.*attribute.state, value);
    return;
  }
  if (wcscmp(name, L"hor") == 0) {
    SetHorizontal(ReadBoolValue(value));
  } else if (wcscmp(name, L"linesize") == 0) {
    SetLineSize(ReadIntValue(value));
  } else if (wcscmp(name, L"range") == 0) {
    SetScrollRange(ReadIntValue(value));
  } else if (wcscmp(name, L"value") == 0) {
    SetScrollPos(ReadIntValue(value));
  } else if (wcscmp(name, L"showbutton1") == 0) {
    SetShowButton1(ReadBoolValue(value));
  } else if (wcscmp(name, L"showbutton2") == 0) {
    SetShowButton2(ReadBoolValue(value));
  } else {
    // Any other name goes to the base control.
    CControlUI::SetAttribute(name, value);
  }
}

void CScrollBarUI::DoPaint(HDC hdc, const RECT& paint) {
  // Stores the visible area in m_paintRect; nothing is drawn when the bar lies outside the paint
  // area.
  if (!::IntersectRect(&m_paintRect, &paint, &m_itemRect)) return;
  PaintBk(hdc);
  if (m_showButton1) PaintButton(hdc, m_button1Rect, m_button1State, m_button1Images);
  if (m_showButton2) PaintButton(hdc, m_button2Rect, m_button2State, m_button2Images);
  PaintThumb(hdc);
  // The rail is drawn after the thumb, so it sits on top of it.
  PaintRail(hdc);
}

bool CScrollBarUI::DrawPart(HDC hdc, TPartImages& images, UINT state, const wchar_t* modifier) {
  CWideString* stateImage = nullptr;
  // Disabled wins over pushed, and pushed wins over hot; other bits such as captured do not choose
  // an image.
  if (state & kStateDisabled) {
    stateImage = &images.disabled;
  } else if (state & kStatePushed) {
    stateImage = &images.pushed;
  } else if (state & kStateHot) {
    stateImage = &images.hot;
  }
  for (CWideString* image : {stateImage, &images.normal}) {
    if (image == nullptr || image->IsEmpty()) continue;
    if (DrawImage(hdc, image->GetData(), modifier)) return true;
    // An image that fails to draw is emptied, so later paints skip it and go on to the next image.
    image->Empty();
  }
  return false;
}

const wchar_t* CScrollBarUI::DestModifier(const RECT& part) {
  // Writes into the shared m_imageModifier, so each call replaces the text of the one before.
  m_imageModifier.SmallFormat(L"dest='%d,%d,%d,%d'", part.left - m_itemRect.left, part.top - m_itemRect.top,
                              part.right - m_itemRect.left, part.bottom - m_itemRect.top);
  return m_imageModifier.GetData();
}

void CScrollBarUI::PaintBk(HDC hdc) {
  SetDisabledBit(m_thumbState, IsEnabled());
  // The background uses the thumb's state bits and no dest modifier.
  DrawPart(hdc, m_bkImages, m_thumbState, nullptr);
}

void CScrollBarUI::PaintButton(HDC hdc, const RECT& rect, UINT& state, TPartImages& images) {
  SetDisabledBit(state, IsEnabled());
  // When no image draws, an outline marks the part.
  if (!DrawPart(hdc, images, state, DestModifier(rect))) CRenderKit::DrawRect(hdc, rect, kOutlineWidth, kOutlineColor);
}

void CScrollBarUI::PaintThumb(HDC hdc) {
  // Nothing is drawn when SetPos left no room for a thumb.
  if (IsAllZero(m_thumbRect)) return;
  PaintButton(hdc, m_thumbRect, m_thumbState, m_thumbImages);
}

void CScrollBarUI::PaintRail(HDC hdc) {
  if (IsAllZero(m_thumbRect)) return;
  SetDisabledBit(m_thumbState, IsEnabled());
  // A square of the bar's thickness on the thumb's middle.
  RECT rail = m_thumbRect;
  if (m_horizontal) {
    // Example, vertical: thumb 33..67 and width 16 give a midpoint of 50 and a rail from 42 to 58.
    rail.left = (m_thumbRect.left + m_thumbRect.right) / 2 - m_fixedHeight / 2;
    rail.right = rail.left + m_fixedHeight;
  } else {
    rail.top = (m_thumbRect.top + m_thumbRect.bottom) / 2 - m_fixedWidth / 2;
    rail.bottom = rail.top + m_fixedWidth;
  }
  DrawPart(hdc, m_railImages, m_thumbState, DestModifier(rail));
}

}  // namespace Zorvik
