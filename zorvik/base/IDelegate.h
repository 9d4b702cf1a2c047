#pragma once

#include "base/TEventRecord.h"
#include "base/TNotifyRecord.h"

namespace Zorvik {

// A callable event handler. Each Invoke answers false to stop the list it
// sits in; a delegate whose filter does not match answers true unasked.
class IDelegate {
 public:
  virtual ~IDelegate() = default;
  virtual IDelegate* Copy() const = 0;
  virtual bool InvokeNotify(TNotifyRecord* notify) = 0;
  virtual bool InvokeEvent(TEventRecord* event) = 0;
  virtual bool Invoke(void* argument) = 0;
};

}  // namespace Zorvik
