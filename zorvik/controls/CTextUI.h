#pragma once

#include <windows.h>

#include "controls/CLabelUI.h"

namespace Zorvik {

// A label for text over several lines (word-wrapped by default) that may
// hold links: with "showhtml" the marked-up text's renderer reports where up
// to eight links were drawn, and releasing the mouse button on one sends
// "link" with the link's index.
class CTextUI : public CLabelUI {
 public:
  static constexpr int kMaxLinks = 8;

  CTextUI();
  ~CTextUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;
  void DoEvent(TEventRecord& event) override;
  SIZE EstimateSize(SIZE available) override;
  void PaintText(HDC hdc) override;

  // The links the last paint drew: their number, rectangles and targets.
  int GetLinkCount() const { return m_linkCount; }
  RECT GetLinkRect(int index) const;
  CWideString GetLinkText(int index) const;
  int GetHoveredLink() const { return m_hoveredLink; }

 private:
  // The index of the link under the point, or -1.
  int LinkAt(POINT point) const;

  int m_linkCount = 0;
  RECT m_linkRects[kMaxLinks] = {};
  CWideString m_linkTexts[kMaxLinks];
  int m_hoveredLink = -1;
};

}  // namespace Zorvik
