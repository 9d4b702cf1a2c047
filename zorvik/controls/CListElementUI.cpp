/*
 * Implements the base drawn list item. Its index, owner, selection, hot and button state live in a
 * TListItemState that the item methods call into. DoEvent tries mouse-off forwarding, then
 * activation, and otherwise reapplies the style and hands the event to the owner. Unlike the
 * container row, it has no mouse step of its own. DrawItemBk paints the owner's item background
 * for the item's index, selection and hot state.
 */
#include "controls/CListElementUI.h"

#include <cwchar>

#include "controls/ListItemPainting.h"

namespace Zorvik {

CListElementUI::CListElementUI() {}

const wchar_t* CListElementUI::GetClass() const { return L"ListElementUI"; }

LPVOID CListElementUI::GetInterface(const wchar_t* name) {
  // A null name yields null rather than reaching the base.
  if (name == nullptr) return nullptr;
  if (wcscmp(name, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
  if (wcscmp(name, L"ListElement") == 0) return static_cast<CListElementUI*>(this);
  return CControlUI::GetInterface(name);
}

UINT CListElementUI::GetControlFlags() const { return kFlagWantReturn; }

int CListElementUI::GetIndex() const { return m_item.index; }
void CListElementUI::SetIndex(int index) { m_item.index = index; }
IListOwnerUI* CListElementUI::GetOwner() { return m_item.owner; }
void CListElementUI::SetOwner(CControlUI* owner) { m_item.SetOwner(owner); }
bool CListElementUI::IsSelected() const { return m_item.selected; }
bool CListElementUI::Select(bool select) { return m_item.Select(*this, select); }
bool CListElementUI::IsExpanded() const { return false; }
bool CListElementUI::Expand(bool) { return false; }

// Hiding a focused row sends "killfocus", whose handlers may delete it.
void CListElementUI::SetVisible(bool visible) {
  CControlWatch watch(this);
  CControlUI::SetVisible(visible);
  if (!watch.Gone()) m_item.AfterVisibilityChange(visible);
}

void CListElementUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  // IsEnabled is read after the base call, and a disabled item has its buttonState cleared.
  if (!IsEnabled()) m_item.buttonState = 0;
}

bool CListElementUI::Activate() { return m_item.Activate(*this); }

bool CListElementUI::ForwardWhenMouseDisabled(TEventRecord& event) {
  return m_item.ForwardWhenMouseDisabled(*this, event);
}

void CListElementUI::PassToOwner(TEventRecord& event) { m_item.PassToOwner(*this, event); }

void CListElementUI::DoEvent(TEventRecord& event) {
  if (ForwardWhenMouseDisabled(event)) return;
  if (m_item.HandleActivation(*this, event)) return;
  TListItemState::ReapplyStyle(*this, event);
  PassToOwner(event);
}

void CListElementUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  // Any value selects: the attribute's presence is what counts.
  if (wcscmp(name, L"selected") == 0) {
    Select(true);
    return;
  }
  CControlUI::SetAttribute(name, value);
}

// The rectangle argument is unused; DrawListItemBk gets the item itself.
void CListElementUI::DrawItemBk(HDC hdc, const RECT&) {
  // Without an owner there is no list info, so nothing is drawn.
  if (m_item.owner == nullptr) return;
  DrawListItemBk(*this, hdc, *m_item.owner->GetListInfo(), m_item.index, m_item.selected, m_item.IsHot());
}

}  // namespace Zorvik
