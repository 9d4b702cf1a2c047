#pragma once

#include <windows.h>

#include "controls/IListUI.h"

namespace Zorvik {

class CControlUI;

// Painting helpers that every kind of list item shares.

// An item's background: the colour of its state (alternate rows have none),
// the image of its state, its own background image or the owner's, and a
// bottom line. Images that fail to draw are forgotten.
void DrawListItemBk(CControlUI& item, HDC hdc, tagTListInfo& info, int index, bool selected, bool hot);

// The owner's text colour for an item in that state (disabled wins, then
// selected, then hot).
DWORD ListItemTextColor(const tagTListInfo& info, bool hot, bool selected, bool enabled);

// The item's own text across the rectangle less the owner's text padding,
// on one line in the owner's item font and alignment (HTML without links
// with "itemshowhtml"); nothing for an empty text or without a manager.
void DrawListItemText(CControlUI& item, HDC hdc, const RECT& rect, const tagTListInfo& info, DWORD color);

// A 1-pixel line between two points in the owner's line colour, adjusted
// like every colour the item paints.
void DrawListItemLine(CControlUI& item, HDC hdc, const tagTListInfo& info, int x0, int y0, int x1, int y1);

}  // namespace Zorvik
