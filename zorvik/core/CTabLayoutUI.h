#pragma once

#include <windows.h>

#include "core/CContainerUI.h"

namespace Zorvik {

// Shows one child (page) at a time over its whole inner rectangle; the
// others are hidden. Selecting another page notifies "tabselect" with the
// new index in wParam and the old one in lParam.
//
// Threads: the UI thread.
class CTabLayoutUI : public CContainerUI {
 public:
  CTabLayoutUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  void RemoveAll() override;

  // The current page, -1 for none.
  int GetCurSel() const { return m_currentIndex; }
  // -1 when the last change went to a higher index, +1 to a lower one.
  int GetLastDirection() const { return m_direction; }
  // False for an index outside the pages; true without any effect for the
  // current page.
  bool SelectItem(int index);
  // Called when a page becomes current, before it is laid out.
  virtual void OnPageSelected(int index);

  void SetPos(RECT rect) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

 protected:
  int m_currentIndex = -1;
  int m_direction = 0;
};

}  // namespace Zorvik
