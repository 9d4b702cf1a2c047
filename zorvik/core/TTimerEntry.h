#pragma once

#include <windows.h>

namespace Zorvik {

class CControlUI;

// A control timer: the control's own id mapped onto a window timer id.
struct TTimerEntry {
  CControlUI* control = nullptr;
  int controlTimerId = 0;
  HWND window = nullptr;
  int windowTimerId = 0;
  UINT elapse = 0;  // the interval last asked for, in milliseconds
  bool killed = false;
};

}  // namespace Zorvik
