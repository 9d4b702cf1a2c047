#pragma once

#include <windows.h>

namespace Zorvik {

// Restricts painting to a control's rectangle (or rounded rectangle) for the
// life of the object and puts the outer clip back afterwards. Painters that
// must step outside the control for a moment select the outer region and
// then the control's again.
class CPaintClip {
 public:
  CPaintClip() = default;
  ~CPaintClip();
  CPaintClip(const CPaintClip&) = delete;
  CPaintClip& operator=(const CPaintClip&) = delete;

  void ClipToRect(HDC hdc, const RECT& rect);
  void ClipToRoundRect(HDC hdc, const RECT& rect, int cornerWidth, int cornerHeight);
  void SelectOldRegion(HDC hdc);
  void SelectNewRegion(HDC hdc);

 private:
  // Keeps the DC's present clip region (none when it has none) to go back to.
  void SaveOldRegion(HDC hdc, const RECT& rect);

  HDC m_hdc = nullptr;
  HRGN m_newRegion = nullptr;
  HRGN m_oldRegion = nullptr;
  RECT m_rect = {0, 0, 0, 0};
};

}  // namespace Zorvik
