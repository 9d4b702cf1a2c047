#include "base/CLifeWatch.h"
#include "core/CActionStepRelay.h"
#include "core/CControlUI.h"
#include "core/CRenderKit.h"
#include "core/CWindowAnimationSpooler.h"
#include "core/CWindowManagerUI.h"
#include "core/IWantsTabUI.h"
#include "core/RenderSupport.h"

#include <windowsx.h>

#include <cwchar>
#include <cwctype>

namespace Zorvik {

namespace {

// Hover time when there is no tooltip window to ask for its delay.
const DWORD kDefaultHoverTime = 400;
const DWORD kToolTipStyle = WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP;

POINT PointFromLParam(LPARAM lParam) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return point;
}

// The shortcut search of Alt+key: the first control with the key arms it;
// the first armed control that is not a label is the one to activate, so a
// label's key leads to the control after it.
struct TShortcutSearch {
  wchar_t key;
  bool armed;
};

CControlUI* CALLBACK FindShortcut(CControlUI* control, LPVOID data) {
  TShortcutSearch* search = static_cast<TShortcutSearch*>(data);
  if (!control->IsVisible()) return nullptr;
  if (static_cast<wchar_t>(towupper(control->GetShortcut())) == search->key) search->armed = true;
  if (search->armed && wcsstr(control->GetClass(), L"LabelUI") == nullptr) return control;
  return nullptr;
}

CControlUI* CALLBACK FindLayoutNeeded(CControlUI* control, LPVOID) {
  return control->IsUpdateNeeded() ? control : nullptr;
}

}  // namespace

// ---- The message loop and the stage before translation -------------------------

void CWindowManagerUI::MessageLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

bool CWindowManagerUI::TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return false;
  MSG copy = *msg;
  LRESULT result = 0;
  if (::GetWindowLongW(msg->hwnd, GWL_STYLE) & WS_CHILD) {
    // A native child's keys go to the manager of the framework window that
    // holds it; its accelerators may take them, and the manager sees them.
    HWND parent = ::GetParent(msg->hwnd);
    for (int i = 0; i < s_managers.GetSize(); ++i) {
      CWindowManagerUI* manager = static_cast<CWindowManagerUI*>(s_managers[i]);
      for (HWND ancestor = parent; ancestor; ancestor = ::GetParent(ancestor)) {
        if (manager->m_window != msg->hwnd && manager->m_window != ancestor) continue;
        if (manager->TranslateAccelerator(&copy)) return true;
        manager->PreMessageHandler(copy.message, copy.wParam, copy.lParam, result);
        break;
      }
    }
    return false;
  }
  for (int i = 0; i < s_managers.GetSize(); ++i) {
    CWindowManagerUI* manager = static_cast<CWindowManagerUI*>(s_managers[i]);
    if (manager->m_window != msg->hwnd) continue;
    if (manager->TranslateAccelerator(&copy)) return true;
    return manager->PreMessageHandler(copy.message, copy.wParam, copy.lParam, result);
  }
  return false;
}

bool CWindowManagerUI::TranslateAccelerator(MSG* msg) {
  if (m_translateAccelerators.IsEmpty()) return false;
  return static_cast<ITranslateAccelerator*>(m_translateAccelerators[0])->TranslateAccelerator(msg) == 0;
}

