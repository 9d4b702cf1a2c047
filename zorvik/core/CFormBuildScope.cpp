/*
 * Keeps two per-thread counts: the scopes open now, and the copies taken since the outermost scope
 * opened.
 */
#include "core/CFormBuildScope.h"

namespace Zorvik {

thread_local int CFormBuildScope::s_openScopes = 0;
thread_local int CFormBuildScope::s_copiesTaken = 0;

CFormBuildScope::CFormBuildScope() {
  if (s_openScopes++ == 0) s_copiesTaken = 0;
}

CFormBuildScope::~CFormBuildScope() { --s_openScopes; }

bool CFormBuildScope::Reserve(int copies) {
  // Comparing against the cap minus what is taken cannot overflow an int.
  if (copies < 0 || copies > kMaxIncludedCopies - s_copiesTaken) return false;
  s_copiesTaken += copies;
  return true;
}

}  // namespace Zorvik
