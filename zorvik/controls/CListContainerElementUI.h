#pragma once

#include <windows.h>

#include "controls/IListUI.h"
#include "controls/TListItemState.h"
#include "core/CHorizontalLayoutUI.h"

namespace Zorvik {

// A list item made of any controls in a row. In a list with a visible
// header each child lines up with the header column of its place; a press
// anywhere on it selects it.
//
// Threads: the UI thread.
class CListContainerElementUI : public CHorizontalLayoutUI, public IListItemUI {
 public:
  CListContainerElementUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;

  int GetIndex() const override;
  void SetIndex(int index) override;
  IListOwnerUI* GetOwner() override;
  void SetOwner(CControlUI* owner) override;
  bool IsSelected() const override;
  bool Select(bool select = true) override;
  bool IsExpanded() const override;
  bool Expand(bool expand = true) override;
  // The row shows its children; its own text is drawn only where a combo
  // box shows its selected item.
  void DrawItemText(HDC hdc, const RECT& rect) override;

  void SetVisible(bool visible = true) override;
  // The children keep their own state.
  void SetEnabled(bool enabled = true) override;
  bool Activate() override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void SetPos(RECT rect) override;
  void DoPaint(HDC hdc, const RECT& paint) override;
  // The item background stands for the container's own colour and image.
  void PaintBkColor(HDC hdc) override;
  void PaintBkImage(HDC hdc) override;

  virtual void DrawItemBk(HDC hdc);

 protected:
  void InvalidateItem() { InvalidateListItem(this); }
  // Mouse events while the mouse is off for the item go to the owner.
  bool ForwardWhenMouseDisabled(TEventRecord& event);
  // To the owner; the control base's handling without one.
  void PassToOwner(TEventRecord& event);

  TListItemState m_item;

 private:
  // In a list with a visible header, each child takes the extent of the
  // header column of its place.
  void AlignChildrenWithHeader();
};

}  // namespace Zorvik
