#pragma once

#include <windows.h>

namespace Zorvik {

class CControlUI;

// An input or timer event delivered to a control.
struct TEventRecord {
  int type;
  CControlUI* sender;
  DWORD timestamp;  // GetTickCount() when the record was built
  POINT mousePoint;  // client coordinates
  WCHAR key;
  WORD keyState;
  WPARAM wParam;
  LPARAM lParam;
};

}  // namespace Zorvik
