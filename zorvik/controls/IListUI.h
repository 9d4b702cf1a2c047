#pragma once

#include <windows.h>

#include "base/CWideString.h"
#include "base/TEventRecord.h"

namespace Zorvik {

class CControlUI;
class CContainerUI;
class CListHeaderUI;

// A list shows at most this many columns; header items beyond them are laid
// out but have no column.
const int kMaxListColumns = 32;

// How the items of one list or combo box look. The owner keeps it; items
// read it through their owner and never copy it.
struct tagTListInfo {
  int columnCount = 0;  // min(header items, kMaxListColumns)
  RECT columns[kMaxListColumns] = {};  // left and right of each header column
  int font = -1;  // a font id of the manager; -1 is the default font
  UINT textStyle = DT_VCENTER;
  RECT textPadding = {0, 0, 0, 0};
  DWORD textColor = 0xFF000000;
  DWORD bkColor = 0;
  CWideString bkImage;
  bool alternateBk = false;  // odd rows without background
  DWORD selectedTextColor = 0xFF000000;
  DWORD selectedBkColor = 0xFFC1E3FF;
  CWideString selectedImage;
  DWORD hotTextColor = 0xFF000000;
  DWORD hotBkColor = 0xFFE9F5FF;
  CWideString hotImage;
  DWORD disabledTextColor = 0xFFCCCCCC;
  DWORD disabledBkColor = 0xFFFFFFFF;
  CWideString disabledImage;
  DWORD lineColor = 0;  // 0: no lines
  bool showHtml = false;
  bool multiExpandable = false;
  SIZE checkImageSize = {0, 0};
  SIZE iconImageSize = {0, 0};
  bool showVLine = true;
  bool showHLine = true;
};

// What an item needs of whatever holds it: a list or a combo box.
class IListOwnerUI {
 public:
  virtual tagTListInfo* GetListInfo() = 0;
  virtual int GetCurSel() const = 0;
  virtual bool SelectItem(int index, bool takeFocus = false) = 0;
  // Items hand the events they do not handle to their owner.
  virtual void DoEvent(TEventRecord& event) = 0;

 protected:
  ~IListOwnerUI() = default;
};

// The application's source of cell texts: asked for each column of a text
// element while it paints, in place of the element's own texts.
class IListTextCallbackUI {
 public:
  virtual const wchar_t* GetItemText(CControlUI* item, int itemIndex, int column) = 0;

 protected:
  ~IListTextCallbackUI() = default;
};

// A list: a header, a body of items and a selection of one or more of them
// (indices into the body).
class IListUI : public IListOwnerUI {
 public:
  virtual CListHeaderUI* GetHeader() const = 0;
  virtual CContainerUI* GetList() const = 0;
  virtual IListTextCallbackUI* GetTextCallback() const = 0;
  virtual void SetTextCallback(IListTextCallbackUI* callback) = 0;
  virtual bool ExpandItem(int index, bool expand = true) = 0;
  virtual int GetExpandedItem() const = 0;
  virtual bool SelectMultiItem(int index, bool takeFocus = false) = 0;
  virtual void SetSingleSelect(bool singleSelect) = 0;
  virtual bool IsSingleSelect() const = 0;
  virtual bool UnSelectItem(int index) = 0;
  virtual void SelectAllItems() = 0;
  virtual void UnSelectAllItems() = 0;
  virtual int GetSelectItemCount() const = 0;
  // The selected index after `index` in the order of selection; the first
  // one for a negative index; -1 when there is none.
  virtual int GetNextSelItem(int index) const = 0;
  // A selected item was hidden and has deselected itself: the index leaves
  // the selection, quietly.
  virtual void DeselectHiddenItem(int index) = 0;

 protected:
  ~IListUI() = default;
};

// One item of a list or combo box: its place among its owner's items, its
// selected state and how it draws its text.
class IListItemUI {
 public:
  virtual int GetIndex() const = 0;
  virtual void SetIndex(int index) = 0;
  virtual IListOwnerUI* GetOwner() = 0;
  virtual void SetOwner(CControlUI* owner) = 0;
  virtual bool IsSelected() const = 0;
  virtual bool Select(bool select = true) = 0;
  virtual bool IsExpanded() const = 0;
  virtual bool Expand(bool expand = true) = 0;
  virtual void DrawItemText(HDC hdc, const RECT& rect) = 0;

 protected:
  ~IListItemUI() = default;
};

}  // namespace Zorvik