bool CWindowManagerUI::PreMessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  for (int i = 0; i < m_preMessageFilters.GetSize(); ++i) {
    bool handled = false;
    LRESULT filtered = static_cast<IMessageFilterUI*>(m_preMessageFilters[i])->FilterMessage(message, wParam, lParam,
                                                                                            handled);
    if (handled) {
      result = filtered;
      return true;
    }
  }
  switch (message) {
    case WM_KEYDOWN: {
      if (wParam != VK_TAB) return false;
      // A rich edit that takes tabs as text keeps the key.
      if (m_focus && m_focus->IsVisible() && m_focus->IsEnabled() &&
          wcsstr(m_focus->GetClass(), L"RichEditUI") != nullptr) {
        IWantsTabUI* wantsTab = static_cast<IWantsTabUI*>(m_focus->GetInterface(L"WantsTab"));
        if (wantsTab && wantsTab->WantsTab()) return false;
      }
      TabToNextControl(::GetKeyState(VK_SHIFT) >= 0);
      return true;
    }
    case WM_SYSKEYDOWN:
      if (m_focus) {
        TEventRecord event = MakeEvent(kEventSysKey, nullptr, wParam, lParam);
        event.key = static_cast<WCHAR>(wParam);
        event.mousePoint = m_lastMousePos;
        event.keyState = MapKeyState();
        m_focus->DispatchEvent(event);
      }
      return false;
    case WM_SYSCHAR: {
      if (m_root == nullptr) return true;
      TShortcutSearch search = {static_cast<wchar_t>(towupper(static_cast<wint_t>(wParam))), false};
      CControlUI* control = m_root->FindControl(FindShortcut, &search, kFindEnabled | kFindTopFirst | kFindMeFirst);
      if (control) {
        CControlWatch found(control);
        control->SetFocus();
        if (found.Get()) control->Activate();  // unless the focus change removed it
      }
      return true;
    }
    default:
      return false;
  }
}

// ---- Message handling --------------------------------------------------------------

bool CWindowManagerUI::KeysComeFromElsewhere(HWND loser) const {
  // A window gone meanwhile (a closed box) was elsewhere; the form's own
  // window and its children are not.
  HWND top = loser ? ::GetAncestor(loser, GA_ROOT) : nullptr;
  if (top == nullptr) return true;
  if (top == m_window) return false;
  // A window owned by the form is one of its controls' pop-ups (a drop-down,
  // the editing window over a layered form), unless it is a form or a
  // dialog box of its own.
  if (::GetAncestor(top, GA_ROOTOWNER) != m_window) return true;
  for (int i = 0; i < s_managers.GetSize(); ++i) {
    const CWindowManagerUI* manager = static_cast<const CWindowManagerUI*>(s_managers[i]);
    if (manager->m_window == top) return true;
  }
  wchar_t className[16] = {};
  ::GetClassNameW(top, className, 16);
  return wcscmp(className, L"#32770") == 0;
}

TEventRecord CWindowManagerUI::MakeEvent(int type, CControlUI* sender, WPARAM wParam, LPARAM lParam) const {
  TEventRecord event = {};
  event.type = type;
  event.sender = sender;
  event.timestamp = ::GetTickCount();
  event.wParam = wParam;
  event.lParam = lParam;
  return event;
}

