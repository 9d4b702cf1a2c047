#include "core/CPaintClip.h"

namespace Zorvik {

CPaintClip::~CPaintClip() {
  if (m_hdc) ::SelectClipRgn(m_hdc, m_oldRegion);
  if (m_newRegion) ::DeleteObject(m_newRegion);
  if (m_oldRegion) ::DeleteObject(m_oldRegion);
}

void CPaintClip::SaveOldRegion(HDC hdc, const RECT& rect) {
  m_hdc = hdc;
  m_rect = rect;
  // The clip itself is kept, not just its bounding box: a control inside a
  // round-cornered one must hand its parent the round clip back. Without a
  // clip there is nothing to keep, and selecting null restores that.
  m_oldRegion = ::CreateRectRgn(0, 0, 0, 0);
  if (m_oldRegion && ::GetClipRgn(hdc, m_oldRegion) != 1) {
    ::DeleteObject(m_oldRegion);
    m_oldRegion = nullptr;
  }
}

void CPaintClip::ClipToRect(HDC hdc, const RECT& rect) {
  if (hdc == nullptr || m_hdc != nullptr) return;
  SaveOldRegion(hdc, rect);
  m_newRegion = ::CreateRectRgnIndirect(&rect);
  ::ExtSelectClipRgn(hdc, m_newRegion, RGN_AND);
}

void CPaintClip::ClipToRoundRect(HDC hdc, const RECT& rect, int cornerWidth, int cornerHeight) {
  if (hdc == nullptr || m_hdc != nullptr) return;
  SaveOldRegion(hdc, rect);
  m_newRegion = ::CreateRectRgnIndirect(&rect);
  HRGN round = ::CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, cornerWidth, cornerHeight);
  if (round) {
    ::CombineRgn(m_newRegion, m_newRegion, round, RGN_AND);
    ::DeleteObject(round);
  }
  ::ExtSelectClipRgn(hdc, m_newRegion, RGN_AND);
}

void CPaintClip::SelectOldRegion(HDC hdc) {
  if (hdc) ::SelectClipRgn(hdc, m_oldRegion);
}

void CPaintClip::SelectNewRegion(HDC hdc) {
  if (hdc == nullptr) return;
  ::SelectClipRgn(hdc, m_oldRegion);
  ::ExtSelectClipRgn(hdc, m_newRegion, RGN_AND);
}

}  // namespace Zorvik
