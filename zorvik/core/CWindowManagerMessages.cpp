#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// Placeholder bodies: the message loop, painting and input come next.

void CWindowManagerUI::MessageLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}
bool CWindowManagerUI::TranslateMessage(const MSG*) { return false; }
bool CWindowManagerUI::TranslateAccelerator(MSG*) { return false; }
bool CWindowManagerUI::PreMessageHandler(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
bool CWindowManagerUI::MessageHandler(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
void CWindowManagerUI::PaintWindow() {}
void CWindowManagerUI::CancelWindowAnimations() {}
void CWindowManagerUI::OnWindowAnimationTick() {}

}  // namespace Zorvik
