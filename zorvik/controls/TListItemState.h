#pragma once

#include <windows.h>

#include "controls/IListUI.h"

namespace Zorvik {

class CControlUI;
class CWindowManagerUI;

// What every list item keeps of its place and its owner, and the parts of
// its behaviour that do not depend on whether it is a drawn element or a
// container of controls.
struct TListItemState {
  static constexpr UINT kHot = 0x08;

  int index = -1;
  bool selected = false;
  UINT buttonState = 0;
  IListOwnerUI* owner = nullptr;
  IListUI* listOwner = nullptr;  // the owner when it is a list
  CControlUI* ownerControl = nullptr;

  bool IsHot() const { return (buttonState & kHot) != 0; }
  void SetHot(bool hot) { buttonState = hot ? (buttonState | kHot) : (buttonState & ~kHot); }
  // Null when the owner lets go of the item, which deselects it.
  void SetOwner(CControlUI* control);
  // Selecting tells the owner, which makes this its selection.
  bool Select(CControlUI& item, bool select);
  // After the item's own visibility was set: a selected item that is now
  // hidden deselects itself and tells its owner. Only the item's own flag
  // counts: showing an item inside a hidden container keeps it selected.
  void AfterVisibilityChange(bool visible);
  // "itemactivate" for an item that can be activated.
  bool Activate(CControlUI& item);
  // Double click or Return on an enabled item activates it.
  bool HandleActivation(CControlUI& item, const TEventRecord& event);
  // The mouse entering an enabled item makes it hot and leaving it cold; a
  // press selects an enabled item and a release sends "itemclick". True for
  // those events and a plain mouse move, which ends there too; false for the
  // rest. The item's own Select runs, so a subclass's selecting counts.
  bool HandleMouse(CControlUI& control, IListItemUI& item, const TEventRecord& event);
  // Mouse events while the item's mouse is off go to the owner; true when
  // the event went there.
  bool ForwardWhenMouseDisabled(CControlUI& item, TEventRecord& event) const;
  // To the owner; the control base's handling without one.
  void PassToOwner(CControlUI& item, TEventRecord& event) const;
  // The manager's style re-apply event: the item takes its style again
  // before the event goes on to its owner, which never passes it back.
  static void ReapplyStyle(CControlUI& item, const TEventRecord& event);
};

// Repaints the item, but only the part its scrolling parent shows: the
// parent's client area less its inset and bars, cut by every ancestor.
void InvalidateListItem(CControlUI* item);

// Whether the manager's focus rests on the item or on a control inside it (a
// row of controls focuses the part that was clicked).
bool HoldsFocus(const CWindowManagerUI* manager, const CControlUI* item);

// The control's list item interface; null for null or a control that is no
// list item.
IListItemUI* AsListItem(CControlUI* control);

}  // namespace Zorvik
