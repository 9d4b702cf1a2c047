/*
 * Gives a hosted object's site a native child window to live in. Open creates it over the
 * control's rectangle. HandleMessage leaves painting to the object and skips erasing once the site
 * has a view object. A click becomes in-place activation and gained focus becomes UI activation,
 * both through DoVerb on the owner's object. OnFinalMessage tells the site the window is gone,
 * then frees it.
 */
#include "controls/CActiveXWnd.h"

#include "controls/CActiveXCtrl.h"
#include "controls/CActiveXUI.h"

namespace Zorvik {

CActiveXWnd* CActiveXWnd::Open(CActiveXCtrl* site, HWND parent, const RECT& rect, bool visible) {
  auto* window = new CActiveXWnd(site);
  // Visible only with its control: a hidden control's object stays hidden
  // until the control shows.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
  if (window->Create(parent, L"UIActiveX", style, 0, rect) == nullptr) {
    // m_opened is still false here, so OnFinalMessage will not also delete the object.
    delete window;
    return nullptr;
  }
  window->m_opened = true;
  return window;
}

const wchar_t* CActiveXWnd::GetWindowClassName() const { return L"ActiveXWnd"; }

LRESULT CActiveXWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      // The object paints its own window inside this one.
      PAINTSTRUCT ps;
      ::BeginPaint(m_window, &ps);
      ::EndPaint(m_window, &ps);
      return 1;
    }
    case WM_ERASEBKGND:
      if (m_site->GetViewObject() != nullptr) return 1;
      break;
    case WM_MOUSEWHEEL:
      // The wheel is swallowed with 0 and never reaches default handling.
      return 0;
    case WM_MOUSEACTIVATE: {
      CActiveXUI* owner = m_site->GetOwner();
      DWORD status = 0;
      if (owner && owner->GetOleObject()) owner->GetOleObject()->GetMiscStatus(DVASPECT_CONTENT, &status);
      // Skipped when the object's misc status refuses UI activation or it is already in place.
      if (!(status & OLEMISC_NOUIACTIVATE) && !m_site->IsInPlaceActive()) DoVerb(OLEIVERB_INPLACEACTIVATE);
      break;
    }
    case WM_SETFOCUS:
      m_site->SetFocused(true);
      if (!m_site->IsUIActive()) DoVerb(OLEIVERB_UIACTIVATE);
      break;
    case WM_KILLFOCUS:
      m_site->SetFocused(false);
      break;
    default:
      break;
  }
  return CWindowWnd::HandleMessage(message, wParam, lParam);
}

void CActiveXWnd::OnFinalMessage(HWND) {
  m_site->OnHostWindowGone(this);
  if (m_opened) delete this;
}

void CActiveXWnd::DoVerb(LONG verb) {
  CActiveXUI* owner = m_site->GetOwner();
  if (owner == nullptr || owner->GetOleObject() == nullptr) return;
  RECT rect = owner->GetPos();
  owner->GetOleObject()->DoVerb(verb, nullptr, static_cast<IOleClientSite*>(m_site), 0, m_window, &rect);
}

}  // namespace Zorvik
