#include "base/CLifeWatch.h"
#include "core/CControlUI.h"
#include "core/CControlWatch.h"
#include "core/CRenderKit.h"
#include "core/CWindowAnimationSpooler.h"
#include "core/CWindowManagerUI.h"
#include "core/IContainerUI.h"

namespace Zorvik {

namespace {

// FindControl callbacks of the tree walks below.

CControlUI* CALLBACK RegisterName(CControlUI* control, LPVOID data) {
  CStringPointerMap* names = static_cast<CStringPointerMap*>(data);
  const CWideString name = control->GetName();
  // A later control of the same name replaces the earlier one.
  if (!name.IsEmpty()) names->Set(name.GetData(), control);
  return nullptr;
}

CControlUI* CALLBACK ReapControl(CControlUI* control, LPVOID data) {
  static_cast<CWindowManagerUI*>(data)->ReapObjects(control);
  return nullptr;
}

// Every control the walk passes, in tree order.
CControlUI* CALLBACK CollectControl(CControlUI* control, LPVOID data) {
  static_cast<CPointerArray*>(data)->Add(control);
  return nullptr;
}

CControlUI* CALLBACK AcceptControl(CControlUI* control, LPVOID) { return control; }

// The control given as data, when the walk meets it.
CControlUI* CALLBACK AcceptSame(CControlUI* control, LPVOID data) { return control == data ? control : nullptr; }

bool IsTabStop(CControlUI* control) { return (control->GetControlFlags() & kFlagTabStop) != 0; }

}  // namespace

SIZE CWindowManagerUI::GetClientSize() const {
  RECT client = {0, 0, 0, 0};
  if (m_window) ::GetClientRect(m_window, &client);
  SIZE size = {client.right - client.left, client.bottom - client.top};
  return size;
}

// ---- Window settings ---------------------------------------------------------

void CWindowManagerUI::SetInitSize(int cx, int cy) {
  m_initSize.cx = cx;
  m_initSize.cy = cy;
  if (m_root == nullptr && m_window) {
    // Sizing to the size the window has still sends a round of messages,
    // once for each of thousands of included forms that repeat "size".
    RECT rect;
    if (::GetWindowRect(m_window, &rect) && rect.right - rect.left == cx && rect.bottom - rect.top == cy) return;
    ::SetWindowPos(m_window, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CWindowManagerUI::SetSizeBox(const RECT& box) { m_sizeBox = box; }
void CWindowManagerUI::SetCaptionRect(const RECT& caption) { m_caption = caption; }

void CWindowManagerUI::SetRoundCorner(int cx, int cy) {
  m_roundCorner.cx = cx;
  m_roundCorner.cy = cy;
}

void CWindowManagerUI::SetMinInfo(int cx, int cy) {
  m_minSize.cx = cx;
  m_minSize.cy = cy;
}

void CWindowManagerUI::SetMaxInfo(int cx, int cy) {
  m_maxSize.cx = cx;
  m_maxSize.cy = cy;
}

void CWindowManagerUI::SetOpacity(int opacity) {
  m_opacity = opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity);
  if (m_window == nullptr) return;
  // Looked up at run time: systems without layered windows lack it.
  typedef BOOL(WINAPI * SetLayeredWindowAttributesFn)(HWND, COLORREF, BYTE, DWORD);
  HMODULE user32 = ::GetModuleHandleW(L"User32.dll");
  if (user32 == nullptr) return;
  SetLayeredWindowAttributesFn setAttributes = reinterpret_cast<SetLayeredWindowAttributesFn>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "SetLayeredWindowAttributes")));
  if (setAttributes == nullptr) return;
  LONG exStyle = ::GetWindowLongW(m_window, GWL_EXSTYLE);
  if (opacity >= 0 && opacity <= 255) {
    exStyle |= WS_EX_LAYERED;
  } else {
    exStyle &= ~WS_EX_LAYERED;
  }
  ::SetWindowLongW(m_window, GWL_EXSTYLE, exStyle);
  setAttributes(m_window, 0, static_cast<BYTE>(opacity), LWA_ALPHA);
}

void CWindowManagerUI::SetBackgroundTransparent(bool transparent) { m_layered = transparent; }
void CWindowManagerUI::SetUseGdiplusText(bool use) { m_useGdiplusText = use; }
void CWindowManagerUI::SetUseVirtualWindowNames(bool use) { m_useVirtualWindowNames = use; }

// ---- Registrations -------------------------------------------------------------

