#include "core/CIncludeAllowance.h"

namespace Zorvik {

bool CIncludeAllowance::Take(int copies) {
  if (copies < 0 || copies > kMaxCopies - m_taken) return false;
  m_taken += copies;
  return true;
}

}  // namespace Zorvik
