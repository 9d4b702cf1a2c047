/*
 * Keeps a date and its text in a label and owns at most one picker window, opened on focus or a
 * click. The picker is closed without taking its date when the control is disabled, hidden or
 * moved to another manager. The picker reports what it did through the update state, which
 * UpdateText turns into text. CloseNativeWindow clears the pointer before dismissing, so the
 * picker's exit finds nothing to forget.
 */
#include "controls/CDateTimeUI.h"

#include <wchar.h>

#include "controls/CDateTimeWnd.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

CDateTimeUI::CDateTimeUI() {
  ::GetLocalTime(&m_date);
  // Today's date becomes the text by running UpdateText as if a pick were taken; the state is then
  // reset so that no update is pending.
  m_updateState = kUpdateTake;
  UpdateText();
  m_updateState = kUpdateNone;
}

CDateTimeUI::~CDateTimeUI() {
  // Abandon makes the picker forget this control before its window goes, so its final message
  // cannot reach it.
  if (m_nativeWindow) m_nativeWindow->Abandon();
  m_nativeWindow = nullptr;
}

const wchar_t* CDateTimeUI::GetClass() const { return L"DateTimeUI"; }

LPVOID CDateTimeUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"DateTime") == 0) return this;
  return CLabelUI::GetInterface(name);
}

void CDateTimeUI::UpdateText() {
  if (m_updateState == kUpdateTake) {
    CWideString text;
    // The year is padded with spaces to four columns, and the month and day are zero-padded to
    // two.
    text.SmallFormat(L"%4d-%02d-%02d", m_date.wYear, m_date.wMonth, m_date.wDay);
    SetText(text.GetData());
  } else if (m_updateState == kUpdateClear) {
    SetText(L"");
  }
}

void CDateTimeUI::ForgetNativeWindow(CDateTimeWnd* window) {
  // Only the current picker clears the pointer; a stale one that ends later leaves a newer picker
  // in place.
  if (m_nativeWindow == window) m_nativeWindow = nullptr;
}

void CDateTimeUI::OpenNativeWindow() {
  if (m_nativeWindow == nullptr) m_nativeWindow = CDateTimeWnd::OpenFor(this);
}

void CDateTimeUI::CloseNativeWindow() {
  CDateTimeWnd* window = m_nativeWindow;
  if (window == nullptr) return;
  m_nativeWindow = nullptr;
  // With kUpdateCancel, UpdateText leaves the text as it is.
  m_updateState = kUpdateCancel;
  window->Dismiss();
}

void CDateTimeUI::SetEnabled(bool enabled) {
  CLabelUI::SetEnabled(enabled);
  if (!IsEnabled()) CloseNativeWindow();
}

// The picker closes before the focus leaves, or losing the focus would take
// its date.
void CDateTimeUI::SetVisible(bool visible) {
  if (!visible) CloseNativeWindow();
  CLabelUI::SetVisible(visible);
}

void CDateTimeUI::SetParentVisible(bool visible) {
  if (!visible) CloseNativeWindow();
  CLabelUI::SetParentVisible(visible);
}

// The picker is a child of the window the control leaves, and a picker
// under the cursor stays open as the keys go: it closes first.
void CDateTimeUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  if (manager != m_manager) CloseNativeWindow();
  CLabelUI::SetManager(manager, parent, init);
}

void CDateTimeUI::SetPos(RECT rect) {
  CControlWatch watch(this);
  CLabelUI::SetPos(rect);
  if (!watch.Gone() && m_nativeWindow) m_nativeWindow->FollowOwner();
}

void CDateTimeUI::DoEvent(TEventRecord& event) {
  if (PassOnMouseEventWhileMouseOff(event)) return;
  if (CControlWnd::HandleOwnerEvent(*this, m_nativeWindow != nullptr, event)) return;
  switch (event.type) {
    case kEventSetFocus:
      if (!IsEnabled()) break;
      // A picker that stayed open while the keys were elsewhere takes them
      // back as it is.
      if (m_nativeWindow) {
        m_nativeWindow->TakeKeys();
      } else {
        OpenNativeWindow();
      }
      break;
    case kEventKillFocus:
      if (IsEnabled()) Invalidate();
      break;
    case kEventMouseMove:
    case kEventMouseLeave:
    case kEventMouseEnter:
    case kEventButtonUp:
    case kEventContextMenu:
      return;
    case kEventButtonDown:
    case kEventRightButtonDown:
    case kEventDoubleClick:
      if (!IsEnabled()) return;
      // Capture is released so that the click goes to the native picker beneath. An open picker is
      // loaded again from the control's date, and a closed one opens only when this control
      // already has the focus.
      if (m_manager) m_manager->ReleaseCapture();
      if (m_nativeWindow) {
        m_nativeWindow->Init();
      } else if (m_manager && m_manager->GetFocus() == this) {
        OpenNativeWindow();
      }
      return;
    default:
      break;
  }
  CLabelUI::DoEvent(event);
}

}  // namespace Zorvik