namespace {

bool RemoveFirst(CPointerArray& list, void* item) {
  int index = list.Find(item);
  return index >= 0 && list.Remove(index);
}

}  // namespace

bool CWindowManagerUI::AddNotifier(INotifyUI* notifier) { return m_notifiers.Add(notifier); }
bool CWindowManagerUI::RemoveNotifier(INotifyUI* notifier) { return RemoveFirst(m_notifiers, notifier); }
bool CWindowManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) { return m_preMessageFilters.Add(filter); }
bool CWindowManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
  return RemoveFirst(m_preMessageFilters, filter);
}
bool CWindowManagerUI::AddMessageFilter(IMessageFilterUI* filter) { return m_messageFilters.Add(filter); }
bool CWindowManagerUI::RemoveMessageFilter(IMessageFilterUI* filter) { return RemoveFirst(m_messageFilters, filter); }
bool CWindowManagerUI::AddPostPaint(CControlUI* control) { return m_postPaintControls.Add(control); }
bool CWindowManagerUI::RemovePostPaint(CControlUI* control) { return RemoveFirst(m_postPaintControls, control); }
bool CWindowManagerUI::AddTranslateAccelerator(ITranslateAccelerator* accelerator) {
  return m_translateAccelerators.Add(accelerator);
}
bool CWindowManagerUI::RemoveTranslateAccelerator(ITranslateAccelerator* accelerator) {
  return RemoveFirst(m_translateAccelerators, accelerator);
}

bool CWindowManagerUI::AddAnimationJob(const TAnimationJob& job) {
  if (!CWindowAnimationSpooler::Instance().AddJob(m_window, job)) return false;
  ::InvalidateRect(m_window, nullptr, FALSE);
  return true;
}

// ---- Finding controls ------------------------------------------------------------

CControlUI* CWindowManagerUI::FindControlByName(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  return static_cast<CControlUI*>(m_nameMap.Find(name));
}

void CWindowManagerUI::RenameControl(CControlUI* control, const wchar_t* oldName, const wchar_t* newName) {
  if (control == nullptr || oldName == nullptr || *oldName == 0) return;
  if (m_nameMap.Find(oldName, false) != control) return;
  m_nameMap.Remove(oldName);
  if (newName && *newName) m_nameMap.Set(newName, control);
}

CControlUI* CWindowManagerUI::FindControlAt(POINT point) const {
  if (m_root == nullptr) return nullptr;
  return m_root->FindControl(AcceptControl, &point, kFindVisible | kFindHitTest | kFindTopFirst);
}

// ---- Focus and capture -----------------------------------------------------------

// The focused control (if any) loses the focus to `gainer` (may be null).
void CWindowManagerUI::DropFocus(CControlUI* gainer) {
  if (m_focus == nullptr) return;
  m_focusRenewNeeded = false;
  CControlUI* losing = m_focus;
  m_focus = nullptr;
  TEventRecord event = MakeEvent(kEventKillFocus, gainer);
  CControlWatch watch(losing);
  losing->DispatchEvent(event);
  // A handler of what it sent on letting go may have removed it.
  if (watch.Gone()) return;
  // It took the focus back while letting go (an edit whose text failed its
  // check): it never lost it.
  if (m_focus == losing) return;
  SendNotify(losing, L"killfocus");
}

void CWindowManagerUI::SetFocus(CControlUI* control) {
  if (::GetFocus() != m_window && control != m_focus && m_window) ::SetFocus(m_window);
  if (control == m_focus) return;
  CControlWatch gainer(control);
  DropFocus(control);
  // A control that took the focus while the old one let go keeps it.
  if (m_focus) return;
  if (gainer.Get() == nullptr) return;  // none, or removed while the old focus let go
  if (control->GetManager() != this || !control->IsVisible() || !control->IsEnabled()) return;
  m_focus = control;
  TEventRecord event = MakeEvent(kEventSetFocus, control);
  control->DispatchEvent(event);
  if (gainer.Get() == nullptr) return;
  SendNotify(control, L"setfocus");
}

// The control being edited keeps the focus, and its editing window the keys
// and the caret, while the form's size changes: the window follows the
// control to its new place at the next layout. After the next paint the
// control is told again that it has the focus, in case the keys left its
// window meanwhile.
void CWindowManagerUI::DeferFocus(CControlUI* control) {
  if (control == nullptr) {
    if (m_window) ::SetFocus(m_window);
    return;
  }
  if (control != m_focus) {
    SetFocus(control);
    return;
  }
  m_focusRenewNeeded = true;
  if (m_window) ::InvalidateRect(m_window, nullptr, FALSE);
}

