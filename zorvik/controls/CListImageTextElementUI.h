#pragma once

#include "controls/CListTextElementUI.h"

namespace Zorvik {

// A text element that can show, per column, a check box (its images sized
// by the owner's "itemcheckimgsize") and an icon (sized by
// "itemiconimgsize", with a second icon while selected) before the text.
// A press on a check box toggles it and sends "list_check_click"; a double
// click sends "list_item_dbclick" with the column under the pointer.
//
// Threads: the UI thread.
class CListImageTextElementUI : public CListTextElementUI {
 public:
  // What HitTest finds at a point.
  static constexpr UINT kHitColumn = 2;
  static constexpr UINT kHitCheckBox = 4;

  CListImageTextElementUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void DoEvent(TEventRecord& event) override;
  void DrawItemText(HDC hdc, const RECT& rect) override;

  // Per-column parts; columns 0..31. Each repaints the item.
  bool SetIcon(int column, const wchar_t* normal, const wchar_t* selected = nullptr);
  bool SetCheckBox(int column, bool hasCheckBox);
  bool SetCheckImages(int column, const wchar_t* unchecked, const wchar_t* checked);
  bool HasCheckBox(int column) const { return m_hasCheckBox.Get(column); }
  bool IsChecked(int column) const { return m_checked.Get(column); }
  // Only columns the owner has (0..column count - 1) take a check state.
  bool SetChecked(int column, bool checked);

  // Hit flags at the point (kHitColumn, plus kHitCheckBox inside that
  // column's check box) and the column; -1 when no column holds the point.
  int HitTest(POINT point, UINT* flags) const;

  // The parts of a column in the item's rectangle; all empty when the
  // padded column is empty, a part's own rectangle empty when it is absent.
  struct TColumnParts {
    RECT column;
    RECT checkBox;
    RECT icon;
    RECT text;
  };
  TColumnParts GetColumnParts(int column, const RECT& rect) const;

 private:
  bool HasIcon(int column) const { return m_normalIcons.IsSet(column) || m_selectedIcons.IsSet(column); }
  int GetOwnerColumnCount() const;
  void DrawPartImage(HDC hdc, const RECT& rect, const wchar_t* image);

  CColumnTexts m_normalIcons;
  CColumnTexts m_selectedIcons;
  CColumnFlags m_hasCheckBox;
  CColumnFlags m_checked;
  CColumnTexts m_uncheckedImages;
  CColumnTexts m_checkedImages;
};

}  // namespace Zorvik
