/*
 * Implements a list row made of child controls in a horizontal layout. Its index, owner,
 * selection, hot and button state live in a TListItemState that most item methods call into.
 * DoEvent offers an event to mouse-off forwarding, activation and mouse handling in turn; if none
 * takes it, the style is reapplied and the event goes to the owner. After each move, children in a
 * plain list take the header's column extents. Painting puts the owner's item background under the
 * children in place of the container's colour and image.
 */
#include "controls/CListContainerElementUI.h"

#include <cwchar>

#include "controls/CListHeaderUI.h"
#include "controls/ListItemPainting.h"

namespace Zorvik {

CListContainerElementUI::CListContainerElementUI() {}

const wchar_t* CListContainerElementUI::GetClass() const { return L"ListContainerElementUI"; }

LPVOID CListContainerElementUI::GetInterface(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  if (wcscmp(name, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
  if (wcscmp(name, L"ListContainerElement") == 0) return static_cast<CListContainerElementUI*>(this);
  return CHorizontalLayoutUI::GetInterface(name);
}

UINT CListContainerElementUI::GetControlFlags() const { return kFlagWantReturn; }

int CListContainerElementUI::GetIndex() const { return m_item.index; }
void CListContainerElementUI::SetIndex(int index) { m_item.index = index; }
IListOwnerUI* CListContainerElementUI::GetOwner() { return m_item.owner; }
void CListContainerElementUI::SetOwner(CControlUI* owner) { m_item.SetOwner(owner); }
bool CListContainerElementUI::IsSelected() const { return m_item.selected; }
bool CListContainerElementUI::Select(bool select) { return m_item.Select(*this, select); }
bool CListContainerElementUI::IsExpanded() const { return false; }
bool CListContainerElementUI::Expand(bool) { return false; }
// A combo box shows its selected item's text in its own box: for a row of
// controls that is the row's own "text", the text the combo box reports.
void CListContainerElementUI::DrawItemText(HDC hdc, const RECT& rect) {
  if (m_item.owner == nullptr) return;
  // The colour follows the owner's list info for the hot, selected and enabled state.
  const tagTListInfo& info = *m_item.owner->GetListInfo();
  DWORD color = ListItemTextColor(info, m_item.IsHot(), m_item.selected, IsEnabled());
  DrawListItemText(*this, hdc, rect, info, color);
}

// Hiding a focused row, or a row holding the focus, sends "killfocus",
// whose handlers may delete it.
void CListContainerElementUI::SetVisible(bool visible) {
  CControlWatch watch(this);
  CHorizontalLayoutUI::SetVisible(visible);
  if (!watch.Gone()) m_item.AfterVisibilityChange(visible);
}

void CListContainerElementUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  // IsEnabled is read back after the base call. A disabled row has buttonState cleared, so it does
  // not keep the state it had when it was turned off.
  if (!IsEnabled()) m_item.buttonState = 0;
}

bool CListContainerElementUI::Activate() { return m_item.Activate(*this); }

bool CListContainerElementUI::ForwardWhenMouseDisabled(TEventRecord& event) {
  return m_item.ForwardWhenMouseDisabled(*this, event);
}

void CListContainerElementUI::PassToOwner(TEventRecord& event) { m_item.PassToOwner(*this, event); }

void CListContainerElementUI::DoEvent(TEventRecord& event) {
  // Order counts: each step returns true when it has taken the event. Only an event that no step
  // takes gets the style reapplied and reaches the owner.
  if (ForwardWhenMouseDisabled(event)) return;
  if (m_item.HandleActivation(*this, event)) return;
  if (m_item.HandleMouse(*this, *this, event)) return;
  TListItemState::ReapplyStyle(*this, event);
  PassToOwner(event);
}

void CListContainerElementUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  // Any value selects: the attribute's presence is what counts.
  if (wcscmp(name, L"selected") == 0) {
    Select(true);
    return;
  }
  CHorizontalLayoutUI::SetAttribute(name, value);
}

void CListContainerElementUI::SetPos(RECT rect) {
  CControlWatch watch(this);
  CHorizontalLayoutUI::SetPos(rect);
  // Alignment runs only if the base move left the row alive.
  if (!watch.Gone()) AlignChildrenWithHeader();
}

void CListContainerElementUI::AlignChildrenWithHeader() {
  // Only a plain list: tree views and combo boxes keep the row's own layout.
  if (m_item.ownerControl == nullptr || wcscmp(m_item.ownerControl->GetClass(), L"ListUI") != 0) return;
  if (m_item.listOwner == nullptr) return;
  CListHeaderUI* header = m_item.listOwner->GetHeader();
  if (header == nullptr || !header->IsVisible()) return;
  CControlWatch watch(this);
  // The watch is checked on each pass because moving a child may delete the row.
  for (int i = 0; i < m_items.GetSize() && !watch.Gone(); ++i) {
    CControlUI* column = header->GetItemAt(i);
    // Children past the header's last column keep the place the layout gave them.
    if (column == nullptr) break;
    RECT columnRect = column->GetPos();
    // A column at 0..0 has not been placed yet, so its child keeps the layout's extent.
    if (columnRect.left == 0 && columnRect.right == 0) continue;
    RECT childRect = ChildAt(i)->GetPos();
    // Only left and right change: a column at 120..200 puts the child at 120..200 with its own top
    // and bottom.
    childRect.left = columnRect.left;
    childRect.right = columnRect.right;
    ChildAt(i)->SetPos(childRect);
  }
}

void CListContainerElementUI::DoPaint(HDC hdc, const RECT& paint) {
  // When the paint and item rectangles do not overlap, nothing is drawn, children included.
  // Otherwise the overlap is kept in m_paintRect.
  if (!::IntersectRect(&m_paintRect, &paint, &m_itemRect)) return;
  // The background goes first, so the base's painting of the children lands on top of it.
  DrawItemBk(hdc);
  CHorizontalLayoutUI::DoPaint(hdc, paint);
}

void CListContainerElementUI::PaintBkColor(HDC) {}
void CListContainerElementUI::PaintBkImage(HDC) {}

void CListContainerElementUI::DrawItemBk(HDC hdc) {
  if (m_item.owner == nullptr) return;
  DrawListItemBk(*this, hdc, *m_item.owner->GetListInfo(), m_item.index, m_item.selected, m_item.IsHot());
}

}  // namespace Zorvik
