#pragma once

#include "base/CDelegateList.h"

namespace Zorvik {

// Delegates that see every window message that a form window's own handlers
// leave unhandled, as a TEventRecord whose type is the message number.
// Created on first use; UI thread only.
CDelegateList& GetGlobalMessageDelegates();

}  // namespace Zorvik