bool CWindowManagerUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (m_window == nullptr) return false;
  for (int i = 0; i < m_messageFilters.GetSize(); ++i) {
    bool handled = false;
    LRESULT filtered =
        static_cast<IMessageFilterUI*>(m_messageFilters[i])->FilterMessage(message, wParam, lParam, handled);
    if (handled) {
      result = filtered;
      return true;
    }
  }

  switch (message) {
    case WM_SIZE: {
      CancelWindowAnimations();
      m_layoutNeeded = true;
      if (m_root) m_root->MarkLayoutDirty();
      // Last: what the focused control does may end the whole form.
      if (m_focus) {
        TEventRecord event = MakeEvent(kEventWindowSize, m_focus);
        m_focus->DispatchEvent(event);
      }
      return true;
    }
    case WM_SETFOCUS: {
      // The keys come back from another program, another form or a message
      // box (the form is activated again, or restored): the control being
      // edited takes them, as its editing window closed when they left.
      if (!KeysComeFromElsewhere(reinterpret_cast<HWND>(wParam))) return false;
      HWND window = m_window;
      RenewFocus();
      // The control's handler may have ended the form.
      return !::IsWindow(window);
    }
    case WM_PAINT:
      PaintWindow();
      return true;
    case WM_CLOSE: {
      // Hover and press end with the window.
      auto release = [this](CControlUI* control, int type) {
        if (control == nullptr) return;
        TEventRecord event = MakeEvent(type, control);
        event.mousePoint = m_lastMousePos;
        control->DispatchEvent(event);
      };
      CControlUI* hover = m_hover;
      m_hover = nullptr;
      release(hover, kEventMouseLeave);
      CControlUI* click = m_click;
      DropClick();
      release(click, kEventButtonUp);
      // The platform focus goes back to the owner only from here: a pop-up
      // that closes because the user clicked into another window (a native
      // edit the click opened in the owner) leaves the focus there.
      HWND focus = ::GetFocus();
      if (focus != nullptr && focus != m_window && !::IsChild(m_window, focus)) {
        DropFocus(nullptr);
        return false;
      }
      SetFocus(nullptr);
      HWND owner = ::GetWindow(m_window, GW_OWNER);
      if (owner) ::SetFocus(owner);
      return false;
    }
    case WM_DESTROY:
      // The form's action groups end with its window, whether or not the
      // window object and its controls are kept.
      CActionStepRelay::HaltWindow(m_window);
      return false;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_SETCURSOR:
      return OnSetCursor(wParam, lParam);
    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (info == nullptr) return false;
      if (m_minSize.cx > 0) info->ptMinTrackSize.x = m_minSize.cx;
      if (m_minSize.cy > 0) info->ptMinTrackSize.y = m_minSize.cy;
      if (m_maxSize.cx > 0) info->ptMaxTrackSize.x = m_maxSize.cx;
      if (m_maxSize.cy > 0) info->ptMaxTrackSize.y = m_maxSize.cy;
      return false;
    }
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header) result = ::SendMessageW(header->hwndFrom, message + kReflectOffset, wParam, lParam);
      return true;
    }
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // Native children get their own messages back, offset, to handle them.
      if (lParam == 0) return false;
      result = ::SendMessageW(reinterpret_cast<HWND>(lParam), message + kReflectOffset, wParam, lParam);
      return true;
    case WM_CONTEXTMENU: {
      POINT point = PointFromLParam(lParam);
      ::ScreenToClient(m_window, &point);
      m_lastMousePos = point;
      if (m_click) {
        CControlUI* click = m_click;
        ReleaseCapture();
        // The message's wParam (the window clicked) only lends its low word
        // to the key state; the event's own wParam stays 0.
        TEventRecord event = MakeEvent(kEventContextMenu, click, 0, reinterpret_cast<LPARAM>(click));
        event.mousePoint = point;
        event.keyState = static_cast<WORD>(wParam);
        // The "menu" handler may end the form, this manager with it.
        CLifeWatch form(m_destroyedWatch);
        click->DispatchEvent(event);
        if (!form.Gone()) m_click = nullptr;
      }
      return false;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: {
      CControlUI* target = message == WM_KEYUP ? m_keyDown : m_focus;
      if (target == nullptr) return false;
      int type = message == WM_KEYDOWN ? kEventKeyDown : (message == WM_KEYUP ? kEventKeyUp : kEventChar);
      if (message == WM_KEYDOWN) m_keyDown = target;
      TEventRecord event = MakeEvent(type, target, wParam, lParam);
      event.key = static_cast<WCHAR>(wParam);
      event.mousePoint = m_lastMousePos;
      event.keyState = MapKeyState();
      target->DispatchEvent(event);
      if (message == WM_KEYUP) m_keyDown = nullptr;
      return false;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE) m_restoreRepaint = true;
      result = 0;
      return true;
    case WM_TIMER:
      OnTimer(wParam);
      return false;
    case WM_MOUSEMOVE:
      OnMouseMove(lParam);
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      OnButtonMessage(message, wParam, lParam);
      return false;
    case WM_MOUSEWHEEL:
      OnMouseWheel(wParam, lParam);
      return false;
    case WM_MOUSEHOVER:
      OnMouseHover(lParam);
      return true;
    case WM_MOUSELEAVE:
      HideToolTip();
      // A move to nowhere ends the hover.
      if (m_mouseTracking) ::SendMessageW(m_window, WM_MOUSEMOVE, 0, static_cast<LPARAM>(-1));
      m_mouseTracking = false;
      return false;
    case WM_PRINTCLIENT:
      OnPrintClient(reinterpret_cast<HDC>(wParam), lParam);
      return false;
    case kMsgWindowAnimationTick:
      OnWindowAnimationTick();
      return true;
    case kMsgActionStep:
      CActionStepRelay::Deliver(m_window);
      return true;
    case kMsgReapplyStyles:
      if (m_root) {
        TEventRecord event = MakeEvent(kEventReapplyStyle, m_root, wParam, lParam);
        SendEventToTree(event, m_root);
      }
      return false;
    case kMsgDelayedCleanup:
      DeleteDelayedCleanup();
      return false;
    default:
      return false;
  }
}

