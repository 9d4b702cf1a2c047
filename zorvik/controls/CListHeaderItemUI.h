#pragma once

#include <windows.h>

#include "core/CControlUI.h"

namespace Zorvik {

// One column header of a list: text and state images, a click area that
// sends "headerclick", and a separator strip at its right edge (at its left
// edge for a negative "sepwidth") that resizes the column by dragging and
// sends "headerwidthchanged" when the drag ends.
//
// Threads: the UI thread.
class CListHeaderItemUI : public CControlUI {
 public:
  CListHeaderItemUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;
  void SetEnabled(bool enabled = true) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  SIZE EstimateSize(SIZE available) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

  bool IsDragable() const { return m_dragable; }
  // Taking the handle away also ends a drag in progress.
  void SetDragable(bool dragable);
  int GetSepWidth() const { return m_sepWidth; }
  void SetSepWidth(int width) { m_sepWidth = width; }
  DWORD GetTextColor() const { return m_textColor; }
  void SetTextColor(DWORD color);
  int GetFont() const { return m_font; }
  void SetFont(int font);
  UINT GetTextStyle() const { return m_textStyle; }
  void SetTextStyle(UINT style);
  bool IsShowHtml() const { return m_showHtml; }
  void SetShowHtml(bool showHtml);
  RECT GetTextPadding() const { return m_textPadding; }
  void SetTextPadding(RECT padding);
  // The percentage of the header's width the item takes with "scaleheader".
  int GetScale() const { return m_scale; }
  void SetScale(int scale) { m_scale = scale; }
  void SetNormalImage(const wchar_t* image);
  void SetHotImage(const wchar_t* image);
  void SetPushedImage(const wchar_t* image);
  void SetFocusedImage(const wchar_t* image);
  void SetSepImage(const wchar_t* image);

  // The separator's strip as painted, and the wider strip that takes the
  // mouse; empty without a separator.
  RECT GetThumbRect(bool forHitTest) const;

 private:
  static constexpr UINT kStateFocused = 0x01;
  static constexpr UINT kStateHot = 0x08;
  static constexpr UINT kStatePushed = 0x10;
  static constexpr UINT kStateDragging = 0x40;

  void OnDragMove(POINT point);
  // Draws one state image, or the normal image in place of an empty one;
  // an image that fails is forgotten.
  bool DrawStateImage(HDC hdc, CWideString& image);
  void SetImage(CWideString& image, const wchar_t* value);
  // Marks the list that holds the header for a new layout.
  void RelayoutList();

  POINT m_lastMouse = {0, 0};
  bool m_dragable = true;
  UINT m_buttonState = 0;
  int m_sepWidth = 4;
  DWORD m_textColor = 0;
  int m_font = -1;
  UINT m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  bool m_showHtml = false;
  RECT m_textPadding = {2, 0, 2, 0};
  CWideString m_normalImage;
  CWideString m_hotImage;
  CWideString m_pushedImage;
  CWideString m_focusedImage;
  CWideString m_sepImage;
  CWideString m_sepImageModifier;
  int m_scale = 0;
};

}  // namespace Zorvik
