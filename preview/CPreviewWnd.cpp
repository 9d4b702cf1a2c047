#include "CPreviewWnd.h"

namespace Zorvik {

namespace {

// Unlike a form of an application, a slider in the caption band drags the
// window in the preview.
const wchar_t* const kCaptionClientClasses[] = {L"ButtonUI", L"OptionUI", L"TextUI"};

}  // namespace

void CPreviewWnd::SetSkinFile(const wchar_t* file) { m_skinFileName = file; }
void CPreviewWnd::SetSkinFolder(const wchar_t* folder) { m_skinFolder = folder; }
CWideString CPreviewWnd::GetSkinFile() const { return m_skinFileName; }
CWideString CPreviewWnd::GetSkinFolder() const { return m_skinFolder; }
const wchar_t* CPreviewWnd::GetWindowClassName() const { return L"PreviewWnd"; }

LRESULT CPreviewWnd::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  ::PostQuitMessage(0);
  handled = true;
  return 0;
}

// The preview keeps every key to itself: only Esc does anything.
LRESULT CPreviewWnd::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled) {
  if (wParam == VK_ESCAPE) Close(IDCANCEL);
  handled = true;
  return 0;
}

LRESULT CPreviewWnd::OnNcHitTest(UINT, WPARAM, LPARAM lParam, bool&) {
  return HitTestFrame(lParam, kCaptionClientClasses,
                      static_cast<int>(sizeof kCaptionClientClasses / sizeof kCaptionClientClasses[0]));
}

void CPreviewWnd::Notify(TNotifyRecord&) {}

void CPreviewWnd::OnFinalMessage(HWND window) {
  WindowImplBase::OnFinalMessage(window);
  delete this;
}

}  // namespace Zorvik