bool CWindowManagerUI::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam) != HTCLIENT) return false;
  if (m_captured) return true;
  POINT point;
  ::GetCursorPos(&point);
  ::ScreenToClient(m_window, &point);
  CControlUI* control = FindControlAt(point);
  if (control == nullptr || (control->GetControlFlags() & kFlagSetCursor) == 0) return false;
  TEventRecord event = MakeEvent(kEventSetCursor, control, wParam, lParam);
  event.mousePoint = point;
  event.keyState = MapKeyState();
  control->DispatchEvent(event);
  return true;
}

void CWindowManagerUI::OnTimer(WPARAM wParam) {
  int windowTimerId = LOWORD(wParam);
  if (windowTimerId == static_cast<int>(kCaretTimerId)) {
    Invalidate(m_caretRect);
    m_caretBlink = !m_caretBlink;
    return;
  }
  if (windowTimerId == static_cast<int>(kActionStepTimerId)) {
    CActionStepRelay::Deliver(m_window);
    return;
  }
  for (int i = 0; i < m_timers.GetSize(); ++i) {
    const TTimerEntry* timer = static_cast<const TTimerEntry*>(m_timers[i]);
    if (timer->window != m_window || timer->windowTimerId != windowTimerId || timer->killed) continue;
    CControlUI* control = timer->control;
    TEventRecord event = MakeEvent(kEventTimer, control, timer->controlTimerId);
    control->DispatchEvent(event);
    return;
  }
}

// ---- Mouse ---------------------------------------------------------------------------

void CWindowManagerUI::OnMouseMove(LPARAM lParam) {
  if (!m_mouseTracking) {
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_window;
    track.dwHoverTime = m_tooltipWindow ? static_cast<DWORD>(::SendMessageW(m_tooltipWindow, TTM_GETDELAYTIME,
                                                                            TTDT_INITIAL, 0))
                                        : kDefaultHoverTime;
    ::_TrackMouseEvent(&track);
    m_mouseTracking = true;
  }
  POINT point = PointFromLParam(lParam);
  m_lastMousePos = point;
  CControlUI* control = FindControlAt(point);
  if (control && control->GetManager() != this) return;

  if (m_hover && m_hover != control) {
    CControlUI* leaving = m_hover;
    m_hover = nullptr;
    TEventRecord event = MakeEvent(kEventMouseLeave, leaving);
    event.mousePoint = point;
    leaving->DispatchEvent(event);
    HideToolTip();
    // Leaving may have changed the tree under the point.
    control = FindControlAt(point);
    if (control && control->GetManager() != this) return;
  }
  if (control && control != m_hover) {
    m_hover = control;
    TEventRecord event = MakeEvent(kEventMouseEnter, control);
    event.mousePoint = point;
    control->DispatchEvent(event);
    // A control removed on entering is no longer the hover control.
    if (m_hover != control) control = nullptr;
  }
  CControlUI* target = m_click ? m_click : control;
  if (target == nullptr) return;
  TEventRecord event = MakeEvent(kEventMouseMove, target);
  event.mousePoint = point;
  target->DispatchEvent(event);
}

void CWindowManagerUI::OnButtonMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  m_lastMousePos = point;
  // The focus changes and the events reach the application (a "click", a
  // scroll that places controls), which may end the form, this manager with
  // it.
  CLifeWatch form(m_destroyedWatch);
  if (message == WM_LBUTTONUP) {
    if (m_click == nullptr) return;
    CControlUI* click = m_click;
    ReleaseCapture();
    TEventRecord event = MakeEvent(kEventButtonUp, click, wParam, lParam);
    event.mousePoint = point;
    event.keyState = static_cast<WORD>(wParam);
    click->DispatchEvent(event);
    if (form.Gone()) return;
    m_click = nullptr;
    return;
  }

  ::SetFocus(m_window);
  if (form.Gone()) return;
  CControlUI* control = FindControlAt(point);
  if (control == nullptr || control->GetManager() != this) return;
  int type = kEventButtonDown;
  if (message == WM_LBUTTONDBLCLK) type = kEventDoubleClick;
  if (message == WM_RBUTTONDOWN) type = kEventRightButtonDown;
  m_click = control;
  if (message != WM_LBUTTONDBLCLK) {
    control->SetFocus();
    // The focus change reaches the host, which may remove the control.
    if (form.Gone() || m_click != control) return;
  }
  SetCapture();
  TEventRecord event = type == kEventDoubleClick ? MakeEvent(type, control) : MakeEvent(type, control, wParam, lParam);
  event.mousePoint = point;
  event.keyState = static_cast<WORD>(wParam);
  control->DispatchEvent(event);
  if (form.Gone()) return;
  if (message == WM_LBUTTONDOWN) CancelWindowAnimations();
}

