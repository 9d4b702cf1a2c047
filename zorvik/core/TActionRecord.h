#pragma once

#include "core/CAnimTimerList.h"
#include "core/CWideString.h"
#include "core/TActionGroup.h"

namespace Zorvik {

// A control's subscription to one action group: the group (owned by the
// manager) and the timers that play it on this control (made on first start).
struct TActionRecord {
  CWideString name;
  CAnimTimerList timers;
  tagTActionGroup* group = nullptr;
};

}  // namespace Zorvik
