#pragma once

// What the list, combo box and tree tests share: forms built from XML text
// into the test window, clicks and keys as the window receives them, and
// the selection of a list in order.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingNotifier.h"
#include "TestWindow.h"
#include "base/CDelegate.h"
#include "controls/CTreeNodeUI.h"
#include "controls/IListUI.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

namespace ListTest {

inline std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (const wchar_t* p = text ? text : L""; *p; ++p) narrow += static_cast<char>(*p < 128 ? *p : '?');
  return narrow;
}

inline bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

inline std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

inline RECT MakeRect(int left, int top, int right, int bottom) {
  RECT r = {left, top, right, bottom};
  return r;
}

// A window with a notifier, showing a form built from XML text.
struct FormWindow {
  ZorvikTest::TestWindow window;
  ZorvikTest::RecordingNotifier notifier;
  Zorvik::CControlUI* root = nullptr;

  explicit FormWindow(const wchar_t* xml, int width = 240, int height = 160) : window(width, height) {
    window.manager().AddNotifier(&notifier);
    Zorvik::CDialogBuilder builder;
    root = builder.Create(xml, nullptr, nullptr, &window.manager(), nullptr);
    if (root == nullptr) {
      ADD_FAILURE() << "the form does not build: " << Narrow(builder.GetLastErrorMessage());
      return;
    }
    window.manager().AttachRootControl(root);
    window.PaintAll();
  }

  template <class T>
  T* Find(const wchar_t* name) {
    return static_cast<T*>(window.manager().FindControlByName(name));
  }

  int Count(const wchar_t* type) const { return notifier.Count(type); }

  // The notifications of one type, in order.
  std::vector<ZorvikTest::TRecordedNotify> Notes(const wchar_t* type) const {
    std::vector<ZorvikTest::TRecordedNotify> found;
    for (const ZorvikTest::TRecordedNotify& note : notifier.notes) {
      if (note.type == type) found.push_back(note);
    }
    return found;
  }

  void Click(int x, int y, bool ctrl = false) {
    WPARAM keys = ctrl ? MK_CONTROL : 0;
    window.Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON | keys);
    window.Mouse(WM_LBUTTONUP, x, y, keys);
  }

  void DoubleClick(int x, int y) {
    Click(x, y);
    window.Mouse(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    window.Mouse(WM_LBUTTONUP, x, y);
  }

  void Key(WPARAM key) { window.Send(WM_KEYDOWN, key, 1); }

  // The wheel at a client point: one notch away from the user (up) or
  // towards the user (down).
  void Wheel(int x, int y, bool down) {
    POINT screen = {x, y};
    ::ClientToScreen(window.hwnd(), &screen);
    WORD delta = static_cast<WORD>(down ? -WHEEL_DELTA : WHEEL_DELTA);
    window.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
  }
};

// Holds Ctrl down in this thread's keyboard state while it lives.
class ControlKeyHeld {
 public:
  ControlKeyHeld() { Set(true); }
  ~ControlKeyHeld() { Set(false); }

 private:
  static void Set(bool down) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    keys[VK_LCONTROL] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
  }
};

// The names of the watched controls that were deleted, in order.
class DeathLog {
 public:
  void Watch(Zorvik::CControlUI* control) {
    control->OnDestroy.Add(Zorvik::CFunctionDelegate<std::string*>(Note, nullptr, &m_names));
  }
  const std::string& Names() const { return m_names; }

 private:
  static bool Note(void* control, std::string* names) {
    *names += Narrow(static_cast<Zorvik::CControlUI*>(control)->GetName().GetData()) + " ";
    return true;
  }
  std::string m_names;
};

// The names in alphabetical order, each as often as it came.
inline std::string Sorted(const std::string& names) {
  std::vector<std::string> words;
  std::istringstream in(names);
  for (std::string word; in >> word;) words.push_back(word);
  std::sort(words.begin(), words.end());
  std::string sorted;
  for (const std::string& word : words) sorted += word + " ";
  return sorted;
}

// An unfolded folder that code builds, holding one leaf.
inline Zorvik::CTreeNodeUI* MakeFolder(const wchar_t* name, const wchar_t* leafName) {
  auto* folder = new Zorvik::CTreeNodeUI;
  folder->SetName(name);
  folder->SetAttribute(L"defaultexpand", L"true");
  auto* leaf = new Zorvik::CTreeNodeUI;
  leaf->SetName(leafName);
  folder->Add(leaf);
  return folder;
}

// The list's selected indices in the order they were selected.
inline std::vector<int> Selection(Zorvik::IListUI* list) {
  std::vector<int> indices;
  int index = list->GetNextSelItem(-1);
  // Bounded by the count: a selection holding one index twice would cycle.
  for (int n = 0; n < list->GetSelectItemCount() && index >= 0; ++n) {
    indices.push_back(index);
    index = list->GetNextSelItem(index);
  }
  return indices;
}

}  // namespace ListTest
