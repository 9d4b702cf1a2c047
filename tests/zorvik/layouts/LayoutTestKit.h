#pragma once

// Small pieces the layout tests share: boxes of a given size, rectangle
// comparison that prints, and a hit-test search.

#include <windows.h>

#include "../harness/TestGeometry.h"
#include "core/CContainerUI.h"
#include "core/CControlUI.h"

inline RECT MakeRect(int left, int top, int right, int bottom) {
  RECT r = {left, top, right, bottom};
  return r;
}

// A plain control of a fixed size (0 lets the layout decide).
inline Zorvik::CControlUI* MakeBox(int width, int height) {
  auto* box = new Zorvik::CControlUI;
  box->SetFixedWidth(width);
  box->SetFixedHeight(height);
  return box;
}

// Adds a box of that size to the container and returns it.
inline Zorvik::CControlUI* AddBox(Zorvik::CContainerUI& container, int width, int height) {
  Zorvik::CControlUI* box = MakeBox(width, height);
  container.Add(box);
  return box;
}

// A float box placed by its fixed origin.
inline Zorvik::CControlUI* AddFloatBox(Zorvik::CContainerUI& container, int x, int y, int width, int height) {
  Zorvik::CControlUI* box = MakeBox(width, height);
  SIZE origin = {x, y};
  box->SetFixedOrigin(origin);
  box->SetFloat(true);
  container.Add(box);
  return box;
}

inline Zorvik::CControlUI* CALLBACK AcceptAny(Zorvik::CControlUI* control, LPVOID) { return control; }

// The control a hit test at the point finds, top-most first.
inline Zorvik::CControlUI* HitTest(Zorvik::CControlUI& root, int x, int y) {
  POINT point = {x, y};
  return root.FindControl(AcceptAny, &point, Zorvik::kFindVisible | Zorvik::kFindHitTest | Zorvik::kFindTopFirst);
}

inline Zorvik::TEventRecord MakeEvent(int type, int x = 0, int y = 0, WPARAM wParam = 0) {
  Zorvik::TEventRecord event = {};
  event.type = type;
  event.mousePoint.x = x;
  event.mousePoint.y = y;
  event.wParam = wParam;
  return event;
}

inline Zorvik::TEventRecord MakeKey(WCHAR key) {
  Zorvik::TEventRecord event = MakeEvent(Zorvik::kEventKeyDown, 0, 0, key);
  event.key = key;
  return event;
}
