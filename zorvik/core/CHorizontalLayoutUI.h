#pragma once

#include <windows.h>

#include "core/CStackLayoutUI.h"

namespace Zorvik {

// Lines its children up from left to right: children without a width share
// what the others leave; the horizontal bar appears for content wider than
// the layout. "sepwidth" makes its right (positive) or left (negative) strip
// a handle that resizes the layout's width.
//
// Threads: the UI thread.
class CHorizontalLayoutUI : public CStackLayoutUI {
 public:
  CHorizontalLayoutUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  int GetSepWidth() const { return GetSepSize(); }
  void SetSepWidth(int width) { SetSepSize(width); }

  void SetPos(RECT rect) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

 private:
  bool m_relayingOut = false;
};

}  // namespace Zorvik