void CWindowManagerUI::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  ::ScreenToClient(m_window, &point);
  CControlUI* control = FindControlAt(point);
  if (control && control->GetManager() == this) {
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    TEventRecord event = MakeEvent(kEventScrollWheel, control, delta < 0 ? 1 : 0, lParam);
    event.mousePoint = point;
    event.keyState = MapKeyState();
    // The scroll places controls, whose OnSize handlers may end the form.
    CLifeWatch form(m_destroyedWatch);
    control->DispatchEvent(event);
    if (form.Gone()) return;
  }
  // Content may have scrolled under the mouse: hover follows it.
  ::SendMessageW(m_window, WM_MOUSEMOVE, 0, MAKELPARAM(m_lastMousePos.x, m_lastMousePos.y));
}

// ---- Tooltips ----------------------------------------------------------------------

void CWindowManagerUI::OnMouseHover(LPARAM lParam) {
  m_mouseTracking = false;
  POINT point = PointFromLParam(lParam);
  CControlUI* control = FindControlAt(point);
  if (control == nullptr) return;
  if (m_hover) {
    TEventRecord event = MakeEvent(kEventMouseHover, m_hover);
    event.mousePoint = point;
    m_hover->DispatchEvent(event);
    // The hover may have changed the tree under the point.
    control = FindControlAt(point);
    if (control == nullptr) return;
  }
  ShowToolTip(control);
}

void CWindowManagerUI::ShowToolTip(CControlUI* control) {
  const CWideString text = control->GetToolTip();
  if (text.IsEmpty()) return;
  m_toolInfo = {};
  m_toolInfo.cbSize = sizeof(TOOLINFOW);
  m_toolInfo.uFlags = TTF_IDISHWND;
  m_toolInfo.hwnd = m_window;
  m_toolInfo.uId = reinterpret_cast<UINT_PTR>(m_window);
  m_toolInfo.rect = control->GetPos();
  m_toolInfo.hinst = GetInstance();
  // The tooltip control copies the text.
  m_toolInfo.lpszText = const_cast<wchar_t*>(text.GetData());
  if (m_tooltipWindow == nullptr) {
    m_tooltipWindow = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, kToolTipStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr, GetInstance(), nullptr);
    if (m_tooltipWindow == nullptr) return;
    ::SendMessageW(m_tooltipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
  }
  ::SendMessageW(m_tooltipWindow, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
  ::SendMessageW(m_tooltipWindow, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_toolInfo));
  m_toolInfo.lpszText = nullptr;
}

void CWindowManagerUI::HideToolTip() {
  if (m_tooltipWindow) ::SendMessageW(m_tooltipWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_toolInfo));
}

// ---- Painting ------------------------------------------------------------------------

