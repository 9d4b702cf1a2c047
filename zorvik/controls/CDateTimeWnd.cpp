/*
 * The date picker window, a superclass of the common-controls date-time picker created as a child
 * of the owner's form with the owner's rectangle and font. Init loads the owner's date and gives
 * the picker the keys. Focus lost outside both the picker and its calendar stores the picked date
 * in the owner; Backspace or Delete clear the text, and Esc cancels. Each of these posts WM_CLOSE,
 * and OnWindowGone then clears the owner's pointer to this window.
 */
#include "controls/CDateTimeWnd.h"

#include <commctrl.h>

#include "controls/CDateTimeUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

CDateTimeWnd* CDateTimeWnd::OpenFor(CDateTimeUI* owner) {
  if (owner == nullptr || owner->GetManager() == nullptr) return nullptr;
  CDateTimeWnd* window = new CDateTimeWnd(owner);
  // Open has already deleted the object when it fails.
  if (!window->Open()) return nullptr;
  window->Init();
  return window;
}

const wchar_t* CDateTimeWnd::GetWindowClassName() const { return L"DateTimeWnd"; }
const wchar_t* CDateTimeWnd::GetSuperClassName() const { return DATETIMEPICK_CLASSW; }

bool CDateTimeWnd::CreateControlWindow() {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_DATE_CLASSES};
  ::InitCommonControlsEx(&classes);
  CWindowManagerUI* manager = m_owner->GetManager();
  // The window is created with WS_CHILD and without WS_VISIBLE, so it stays hidden until Init has
  // set its date and shows it.
  if (CWindowWnd::Create(manager->GetWindowHandle(), nullptr, WS_CHILD, 0, m_owner->GetPos()) == nullptr) {
    return false;
  }
  ::SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(manager->GetFont(m_owner->GetFont())), TRUE);
  return true;
}

void CDateTimeWnd::Init() {
  if (m_owner == nullptr || !::IsWindow(m_window)) return;
  // Resetting to kUpdateNone lets a later focus loss take the picked date.
  m_owner->SetUpdateState(CDateTimeUI::kUpdateNone);
  // An emptied date starts again from today.
  if (m_owner->GetText().IsEmpty()) {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    m_owner->SetTime(now);
  }
  SYSTEMTIME date = m_owner->GetTime();
  ::SendMessageW(m_window, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
  ::ShowWindow(m_window, SW_SHOWNOACTIVATE);
  ::SetFocus(m_window);
}

void CDateTimeWnd::FollowOwner() {
  if (m_owner == nullptr || !::IsWindow(m_window)) return;
  RECT rect = m_owner->GetPos();
  ::SetWindowPos(m_window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CDateTimeWnd::HasKeys() const {
  HWND focus = ::GetFocus();
  if (focus == nullptr) return false;
  // Focus in the drop-down calendar, or in any child of the picker, also counts as the picker
  // holding the keys.
  HWND calendar = reinterpret_cast<HWND>(::SendMessageW(m_window, DTM_GETMONTHCAL, 0, 0));
  return focus == m_window || focus == calendar || ::IsChild(m_window, focus);
}

void CDateTimeWnd::TakeKeys() {
  if (!::IsWindow(m_window) || HasKeys()) return;
  ::SetFocus(m_window);
}

void CDateTimeWnd::Dismiss() {
  // The form handle and the key ownership are read first, because Abandon makes the picker forget
  // the owner. The form then takes the focus only if the picker had it.
  HWND form = m_owner && m_owner->GetManager() ? m_owner->GetManager()->GetWindowHandle() : nullptr;
  bool hadKeys = HasKeys();
  // Without its owner the picker hands nothing back on its way out.
  Abandon();
  if (hadKeys && form) ::SetFocus(form);
}

LRESULT CDateTimeWnd::HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY:
      // The drop-down calendar reports a pick: the picker takes the focus
      // back from it.
      ::SetFocus(m_window);
      return CallDefault(message, wParam, lParam);
    case WM_KILLFOCUS:
      return OnKillFocus(wParam, lParam);
    case WM_KEYUP:
      return OnKeyUp(wParam, lParam);
    default:
      return CallDefault(message, wParam, lParam);
  }
}

bool CDateTimeWnd::IsCalendarOpen(HWND gainingFocus) const {
  HWND calendar = reinterpret_cast<HWND>(::SendMessageW(m_window, DTM_GETMONTHCAL, 0, 0));
  // Some systems keep the calendar window, hidden, while the picker lives.
  return calendar != nullptr && (::IsWindowVisible(calendar) || gainingFocus == calendar);
}

LRESULT CDateTimeWnd::OnKillFocus(WPARAM wParam, LPARAM lParam) {
  if (m_owner == nullptr) return CallDefault(WM_KILLFOCUS, wParam, lParam);
  // While the calendar is open, no date is taken and nothing closes. The return value is 1 only
  // when the hit test under the cursor reports MCHT_CALENDARDATENEXT or MCHT_CALENDARDATEPREV.
  if (IsCalendarOpen(reinterpret_cast<HWND>(wParam))) {
    // The focus went into the calendar: the picker stays open.
    HWND calendar = reinterpret_cast<HWND>(::SendMessageW(m_window, DTM_GETMONTHCAL, 0, 0));
    MCHITTESTINFO hit = {};
    hit.cbSize = MCHITTESTINFO_V1_SIZE;
    ::GetCursorPos(&hit.pt);
    ::ScreenToClient(calendar, &hit.pt);
    ::SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.uHit == MCHT_CALENDARDATENEXT || hit.uHit == MCHT_CALENDARDATEPREV ? 1 : 0;
  }
  RECT rect;
  ::GetWindowRect(m_window, &rect);
  POINT cursor;
  ::GetCursorPos(&cursor);
  // Focus lost while the cursor is over the picker itself keeps the picker open and skips the
  // default handling.
  if (::PtInRect(&rect, cursor)) return 0;
  LRESULT result = CallDefault(WM_KILLFOCUS, wParam, lParam);
  // The default handling may reach code that ends the window and forgets the owner.
  if (m_owner == nullptr) return result;
  // Only a still-pending update takes the picked date; Backspace, Delete or Esc have already set
  // another state and keep it.
  if (m_owner->GetUpdateState() == CDateTimeUI::kUpdateNone) {
    SYSTEMTIME date = {};
    ::SendMessageW(m_window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    m_owner->SetTime(date);
    m_owner->SetUpdateState(CDateTimeUI::kUpdateTake);
    m_owner->UpdateText();
  }
  ::PostMessageW(m_window, WM_CLOSE, 0, 0);
  return result;
}

LRESULT CDateTimeWnd::OnKeyUp(WPARAM wParam, LPARAM lParam) {
  // The default handling runs first. The key is acted on only if the owner was not forgotten
  // during it.
  LRESULT result = CallDefault(WM_KEYUP, wParam, lParam);
  if (m_owner == nullptr) return result;
  if (wParam == VK_BACK || wParam == VK_DELETE) {
    m_owner->SetUpdateState(CDateTimeUI::kUpdateClear);
    m_owner->UpdateText();
    ::PostMessageW(m_window, WM_CLOSE, 0, 0);
  } else if (wParam == VK_ESCAPE) {
    m_owner->SetUpdateState(CDateTimeUI::kUpdateCancel);
    ::PostMessageW(m_window, WM_CLOSE, 0, 0);
  }
  return result;
}

void CDateTimeWnd::OnWindowGone() {
  if (m_owner) m_owner->ForgetNativeWindow(this);
}

}  // namespace Zorvik
