/*
 * Paints the parts every list item shares from its owner's appearance record: background colour
 * and image by state, the text in the state's colour, and separator lines. Shared images that fail
 * are emptied in the record itself, so every item of that owner stops trying them.
 */
#include "controls/ListItemPainting.h"

#include "core/CControlUI.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Draws one of the owner's shared images; one that fails is forgotten so
// that no item tries it again.
bool DrawSharedImage(CControlUI& item, HDC hdc, CWideString& image) {
  if (image.IsEmpty()) return false;
  if (item.DrawImage(hdc, image.GetData())) return true;
  image.Empty();
  return false;
}

}  // namespace

void DrawListItemBk(CControlUI& item, HDC hdc, tagTListInfo& info, int index, bool selected, bool hot) {
  // With alternateBk, odd rows get no base colour: index 3 starts at 0 and stays unfilled unless
  // it is hot, selected or disabled.
  bool plainRow = !info.alternateBk || index % 2 == 0;
  bool enabled = item.IsEnabled();
  DWORD color = plainRow ? info.bkColor : 0;
  // Later checks override earlier ones, so disabled beats selected, which beats hot.
  if (hot) color = info.hotBkColor;
  if (selected) color = info.selectedBkColor;
  if (!enabled) color = info.disabledBkColor;
  if (color != 0) CRenderKit::DrawColor(hdc, item.GetPos(), item.ApplyHslToColor(color));

  // A drawn state image ends painting, skipping the item's own image and the bottom line.
  if (!enabled && DrawSharedImage(item, hdc, info.disabledImage)) return;
  if (selected && DrawSharedImage(item, hdc, info.selectedImage)) return;
  if (hot && DrawSharedImage(item, hdc, info.hotImage)) return;

  CWideString ownImage = item.GetBkImage();
  if (!ownImage.IsEmpty()) {
    // The item's own image is drawn only on plain rows, and one that fails is cleared from the
    // item.
    if (plainRow && !item.DrawImage(hdc, ownImage.GetData())) item.SetBkImage(L"");
  } else if (DrawSharedImage(item, hdc, info.bkImage)) {
    return;
  }
  if (info.lineColor != 0 && info.showHLine) {
    RECT rect = item.GetPos();
    // The line sits on the item's last pixel row, one above its bottom edge.
    DrawListItemLine(item, hdc, info, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
  }
}

DWORD ListItemTextColor(const tagTListInfo& info, bool hot, bool selected, bool enabled) {
  DWORD color = info.textColor;
  if (hot) color = info.hotTextColor;
  if (selected) color = info.selectedTextColor;
  if (!enabled) color = info.disabledTextColor;
  return color;
}

void DrawListItemText(CControlUI& item, HDC hdc, const RECT& rect, const tagTListInfo& info, DWORD color) {
  CWindowManagerUI* manager = item.GetManager();
  CWideString text = item.GetText();
  if (manager == nullptr || text.IsEmpty()) return;
  RECT textRect = rect;
  textRect.left += info.textPadding.left;
  textRect.right -= info.textPadding.right;
  textRect.top += info.textPadding.top;
  textRect.bottom -= info.textPadding.bottom;
  UINT style = info.textStyle | DT_SINGLELINE;
  if (info.showHtml) {
    int links = 0;
    CRenderKit::DrawHtmlText(hdc, manager, textRect, text.GetData(), color, nullptr, nullptr, links, style);
  } else {
    CRenderKit::DrawText(hdc, manager, textRect, text.GetData(), color, info.font, style);
  }
}

void DrawListItemLine(CControlUI& item, HDC hdc, const tagTListInfo& info, int x0, int y0, int x1, int y1) {
  RECT line = {x0, y0, x1, y1};
  CRenderKit::DrawLine(hdc, line, 1, item.ApplyHslToColor(info.lineColor));
}

}  // namespace Zorvik