void CWindowManagerUI::PaintWindow() {
  RECT update;
  if (!::GetUpdateRect(m_window, &update, FALSE)) return;
  PAINTSTRUCT ps;
  if (m_root == nullptr) {
    ::BeginPaint(m_window, &ps);
    ::EndPaint(m_window, &ps);
    return;
  }
  HWND window = m_window;
  ::BeginPaint(window, &ps);
  // The layout and the focus run application code, which may end the form.
  CLifeWatch form(m_destroyedWatch);
  LayoutBeforePaint();
  if (!form.Gone() && ::IsWindow(window) && m_focusNeeded) TabToNextControl(true);
  if (form.Gone() || !::IsWindow(window) || m_root == nullptr) {
    ::EndPaint(window, &ps);
    return;
  }
  if (HasPendingWindowAnimations()) ::PostMessageW(m_window, kMsgWindowAnimationTick, 0, 0);
  // While a transition plays, its frames are the window's picture: painting
  // the still picture between them would flash it once a frame (and, under
  // Wine, slow the frames down more than tenfold).
  if (CWindowAnimationSpooler::Instance().IsAnimating(m_window)) {
    ::EndPaint(m_window, &ps);
    return;
  }
  if (m_layered) {
    PaintLayered(update, ps);
  } else {
    PaintOffscreen(ps);
  }
  ::EndPaint(m_window, &ps);
  if (m_layoutNeeded) ::InvalidateRect(m_window, nullptr, FALSE);
  // Last: the focused control may open a native window, or end the form.
  if (m_focusRenewNeeded) {
    m_focusRenewNeeded = false;
    // Only while the form itself holds the keys: its control's editing
    // window lost them while the size changed. A form that is not active
    // gets them back when it is activated again.
    if (::GetFocus() == m_window) RenewFocus();
  }
}

void CWindowManagerUI::LayoutBeforePaint() {
  if (!m_layoutNeeded) return;
  m_layoutNeeded = false;
  RECT client;
  ::GetClientRect(m_window, &client);
  CLifeWatch form(m_destroyedWatch);
  if (!::IsRectEmpty(&client)) {
    if (m_root->IsUpdateNeeded()) {
      if (!::IsIconic(m_window)) m_root->SetPos(client);
      if (form.Gone()) return;
      DropOffscreenBitmap();
    } else {
      CControlUI* control = nullptr;
      while (m_root && (control = m_root->FindControl(FindLayoutNeeded, nullptr, kFindVisible | kFindMeFirst))) {
        CControlWatch placed(control);
        control->SetPos(control->GetPos());
        if (form.Gone()) return;
        // Its handlers took it out of the tree: on with the others.
        if (placed.Gone()) continue;
        // A control whose placement leaves it asking again would keep this
        // loop going for ever.
        if (control->IsUpdateNeeded()) break;
      }
    }
  }
  if (m_firstPaint && m_root) {
    m_firstPaint = false;
    SendNotify(m_root, L"windowinit");
  }
}

bool CWindowManagerUI::PrepareOffscreenBitmap(SIZE size) {
  if (m_offscreenBitmap && m_offscreenSize.cx == size.cx && m_offscreenSize.cy == size.cy) return true;
  DropOffscreenBitmap();
  m_offscreenDC = ::CreateCompatibleDC(m_windowDC);
  if (m_offscreenDC == nullptr) return false;
  DWORD* bits = nullptr;
  m_offscreenBitmap = CreateTopDownDib(size.cx, size.cy, &bits);
  if (m_offscreenBitmap == nullptr) {
    DropOffscreenBitmap();
    return false;
  }
  m_dibBits = bits;
  m_offscreenSize = size;
  ::SelectObject(m_offscreenDC, m_offscreenBitmap);
  return true;
}

void CWindowManagerUI::DropOffscreenBitmap() {
  if (m_offscreenDC) ::DeleteDC(m_offscreenDC);
  if (m_offscreenBitmap) ::DeleteObject(m_offscreenBitmap);
  m_offscreenDC = nullptr;
  m_offscreenBitmap = nullptr;
  m_dibBits = nullptr;
  m_offscreenSize.cx = 0;
  m_offscreenSize.cy = 0;
}

void CWindowManagerUI::PaintTree(const RECT& paint, const RECT& postPaint) {
  int saved = ::SaveDC(m_offscreenDC);
  m_root->DoPaint(m_offscreenDC, paint);
  DrawCaret(m_offscreenDC, paint);
  for (int i = 0; i < m_postPaintControls.GetSize(); ++i) {
    static_cast<CControlUI*>(m_postPaintControls[i])->DoPostPaint(m_offscreenDC, postPaint);
  }
  ::RestoreDC(m_offscreenDC, saved);
}

