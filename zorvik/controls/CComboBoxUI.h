#pragma once

#include "controls/CComboUI.h"

namespace Zorvik {

// A combo box with an arrow at its right end, cut from a strip of five
// equal parts (normal, hot, pushed, focused, disabled) that "arrowimage"
// names with its "source" part. The selected text stops at the arrow.
//
// Threads: the UI thread.
class CComboBoxUI : public CComboUI {
 public:
  CComboBoxUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hdc) override;

  const CWideString& GetArrowImage() const { return m_arrowImage; }
  void SetArrowImage(const wchar_t* image) { m_arrowImage.Assign(image ? image : L""); }
  // One part of the strip, as last painted.
  int GetArrowWidth() const { return m_arrowWidth; }

 protected:
  RECT GetItemTextRect() const override;

 private:
  CWideString m_arrowImage;
  int m_arrowWidth = 0;
};

}  // namespace Zorvik
