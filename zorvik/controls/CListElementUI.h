#pragma once

#include <windows.h>

#include "controls/IListUI.h"
#include "controls/TListItemState.h"
#include "core/CControlUI.h"

namespace Zorvik {

// The base of the drawn list items: it knows its index and owner, keeps its
// selected and hot state, paints the owner's item background and leaves the
// text to its subclasses. Events it does not handle go to its owner.
//
// Threads: the UI thread.
class CListElementUI : public CControlUI, public IListItemUI {
 public:
  CListElementUI();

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

  // Hiding a selected item deselects it and tells its owner.
  void SetVisible(bool visible = true) override;
  void SetEnabled(bool enabled = true) override;
  bool Activate() override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  virtual void DrawItemBk(HDC hdc, const RECT& rect);

 protected:
  bool IsHot() const { return m_item.IsHot(); }
  void SetHot(bool hot) { m_item.SetHot(hot); }
  // Repaints only what the list shows of the item.
  void InvalidateItem() { InvalidateListItem(this); }
  // Mouse events while the mouse is off for the item go to the owner.
  bool ForwardWhenMouseDisabled(TEventRecord& event);
  // To the owner; the control base's handling without one.
  void PassToOwner(TEventRecord& event);

  TListItemState m_item;
};

}  // namespace Zorvik
