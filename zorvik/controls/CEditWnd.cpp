/*
 * Shows a native edit window over a CEditUI's edit rectangle while it is being edited, and keeps
 * the two in step. OpenFor builds the window, which is a child of the manager's window or, over a
 * transparent background, a screen-placed popup. It is then filled from the owner's text, font,
 * limits and flags, and given the focus. Messages reach HandleControlMessage: key-downs become
 * control events, each text change is copied back through TakeTypedText, and losing the focus
 * saves the selection and posts a close. Once ForgetOwner clears m_owner, each handler leaves the
 * control alone.
 */
#include "controls/CEditWnd.h"

#include "base/EventTypes.h"
#include "controls/CEditUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Messages of the native child that the manager sends back to it.
const UINT kReflectedCommand = WM_COMMAND + kReflectOffset;
// WM_CTLCOLORSTATIC is what a read-only or disabled edit sends in place of WM_CTLCOLOREDIT, so
// both go to OnControlColor.
const UINT kReflectedColorEdit = WM_CTLCOLOREDIT + kReflectOffset;
const UINT kReflectedColorStatic = WM_CTLCOLORSTATIC + kReflectOffset;

// ARGB to the platform's red-green-blue order.
COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

}  // namespace

// The brush is the one OnControlColor created and cached; the stock null brush is never stored
// here.
CEditWnd::~CEditWnd() {
  if (m_brush) ::DeleteObject(m_brush);
}

// With no owner or no manager, nothing is created. A window whose Open fails is not returned.
CEditWnd* CEditWnd::OpenFor(CEditUI* owner) {
  if (owner == nullptr || owner->GetManager() == nullptr) return nullptr;
  CEditWnd* window = new CEditWnd(owner);
  return window->Open() ? window : nullptr;
}

const wchar_t* CEditWnd::GetWindowClassName() const { return L"EditWnd"; }
const wchar_t* CEditWnd::GetSuperClassName() const { return WC_EDITW; }

// True only while the owner has a manager whose background is transparent; this choice decides
// both the window style and the coordinate space of GetTargetRect.
bool CEditWnd::IsPopup() const {
  return m_owner && m_owner->GetManager() && m_owner->GetManager()->IsBackgroundTransparent();
}

// A popup is placed in screen coordinates, so the rectangle is shifted by the parent's client
// origin. For example, a client origin at screen (100, 50) moves an edit rectangle at (10, 5) to
// (110, 55).
RECT CEditWnd::GetTargetRect() const {
  RECT rect = m_owner->GetEditRect();
  if (IsPopup()) {
    POINT origin = {0, 0};
    ::ClientToScreen(m_owner->GetManager()->GetWindowHandle(), &origin);
    ::OffsetRect(&rect, origin.x, origin.y);
  }
  return rect;
}

bool CEditWnd::CreateControlWindow() {
  CWindowManagerUI* manager = m_owner->GetManager();
  // Over a layered window a child would not show: the edit floats above it.
  DWORD style = IsPopup() ? WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL : WS_CHILD | ES_AUTOHSCROLL;
  if (m_owner->IsPasswordMode()) style |= ES_PASSWORD;
  // On failure none of the setup below runs, and OpenFor returns null.
  if (CWindowWnd::Create(manager->GetWindowHandle(), nullptr, style, 0, GetTargetRect()) == nullptr) return false;

  // The text is set while m_initialised is still false, so the EN_CHANGE that SetWindowTextW
  // raises is not copied back as typing.
  HWND window = m_window;
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(manager->GetFont(m_owner->GetFont())), TRUE);
  ::SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(m_owner->GetMaxChar()), 0);
  if (m_owner->IsPasswordMode()) ::SendMessageW(window, EM_SETPASSWORDCHAR, m_owner->GetPasswordChar(), 0);
  ::SetWindowTextW(window, m_owner->GetText().GetData());
  ::SendMessageW(window, EM_SETMODIFY, FALSE, 0);
  ::SendMessageW(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  ::EnableWindow(window, m_owner->IsEnabled());
  ::SendMessageW(window, EM_SETREADONLY, m_owner->IsReadOnly(), 0);
  // The owner's extra window style is ORed onto the style the window was created with, after all
  // the messages above.
  LONG windowStyle = ::GetWindowLongW(window, GWL_STYLE);
  ::SetWindowLongW(window, GWL_STYLE, windowStyle | static_cast<LONG>(m_owner->GetWindowStyle()));
  ::ShowWindow(window, SW_SHOWNOACTIVATE);
  ::SetFocus(window);
  m_initialised = true;
  return true;
}

