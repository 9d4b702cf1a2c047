/*
 * Lays out a list's header row. EstimateSize adds up the item widths and takes the tallest item or
 * the default font height as the row height. SetPos places the visible, non-floating items from
 * left to right in two passes. The first pass totals the requested widths (each child's estimated
 * width, or with "scaleheader" its scale percent of the header width less the list's visible
 * vertical bar) plus paddings and gaps, counting children that request 0 as sharers. The second
 * pass gives each sharer an equal share of what remains, gives the last one the remainder, and
 * positions every child, stopping if a child's SetPos destroys the header.
 */
#include "controls/CListHeaderUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "controls/CListHeaderItemUI.h"
#include "core/CScrollBarUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Room around the default font in a header without a height.
const int kHeaderTextAir = 6;

}  // namespace

CListHeaderUI::CListHeaderUI() {}

const wchar_t* CListHeaderUI::GetClass() const { return L"ListHeaderUI"; }

LPVOID CListHeaderUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ListHeader") == 0) return static_cast<CListHeaderUI*>(this);
  return CHorizontalLayoutUI::GetInterface(name);
}

void CListHeaderUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  // Only "scaleheader" is handled here; all other names go to the horizontal layout.
  if (wcscmp(name, L"scaleheader") == 0) {
    SetScaleHeader(ReadBoolValue(value));
    return;
  }
  CHorizontalLayoutUI::SetAttribute(name, value);
}

SIZE CListHeaderUI::EstimateSize(SIZE available) {
  // A fixed height wins over the item heights.
  SIZE size = {0, m_fixedHeight};
  int tallest = 0;
  // Every item counts, also under a hidden header, whose columns the list
  // still lays out.
  for (int i = 0; i < m_items.GetSize(); ++i) {
    SIZE wanted = ChildAt(i)->EstimateSize(available);
    size.cx += wanted.cx;
    tallest = std::max<int>(tallest, wanted.cy);
  }
  if (size.cy == 0 && m_manager) {
    // Example: items at most 30 high and a 16-pixel default font give max(30, 16 + 6) = 30.
    size.cy = std::max<int>(tallest, m_manager->GetDefaultFontInfo()->metrics.tmHeight + kHeaderTextAir);
  }
  return size;
}

int CListHeaderUI::GetParentBarWidth() const {
  // The list is reached through the parent's container interface; no parent, no container or a
  // hidden bar each give 0.
  CContainerUI* parent = m_parent ? static_cast<CContainerUI*>(m_parent->GetInterface(L"Container")) : nullptr;
  CScrollBarUI* bar = parent ? parent->GetVerticalScrollBar() : nullptr;
  return bar && bar->IsVisible() ? bar->GetFixedWidth() : 0;
}

int CListHeaderUI::GetWantedWidth(CControlUI* child, SIZE available, int scaleBase) {
  if (!m_scaleHeader) return child->EstimateSize(available).cx;
  CListHeaderItemUI* item = static_cast<CListHeaderItemUI*>(child->GetInterface(L"ListHeaderItem"));
  int scale = item ? item->GetScale() : 0;
  // Example: scale 25 with a scale base of 400 gives 100. An item without the ListHeaderItem
  // interface, or with scale 0, requests 0 and shares.
  return static_cast<int>(scale * static_cast<double>(scaleBase) / 100.0);
}

void CListHeaderUI::SetPos(RECT rect) {
  // The OnSize handlers of the header and of its items may remove or
  // delete it, or end the form.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  // If the base SetPos destroyed the header, it returns at once without touching any member.
  if (watch.Gone()) return;
  RECT inner = {m_itemRect.left + m_inset.left, m_itemRect.top + m_inset.top, m_itemRect.right - m_inset.right,
                m_itemRect.bottom - m_inset.bottom};
  SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
  // The scale base is the full outer width less the list's visible vertical bar, not the inset
  // width that the shares come from.
  int scaleBase = (m_itemRect.right - m_itemRect.left) - GetParentBarWidth();

  // First the fixed and scaled widths, then the shares of the others.
  int sharing = 0;
  int fixedTotal = 0;
  int placed = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    if (!child->IsVisible() || child->IsFloat()) continue;
    int width = GetWantedWidth(child, available, scaleBase);
    if (width == 0) {
      ++sharing;
    } else {
      // Widths are clamped to the child's limits before they are summed, matching what the second
      // pass places.
      fixedTotal += ClampWidth(child, width);
    }
    RECT padding = child->GetPadding();
    fixedTotal += padding.left + padding.right;
    ++placed;
  }
  // m_childPadding counts once between each neighbouring pair of placed items.
  fixedTotal += (placed - 1) * m_childPadding;
  int share = sharing > 0 ? std::max<int>(0, (available.cx - fixedTotal) / sharing) : 0;
  // The last sharing item takes what the division leaves.
  int lastShare = std::max<int>(0, available.cx - fixedTotal - share * (sharing - 1));

  int x = inner.left;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      // Floating children are placed by their own rules and take no room in the row.
      PlaceFloatChild(i);
      if (watch.Gone()) return;
      continue;
    }
    RECT padding = child->GetPadding();
    int width = GetWantedWidth(child, available, scaleBase);
    // The pre-decrement counts the sharers down, so the one that brings the count to 0 takes
    // lastShare.
    if (width == 0) width = --sharing == 0 ? lastShare : share;
    width = ClampWidth(child, width);
    int height = child->GetFixedHeight();
    // Without a fixed height, a child fills the inner height less its vertical padding.
    if (height == 0) height = std::max<int>(0, available.cy - padding.top - padding.bottom);
    height = ClampHeight(child, height);
    RECT pos = {x + padding.left, inner.top + padding.top, x + padding.left + width, inner.top + padding.top + height};
    child->SetPos(pos);
    // A child's SetPos can destroy the header too, and the loop must not continue after that.
    if (watch.Gone()) return;
    x += padding.left + width + padding.right + m_childPadding;
  }
}

}  // namespace Zorvik
