#pragma once

#include <windows.h>

#include "base/CWideString.h"

namespace Zorvik {

class CControlUI;

// A notification from a control to the window's notifiers.
struct TNotifyRecord {
  CWideString type;  // "click", "selectchanged", "windowinit", ...
  CWideString virtualWindowName;
  CControlUI* sender = nullptr;
  DWORD timestamp = 0;
  POINT mousePoint = {0, 0};
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

}  // namespace Zorvik
