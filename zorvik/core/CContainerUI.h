#pragma once

#include <windows.h>

#include "base/CPointerArray.h"
#include "core/CControlUI.h"
#include "core/IContainerUI.h"

namespace Zorvik {

class CScrollBarUI;

// A control that owns an ordered list of children, keeps an inner margin
// (inset) and a gap between children, may own a vertical and a horizontal
// scroll bar, and routes hit tests, painting and the manager to its children.
// The plain container lays every child over its whole inner rectangle; the
// layouts derive from it and replace SetPos.
//
// Threads: the UI thread.
class CContainerUI : public CControlUI, public IContainerUI {
 public:
  CContainerUI();
  ~CContainerUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  // The child list. Removed children are deleted while auto-destroy is on
  // (through the manager's delayed cleanup while delayed-destroy is on too);
  // otherwise they are only detached and belong to the caller.
  CControlUI* GetItemAt(int index) const override;
  int GetItemIndex(CControlUI* control) const override;
  bool SetItemIndex(CControlUI* control, int index) override;
  int GetCount() const override;
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;
  // Whether Add would take the control: false for null, for this container
  // and its ancestors, for a form's root, for a control that another
  // container still holds (remove it there with auto-destroy off first) and
  // for one that may not join it (a child tree node outside its tree's
  // list, until its parent node lets go of it).
  bool CanAdopt(CControlUI* control) const;
  // CanAdopt for a control that joins along with what holds it (a node of
  // a tree node's subtree added whole): its own say does not count.
  bool CanAdoptWithItsHolder(CControlUI* control) const;

  void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetPos(RECT rect) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  void SetEnabled(bool enabled = true) override;
  void SetMouseEnabled(bool enabled = true) override;
  CControlUI* FindControl(FindControlProc proc, LPVOID data, UINT flags) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPaint(HDC hdc, const RECT& paint) override;

  virtual RECT GetInset() const;
  virtual void SetInset(RECT inset);
  virtual int GetChildPadding() const;
  virtual void SetChildPadding(int padding);
  virtual bool IsAutoDestroy() const;
  virtual void SetAutoDestroy(bool autoDestroy);
  virtual bool IsDelayedDestroy() const;
  virtual void SetDelayedDestroy(bool delayed);
  virtual bool IsMouseChildEnabled() const;
  virtual void SetMouseChildEnabled(bool enabled = true);
  // The first visible, enabled list item from the index on (or back to 0);
  // -1 when there is none.
  virtual int FindSelectable(int index, bool forward = true) const;

  // Scrolling: positions and ranges are 0 on an axis whose bar is missing
  // or hidden. SetScrollPos moves the children by what the bars really
  // moved.
  virtual SIZE GetScrollPos() const;
  virtual SIZE GetScrollRange() const;
  virtual void SetScrollPos(SIZE pos);
  virtual void SetScrollStepSize(int size);
  virtual int GetScrollStepSize() const;
  virtual void LineUp();
  virtual void LineDown();
  virtual void PageUp();
  virtual void PageDown();
  virtual void ScrollToTop();
  virtual void ScrollToBottom();
  virtual void LineLeft();
  virtual void LineRight();
  virtual void PageLeft();
  virtual void PageRight();
  virtual void ScrollToLeft();
  virtual void ScrollToRight();
  virtual void EnableScrollBar(bool vertical = true, bool horizontal = false);
  virtual CScrollBarUI* GetVerticalScrollBar() const;
  virtual CScrollBarUI* GetHorizontalScrollBar() const;

  // Places a float child from its fixed origin (measured from the edge its
  // sign names) and its relative placement.
  virtual void PlaceFloatChild(int index);
  // Shows, hides and sizes the bars for content of the given size laid out
  // in `rect` (the inner rectangle less the visible bars); lays the
  // container out again when a bar appears, disappears or clamps.
  virtual void LayoutScrollBars(RECT rect, int neededCx, int neededCy);

 protected:
  // Appends a control that another container holds and keeps, for a view
  // that only shows it (a combo box's drop-down); with auto-destroy off.
  bool ShowHeldChild(CControlUI* control);
  // Clamps a child's size to its minimum and maximum; the maximum wins.
  static int ClampWidth(const CControlUI* child, int cx);
  static int ClampHeight(const CControlUI* child, int cy);

  // One of this container's own children (null outside the list). Layout,
  // painting and hit tests walk these rather than GetItemAt, which a
  // container may answer with another control's children (a list answers
  // with its body's items).
  CControlUI* ChildAt(int index) const { return static_cast<CControlUI*>(m_items.GetAt(index)); }
  // Shows the horizontal bar for content wider than `rect` (which loses the
  // bar's height) with the range it needs, or hides it for content that
  // fits (`rect` gets the height back); true when its visibility or its
  // position changed, so that the children must be laid out again.
  bool FitHorizontalBar(RECT& rect, int neededWidth);
  // Sets the visible bars to the position and gives how far they really
  // moved (a bar clamps to its range).
  void MoveScrollBars(SIZE pos, int* dx, int* dy);
  // Moves every visible, non-float child by (-dx, -dy) and repaints.
  void MoveChildrenBy(int dx, int dy);
  // The item rectangle less the inset and the visible bars.
  RECT GetInnerRect() const;
  bool IsVerticalBarShown() const;
  bool IsHorizontalBarShown() const;
  // How far one line and one page scroll sideways.
  int GetHorizontalLineStep() const;
  int GetPageWidth() const;

  CPointerArray m_items;
  RECT m_inset = {0, 0, 0, 0};
  int m_childPadding = 0;
  bool m_autoDestroy = true;
  bool m_delayedDestroy = true;
  bool m_mouseChildEnabled = true;
  bool m_scrollInProgress = false;  // set while LayoutScrollBars lays out again
  int m_scrollStepSize = 0;
  CScrollBarUI* m_verticalScrollBar = nullptr;
  CScrollBarUI* m_horizontalScrollBar = nullptr;

 private:
  static bool IsHeldElsewhere(CControlUI* control);
  bool InsertChild(CControlUI* control, int index);
  bool JoinChild(CControlUI* control, int index);
  void DetachChild(CControlUI* child);
  CScrollBarUI* CreateScrollBar(bool horizontal);
  void DestroyChild(CControlUI* child);
  // Gives every child the container's present state through the setter.
  // What a child sends on the way (a focus it loses) may remove children,
  // this container or the whole form: the walk goes over the children it
  // started with that are still here, and ends once the container is gone
  // (false then).
  bool PassToChildren(void (CControlUI::*setter)(bool), bool (CControlUI::*state)() const);
  void ScrollBy(int dx, int dy);
  int GetVerticalLineStep() const;
  int GetPageHeight() const;
};

}  // namespace Zorvik
