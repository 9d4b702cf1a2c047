#pragma once

// Forms of the controls' tests: built from XML text into a test window whose
// manager lays them out and paints them, with the generated images of
// make_control_fixtures.py as the resource folder.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "RecordingNotifier.h"
#include "TestGeometry.h"
#include "TestWindow.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

namespace ControlTest {

using ZorvikTest::Rect;

// Colours as RGB without alpha, the way the tests compare them.
inline DWORD Rgb(DWORD argb) { return argb & 0x00FFFFFF; }

inline bool Near(DWORD rgb, DWORD target, int tolerance = 40) {
  int dr = static_cast<int>((rgb >> 16) & 0xFF) - static_cast<int>((target >> 16) & 0xFF);
  int dg = static_cast<int>((rgb >> 8) & 0xFF) - static_cast<int>((target >> 8) & 0xFF);
  int db = static_cast<int>(rgb & 0xFF) - static_cast<int>(target & 0xFF);
  return dr * dr + dg * dg + db * db <= tolerance * tolerance;
}

class Form {
 public:
  // `xml` is a whole document ("<Window>...</Window>").
  explicit Form(const wchar_t* xml, int width = 240, int height = 160) : m_window(width, height) {
    Zorvik::CWindowManagerUI::SetResourcePath(CONTROL_FIXTURE_DIR);
    m_window.manager().AddNotifier(&m_notifier);
    Zorvik::CDialogBuilder builder;
    Zorvik::CControlUI* root = builder.Create(xml, nullptr, nullptr, &m_window.manager());
    EXPECT_NE(root, nullptr) << builder.GetLastErrorMessage();
    if (root) {
      EXPECT_TRUE(m_window.manager().AttachRootControl(root));
    }
    m_window.PaintAll();
  }
  ~Form() { m_window.manager().RemoveNotifier(&m_notifier); }

  ZorvikTest::TestWindow& window() { return m_window; }
  Zorvik::CWindowManagerUI& manager() { return m_window.manager(); }
  ZorvikTest::RecordingNotifier& notes() { return m_notifier; }

  template <class T>
  T* Find(const wchar_t* name) {
    Zorvik::CControlUI* control = manager().FindControlByName(name);
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return static_cast<T*>(control);
  }

  void Paint() { m_window.PaintAll(); }
  DWORD Pixel(int x, int y) const { return Rgb(m_window.PaintedPixel(x, y)); }
  // How many painted pixels of the rectangle lie near the colour.
  int CountNear(const RECT& rect, DWORD rgb, int tolerance = 40) const {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) count += Near(Pixel(x, y), rgb, tolerance) ? 1 : 0;
    }
    return count;
  }
  // Mouse messages at a client point, the way the system sends them.
  void MouseMove(int x, int y) { m_window.Mouse(WM_MOUSEMOVE, x, y); }
  void MouseDown(int x, int y) { m_window.Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
  void MouseUp(int x, int y) { m_window.Mouse(WM_LBUTTONUP, x, y); }
  void Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
  }

 private:
  ZorvikTest::TestWindow m_window;
  ZorvikTest::RecordingNotifier m_notifier;
};

}  // namespace ControlTest
