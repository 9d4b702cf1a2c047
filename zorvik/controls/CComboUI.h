#pragma once

#include <windows.h>

#include "controls/IListUI.h"
#include "core/CContainerUI.h"

namespace Zorvik {

class CComboWnd;

// A drop-down selector: shows its selected item in its own rectangle and,
// when activated, lays all its items out in a pop-up window below it (above
// it near the bottom of the screen). The items are ordinary list items with
// the combo box as their owner; they live in the pop-up's tree only while it
// is open.
//
// Threads: the UI thread.
class CComboUI : public CContainerUI, public IListOwnerUI {
 public:
  CComboUI();
  ~CComboUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;
  CWideString GetText() const override;
  bool Activate() override;
  // Disabled or hidden, also through a parent, the combo box closes its
  // drop-down; disabled, it takes no keys.
  void SetEnabled(bool enabled = true) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  void SetPos(RECT rect) override;
  void DoPaint(HDC hdc, const RECT& paint) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintText(HDC hdc) override;
  SIZE EstimateSize(SIZE available) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  // IListOwnerUI.
  tagTListInfo* GetListInfo() override;
  int GetCurSel() const override;
  bool SelectItem(int index, bool takeFocus = false) override;
  void DoEvent(TEventRecord& event) override;

  // The items, with their indices and the selection kept in step.
  bool SetItemIndex(CControlUI* control, int index) override;
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  bool IsDroppedDown() const { return m_window != nullptr; }
  RECT GetTextPadding() const { return m_textPadding; }
  void SetTextPadding(RECT padding);
  void SetNormalImage(const wchar_t* image);
  void SetHotImage(const wchar_t* image);
  void SetPushedImage(const wchar_t* image);
  void SetFocusedImage(const wchar_t* image);
  void SetDisabledImage(const wchar_t* image);
  // The pop-up's size (a width of 0 is the combo box's own) and the
  // attributes its layout gets: both apply when it next opens.
  SIZE GetDropBoxSize() const { return m_dropBoxSize; }
  void SetDropBoxSize(SIZE size) { m_dropBoxSize = size; }
  const CWideString& GetDropBoxAttributeList() const { return m_dropBoxAttributes; }
  void SetDropBoxAttributeList(const wchar_t* attributes);
  void SetItemTextColor(DWORD color);
  void SetItemTextPadding(RECT padding);
  void SetItemShowHtml(bool showHtml);

 protected:
  static constexpr UINT kStateFocused = 0x01;
  static constexpr UINT kStateDisabled = 0x04;
  static constexpr UINT kStateHot = 0x08;
  static constexpr UINT kStatePushed = 0x10;
  static constexpr UINT kStateCaptured = 0x40;

  // Focus and enablement as the state bits carry them while painting.
  void RefreshStateBits();
  // Where the selected item draws its text.
  virtual RECT GetItemTextRect() const;

  UINT m_buttonState = 0;

 private:
  friend class CComboWnd;

  bool HandleKey(const TEventRecord& event);
  // Selects a key's or the wheel's target, found by FindSelectable; none
  // found (only disabled or hidden items that way) leaves the selection.
  void SelectFound(int index);
  void ReindexFrom(int first, int last);
  bool DrawStateImage(HDC hdc, CWideString& image);
  void SetImage(CWideString& image, const wchar_t* value);
  // The pop-up has gone: the combo box shows closed again.
  void OnDropDownClosed();
  void CloseDropDown();
  // The form's focus rested on an item that went: the keys come here.
  void TakeFocusFromItem();

  CComboWnd* m_window = nullptr;
  int m_curSel = -1;
  RECT m_textPadding = {0, 0, 0, 0};
  CWideString m_dropBoxAttributes;
  SIZE m_dropBoxSize = {0, 150};
  CWideString m_normalImage;
  CWideString m_hotImage;
  CWideString m_pushedImage;
  CWideString m_focusedImage;
  CWideString m_disabledImage;
  tagTListInfo m_listInfo;
};

}  // namespace Zorvik
