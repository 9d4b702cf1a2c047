#pragma once

#include <windows.h>

#include "core/CContainerUI.h"

namespace Zorvik {

// What the vertical and the horizontal layout share: a container that
// stacks its children along one axis and can act as a resizable pane. With a
// separator size set, a strip at one edge (the far edge for a positive size,
// the near edge for a negative one) can be dragged to change the layout's
// own fixed height (vertical) or width (horizontal). Outside immediate mode
// a dark strip follows the mouse and the size applies on release.
//
// Threads: the UI thread.
class CStackLayoutUI : public CContainerUI {
 public:
  UINT GetControlFlags() const override;
  bool IsSepImmMode() const { return m_sepImmediate; }
  void SetSepImmMode(bool immediate);
  // The separator strip of the item rectangle, or of the rectangle the drag
  // would leave when `useNew` is set and a drag is in progress.
  RECT GetSepRect(bool useNew = false) const;

  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPostPaint(HDC hdc, const RECT& paint) override;

 protected:
  explicit CStackLayoutUI(bool vertical);

  int GetSepSize() const { return m_sepSize; }
  void SetSepSize(int size) { m_sepSize = size; }

  // What each visible, non-float child without a size along the stacking
  // axis gets of `available`: the rest that the sized children, all padding
  // along the axis and the gaps leave, split evenly (the remainder of the
  // division stays empty), at least 0. `placed` counts those children.
  int MeasureShare(SIZE available, int* placed);

 private:
  bool IsDragging() const;
  void OnDragMove(POINT point);

  const bool m_vertical;
  int m_sepSize = 0;
  UINT m_sepState = 0;
  POINT m_lastMouse = {0, 0};
  RECT m_newPos = {0, 0, 0, 0};
  bool m_sepImmediate = false;
};

}  // namespace Zorvik
