#pragma once

#include <windows.h>

#include <vector>

#include "FormFakes.h"
#include "forms/WindowImplBase.h"

namespace ZorvikTest {

// A form window built from XML text with the test containers, as a program
// builds its forms; the test closes it by destroying its window.
class MotionForm : public Zorvik::WindowImplBase {
 public:
  explicit MotionForm(const wchar_t* xml) : m_xml(xml) {}

  // Creates the window at (x, y), shows it without activation and paints it.
  HWND Open(int x = 40, int y = 40) {
    HWND window = Create(nullptr, L"motion form", WS_POPUP, 0, x, y, 0, 0);
    if (window == nullptr) return nullptr;
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    Settle();
    return window;
  }

  // Handles what is queued and the paints it asked for.
  void Settle() {
    for (int round = 0; round < 3; ++round) {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
      if (GetHWND()) ::RedrawWindow(GetHWND(), nullptr, nullptr, RDW_UPDATENOW);
    }
  }

  Zorvik::CWideString GetSkinFile() const override { return m_xml; }
  Zorvik::CControlUI* CreateControl(const wchar_t* element) override { return MakeFormFake(element); }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ZorvikMotionForm"; }

 private:
  Zorvik::CWideString m_xml;
};

struct TOwnedWindowSearch {
  HWND owner;
  const wchar_t* className;
  std::vector<HWND> found;
};

inline BOOL CALLBACK CollectOwnedWindow(HWND window, LPARAM data) {
  TOwnedWindowSearch* search = reinterpret_cast<TOwnedWindowSearch*>(data);
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (::GetWindow(window, GW_OWNER) == search->owner && wcscmp(name, search->className) == 0) {
    search->found.push_back(window);
  }
  return TRUE;
}

// Top-level windows of a class that the window owns.
inline std::vector<HWND> OwnedWindows(HWND owner, const wchar_t* className) {
  TOwnedWindowSearch search = {owner, className, {}};
  ::EnumWindows(CollectOwnedWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace ZorvikTest
