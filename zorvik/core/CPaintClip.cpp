#include "core/CPaintClip.h"

namespace Zorvik {

// Placeholder bodies.
CPaintClip::~CPaintClip() {}
void CPaintClip::ClipToRect(HDC, const RECT&) {}
void CPaintClip::ClipToRoundRect(HDC, const RECT&, int, int) {}
void CPaintClip::SelectOldRegion(HDC) {}
void CPaintClip::SelectNewRegion(HDC) {}

}  // namespace Zorvik
