#pragma once

#include <windows.h>

#include "base/CPointerArray.h"
#include "controls/IListUI.h"
#include "core/CVerticalLayoutUI.h"

namespace Zorvik {

class CListBodyUI;
class CListHeaderUI;

// A list: a header row of columns above a scrolling body of items. Items
// added to the list go to the body, header items to the header; the list
// keeps the item appearance that all its items draw with, the selection
// (one item, or several with Ctrl and Ctrl+A unless "multipleitem" is
// "false") and the keyboard and wheel handling of the selection.
//
// Threads: the UI thread.
class CListUI : public CVerticalLayoutUI, public IListUI {
 public:
  CListUI();
  // Goes with its header and body; items the body keeps past the list
  // (auto-destroy off) forget it.
  ~CListUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  // IListOwnerUI and IListUI.
  tagTListInfo* GetListInfo() override;
  int GetCurSel() const override;
  bool SelectItem(int index, bool takeFocus = false) override;
  void DoEvent(TEventRecord& event) override;
  CListHeaderUI* GetHeader() const override;
  CContainerUI* GetList() const override;
  IListTextCallbackUI* GetTextCallback() const override;
  void SetTextCallback(IListTextCallbackUI* callback) override;
  bool ExpandItem(int index, bool expand = true) override;
  int GetExpandedItem() const override;
  bool SelectMultiItem(int index, bool takeFocus = false) override;
  void SetSingleSelect(bool singleSelect) override;
  bool IsSingleSelect() const override;
  bool UnSelectItem(int index) override;
  void SelectAllItems() override;
  void UnSelectAllItems() override;
  int GetSelectItemCount() const override;
  int GetNextSelItem(int index) const override;
  void DeselectHiddenItem(int index) override;

  // The child list: items are the body's; the header and its items go to
  // the header.
  CControlUI* GetItemAt(int index) const override;
  int GetItemIndex(CControlUI* control) const override;
  bool SetItemIndex(CControlUI* control, int index) override;
  int GetCount() const override;
  // The OnInit handlers of what joins run last, once it has joined whole.
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  // Forwarded to the body.
  int GetChildPadding() const override;
  void SetChildPadding(int padding) override;
  // The body's, which holds the items; setting it sets the list's own (for
  // its header) too. While it is off the list's Remove deletes nothing it
  // takes out: no item, header or column.
  bool IsAutoDestroy() const override;
  void SetAutoDestroy(bool autoDestroy) override;
  bool IsDelayedDestroy() const override;
  void SetDelayedDestroy(bool delayed) override;
  int FindSelectable(int index, bool forward = true) const override;
  SIZE GetScrollPos() const override;
  SIZE GetScrollRange() const override;
  void SetScrollPos(SIZE pos) override;
  void LineUp() override;
  void LineDown() override;
  void PageUp() override;
  void PageDown() override;
  void ScrollToTop() override;
  void ScrollToBottom() override;
  void LineLeft() override;
  void LineRight() override;
  void PageLeft() override;
  void PageRight() override;
  void ScrollToLeft() override;
  void ScrollToRight() override;
  void EnableScrollBar(bool vertical = true, bool horizontal = false) override;
  CScrollBarUI* GetVerticalScrollBar() const override;
  CScrollBarUI* GetHorizontalScrollBar() const override;

  void SetPos(RECT rect) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  // The manager's walks reach the list and its items only: the style
  // re-apply event goes on from here to the header and its columns.
  void DispatchEvent(TEventRecord& event) override;

  // Scrolls the body so that the item is wholly in view.
  void EnsureVisible(int index);
  void Scroll(int dy);
  // The body scrolled sideways: the header's columns follow.
  void ScrollHeaderBy(int dx);

  bool IsScrollSelect() const { return m_scrollSelect; }
  void SetScrollSelect(bool scrollSelect) { m_scrollSelect = scrollSelect; }
  void SetMultipleItem(bool multiple) { m_singleSelect = !multiple; }
  bool IsMultipleItem() const { return !m_singleSelect; }
  void SetMultiExpanding(bool multiExpanding) { m_listInfo.multiExpandable = multiExpanding; }