void CWindowManagerUI::PaintLayered(const RECT& update, const PAINTSTRUCT& ps) {
  LONG exStyle = ::GetWindowLongW(m_window, GWL_EXSTYLE);
  if ((exStyle & WS_EX_LAYERED) == 0) ::SetWindowLongW(m_window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  RECT client;
  ::GetClientRect(m_window, &client);
  RECT paint;
  if (m_restoreRepaint) {
    paint = client;
    m_restoreRepaint = false;
  } else {
    ::UnionRect(&paint, &update, &m_lastInvalidated);
    ::SetRectEmpty(&m_lastInvalidated);
  }
  // A rectangle invalidated before the window shrank may reach beyond the
  // bitmap.
  if (!::IntersectRect(&paint, &paint, &client)) return;
  SIZE size = {client.right - client.left, client.bottom - client.top};
  if (!PrepareOffscreenBitmap(size)) return;

  CRenderKit::ClearPixels(m_dibBits, size.cx, size.cy, paint);
  PaintTree(paint, ps.rcPaint);
  ::GdiFlush();
  CRenderKit::FixAlpha(m_dibBits, size.cx, size.cy, paint);

  RECT window;
  ::GetWindowRect(m_window, &window);
  POINT windowTopLeft = {window.left, window.top};
  SIZE windowSize = {window.right - window.left, window.bottom - window.top};
  POINT source = {0, 0};
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  HDC screen = ::GetDC(nullptr);
  ::UpdateLayeredWindow(m_window, screen, &windowTopLeft, &windowSize, m_offscreenDC, &source, 0, &blend, ULW_ALPHA);
  ::ReleaseDC(nullptr, screen);
}

void CWindowManagerUI::PaintOffscreen(const PAINTSTRUCT& ps) {
  RECT client;
  ::GetClientRect(m_window, &client);
  RECT paint;
  if (!::IntersectRect(&paint, &ps.rcPaint, &client)) return;
  SIZE size = {client.right - client.left, client.bottom - client.top};
  if (!PrepareOffscreenBitmap(size)) return;
  PaintTree(paint, ps.rcPaint);
  ::BitBlt(ps.hdc, paint.left, paint.top, paint.right - paint.left, paint.bottom - paint.top, m_offscreenDC, paint.left,
           paint.top, SRCCOPY);
}

void CWindowManagerUI::OnPrintClient(HDC hdc, LPARAM flags) {
  if (m_root == nullptr || hdc == nullptr) return;
  RECT client;
  ::GetClientRect(m_window, &client);
  int saved = ::SaveDC(hdc);
  m_root->DoPaint(hdc, client);
  ::RestoreDC(hdc, saved);
  if ((flags & PRF_CHILDREN) == 0) return;
  for (HWND child = ::GetWindow(m_window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    POINT oldOrigin;
    ::SetWindowOrgEx(hdc, -rect.left, -rect.top, &oldOrigin);
    ::SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(hdc), flags | PRF_NONCLIENT);
    ::SetWindowOrgEx(hdc, oldOrigin.x, oldOrigin.y, nullptr);
  }
}

// ---- Window transitions ------------------------------------------------------------

// Drops this window's transitions; the window then shows its own picture.
void CWindowManagerUI::CancelWindowAnimations() {
  if (CWindowAnimationSpooler::Instance().CancelJobs(m_window) && m_window) {
    ::InvalidateRect(m_window, nullptr, FALSE);
  }
}

// Each tick draws one frame, and the paint it causes posts the next tick.
// Waiting jobs start an animation; when that fails they are dropped.
void CWindowManagerUI::OnWindowAnimationTick() {
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  if (spooler.IsAnimating(m_window)) {
    spooler.RenderFrame();
    PAINTSTRUCT ps;
    ::BeginPaint(m_window, &ps);
    ::EndPaint(m_window, &ps);
    ::InvalidateRect(m_window, nullptr, FALSE);
    return;
  }
  if (!spooler.HasPendingJobs(m_window)) return;
  if (!spooler.Init(m_window) || !spooler.PrepareAnimation(m_window)) spooler.CancelJobs(m_window);
  ::InvalidateRect(m_window, nullptr, TRUE);
}

bool CWindowManagerUI::HasPendingWindowAnimations() const {
  const CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  return spooler.IsAnimating(m_window) || spooler.HasPendingJobs(m_window);
}

}  // namespace Zorvik
