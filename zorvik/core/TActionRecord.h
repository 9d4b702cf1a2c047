#pragma once

#include <memory>

#include "base/CAnimTimerList.h"
#include "base/CWideString.h"
#include "core/TActionGroup.h"

namespace Zorvik {

// A control's subscription to one action group: a copy of the manager's
// group, taken when the control subscribed, and the timers that play it on
// this control (made on first start).
struct TActionRecord {
  CWideString name;
  std::unique_ptr<tagTActionGroup> bound;
  // The control's own copy of the group, made with the timers, which step
  // its properties: a run keeps its start values and image texts in them,
  // and other controls may play the same group at the same time.
  std::unique_ptr<tagTActionGroup> played;
  CAnimTimerList timers;
  tagTActionGroup* group = nullptr;  // bound's
};

}  // namespace Zorvik