// Tells the focused control again that it has the focus, without
// notifications: nothing changes hands. An edit or a date-time picker whose
// native window closed opens it again and takes the keys.
void CWindowManagerUI::RenewFocus() {
  CControlUI* focus = m_focus;
  if (focus == nullptr || !focus->IsVisible() || !focus->IsEnabled()) return;
  TEventRecord event = MakeEvent(kEventSetFocus, focus);
  focus->DispatchEvent(event);
}

bool CWindowManagerUI::TabToNextControl(bool forward) {
  if (m_layoutNeeded && forward) {
    m_focusNeeded = true;
    if (m_window) ::InvalidateRect(m_window, nullptr, FALSE);
    return true;
  }
  m_focusNeeded = false;
  if (m_root == nullptr) return false;

  CPointerArray order;
  m_root->FindControl(CollectControl, &order, kFindVisible | kFindEnabled | kFindMeFirst);
  int focusIndex = m_focus ? order.Find(m_focus) : -1;
  CControlUI* next = nullptr;
  if (forward) {
    for (int i = focusIndex + 1; i < order.GetSize() && next == nullptr; ++i) {
      if (IsTabStop(static_cast<CControlUI*>(order[i]))) next = static_cast<CControlUI*>(order[i]);
    }
    for (int i = 0; i < order.GetSize() && next == nullptr; ++i) {
      if (IsTabStop(static_cast<CControlUI*>(order[i]))) next = static_cast<CControlUI*>(order[i]);
    }
  } else {
    int before = focusIndex >= 0 ? focusIndex : order.GetSize();
    for (int i = before - 1; i >= 0 && next == nullptr; --i) {
      if (IsTabStop(static_cast<CControlUI*>(order[i]))) next = static_cast<CControlUI*>(order[i]);
    }
    for (int i = order.GetSize() - 1; i >= 0 && next == nullptr; --i) {
      if (IsTabStop(static_cast<CControlUI*>(order[i]))) next = static_cast<CControlUI*>(order[i]);
    }
  }
  if (next) SetFocus(next);
  return true;
}

void CWindowManagerUI::SetCapture() {
  ::SetCapture(m_window);
  m_captured = true;
}

void CWindowManagerUI::ReleaseCapture() {
  ::ReleaseCapture();
  m_captured = false;
}

void CWindowManagerUI::DropClick() {
  if (m_click == nullptr) return;
  m_click = nullptr;
  if (!m_captured) return;
  // A native child that took the capture since (an edit's window) keeps it.
  if (::GetCapture() == m_window) {
    ReleaseCapture();
  } else {
    m_captured = false;
  }
}

// ---- Control timers ------------------------------------------------------------

TTimerEntry* CWindowManagerUI::FindTimer(CControlUI* control, int timerId) const {
  for (int i = 0; i < m_timers.GetSize(); ++i) {
    TTimerEntry* timer = static_cast<TTimerEntry*>(m_timers[i]);
    if (timer->control == control && timer->window == m_window && timer->controlTimerId == timerId) return timer;
  }
  return nullptr;
}

bool CWindowManagerUI::IsWindowTimerIdLive(int windowTimerId, const TTimerEntry* except) const {
  for (int i = 0; i < m_timers.GetSize(); ++i) {
    const TTimerEntry* timer = static_cast<const TTimerEntry*>(m_timers[i]);
    if (timer != except && !timer->killed && timer->window == m_window && timer->windowTimerId == windowTimerId) {
      return true;
    }
  }
  return false;
}

// Ids go round 0..239 from the counter; an id a live timer holds is passed
// over, since the platform would replace that timer and its WM_TIMER would
// reach only one of the two.
int CWindowManagerUI::NextFreeWindowTimerId() {
  for (int step = 1; step <= kControlTimerIdCount; ++step) {
    int candidate = (m_timerCounter + step) % kControlTimerIdCount;
    if (!IsWindowTimerIdLive(candidate, nullptr)) {
      m_timerCounter = candidate;
      return candidate;
    }
  }
  return -1;
}

