/*
 * Lays out the children in a grid, row by row. SetPos fixes the column count and column width,
 * then walks the children in order. When a row begins it measures that row's height with
 * MeasureRow, and it centres each child in its cell. Visible floating children are placed apart
 * and take no cell, and hidden ones are skipped. The height of the rows then goes to
 * LayoutScrollBars. SetItemSize and SetColumns only store their value and mark the layout dirty;
 * the "itemsize" and "columns" attributes reach them through SetAttribute.
 */
#include "core/CTileLayoutUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "core/CScrollBarUI.h"

namespace Zorvik {

namespace {

// Height offered to a child that is asked how tall it wants to be.
const int kUnboundedHeight = 9999;

}  // namespace

CTileLayoutUI::CTileLayoutUI() {}

const wchar_t* CTileLayoutUI::GetClass() const { return L"TileLayoutUI"; }

LPVOID CTileLayoutUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"TileLayout") == 0) return static_cast<CTileLayoutUI*>(this);
  return CContainerUI::GetInterface(name);
}

// An unchanged size returns early, so no relayout is requested.
void CTileLayoutUI::SetItemSize(SIZE size) {
  if (m_itemSize.cx == size.cx && m_itemSize.cy == size.cy) return;
  m_itemSize = size;
  MarkLayoutDirty();
}

// Counts below 1 are ignored, so m_columns stays at least 1 and SetPos can divide by it. A
// positive item width overrides this count on the next SetPos.
void CTileLayoutUI::SetColumns(int columns) {
  if (columns < 1) return;
  m_columns = columns;
  MarkLayoutDirty();
}

// The cells of a row give up the child padding between them: half of it on
// each inner side, so the outer edges of the row keep their full width. Every
// member is measured against the row's first child's limits.
int CTileLayoutUI::MeasureRow(int first, int columnWidth) const {
  const CControlUI* lead = GetItemAt(first);
  int rowHeight = 0;
  int column = 0;
  // The scan stops after m_columns counted children and skips hidden and floating ones as SetPos
  // does, so the row measured is the row SetPos fills.
  for (int i = first; i < m_items.GetSize() && column < m_columns; ++i) {
    CControlUI* child = GetItemAt(i);
    if (!child->IsVisible() || child->IsFloat()) continue;
    RECT padding = child->GetPadding();
    int width = columnWidth - padding.left - padding.right;
    bool outerCell = column == 0 || column == m_columns - 1;
    // Example: with a child padding of 10, a middle cell loses 10 and a first or last cell loses
    // 5, on top of the child's own horizontal padding.
    width -= outerCell ? m_childPadding / 2 : m_childPadding;
    width = ClampWidth(lead, width);
    // The child is asked how tall it wants to be at the cell's width, with kUnboundedHeight as the
    // offered height.
    SIZE size = child->EstimateSize(SIZE{width, kUnboundedHeight});
    size.cy = ClampHeight(lead, size.cy);
    // The row height includes each child's vertical padding.
    rowHeight = std::max(rowHeight, static_cast<int>(size.cy + padding.top + padding.bottom));
    ++column;
  }
  return rowHeight;
}

void CTileLayoutUI::SetPos(RECT rect) {
  // The OnSize handlers of the layout and of its children may remove or
  // delete it, or end the form.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  // If the SetPos handlers removed or deleted the layout, no member may be touched.
  if (watch.Gone()) return;
  RECT inner = GetInnerRect();
  // With no children the bars are still laid out, for a content height of 0.
  if (m_items.IsEmpty()) {
    LayoutScrollBars(inner, 0, 0);
    return;
  }
  int width = inner.right - inner.left;
  // Example: an inner width of 350 and an item width of 100 give 3 columns; an inner width below
  // one item still gives 1.
  if (m_itemSize.cx > 0) m_columns = std::max<int>(1, width / m_itemSize.cx);
  int columnWidth = width / m_columns;
  // With a horizontal bar shown, the columns share the whole content width, which is the inner
  // width plus the bar's range.
  if (IsHorizontalBarShown()) columnWidth = (width + m_horizontalScrollBar->GetScrollRange()) / m_columns;

  int rowStart = inner.left - (IsHorizontalBarShown() ? m_horizontalScrollBar->GetScrollPos() : 0);
  int scrolled = IsVerticalBarShown() ? m_verticalScrollBar->GetScrollPos() : 0;
  int x = rowStart;
  int y = inner.top - scrolled;
  int rowHeight = 0;
  int placed = 0;
  int needed = 0;
  int halfGap = m_childPadding / 2;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = GetItemAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      if (watch.Gone()) return;
      continue;
    }
    // placed counts only grid children, so floating and hidden children do not shift the columns.
    // With 3 columns, placed 0 starts a row and placed 2 ends it.
    bool firstInRow = placed % m_columns == 0;
    bool lastInRow = (placed + 1) % m_columns == 0;
    if (firstInRow) rowHeight = MeasureRow(i, columnWidth);
    RECT padding = child->GetPadding();
    RECT cell;
    // Inner cell edges give up half the gap on each side. The first cell keeps its left edge, and
    // the last cell gets back the half gap on its right.
    cell.left = x + padding.left + (firstInRow ? 0 : halfGap);
    cell.right = x + columnWidth - halfGap - padding.right + (lastInRow ? halfGap : 0);
    cell.top = y + padding.top;
    cell.bottom = y + rowHeight;

    int cellWidth = cell.right - cell.left;
    int cellHeight = rowHeight - padding.top;
    SIZE size = child->EstimateSize(SIZE{cellWidth, cellHeight});
    // An estimate of 0 in either axis means the child fills its cell.
    if (size.cx == 0) size.cx = cellWidth;
    if (size.cy == 0) size.cy = cellHeight;
    size.cx = ClampWidth(child, size.cx);
    size.cy = ClampHeight(child, size.cy);
    // Example: for a cell from 0 to 100 and a width of 60, left is 20.
    int left = (cell.left + cell.right - size.cx) / 2;
    int top = (cell.top + cell.bottom - size.cy) / 2;
    child->SetPos(RECT{left, top, left + size.cx, top + size.cy});
    if (watch.Gone()) return;

    ++placed;
    if (lastInRow) {
      x = rowStart;
      // The next row starts below this row's height plus one child padding.
      y += rowHeight + m_childPadding;
      rowHeight = 0;
    } else {
      x += columnWidth;
    }
    // needed ends as the bottom of the last cell in content coordinates; adding scrolled undoes
    // the vertical scroll shift.
    needed = cell.bottom - inner.top + scrolled;
  }
  // Only a content height is passed; the content width passed is 0.
  LayoutScrollBars(inner, 0, needed);
}

void CTileLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"itemsize") == 0) {
    SetItemSize(ReadSizeValue(value));
  } else if (wcscmp(name, L"columns") == 0) {
    SetColumns(ReadIntValue(value));
  } else {
    // Names other than "itemsize" and "columns" go to the container.
    CContainerUI::SetAttribute(name, value);
  }
}

}  // namespace Zorvik
