/*
 * Returns the one process-wide delegate list, built on the first call.
 */
#include "base/GlobalMessageDelegates.h"

namespace Zorvik {

CDelegateList& GetGlobalMessageDelegates() {
  static CDelegateList delegates;
  return delegates;
}

}  // namespace Zorvik
