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
  RECT clipBox = {0, 0, 0, 0};
  ::GetClipBox(hdc, &clipBox);
  m_oldRegion = ::CreateRectRgnIndirect(&clipBox);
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