bool CWindowManagerUI::SetTimer(CControlUI* control, int timerId, UINT elapse) {
  if (control == nullptr || m_window == nullptr) return false;
  TTimerEntry* existing = FindTimer(control, timerId);
  if (existing) {
    if (!existing->killed) return false;
    // Its old id may have gone to another timer meanwhile.
    if (IsWindowTimerIdLive(existing->windowTimerId, existing)) {
      int freeId = NextFreeWindowTimerId();
      if (freeId < 0) return false;
      existing->windowTimerId = freeId;
    }
    if (!::SetTimer(m_window, existing->windowTimerId, elapse, nullptr)) return false;
    existing->elapse = elapse;
    existing->killed = false;
    return true;
  }

  int windowTimerId = NextFreeWindowTimerId();
  if (windowTimerId < 0) return false;
  if (!::SetTimer(m_window, windowTimerId, elapse, nullptr)) return false;
  TTimerEntry* timer = new TTimerEntry;
  timer->control = control;
  timer->controlTimerId = timerId;
  timer->window = m_window;
  timer->windowTimerId = windowTimerId;
  timer->elapse = elapse;
  timer->killed = false;
  if (!m_timers.Add(timer)) {
    ::KillTimer(m_window, windowTimerId);
    delete timer;
    return false;
  }
  return true;
}

bool CWindowManagerUI::KillTimer(CControlUI* control, int timerId) {
  TTimerEntry* timer = FindTimer(control, timerId);
  if (timer == nullptr || timer->killed) return false;
  if (::IsWindow(m_window)) ::KillTimer(timer->window, timer->windowTimerId);
  timer->killed = true;
  return true;
}

int CWindowManagerUI::KillTimers(CControlUI* control) {
  int removed = 0;
  for (int i = m_timers.GetSize() - 1; i >= 0; --i) {
    TTimerEntry* timer = static_cast<TTimerEntry*>(m_timers[i]);
    if (timer->control != control || timer->window != m_window) continue;
    if (!timer->killed && ::IsWindow(m_window)) ::KillTimer(timer->window, timer->windowTimerId);
    m_timers.Remove(i);
    delete timer;
    ++removed;
  }
  return removed;
}

void CWindowManagerUI::RemoveAllTimers() {
  for (int i = 0; i < m_timers.GetSize(); ++i) {
    TTimerEntry* timer = static_cast<TTimerEntry*>(m_timers[i]);
    if (!timer->killed && ::IsWindow(timer->window)) ::KillTimer(timer->window, timer->windowTimerId);
    delete timer;
  }
  m_timers.Empty();
}

// ---- Notifications and the tree ------------------------------------------------

void CWindowManagerUI::SendNotify(CControlUI* control, const wchar_t* type, WPARAM wParam, LPARAM lParam) {
  TNotifyRecord notify;
  notify.type.Assign(type);
  notify.sender = control;
  notify.wParam = wParam;
  notify.lParam = lParam;
  SendNotifyRecord(notify);
}

void CWindowManagerUI::SendNotifyRecord(TNotifyRecord& notify) {
  notify.mousePoint = m_lastMousePos;
  notify.timestamp = ::GetTickCount();
  if (m_useVirtualWindowNames && notify.sender) notify.virtualWindowName = notify.sender->GetVirtualWnd();
  // The sender's own handlers may take the notification; one that declines
  // passes it on to the window. Observers (action bindings) never take it.
  if (notify.sender && notify.sender->OnNotify.HasDelegates()) {
    CControlWatch sender(notify.sender);
    bool accepted = notify.sender->OnNotify.Invoke(&notify);
    // A handler that removed the sender has dealt with the notification.
    if (sender.Gone()) return;
    if (accepted && notify.sender->OnNotify.HasHandlers()) return;
  }
  // A notifier may close the form, this manager with it.
  CLifeWatch form(m_destroyedWatch);
  for (int i = 0; i < m_notifiers.GetSize(); ++i) {
    static_cast<INotifyUI*>(m_notifiers[i])->Notify(notify);
    if (form.Gone()) return;
  }
}

void CWindowManagerUI::SendEventToTree(TEventRecord& event, CControlUI* control) {
  if (control == nullptr) return;
  IContainerUI* container = static_cast<IContainerUI*>(control->GetInterface(L"IContainer"));
  if (container == nullptr) return;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* child = container->GetItemAt(i);
    if (child == nullptr) continue;
    child->DispatchEvent(event);
    SendEventToTree(event, child);
  }
}

void CWindowManagerUI::Invalidate(const RECT& rect) {
  m_lastInvalidated = rect;
  if (m_window) ::InvalidateRect(m_window, &rect, FALSE);
}

void CWindowManagerUI::MarkLayoutDirty() { m_layoutNeeded = true; }

