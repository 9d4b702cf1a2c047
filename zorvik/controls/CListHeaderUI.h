#pragma once

#include "core/CHorizontalLayoutUI.h"

namespace Zorvik {

// The column header row of a list: a horizontal layout of header items whose
// positions are the list's columns. Items without a width share what the
// others leave (the last of them takes the remainder); with "scaleheader"
// every item takes its "scale" percent of the header's width less the
// list's vertical bar.
//
// Threads: the UI thread.
class CListHeaderUI : public CHorizontalLayoutUI {
 public:
  CListHeaderUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  SIZE EstimateSize(SIZE available) override;
  void SetPos(RECT rect) override;

  bool IsScaleHeader() const { return m_scaleHeader; }
  void SetScaleHeader(bool scale) { m_scaleHeader = scale; }

 private:
  // The width a child asks for before shares are handed out; 0 to share.
  int GetWantedWidth(CControlUI* child, SIZE available, int scaleBase);
  // The width of the parent's vertical bar while it shows.
  int GetParentBarWidth() const;

  bool m_scaleHeader = false;
};

}  // namespace Zorvik
