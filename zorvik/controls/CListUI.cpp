/*
 * Runs a list control built on a vertical layout whose own children are a header, kept at position
 * 0, and a body that holds and scrolls the rows. Adds, moves and removals are routed by kind:
 * headers stay in the layout, header items go to the header, and everything else goes to the body,
 * which keeps each list item's owner and index in step with its position. The selection is an
 * ordered array of row indices stored in pointer slots, and any code that shifts rows either
 * renumbers it or empties it. SetPos lays out the header, copies the leading columns' rectangles
 * into the shared list info that the items read, and then lays the body out again. Removals are
 * bracketed by BeginRemoval and EndRemoval, so the focus comes back to the list when a focused row
 * leaves.
 */
#include "controls/CListUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "controls/CListBodyUI.h"
#include "controls/CListHeaderUI.h"
#include "controls/ListInfoAttributes.h"
#include "controls/TListItemState.h"
#include "core/CScrollBarUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Wheel directions as the manager reports them in the event's wParam.
const int kWheelAway = 0;
const int kWheelTowards = 1;

// The selection array holds pointers, so each row index is stored as the pointer's integer value;
// for example, index 5 is stored as the pointer value 5. SelectionAt turns it back into an int.
void* IndexToPointer(int index) { return reinterpret_cast<void*>(static_cast<INT_PTR>(index)); }

}  // namespace

CListUI::CListUI() {
  // The body is created before the header is added.
  m_body = new CListBodyUI(this);
  Add(new CListHeaderUI);
  // The header just made is remembered apart from m_header, so DropEmptyHeader can delete it
  // whatever the list's destroy rule is.
  m_madeHeader = m_header;
  // The body goes through the container's own Add, not through CListUI::Add, which would route it
  // into m_body itself.
  CContainerUI::Add(m_body);
}

CListUI::~CListUI() {
  // The header and the body are the list's own parts, whatever it keeps.
  m_autoDestroy = true;
  // When the body keeps its items, they may outlive the list, so each item's owner pointer is
  // cleared before the list goes away.
  for (int i = 0; !m_body->IsAutoDestroy() && i < GetCount(); ++i) {
    if (IListItemUI* item = AsListItem(GetItemAt(i))) item->SetOwner(nullptr);
  }
}

const wchar_t* CListUI::GetClass() const { return L"ListUI"; }