bool CWindowManagerUI::AttachRootControl(CControlUI* control) {
  // The old root's tree is deleted: a control inside it cannot become the
  // new root, and the root itself attached again stays.
  if (control && m_root && control != m_root && m_root->FindControl(AcceptSame, control, 0)) return false;
  SetFocus(nullptr);
  m_keyDown = nullptr;
  m_hover = nullptr;
  DropClick();
  if (m_root && m_root != control) {
    m_postPaintControls.Empty();
    AddDelayedCleanup(m_root);
  }
  m_root = control;
  m_firstPaint = true;
  m_layoutNeeded = true;
  m_focusNeeded = true;
  // A window that shows already lays the new tree out on a paint of its own.
  if (m_window) ::InvalidateRect(m_window, nullptr, FALSE);
  // Seam of the drop shadow: it draws nothing until a form turns it on.
  m_shadow.Create(this);
  return InitControls(control);
}

bool CWindowManagerUI::InitControls(CControlUI* control, CControlUI* parent) {
  if (control == nullptr) return false;
  if (parent == nullptr) parent = control->GetParent();
  if (CInitHold* hold = CInitHold::FirstHolding(m_initHolds)) {
    control->SetManager(this, parent, false);
    hold->Hold(control, parent);
    return true;
  }
  // The OnInit handlers may remove the control or close the form: the names
  // are the form's only while the control stays in it.
  CLifeWatch form(m_destroyedWatch);
  CControlWatch initialised(control);
  control->SetManager(this, parent, true);
  if (form.Gone() || !initialised.Exists() || control->GetManager() != this) return true;
  control->FindControl(RegisterName, &m_nameMap, 0);
  return true;
}

CWindowManagerUI::CInitHold::CInitHold(CWindowManagerUI& manager) : CInitHold(&manager) {}

CWindowManagerUI::CInitHold::CInitHold(CWindowManagerUI* manager)
    : m_manager(manager), m_outer(manager ? manager->m_initHolds : nullptr) {
  if (manager) manager->m_initHolds = this;
}

CWindowManagerUI::CInitHold::~CInitHold() {
  Release();
  // A manager that has gone let go of its holds.
  if (m_manager) m_manager->m_initHolds = m_outer;
}

void CWindowManagerUI::CInitHold::Hold(CControlUI* control, CControlUI* parent) {
  m_held.push_back({control, parent});
}

CWindowManagerUI::CInitHold* CWindowManagerUI::CInitHold::FirstHolding(CInitHold* hold) {
  while (hold && !hold->m_holding) hold = hold->m_outer;
  return hold;
}

void CWindowManagerUI::CInitHold::Forget(CControlUI* control) {
  for (THeld& held : m_held) {
    if (held.control == control) held.control = nullptr;
  }
}

void CWindowManagerUI::CInitHold::Release() {
  m_holding = false;
  if (m_manager == nullptr) return;
  if (CInitHold* outer = FirstHolding(m_outer)) {
    outer->m_held.insert(outer->m_held.end(), m_held.begin(), m_held.end());
    m_held.clear();
    return;
  }
  // Indexed and emptied only at the end: an Init may reap other held
  // controls, which only clears their entries, or close the form, which
  // ends the round.
  for (size_t i = 0; i < m_held.size() && m_manager; ++i) {
    if (m_held[i].control) m_manager->InitControls(m_held[i].control, m_held[i].parent);
  }
  m_held.clear();
}

void CWindowManagerUI::ReapObjects(CControlUI* control) {
  if (control == nullptr) return;
  if (m_keyDown == control) m_keyDown = nullptr;
  if (m_hover == control) {
    m_hover = nullptr;
    HideToolTip();
  }
  if (m_click == control) DropClick();
  if (m_focus == control) {
    m_focus = nullptr;
    m_focusRenewNeeded = false;  // it was for this control
  }
  for (CInitHold* hold = m_initHolds; hold; hold = hold->m_outer) hold->Forget(control);
  if (m_caretOwner == control) m_caretOwner = nullptr;
  RemovePostPaint(control);
  KillTimers(control);
  const CWideString name = control->GetName();
  if (!name.IsEmpty() && m_nameMap.Find(name.GetData(), false) == control) m_nameMap.Remove(name.GetData());
}

void CWindowManagerUI::ReapTree(CControlUI* control) { control->FindControl(ReapControl, this, 0); }

void CWindowManagerUI::ReleaseTree(CControlUI* control) {
  ReapTree(control);
  // An option leaves its group as it leaves the manager.
  control->SetManager(nullptr, nullptr, false);
}