  // Item appearance: each stores and repaints.
  void SetItemTextColor(DWORD color);
  void SetItemBkColor(DWORD color);
  void SetItemBkImage(const wchar_t* image);
  void SetAlternateBk(bool alternate);
  void SetSelectedItemTextColor(DWORD color);
  void SetSelectedItemBkColor(DWORD color);
  void SetSelectedItemImage(const wchar_t* image);
  void SetHotItemTextColor(DWORD color);
  void SetHotItemBkColor(DWORD color);
  void SetHotItemImage(const wchar_t* image);
  void SetDisabledItemTextColor(DWORD color);
  void SetDisabledItemBkColor(DWORD color);
  void SetDisabledItemImage(const wchar_t* image);
  void SetItemLineColor(DWORD color);
  // These change the items' size: the list is laid out again.
  void SetItemTextPadding(RECT padding);
  void SetItemShowHtml(bool showHtml);
  // These only store.
  void SetCheckImgSize(SIZE size) { m_listInfo.checkImageSize = size; }
  void SetIconImgSize(SIZE size) { m_listInfo.iconImageSize = size; }
  void SetShowVLine(bool show) { m_listInfo.showVLine = show; }
  void SetShowHLine(bool show) { m_listInfo.showHLine = show; }

 protected:
  // Removals nest (a tree node goes with its whole subtree). When the form's
  // focus rests on a control that leaves, the list takes the focus over once
  // the outermost removal is done, so that its keys go on working.
  void BeginRemoval(CControlUI* leaving);
  // Runs the application's focus handlers, which may delete the list: the
  // caller touches nothing of it afterwards.
  void EndRemoval();

 private:
  bool AddChild(CControlUI* control);
  bool AddChildAt(CControlUI* control, int index);
  bool IsHeader(CControlUI* control) const;
  bool RemoveChild(CControlUI* control);
  bool RemoveColumn(CControlUI* column);
  // Takes out the empty header that a new one replaces.
  void DropEmptyHeader();
  // The nearest item from `index` on, by `step`, that is shown (hidden rows
  // and the nodes of folded tree folders are not); -1 when there is none.
  int FindShownItem(int index, int step) const;
  static bool IsHeaderItem(CControlUI* control);
  void RefreshColumnCount();
  // Moves the header's items left by dx (after a new layout: by the scroll
  // position) and keeps the rows' column rectangles from them.
  void ShiftColumns(int dx);
  // The item's list interface when it is visible, enabled and an item.
  IListItemUI* GetUsableItem(int index) const;
  // Runs an item's Select; the item's calls back into the list meanwhile
  // change nothing.
  bool RunItemSelect(IListItemUI* item, bool select);
  void FinishSelection(int index, bool takeFocus);
  void ReindexFrom(int first, int last);
  // Deselects the given items (the selection as it was before the body
  // moved its items) and empties the selection.
  void ClearSelection(const CPointerArray& selectedControls);
  CPointerArray GetSelectedControls() const;
  int SelectionAt(int position) const;
  int FindInSelection(int index) const;
  bool HandleKey(const TEventRecord& event);
  bool HandleWheel(const TEventRecord& event);

  bool m_scrollSelect = false;
  bool m_singleSelect = false;
  CPointerArray m_selection;  // item indices, first selected first
  int m_expandedItem = -1;
  IListTextCallbackUI* m_textCallback = nullptr;
  CListBodyUI* m_body = nullptr;
  CListHeaderUI* m_header = nullptr;
  // The empty header the list starts with, while it holds it.
  CListHeaderUI* m_madeHeader = nullptr;
  tagTListInfo m_listInfo;
  bool m_runningItemSelect = false;
  int m_removalDepth = 0;
  bool m_focusLeftWithRemoval = false;
};

}  // namespace Zorvik
