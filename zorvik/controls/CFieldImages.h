#pragma once

#include <windows.h>

#include "base/CWideString.h"
#include "base/TEventRecord.h"

namespace Zorvik {

class CControlUI;

// The state images of a text field ("normalimage", "hotimage",
// "focusedimage", "disabledimage") and its button state bits.
class CFieldImages {
 public:
  static const UINT kFocused = 0x01;
  static const UINT kDisabled = 0x04;
  static const UINT kHot = 0x08;

  UINT GetState() const { return m_state; }
  void ClearState() { m_state = 0; }
  // Mouse enter and leave set and clear the hot bit of an enabled field;
  // false for other events and a disabled field.
  bool TrackHot(CControlUI& control, const TEventRecord& event);
  // Takes the focused and disabled bits from the control, then draws the
  // image of the first state that applies (disabled, focused, hot), or else
  // the normal image. An image that fails to draw is forgotten, so that it
  // is not tried on every paint.
  void Paint(CControlUI& control, HDC hdc);

  CWideString normal;
  CWideString hot;
  CWideString focused;
  CWideString disabled;

 private:
  static bool Draw(CControlUI& control, HDC hdc, CWideString& image);

  UINT m_state = 0;
};

}  // namespace Zorvik