void CWindowManagerUI::DetachControls(CControlUI* control) {
  if (control == nullptr) return;
  const bool focusLeaves = m_focus && control->FindControl(AcceptSame, m_focus, 0);
  ReleaseTree(control);
  if (!focusLeaves || !::IsWindow(m_window)) return;
  // A native window of the control that has the keyboard focus (an edit's,
  // a drop-down) closes once it loses it, keeping what was typed; the
  // control may be in another form by the time it has closed.
  HWND keyboard = ::GetFocus();
  if (keyboard && keyboard != m_window &&
      (::IsChild(m_window, keyboard) || ::GetWindow(keyboard, GW_OWNER) == m_window)) {
    ::SetFocus(m_window);
  }
}

void CWindowManagerUI::AddDelayedCleanup(CControlUI* control) {
  if (control == nullptr) return;
  // Once detached the controls die without a manager and cannot reap
  // themselves: forget them now, the whole subtree.
  ReleaseTree(control);
  m_delayedCleanup.Add(control);
  if (m_window) ::PostMessageW(m_window, kMsgDelayedCleanup, 0, 0);
}

void CWindowManagerUI::DeleteDelayedCleanup() {
  while (!m_delayedCleanup.IsEmpty()) {
    CPointerArray queued(m_delayedCleanup);
    m_delayedCleanup.Empty();
    for (int i = 0; i < queued.GetSize(); ++i) delete static_cast<CControlUI*>(queued[i]);
  }
}

// ---- Caret ------------------------------------------------------------------------

bool CWindowManagerUI::CreateCaret(HBITMAP bitmap, int width, int height) {
  BOOL created = ::CreateCaret(m_window, bitmap, width, height);
  // A zero size means the system's border width or height, as for the
  // platform's own caret.
  m_caretRect.right = m_caretRect.left + (width != 0 ? width : ::GetSystemMetrics(SM_CXBORDER));
  m_caretRect.bottom = m_caretRect.top + (height != 0 ? height : ::GetSystemMetrics(SM_CYBORDER));
  return created != FALSE;
}

void CWindowManagerUI::ShowCaret(bool show) {
  if (m_caretShown == show) return;
  m_caretShown = show;
  if (show) {
    ::SetTimer(m_window, kCaretTimerId, ::GetCaretBlinkTime(), nullptr);
    if (!m_caretBlink) {
      Invalidate(m_caretRect);
      m_caretBlink = true;
    }
  } else {
    ::KillTimer(m_window, kCaretTimerId);
    if (m_caretBlink) {
      Invalidate(m_caretRect);
      m_caretBlink = false;
    }
  }
}

bool CWindowManagerUI::SetCaretPos(CControlUI* owner, int x, int y) {
  if (!::SetCaretPos(x, y)) return false;
  RECT old = m_caretRect;
  ::OffsetRect(&m_caretRect, x - m_caretRect.left, y - m_caretRect.top);
  m_caretOwner = owner;
  Invalidate(old);
  Invalidate(m_caretRect);
  return true;
}

void CWindowManagerUI::DrawCaret(HDC hdc, const RECT& paint) {
  if (m_caretOwner == nullptr) return;
  if (!m_caretOwner->IsFocused() || ::GetFocus() != m_window) {
    ::KillTimer(m_window, kCaretTimerId);
    if (m_caretBlink) Invalidate(m_caretRect);
    m_caretBlink = false;
    // The blink has stopped: the owner's next show starts it again, once
    // the focus is back.
    m_caretShown = false;
    return;
  }
  if (!m_caretBlink || !m_caretShown) return;
  RECT caret;
  if (!::IntersectRect(&caret, &m_caretRect, &paint)) return;
  // Controls have no caret colour of their own: the default text colour.
  CRenderKit::DrawColor(hdc, caret, GetDefaultFontColor());
}

WORD CWindowManagerUI::MapKeyState() {
  WORD state = 0;
  if (::GetKeyState(VK_LBUTTON) < 0) state |= kKeyStateLeftButton;
  if (::GetKeyState(VK_RBUTTON) < 0) state |= kKeyStateRightButton;
  if (::GetKeyState(VK_SHIFT) < 0) state |= kKeyStateShift;
  if (::GetKeyState(VK_CONTROL) < 0) state |= kKeyStateControl;
  if (::GetKeyState(VK_MENU) < 0) state |= kKeyStateAlt;
  return state;
}

}  // namespace Zorvik
