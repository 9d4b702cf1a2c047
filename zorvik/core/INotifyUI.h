#pragma once

#include "base/TNotifyRecord.h"

namespace Zorvik {

// Receives the notifications that controls of a window send (registered with
// the window's manager).
class INotifyUI {
 public:
  virtual ~INotifyUI() = default;
  virtual void Notify(TNotifyRecord& notify) = 0;
};

}  // namespace Zorvik
