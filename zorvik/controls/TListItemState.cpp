/*
 * Holds the state that list items share (owner links, index, selected and hot flags) and the event
 * handling built on it: selection, activation, hover and clicks, with events an item ignores
 * passed to its owner. Calls that notify the owner or the application watch the item, because a
 * handler may destroy it, and stop touching the item once it is gone. InvalidateListItem repaints
 * only the part of an item that its scrolled container and ancestors actually show.
 */
#include "controls/TListItemState.h"

#include "core/CContainerUI.h"
#include "core/CControlUI.h"
#include "core/CScrollBarUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

void TListItemState::SetOwner(CControlUI* control) {
  // An item its owner lets go of arrives unselected wherever it goes next:
  // no new owner counts it as selected.
  if (control == nullptr) selected = false;
  ownerControl = control;
  // The owner is looked up by interface name; a control that exposes neither interface leaves both
  // pointers null, so selection changes stay local.
  owner = control ? static_cast<IListOwnerUI*>(control->GetInterface(L"IListOwner")) : nullptr;
  listOwner = control ? static_cast<IListUI*>(control->GetInterface(L"IList")) : nullptr;
}

bool TListItemState::Select(CControlUI& item, bool select) {
  if (!item.IsEnabled()) return false;
  // Repeating the current state succeeds without notifying or repainting.
  if (select == selected) return true;
  selected = select;
  // Only selecting reaches the owner; deselecting just repaints the item.
  if (select && owner) {
    // The owner's "itemselect" may take the item away with the list.
    CControlWatch watch(&item);
    owner->SelectItem(index, false);
    if (watch.Gone()) return true;
  }
  InvalidateListItem(&item);
  return true;
}

void TListItemState::AfterVisibilityChange(bool visible) {
  // Only hiding a selected item changes anything; the item then drops out of the owner's
  // selection.
  if (visible || !selected) return;
  selected = false;
  if (owner) owner->SelectItem(-1, false);
  // A list keeps the index of a hidden item otherwise.
  if (listOwner) listOwner->DeselectHiddenItem(index);
}

bool TListItemState::Activate(CControlUI& item) {
  if (!item.IsVisible() || !item.IsEnabled()) return false;
  return item.SurvivesNotify(L"itemactivate");
}

bool TListItemState::HandleActivation(CControlUI& item, const TEventRecord& event) {
  bool activates = event.type == kEventDoubleClick || (event.type == kEventKeyDown && event.key == VK_RETURN);
  if (!activates || !item.IsEnabled()) return false;
  CControlWatch watch(&item);
  item.Activate();
  if (!watch.Gone()) InvalidateListItem(&item);
  return true;
}

bool TListItemState::HandleMouse(CControlUI& control, IListItemUI& item, const TEventRecord& event) {
  switch (event.type) {
    case kEventMouseMove:
      return true;
    case kEventMouseLeave:
      SetHot(false);
      InvalidateListItem(&control);
      return true;
    case kEventMouseEnter:
      if (control.IsEnabled()) {
        SetHot(true);
        InvalidateListItem(&control);
      }
      return true;
    case kEventButtonDown:
    case kEventRightButtonDown:
      if (control.IsEnabled()) {
        CControlWatch watch(&control);
        // Selection goes through the item interface so that an item type's own Select runs.
        item.Select(true);
        if (!watch.Gone()) InvalidateListItem(&control);
      }
      return true;
    case kEventButtonUp:
      if (control.IsEnabled()) control.SurvivesNotify(L"itemclick");
      return true;
    default:
      return false;
  }
}

bool TListItemState::ForwardWhenMouseDisabled(CControlUI& item, TEventRecord& event) const {
  // Only mouse events, taken as the range from kEventMouseMove to kEventScrollWheel, are forwarded
  // when the item ignores the mouse.
  if (item.IsMouseEnabled() || event.type < kEventMouseMove || event.type > kEventScrollWheel) return false;
  PassToOwner(item, event);
  return true;
}

void TListItemState::PassToOwner(CControlUI& item, TEventRecord& event) const {
  if (owner) {
    owner->DoEvent(event);
  } else {
    // Calls the base class handler directly, so an item's overriding DoEvent is not re-entered.
    item.CControlUI::DoEvent(event);
  }
}

void TListItemState::ReapplyStyle(CControlUI& item, const TEventRecord& event) {
  if (event.type != kEventReapplyStyle) return;
  CWideString style = item.GetStyleName();
  if (!style.IsEmpty()) item.SetStyle(style.GetData());
}

void InvalidateListItem(CControlUI* item) {
  if (item == nullptr || !item->IsVisible()) return;
  CControlUI* parent = item->GetParent();
  CContainerUI* container = parent ? static_cast<CContainerUI*>(parent->GetInterface(L"Container")) : nullptr;
  CWindowManagerUI* manager = item->GetManager();
  if (container == nullptr || manager == nullptr) {
    item->Invalidate();
    return;
  }
  RECT client = container->GetPos();
  // Example: a container at 0,0,200,100 with inset 2 and a visible 10-pixel vertical bar leaves
  // 2,2,188,98 as the area an item may show in.
  RECT inset = container->GetInset();
  client.left += inset.left;
  client.top += inset.top;
  client.right -= inset.right;
  client.bottom -= inset.bottom;
  CScrollBarUI* vertical = container->GetVerticalScrollBar();
  if (vertical && vertical->IsVisible()) client.right -= vertical->GetFixedWidth();
  CScrollBarUI* horizontal = container->GetHorizontalScrollBar();
  if (horizontal && horizontal->IsVisible()) client.bottom -= horizontal->GetFixedHeight();
  RECT shown;
  RECT itemRect = item->GetPos();
  if (!::IntersectRect(&shown, &itemRect, &client)) return;
  // The container's own rectangle is already applied, so clipping continues from its parent; an
  // empty overlap anywhere skips the repaint.
  for (CControlUI* ancestor = parent->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    RECT ancestorRect = ancestor->GetPos();
    if (!::IntersectRect(&shown, &shown, &ancestorRect)) return;
  }
  manager->Invalidate(shown);
}

IListItemUI* AsListItem(CControlUI* control) {
  return control ? static_cast<IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

bool HoldsFocus(const CWindowManagerUI* manager, const CControlUI* item) {
  if (manager == nullptr || item == nullptr) return false;
  // Also true when a descendant of the item has the focus.
  for (const CControlUI* focus = manager->GetFocus(); focus; focus = focus->GetParent()) {
    if (focus == item) return true;
  }
  return false;
}

}  // namespace Zorvik
