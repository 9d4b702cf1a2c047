/*
 * Tracks a field's hot, focused and disabled bits and paints its matching state image. Paint
 * refreshes the focused and disabled bits from the control, and TrackHot sets the hot bit.
 */
#include "controls/CFieldImages.h"

#include "base/EventTypes.h"
#include "core/CControlUI.h"

namespace Zorvik {

bool CFieldImages::TrackHot(CControlUI& control, const TEventRecord& event) {
  if (event.type != kEventMouseEnter && event.type != kEventMouseLeave) return false;
  if (!control.IsEnabled()) return false;
  // For example, a state of kFocused (0x01) becomes 0x09 on mouse enter and goes back to 0x01 on
  // leave.
  m_state = event.type == kEventMouseEnter ? m_state | kHot : m_state & ~kHot;
  control.Invalidate();
  return true;
}

bool CFieldImages::Draw(CControlUI& control, HDC hdc, CWideString& image) {
  if (image.IsEmpty()) return false;
  // On failure the image string is emptied, so later paints skip it and fall back to the normal
  // image.
  if (control.DrawImage(hdc, image.GetData())) return true;
  image.Empty();
  return false;
}

void CFieldImages::Paint(CControlUI& control, HDC hdc) {
  m_state = control.IsFocused() ? m_state | kFocused : m_state & ~kFocused;
  m_state = control.IsEnabled() ? m_state & ~kDisabled : m_state | kDisabled;
  CWideString* stateImage = nullptr;
  if (m_state & kDisabled) {
    stateImage = &disabled;
  } else if (m_state & kFocused) {
    stateImage = &focused;
  } else if (m_state & kHot) {
    stateImage = &hot;
  }
  if (stateImage && Draw(control, hdc, *stateImage)) return;
  Draw(control, hdc, normal);
}

}  // namespace Zorvik
