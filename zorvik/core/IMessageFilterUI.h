#pragma once

#include <windows.h>

namespace Zorvik {

// Sees a window message before the manager handles it. Setting `handled`
// ends the message's handling with the returned value as its result.
class IMessageFilterUI {
 public:
  virtual ~IMessageFilterUI() = default;
  virtual LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;
};

}  // namespace Zorvik