// Does nothing once the owner has abandoned the window or the native window is gone.
void CEditWnd::FollowOwner() {
  if (m_owner == nullptr || !::IsWindow(m_window)) return;
  RECT rect = GetTargetRect();
  ::SetWindowPos(m_window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CEditWnd::HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      return OnSetFocus(wParam, lParam);
    case WM_KILLFOCUS:
      return OnKillFocus(wParam, lParam);
    case WM_KEYDOWN:
      return OnKeyDown(wParam, lParam);
    case kReflectedCommand:
      return OnCommand(wParam, lParam);
    case kReflectedColorEdit:
    case kReflectedColorStatic:
      return OnControlColor(message, wParam, lParam);
    default:
      return CallDefault(message, wParam, lParam);
  }
}

// Tells the owner that editing has started, then lets the system edit take the focus as usual.
LRESULT CEditWnd::OnSetFocus(WPARAM wParam, LPARAM lParam) {
  if (m_owner) m_owner->BeginEditing();
  return CallDefault(WM_SETFOCUS, wParam, lParam);
}

LRESULT CEditWnd::OnKillFocus(WPARAM wParam, LPARAM lParam) {
  // The owner's timers are killed first; the current selection is then read with EM_GETSEL and
  // handed to PauseEditing before the default handling runs.
  if (m_owner && m_owner->GetManager()) m_owner->GetManager()->KillTimers(m_owner);
  if (m_owner) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(m_window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    m_owner->PauseEditing(start, end);
  }
  LRESULT result = CallDefault(WM_KILLFOCUS, wParam, lParam);
  // Without an owner the window is being destroyed already.
  if (m_owner) {
    // The close is posted rather than done here, so the window is destroyed only after this focus
    // handler has returned.
    m_closing = true;
    ::PostMessageW(m_window, WM_CLOSE, 0, 0);
  }
  return result;
}

LRESULT CEditWnd::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (m_owner) {
    TEventRecord event = {};
    event.type = kEventKeyDown;
    event.sender = m_owner;
    event.timestamp = ::GetTickCount();
    // The virtual-key code from wParam is stored as the event's key; the raw wParam and lParam
    // travel along as well.
    event.key = static_cast<WCHAR>(wParam);
    event.keyState = CWindowManagerUI::MapKeyState();
    event.wParam = wParam;
    event.lParam = lParam;
    m_owner->DispatchEvent(event);
  }
  // A handler of the event or of the notification may have destroyed the
  // control; its destructor has then cleared the owner.
  if (m_owner && wParam == VK_RETURN && m_owner->GetManager()) {
    m_owner->GetManager()->SendNotify(m_owner, L"return");
  }
  // If handlers destroyed the native window, default processing is skipped and 0 returned.
  if (!::IsWindow(m_window)) return 0;
  return CallDefault(WM_KEYDOWN, wParam, lParam);
}

LRESULT CEditWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_owner == nullptr) return 0;
  switch (HIWORD(wParam)) {
    case EN_CHANGE: {
      // Setting the first text while the window is made is no change.
      if (!m_initialised) return 0;
      // One extra slot is for the terminator: a 5-character text reads into a 6-slot buffer.
      // buffer[0] is zeroed so the owner gets an empty string if the read copies nothing.
      int length = ::GetWindowTextLengthW(m_window);
      wchar_t* buffer = new wchar_t[length + 1];
      buffer[0] = L'\0';
      ::GetWindowTextW(m_window, buffer, length + 1);
      m_owner->TakeTypedText(buffer);
      delete[] buffer;
      return 0;
    }
    case EN_UPDATE:
      ::InvalidateRect(m_window, nullptr, FALSE);
      return 0;
    default:
      return 0;
  }
}

LRESULT CEditWnd::OnControlColor(UINT, WPARAM wParam, LPARAM) {
  // Returning 0 leaves the colours to the default handling.
  if (m_owner == nullptr) return 0;
  // White and editable: the system's own colours.
  if (m_owner->GetNativeBkColor() == 0xFFFFFFFF && !m_owner->IsReadOnly()) return 0;
  HDC hdc = reinterpret_cast<HDC>(wParam);
  ::SetBkMode(hdc, TRANSPARENT);
  DWORD textColor = m_owner->GetNativeTextColor();
  // A native text colour of 0 falls back to the control's own text colour.
  if (textColor == 0) textColor = m_owner->GetTextColor();
  ::SetTextColor(hdc, ToColorRef(textColor));
  if (m_brush == nullptr) {
    // The background colour is chosen on the first colour message and then cached as a brush: the
    // disabled colour for a read-only edit, otherwise the native one. A colour of 0 returns the
    // stock null brush without caching it, so that check runs again on every message.
    DWORD color = m_owner->IsReadOnly() ? m_owner->GetDisabledBkColor() : m_owner->GetNativeBkColor();
    if (color == 0) return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    m_brush = ::CreateSolidBrush(ToColorRef(color));
  }
  return reinterpret_cast<LRESULT>(m_brush);
}

// Repaints the owner and lets it drop its pointer to this window; after ForgetOwner this does
// nothing.
void CEditWnd::OnWindowGone() {
  if (m_owner == nullptr) return;
  m_owner->Invalidate();
  m_owner->ForgetNativeWindow(this);
}

}  // namespace Zorvik