LPVOID CListUI::GetInterface(const wchar_t* name) {
  // The column count is recomputed on every interface query, so it follows the header's current
  // item count.
  RefreshColumnCount();
  if (name == nullptr) return nullptr;
  if (wcscmp(name, L"List") == 0) return static_cast<CListUI*>(this);
  if (wcscmp(name, L"IList") == 0) return static_cast<IListUI*>(this);
  if (wcscmp(name, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  return CVerticalLayoutUI::GetInterface(name);
}

void CListUI::RefreshColumnCount() {
  // The count is capped at kMaxListColumns because m_listInfo.columns has no more slots; with no
  // header it is 0.
  m_listInfo.columnCount = m_header ? std::min<int>(m_header->GetCount(), kMaxListColumns) : 0;
}

tagTListInfo* CListUI::GetListInfo() { return &m_listInfo; }
CListHeaderUI* CListUI::GetHeader() const { return m_header; }
CContainerUI* CListUI::GetList() const { return m_body; }
IListTextCallbackUI* CListUI::GetTextCallback() const { return m_textCallback; }
void CListUI::SetTextCallback(IListTextCallbackUI* callback) { m_textCallback = callback; }
int CListUI::GetExpandedItem() const { return m_expandedItem; }
bool CListUI::IsSingleSelect() const { return m_singleSelect; }
int CListUI::GetSelectItemCount() const { return m_selection.GetSize(); }

// ---- The child list ----------------------------------------------------------

bool CListUI::IsHeader(CControlUI* control) const {
  return control != nullptr && control->GetInterface(L"ListHeader") != nullptr;
}

bool CListUI::IsHeaderItem(CControlUI* control) {
  // The match is a substring of the class name, so any class whose name contains "ListHeaderItem"
  // is treated as a column.
  return control != nullptr && wcsstr(control->GetClass(), L"ListHeaderItem") != nullptr;
}

CControlUI* CListUI::GetItemAt(int index) const { return m_body->GetItemAt(index); }
int CListUI::GetCount() const { return m_body->GetCount(); }

int CListUI::GetItemIndex(CControlUI* control) const {
  // Row indices are body positions, so the header never shifts them; a header is looked up among
  // the list's own children, and a column within the header.
  if (IsHeader(control)) return CVerticalLayoutUI::GetItemIndex(control);
  if (IsHeaderItem(control)) return m_header ? m_header->GetItemIndex(control) : -1;
  return m_body->GetItemIndex(control);
}

void CListUI::ReindexFrom(int first, int last) {
  // Both bounds are inclusive, and a negative first is clamped to 0. When first is greater than
  // last, nothing is renumbered. Controls that are not list items get no index.
  for (int i = std::max(first, 0); i <= last; ++i) {
    CControlUI* control = m_body->GetItemAt(i);
    IListItemUI* item = AsListItem(control);
    if (item) item->SetIndex(i);
  }
}

bool CListUI::SetItemIndex(CControlUI* control, int index) {
  if (IsHeader(control)) return CVerticalLayoutUI::SetItemIndex(control, index);
  if (IsHeaderItem(control)) {
    bool moved = m_header && m_header->SetItemIndex(control, index);
    RefreshColumnCount();
    return moved;
  }
  int old = m_body->GetItemIndex(control);
  if (old < 0) return false;
  if (old == index) return true;
  // The selected controls are captured before the move, because after it the stored indices name
  // different rows.
  CPointerArray selected = GetSelectedControls();
  if (!m_body->SetItemIndex(control, index)) return false;
  // Only the span between the old and new positions changes; for example, moving a row from 2 to 5
  // renumbers rows 2 through 5.
  ReindexFrom(std::min(old, index), std::max(old, index));
  // A move ends with an empty selection: the rows that were selected are deselected and the array
  // is cleared.
  ClearSelection(selected);
  return true;
}

// The control's OnInit handlers run once it has joined whole, with its
// owner and index: they may remove it, the list or the form, and nothing
// here follows them.
bool CListUI::Add(CControlUI* control) {
  CWindowManagerUI::CInitHold hold(m_manager);
  return AddChild(control);
}

bool CListUI::AddAt(CControlUI* control, int index) {
  CWindowManagerUI::CInitHold hold(m_manager);
  return AddChildAt(control, index);
}

bool CListUI::AddChild(CControlUI* control) {
  if (control == nullptr) return false;
  if (IsHeader(control)) {
    // Asked first: a header that another list holds leaves this one's as it is.
    if (!CanAdopt(control)) return false;
    CListHeaderUI* header = static_cast<CListHeaderUI*>(control->GetInterface(L"ListHeader"));
    // An empty header gives way to a new one; the first becomes the header.
    if (m_header == nullptr) {
      m_header = header;
    } else if (header != m_header && m_header->GetCount() == 0) {
      DropEmptyHeader();
      m_header = header;
    }
    // A header always goes to position 0 of the list's own children, ahead of the body.
    bool added = CVerticalLayoutUI::AddAt(control, 0);
    RefreshColumnCount();
    return added;
  }
  if (IsHeaderItem(control)) {
    // Columns can only join an existing header; with no header the add fails.
    bool added = m_header && m_header->Add(control);
    RefreshColumnCount();
    return added;
  }
  // A refused item keeps its owner and index.
  if (!m_body->CanAdopt(control)) return false;
  if (IListItemUI* item = AsListItem(control)) {
    item->SetOwner(this);
    // The item is given the index it will take at the end, and its owner is set before the body
    // adds it, as the OnInit note above requires.
    item->SetIndex(GetCount());
  }
  return m_body->Add(control);
}

bool CListUI::AddChildAt(CControlUI* control, int index) {
  if (control == nullptr) return false;
  // A header ignores the requested index and goes to position 0 through AddChild.
  if (IsHeader(control)) return AddChild(control);
  if (IsHeaderItem(control)) {
    bool added = m_header && m_header->AddAt(control, index);
    RefreshColumnCount();
    return added;
  }
  CPointerArray selected = GetSelectedControls();
  // Unlike AddChild, the owner and index are set only after the body has accepted the control.
  if (!m_body->AddAt(control, index)) return false;
  if (IListItemUI* item = AsListItem(control)) {
    item->SetOwner(this);
    item->SetIndex(index);
  }
  // Rows after the insert point move down one; for example, inserting at 3 into 10 rows gives 11
  // rows, and rows 4 through 10 are renumbered.
  ReindexFrom(index + 1, GetCount() - 1);
  ClearSelection(selected);
  return true;
}

void CListUI::BeginRemoval(CControlUI* leaving) {
  // The depth counter lets removals nest, such as a handler removing further rows during a
  // removal; only the outermost EndRemoval gives the focus back.
  ++m_removalDepth;
  if (HoldsFocus(m_manager, leaving)) m_focusLeftWithRemoval = true;
}

void CListUI::EndRemoval() {
  // Only the outermost end acts, and only when some leaving control held the focus.
  if (--m_removalDepth > 0 || !m_focusLeftWithRemoval) return;
  m_focusLeftWithRemoval = false;
  // The flag came from the row that held the focus and never heard it go.
  // A list that cannot take the focus (hidden or disabled) stays without.
  m_focused = false;
  SetFocus();
}

bool CListUI::Remove(CControlUI* control) {
  BeginRemoval(control);
  bool removed = RemoveChild(control);
  EndRemoval();
  return removed;
}

bool CListUI::RemoveChild(CControlUI* control) {
  if (IsHeader(control)) {
    bool removed = CVerticalLayoutUI::Remove(control);
    if (removed && control == m_header) m_header = nullptr;
    if (removed && control == m_madeHeader) m_madeHeader = nullptr;
    RefreshColumnCount();
    return removed;
  }
  if (IsHeaderItem(control)) {
    // Columns are removed through RemoveColumn, so the list's destroy rule applies to them.
    bool removed = m_header && RemoveColumn(control);
    RefreshColumnCount();
    return removed;
  }
  // The index is read before removal, because afterwards the control has none.
  int index = m_body->GetItemIndex(control);
  if (index < 0 || !m_body->RemoveItem(control)) return false;
  // A kept item may outlive the list: it asks it nothing more.
  if (IListItemUI* item = m_body->IsAutoDestroy() ? nullptr : AsListItem(control)) item->SetOwner(nullptr);
  // The rows that followed move up one place, from the removed index to the new end.
  ReindexFrom(index, GetCount() - 1);
  // The indices above the removed item now name the item before them.
  CPointerArray kept;
  for (int i = 0; i < m_selection.GetSize(); ++i) {
    int selected = SelectionAt(i);
    if (selected == index) continue;
    // For example, a selection of {2, 5, 7} becomes {2, 6} when row 5 is removed. The removed row
    // is dropped without a deselect call.
    kept.Add(IndexToPointer(selected > index ? selected - 1 : selected));
  }
  m_selection = kept;
  return true;
}

// The header the list made was never the caller's: it goes whatever the
// list keeps. One that code gave goes by the list's rule.
void CListUI::DropEmptyHeader() {
  const bool autoDestroy = m_autoDestroy;
  if (m_header == m_madeHeader) {
    // The flag is raised only for the call below, so the base Remove deletes the made header; the
    // caller's setting is put back afterwards.
    m_autoDestroy = true;
    // Clearing m_madeHeader here keeps a deleted header from being compared against later.
    m_madeHeader = nullptr;
  }
  CVerticalLayoutUI::Remove(m_header);
  m_autoDestroy = autoDestroy;
}

// A column goes by the list's rule, as its rows do; the header's own stays
// as it was. Leaving the header sends nothing.
bool CListUI::RemoveColumn(CControlUI* column) {
  // Only one case is turned around: the list keeps its children while the header would delete its
  // own. A header that keeps its columns keeps them even when the list deletes its rows.
  const bool keep = !IsAutoDestroy() && m_header->IsAutoDestroy();
  if (keep) m_header->SetAutoDestroy(false);
  bool removed = m_header->Remove(column);
  // The header's flag is put back, so columns later removed from the header directly follow its
  // own rule.
  if (keep) m_header->SetAutoDestroy(true);
  return removed;
}

bool CListUI::RemoveAt(int index) {
  CControlUI* control = m_body->GetItemAt(index);
  // This goes through Remove, so the focus handling and the selection renumbering apply; an
  // out-of-range index returns false.
  return control != nullptr && Remove(control);
}

void CListUI::RemoveAll() {
  BeginRemoval(nullptr);
  for (int i = 0; i < GetCount(); ++i) {
    // Every row is checked, because any of them may hold the focus when all of them leave.
    if (HoldsFocus(m_manager, GetItemAt(i))) m_focusLeftWithRemoval = true;
  }
  m_expandedItem = -1;
  // The selection and the expanded index are dropped without calling the rows, which are about to
  // leave anyway.
  m_selection.Empty();
  for (int i = 0; !m_body->IsAutoDestroy() && i < GetCount(); ++i) {
    if (IListItemUI* item = AsListItem(GetItemAt(i))) item->SetOwner(nullptr);
  }
  m_body->RemoveItems();
  EndRemoval();
}

// ---- Selection -----------------------------------------------------------------

int CListUI::SelectionAt(int position) const {
  return static_cast<int>(reinterpret_cast<INT_PTR>(m_selection.GetAt(position)));
}

int CListUI::FindInSelection(int index) const {
  for (int i = 0; i < m_selection.GetSize(); ++i) {
    if (SelectionAt(i) == index) return i;
  }
  return -1;
}

IListItemUI* CListUI::GetUsableItem(int index) const {
  CControlUI* control = m_body->GetItemAt(index);
  // Hidden rows, disabled rows and controls that are not list items give null, so no selection
  // call ever selects or deselects them.
  if (control == nullptr || !control->IsVisible() || !control->IsEnabled()) return nullptr;
  return AsListItem(control);
}

// An item whose Select calls back into the list (the label and container
// items do) would otherwise be selected twice and notified twice, and would
// undo a selection of several items.
bool CListUI::RunItemSelect(IListItemUI* item, bool select) {
  // While this flag is set, SelectItem and SelectMultiItem return true at once, so an item's
  // Select that calls back into the list changes nothing.
  m_runningItemSelect = true;
  bool done = item->Select(select);
  m_runningItemSelect = false;
  return done;
}

void CListUI::FinishSelection(int index, bool takeFocus) {
  // The row is scrolled into view before it takes the focus, and the notification is sent last.
  EnsureVisible(index);
  if (takeFocus) {
    // The focus change reaches the application, which may remove the list.
    CControlWatch watch(this);
    // Callers have already checked this index through GetUsableItem, so the control exists.
    m_body->GetItemAt(index)->SetFocus();
    if (watch.Gone()) return;
  }
  SurvivesNotify(L"itemselect", static_cast<WPARAM>(index), 0);
}

// This is the first entry in selection order, not the lowest index; for example, selecting 7 and
// then adding 3 gives 7.
int CListUI::GetCurSel() const { return m_selection.IsEmpty() ? -1 : SelectionAt(0); }

bool CListUI::SelectItem(int index, bool takeFocus) {
  if (m_runningItemSelect) return true;
  if (index < 0) return false;
  IListItemUI* item = GetUsableItem(index);
  if (item == nullptr) return false;
  // Everything is deselected first; if the item then refuses, the list is left with no selection.
  UnSelectAllItems();
  if (!RunItemSelect(item, true)) return false;
  m_selection.Add(IndexToPointer(index));
  FinishSelection(index, takeFocus);
  return true;
}

bool CListUI::SelectMultiItem(int index, bool takeFocus) {
  if (m_runningItemSelect) return true;
  if (m_singleSelect) return SelectItem(index, takeFocus);
  // A row that is already selected returns false and sends no notification.
  if (index < 0 || FindInSelection(index) >= 0) return false;
  IListItemUI* item = GetUsableItem(index);
  if (item == nullptr || !RunItemSelect(item, true)) return false;
  m_selection.Add(IndexToPointer(index));
  FinishSelection(index, takeFocus);
  return true;
}

bool CListUI::UnSelectItem(int index) {
  if (index < 0) return false;
  IListItemUI* item = GetUsableItem(index);
  int position = FindInSelection(index);
  // A selected row that has since become hidden or disabled gives no item, so it cannot be
  // deselected here and stays in the array.
  if (item == nullptr || position < 0 || !RunItemSelect(item, false)) return false;
  m_selection.Remove(position);
  return true;
}

void CListUI::SelectAllItems() {
  UnSelectAllItems();
  for (int i = 0; i < GetCount(); ++i) {
    IListItemUI* item = GetUsableItem(i);
    // Selecting all sends no notification, moves no focus and scrolls nothing.
    if (item && RunItemSelect(item, true)) m_selection.Add(IndexToPointer(i));
  }
}

void CListUI::UnSelectAllItems() {
  for (int i = 0; i < m_selection.GetSize(); ++i) {
    IListItemUI* item = GetUsableItem(SelectionAt(i));
    // Hidden or disabled rows are not called, but they are still dropped from the array below.
    if (item) RunItemSelect(item, false);
  }
  m_selection.Empty();
}

CPointerArray CListUI::GetSelectedControls() const {
  CPointerArray controls;
  for (int i = 0; i < m_selection.GetSize(); ++i) {
    CControlUI* control = m_body->GetItemAt(SelectionAt(i));
    if (control) controls.Add(control);
  }
  return controls;
}

void CListUI::ClearSelection(const CPointerArray& selectedControls) {
  for (int i = 0; i < selectedControls.GetSize(); ++i) {
    CControlUI* control = static_cast<CControlUI*>(selectedControls[i]);
    // Hidden or disabled controls are not called, yet the whole array is emptied below.
    if (!control->IsVisible() || !control->IsEnabled()) continue;
    IListItemUI* item = AsListItem(control);
    if (item) RunItemSelect(item, false);
  }
  m_selection.Empty();
}

void CListUI::SetSingleSelect(bool singleSelect) {
  m_singleSelect = singleSelect;
  // The selection is cleared even when the mode does not change.
  UnSelectAllItems();
}

int CListUI::GetNextSelItem(int index) const {
  if (m_selection.IsEmpty()) return -1;
  if (index < 0) return SelectionAt(0);
  int position = FindInSelection(index);
  // The walk follows the selection order; for example, with the selection [4, 1, 9], Next(-1) is
  // 4, Next(4) is 1, and Next(9) or any unselected index gives -1.
  if (position < 0 || position + 1 >= m_selection.GetSize()) return -1;
  return SelectionAt(position + 1);
}

void CListUI::DeselectHiddenItem(int index) {
  int position = FindInSelection(index);
  // Only the stored index is dropped; the item itself is not called.
  if (position >= 0) m_selection.Remove(position);
}

bool CListUI::ExpandItem(int index, bool expand) {
  // In single-expand mode, the open row is closed first, even when the call is a collapse or names
  // that same row.
  if (m_expandedItem >= 0 && !m_listInfo.multiExpandable) {
    CControlUI* control = m_body->GetItemAt(m_expandedItem);
    IListItemUI* item = AsListItem(control);
    if (item) item->Expand(false);
    m_expandedItem = -1;
  }
  if (expand) {
    CControlUI* control = m_body->GetItemAt(index);
    if (control == nullptr || !control->IsVisible()) return false;
    IListItemUI* item = AsListItem(control);
    if (item == nullptr) return false;
    // The index is set before Expand runs and reset if the item refuses. With multiExpandable,
    // earlier rows stay open and only the latest one is tracked.
    m_expandedItem = index;
    if (!item->Expand(true)) {
      m_expandedItem = -1;
      return false;
    }
  }
  MarkLayoutDirty();
  return true;
}

// ---- Scrolling -------------------------------------------------------------------

void CListUI::EnsureVisible(int index) {
  CControlUI* control = m_body->GetItemAt(index);
  if (control == nullptr) return;
  RECT item = control->GetPos();
  RECT client = m_body->GetPos();
  // The visible area is the body less its inset, less the horizontal bar's height when that bar
  // shows.
  RECT inset = m_body->GetInset();
  client.left += inset.left;
  client.top += inset.top;
  client.right -= inset.right;
  client.bottom -= inset.bottom;
  CScrollBarUI* horizontal = m_body->GetHorizontalScrollBar();
  if (horizontal && horizontal->IsVisible()) client.bottom -= horizontal->GetFixedHeight();
  if (item.top >= client.top && item.bottom < client.bottom) return;
  // An item that ends exactly at the bottom is in view: nothing moves.
  Scroll(item.bottom >= client.bottom ? item.bottom - client.bottom : item.top - client.top);
}

void CListUI::Scroll(int dy) {
  if (dy == 0) return;
  SIZE pos = m_body->GetScrollPos();
  // Only the vertical position changes; the horizontal position is kept.
  pos.cy += dy;
  m_body->SetScrollPos(pos);
}

void CListUI::ScrollHeaderBy(int dx) {
  if (m_header == nullptr) return;
  RefreshColumnCount();
  bool hidden = !m_header->IsVisible();
  // Columns of a hidden header are marked as having a visible parent while they shift, so
  // ShiftColumns, which skips invisible columns, still moves them. They are marked back
  // afterwards.
  for (int i = 0; hidden && i < m_header->GetCount(); ++i) m_header->GetItemAt(i)->SetParentVisible(true);
  ShiftColumns(dx);
  for (int i = 0; hidden && i < m_header->GetCount(); ++i) m_header->GetItemAt(i)->SetParentVisible(false);
}

// Every header item scrolls with the rows, also those past the columns the
// rows keep: the header shows no gap and no column left behind.
void CListUI::ShiftColumns(int dx) {
  CControlWatch watch(this);
  for (int i = 0; i < m_header->GetCount(); ++i) {
    CControlUI* column = m_header->GetItemAt(i);
    // Hidden and floating columns are skipped, and their slots in m_listInfo.columns keep their
    // earlier rectangles.
    if (!column->IsVisible() || column->IsFloat()) continue;
    RECT pos = column->GetPos();
    if (dx != 0) {
      ::OffsetRect(&pos, -dx, 0);
      column->SetPos(pos);
      // SetPos on a column can reach handlers that delete the list, so nothing further touches its
      // members.
      if (watch.Gone()) return;
    }
    // Only the first columnCount rectangles are copied into the list info; the header items after
    // those move but are not recorded.
    if (i < m_listInfo.columnCount) m_listInfo.columns[i] = pos;
  }
}

int CListUI::GetChildPadding() const { return m_body->GetChildPadding(); }
void CListUI::SetChildPadding(int padding) { m_body->SetChildPadding(padding); }
bool CListUI::IsAutoDestroy() const { return m_body->IsAutoDestroy(); }

void CListUI::SetAutoDestroy(bool autoDestroy) {
  CVerticalLayoutUI::SetAutoDestroy(autoDestroy);
  // The flag is set both on the layout that holds the header and body and on the body that holds
  // the rows.
  m_body->SetAutoDestroy(autoDestroy);
}

bool CListUI::IsDelayedDestroy() const { return m_body->IsDelayedDestroy(); }
void CListUI::SetDelayedDestroy(bool delayed) { m_body->SetDelayedDestroy(delayed); }
int CListUI::FindSelectable(int index, bool forward) const { return m_body->FindSelectable(index, forward); }
SIZE CListUI::GetScrollPos() const { return m_body->GetScrollPos(); }
SIZE CListUI::GetScrollRange() const { return m_body->GetScrollRange(); }
void CListUI::SetScrollPos(SIZE pos) { m_body->SetScrollPos(pos); }
void CListUI::LineUp() { m_body->LineUp(); }
void CListUI::LineDown() { m_body->LineDown(); }
void CListUI::PageUp() { m_body->PageUp(); }
void CListUI::PageDown() { m_body->PageDown(); }
void CListUI::ScrollToTop() { m_body->ScrollToTop(); }
void CListUI::ScrollToBottom() { m_body->ScrollToBottom(); }
void CListUI::LineLeft() { m_body->LineLeft(); }
void CListUI::LineRight() { m_body->LineRight(); }
void CListUI::PageLeft() { m_body->PageLeft(); }
void CListUI::PageRight() { m_body->PageRight(); }
void CListUI::ScrollToLeft() { m_body->ScrollToLeft(); }
void CListUI::ScrollToRight() { m_body->ScrollToRight(); }
void CListUI::EnableScrollBar(bool vertical, bool horizontal) { m_body->EnableScrollBar(vertical, horizontal); }
CScrollBarUI* CListUI::GetVerticalScrollBar() const { return m_body->GetVerticalScrollBar(); }
CScrollBarUI* CListUI::GetHorizontalScrollBar() const { return m_body->GetHorizontalScrollBar(); }

// ---- Layout --------------------------------------------------------------------

void CListUI::SetPos(RECT rect) {
  CScrollBarUI* bar = m_body->GetVerticalScrollBar();
  bool barShown = bar && bar->IsVisible();
  // The OnSize handlers of the list, its header and its items may remove
  // or delete it, or end the form.
  CControlWatch watch(this);
  CVerticalLayoutUI::SetPos(rect);
  if (watch.Gone() || m_header == nullptr) return;
  RefreshColumnCount();
  // A hidden header still measures its columns, out of sight.
  bool hidden = !m_header->IsVisible();
  if (hidden) {
    for (int i = 0; i < m_header->GetCount(); ++i) m_header->GetItemAt(i)->SetParentVisible(true);
    // The hidden header is given a zero-height line as wide as the list, so its columns still get
    // widths.
    RECT line = {rect.left, 0, rect.right, 0};
    m_header->SetPos(line);
    if (watch.Gone()) return;
  }
  // The header was just laid out unscrolled, so it is shifted by the body's horizontal scroll to
  // line up with the rows.
  ShiftColumns(m_body->GetScrollPos().cx);
  if (watch.Gone()) return;
  if (hidden) {
    for (int i = 0; i < m_header->GetCount(); ++i) m_header->GetItemAt(i)->SetParentVisible(false);
  }
  // The body is laid out again in place, so the rows pick up the column rectangles just recorded.
  m_body->SetPos(m_body->GetPos());
  if (watch.Gone()) return;
  // Scaled columns leave room for the vertical bar, which the body decides
  // on only now.
  bool barShownNow = bar && bar->IsVisible();
  // The same-bar check guards against a handler having replaced the scroll bar; the second pass
  // sizes the scaled columns for the new bar state.
  if (m_header->IsScaleHeader() && barShownNow != barShown && bar == m_body->GetVerticalScrollBar()) SetPos(rect);
}

// ---- Events --------------------------------------------------------------------

int CListUI::FindShownItem(int index, int step) const {
  // Only visibility is checked, not whether the row is enabled; step is 1 or -1, and -1 comes back
  // when no row is found.
  for (int i = index; i >= 0 && i < GetCount(); i += step) {
    if (GetItemAt(i)->IsVisible()) return i;
  }
  return -1;
}

// The keys move over the rows the user sees. Up and Down pass over disabled
// rows too, since a row that takes no selection would leave none and the
// arrows dead; on the first or last such row they select it again. Home and
// End onto a disabled row keep the selection as it is.
bool CListUI::HandleKey(const TEventRecord& event) {
  int count = GetCount();
  switch (event.key) {
    case VK_PRIOR:
      PageUp();
      return true;
    case VK_NEXT:
      PageDown();
      return true;
    case VK_END: {
      int last = FindShownItem(count - 1, -1);
      if (last >= 0) SelectItem(last, true);
      return true;
    }
    case VK_HOME: {
      int first = FindShownItem(0, 1);
      if (first >= 0) SelectItem(first, true);
      return true;
    }
    case VK_UP: {
      // Handled keys return true even when nothing changes, so they do not go on to the base
      // class.
      if (m_selection.IsEmpty()) return true;
      int lowest = SelectionAt(0);
      for (int i = 1; i < m_selection.GetSize(); ++i) lowest = std::min(lowest, SelectionAt(i));
      // Backwards, or else the first usable row.
      int target = FindSelectable(lowest - 1, false);
      if (target < 0) return true;
      UnSelectAllItems();
      SelectItem(target, true);
      return true;
    }
    case VK_DOWN: {
      if (m_selection.IsEmpty()) return true;
      int highest = SelectionAt(0);
      for (int i = 1; i < m_selection.GetSize(); ++i) highest = std::max(highest, SelectionAt(i));
      // For example, with the selection {3, 7}, Down searches forward from 8, and if nothing is
      // found it falls back to the last selectable row.
      int target = FindSelectable(highest + 1, true);
      if (target < 0) target = FindSelectable(count - 1, false);
      if (target < 0) return true;
      UnSelectAllItems();
      SelectItem(target, true);
      return true;
    }
    case 'A':
      // Ctrl+A is left unhandled in single-select mode or without Ctrl, so it goes on to the base
      // class.
      if (m_singleSelect || (event.keyState & kKeyStateControl) == 0) return false;
      SelectAllItems();
      return true;
    default:
      return false;
  }
}

bool CListUI::HandleWheel(const TEventRecord& event) {
  int direction = LOWORD(event.wParam);
  // Directions other than these two are left to the base class.
  if (direction != kWheelAway && direction != kWheelTowards) return false;
  if (m_scrollSelect && m_singleSelect) {
    // With an empty selection the walk starts from row 0; a search that finds nothing gives -1,
    // which SelectItem refuses.
    int first = m_selection.IsEmpty() ? 0 : SelectionAt(0);
    if (direction == kWheelAway) {
      SelectItem(FindSelectable(first - 1, false), true);
    } else {
      SelectItem(FindSelectable(first + 1, true), true);
    }
    return true;
  }
  if (direction == kWheelAway) {
    LineUp();
  } else {
    LineDown();
  }
  return true;
}

void CListUI::DispatchEvent(TEventRecord& event) {
  CVerticalLayoutUI::DispatchEvent(event);
  // After the normal dispatch, a style reapply is also sent to the header and then, through the
  // manager, to the header's tree.
  if (event.type != kEventReapplyStyle || m_header == nullptr || m_manager == nullptr) return;
  m_header->DispatchEvent(event);
  m_manager->SendEventToTree(event, m_header);
}

void CListUI::DoEvent(TEventRecord& event) {
  // When the list takes no mouse input, mouse-range events go to the parent, or to the base class
  // when there is no parent.
  if (!IsMouseEnabled() && event.type >= kEventMouseMove && event.type <= kEventScrollWheel) {
    if (m_parent) {
      m_parent->DoEvent(event);
    } else {
      CVerticalLayoutUI::DoEvent(event);
    }
    return;
  }
  switch (event.type) {
    case kEventSetFocus:
    case kEventKillFocus:
      // Focus events only update m_focused, the flag EndRemoval resets, and they do not reach the
      // base class.
      m_focused = event.type == kEventSetFocus;
      return;
    case kEventKeyDown:
      // A disabled list keeps its selection and scroll place, whichever of
      // its rows holds the focus; keys and the wheel go on as those it does
      // not handle.
      if (IsEnabled() && HandleKey(event)) return;
      break;
    case kEventScrollWheel:
      if (IsEnabled() && HandleWheel(event)) return;
      break;
    default:
      break;
  }
  CVerticalLayoutUI::DoEvent(event);
}

// ---- Attributes and appearance ---------------------------------------------------

void CListUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  // A null value is read as an empty string, and a null name is ignored.
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"header") == 0) {
    // Only the exact value "hidden" hides the header; any other value shows it.
    if (m_header) m_header->SetVisible(wcscmp(value, L"hidden") != 0);
  } else if (wcscmp(name, L"headerbkimage") == 0) {
    if (m_header) m_header->SetBkImage(value);
  } else if (wcscmp(name, L"scrollselect") == 0) {
    SetScrollSelect(ReadBoolValue(value));
  } else if (wcscmp(name, L"multipleitem") == 0) {
    SetMultipleItem(ReadBoolValue(value));
  } else if (wcscmp(name, L"vscrollbar") == 0 || wcscmp(name, L"hscrollbar") == 0 ||
             wcscmp(name, L"vscrollbarstyle") == 0 || wcscmp(name, L"hscrollbarstyle") == 0) {
    // The bars belong to the body, which scrolls the items.
    m_body->SetAttribute(name, value);
  } else {
    // The shared helper decides the effect: names it does not know go to the layout, and the
    // others need a repaint, a relayout or nothing.
    switch (ApplyListInfoAttribute(m_listInfo, name, value, false)) {
      case EListInfoEffect::kUnknownName:
        CVerticalLayoutUI::SetAttribute(name, value);
        break;
      case EListInfoEffect::kRepaint:
        Invalidate();
        break;
      case EListInfoEffect::kRelayout:
        MarkLayoutDirty();
        break;
      case EListInfoEffect::kNone:
        break;
    }
  }
}

