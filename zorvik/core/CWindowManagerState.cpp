#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// Placeholder bodies: window settings, registrations, focus, timers,
// notifications and the caret come next.

SIZE CWindowManagerUI::GetClientSize() const {
  RECT client = {0, 0, 0, 0};
  if (m_window) ::GetClientRect(m_window, &client);
  SIZE size = {client.right - client.left, client.bottom - client.top};
  return size;
}

void CWindowManagerUI::SetInitSize(int cx, int cy) {
  m_initSize.cx = cx;
  m_initSize.cy = cy;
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
void CWindowManagerUI::SetOpacity(int opacity) { m_opacity = opacity; }
void CWindowManagerUI::SetBackgroundTransparent(bool transparent) { m_layered = transparent; }
void CWindowManagerUI::SetUseGdiplusText(bool use) { m_useGdiplusText = use; }
void CWindowManagerUI::SetUseVirtualWindowNames(bool use) { m_useVirtualWindowNames = use; }

bool CWindowManagerUI::AddNotifier(INotifyUI* notifier) { return m_notifiers.Add(notifier); }
bool CWindowManagerUI::RemoveNotifier(INotifyUI* notifier) { return false; }
bool CWindowManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) { return m_preMessageFilters.Add(filter); }
bool CWindowManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) { return false; }
bool CWindowManagerUI::AddMessageFilter(IMessageFilterUI* filter) { return m_messageFilters.Add(filter); }
bool CWindowManagerUI::RemoveMessageFilter(IMessageFilterUI* filter) { return false; }
bool CWindowManagerUI::AddPostPaint(CControlUI* control) { return m_postPaintControls.Add(control); }
bool CWindowManagerUI::RemovePostPaint(CControlUI* control) { return false; }
bool CWindowManagerUI::AddTranslateAccelerator(ITranslateAccelerator* accelerator) {
  return m_translateAccelerators.Add(accelerator);
}
bool CWindowManagerUI::RemoveTranslateAccelerator(ITranslateAccelerator* accelerator) { return false; }
bool CWindowManagerUI::AddAnimationJob(const TAnimationJob&) { return false; }

CControlUI* CWindowManagerUI::FindControlByName(const wchar_t* name) {
  return static_cast<CControlUI*>(m_nameMap.Find(name));
}
CControlUI* CWindowManagerUI::FindControlAt(POINT) const { return nullptr; }

void CWindowManagerUI::SetFocus(CControlUI* control) { m_focus = control; }
void CWindowManagerUI::DeferFocus(CControlUI*) {}
bool CWindowManagerUI::TabToNextControl(bool) { return false; }
void CWindowManagerUI::SetCapture() { m_captured = true; }
void CWindowManagerUI::ReleaseCapture() { m_captured = false; }

bool CWindowManagerUI::SetTimer(CControlUI*, int, UINT) { return false; }
bool CWindowManagerUI::KillTimer(CControlUI*, int) { return false; }
int CWindowManagerUI::KillTimers(CControlUI*) { return 0; }
void CWindowManagerUI::RemoveAllTimers() {}

void CWindowManagerUI::SendNotify(CControlUI*, const wchar_t*, WPARAM, LPARAM) {}
void CWindowManagerUI::SendNotifyRecord(TNotifyRecord&) {}
void CWindowManagerUI::SendEventToTree(TEventRecord&, CControlUI*) {}
void CWindowManagerUI::Invalidate(const RECT& rect) {
  m_lastInvalidated = rect;
  if (m_window) ::InvalidateRect(m_window, &rect, FALSE);
}
void CWindowManagerUI::MarkLayoutDirty() { m_layoutNeeded = true; }
bool CWindowManagerUI::AttachRootControl(CControlUI* control) {
  m_root = control;
  return true;
}
bool CWindowManagerUI::InitControls(CControlUI*, CControlUI*) { return false; }
void CWindowManagerUI::ReapObjects(CControlUI*) {}
void CWindowManagerUI::AddDelayedCleanup(CControlUI*) {}

bool CWindowManagerUI::CreateCaret(HBITMAP, int, int) { return false; }
void CWindowManagerUI::ShowCaret(bool) {}
bool CWindowManagerUI::SetCaretPos(CControlUI*, int, int) { return false; }
void CWindowManagerUI::DrawCaret(HDC, const RECT&) {}

WORD CWindowManagerUI::MapKeyState() { return 0; }

}  // namespace Zorvik
