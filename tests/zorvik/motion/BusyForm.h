#pragma once

#include <windows.h>

#include <vector>

#include "RecordingControlUI.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "controls/CButtonUI.h"

namespace ZorvikTest {

// A form that action groups keep busy: a row of cells, each with a looping,
// reversing "bkcolor" group ("pulse", started by the notification "start")
// of the given interval, beside a button "ok" at (400,10)-(470,40).
class BusyForm {
 public:
  static constexpr int kTimerId = 900;  // a window timer of the application's own

  BusyForm(int cells, int interval) : window(480, 320) {
    Zorvik::CWindowManagerUI& manager = window.manager();
    TestContainerUI* root = new TestContainerUI(L"root");
    manager.AttachRootControl(root);
    manager.AddNotifyActionGroup(L"pulse", L"start", interval, 200, false, true, true);
    manager.AddPropertyAction(L"pulse", L"bkcolor", L"color", L"#FF000000", L"#FF0000FF", interval, 200, false, true,
                              true);
    button = new Zorvik::CButtonUI;
    button->SetName(L"ok");
    button->SetFixedOrigin({400, 10});
    button->SetFixedWidth(70);
    button->SetFixedHeight(30);
    root->Add(button);
    for (int i = 0; i < cells; ++i) {
      RecordingControlUI* cell = new RecordingControlUI;
      cell->SetFixedOrigin({(i % 16) * 24 + 4, (i / 16) * 24 + 4});
      cell->SetFixedWidth(20);
      cell->SetFixedHeight(20);
      cell->SetBkColor(0xFF808080);
      root->Add(cell);
      cell->SetAction(L"pulse");
      this->cells.push_back(cell);
    }
    window.Settle();
  }

  void StartGroups() {
    for (Zorvik::CControlUI* cell : cells) window.manager().SendNotify(cell, L"start");
  }

  // Handles the window's messages one at a time, as a message loop does,
  // until `done` holds or `ms` pass; each message is shown to `seen` first.
  template <class Seen, class Done>
  bool Run(DWORD ms, Seen seen, Done done) {
    const DWORD end = ::GetTickCount() + ms;
    while (!done()) {
      const LONG left = static_cast<LONG>(end - ::GetTickCount());
      if (left <= 0) return false;
      MSG msg;
      if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        continue;
      }
      seen(msg);
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    return true;
  }

  // The user presses and releases the left button over the button "ok".
  void ClickButton() {
    RECT pos = button->GetPos();
    POINT point = {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
    ::ClientToScreen(window.hwnd(), &point);
    SendMouse(MOUSEEVENTF_MOVE, point);
    SendMouse(MOUSEEVENTF_LEFTDOWN, point);
    SendMouse(MOUSEEVENTF_LEFTUP, point);
  }

  TestWindow window;
  Zorvik::CButtonUI* button = nullptr;
  std::vector<Zorvik::CControlUI*> cells;

 private:
  static void SendMouse(DWORD flags, POINT screen) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute coordinates are 0..65535 over the primary screen.
    input.mi.dx = ::MulDiv(screen.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = ::MulDiv(screen.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
  }
};

}  // namespace ZorvikTest