void CListUI::SetItemTextColor(DWORD color) {
  // Colour and image setters like this only repaint, because they change how rows look, not their
  // size.
  m_listInfo.textColor = color;
  Invalidate();
}

void CListUI::SetItemBkColor(DWORD color) {
  m_listInfo.bkColor = color;
  Invalidate();
}

void CListUI::SetItemBkImage(const wchar_t* image) {
  m_listInfo.bkImage.Assign(image ? image : L"");
  Invalidate();
}

void CListUI::SetAlternateBk(bool alternate) {
  m_listInfo.alternateBk = alternate;
  Invalidate();
}

void CListUI::SetSelectedItemTextColor(DWORD color) {
  m_listInfo.selectedTextColor = color;
  Invalidate();
}

void CListUI::SetSelectedItemBkColor(DWORD color) {
  m_listInfo.selectedBkColor = color;
  Invalidate();
}

void CListUI::SetSelectedItemImage(const wchar_t* image) {
  m_listInfo.selectedImage.Assign(image ? image : L"");
  Invalidate();
}

void CListUI::SetHotItemTextColor(DWORD color) {
  m_listInfo.hotTextColor = color;
  Invalidate();
}

void CListUI::SetHotItemBkColor(DWORD color) {
  m_listInfo.hotBkColor = color;
  Invalidate();
}

void CListUI::SetHotItemImage(const wchar_t* image) {
  m_listInfo.hotImage.Assign(image ? image : L"");
  Invalidate();
}

void CListUI::SetDisabledItemTextColor(DWORD color) {
  m_listInfo.disabledTextColor = color;
  Invalidate();
}

void CListUI::SetDisabledItemBkColor(DWORD color) {
  m_listInfo.disabledBkColor = color;
  Invalidate();
}

void CListUI::SetDisabledItemImage(const wchar_t* image) {
  m_listInfo.disabledImage.Assign(image ? image : L"");
  Invalidate();
}

void CListUI::SetItemLineColor(DWORD color) {
  m_listInfo.lineColor = color;
  Invalidate();
}

void CListUI::SetItemTextPadding(RECT padding) {
  // Padding changes the space that text takes, so this needs a relayout rather than a repaint.
  m_listInfo.textPadding = padding;
  MarkLayoutDirty();
}

void CListUI::SetItemShowHtml(bool showHtml) {
  // Setting the same value again does nothing, which avoids a needless relayout.
  if (m_listInfo.showHtml == showHtml) return;
  m_listInfo.showHtml = showHtml;
  MarkLayoutDirty();
}

}  // namespace Zorvik
