#pragma once

#include <memory>

#include "base/CAnimTimerList.h"
#include "base/CWideString.h"
#include "core/TActionGroup.h"

namespace Zorvik {

// A control's subscription to one action group and the timers that play it
// on this control (made on first start). The group is the control's own
// copy of the manager's, taken when it subscribed: the control may outlive
// the window whose group it is, or move to another, and the timers step its
// properties (a run keeps its start values and image texts in them) while
// other controls may play the same group at the same time.
struct TActionRecord {
  CWideString name;
  std::unique_ptr<tagTActionGroup> bound;
  CAnimTimerList timers;
  tagTActionGroup* group = nullptr;  // bound's
};

}  // namespace Zorvik
