#pragma once

#include <windows.h>

#include "core/CWindowManagerUI.h"
#include "core/CWindowWnd.h"
#include "core/INotifyUI.h"

namespace Zorvik {

class CComboUI;
class CControlUI;
class CVerticalLayoutUI;

// The drop-down of a combo box: a borderless pop-up window with a manager of
// its own whose root is a scrolling vertical layout of the combo box's
// items. Focus loss, a click on an item, Return or Esc (which first restores
// the selection held before opening) close it; keys and the wheel move the
// selection. When it closes, or is destroyed with its owner window, the
// items go back to the combo box; the object deletes itself with its window.
//
// Threads: the UI thread.
class CComboWnd : public CWindowWnd, public INotifyUI {
 public:
  CComboWnd() = default;

  // Creates and shows the pop-up for the combo box; false when the window
  // cannot be made (the object is then the caller's to delete).
  bool Init(CComboUI* owner);
  // The combo box is being destroyed: the pop-up gives up its items,
  // forgets the combo box and is destroyed at once.
  void Abandon();
  // An item leaves the combo box while the pop-up shows it.
  void ForgetItem(CControlUI* item);
  // The combo box was disabled or hidden: the pop-up closes at once, as on
  // focus loss. The object may be gone when this returns.
  void Dismiss();
  // Items were inserted, removed or moved while the pop-up shows: the
  // selection that Esc restores stays with its item. Once that item has gone,
  // Esc keeps the current selection.
  void FollowInsertedItem(int index);
  void FollowRemovedItems(int first, int count);
  void FollowMovedItem(int from, int to);

  void Notify(TNotifyRecord& notify) override;

 protected:
  const wchar_t* GetWindowClassName() const override;
  UINT GetClassStyle() const override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND window) override;

 private:
  RECT GetPopupRect() const;
  void OnCreate();
  // Scrolls the layout so that the item is wholly in view.
  void EnsureVisible(int index);
  // The pop-up's manager forgets the item and every control inside it.
  void ReapItem(CControlUI* item);
  // Takes the items out of the layout and out of the manager's hands.
  void DetachItems();
  // Hands the items back to the combo box's own tree and manager, once.
  void GiveItemsBack(bool takeFocus);
  // The form's focus went to another control while the pop-up was open.
  bool FormFocusMovedOn() const;
  // Esc puts back the item selected at opening only while that item can
  // still be selected.
  bool CanRestoreOldSelection() const;
  LRESULT OnKeyDown(WPARAM key);
  LRESULT HandlePopupMessage(UINT message, WPARAM wParam, LPARAM lParam);

  CWindowManagerUI m_manager;
  CComboUI* m_owner = nullptr;
  CVerticalLayoutUI* m_layout = nullptr;
  int m_oldSel = -1;
  bool m_oldSelRemoved = false;
  // Compared, never followed: it may be gone by the time the pop-up closes.
  const CControlUI* m_formFocusAtOpen = nullptr;
  bool m_itemsReturned = false;
  // A selection made in the pop-up reaches the application, which may
  // delete the combo box and with it this window while one of its handlers
  // (and its manager) still runs: the object then goes when the outermost
  // handler returns.
  int m_handlerDepth = 0;
  bool m_ended = false;
};

}  // namespace Zorvik
