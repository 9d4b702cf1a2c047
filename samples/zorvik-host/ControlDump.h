#pragma once

#include <string>
#include <vector>

namespace Zorvik {
class CControlUI;
}

// Appends a control's state to a "control" log line as key=value fields:
// class, pos, visible, enabled, focused and text for every control, then the
// fields of each control kind it belongs to: scrollpos and scrollrange
// (horizontal,vertical) of containers, selected of tab layouts; cursel of
// lists and combo boxes, selection of lists, dropped of combo boxes, index
// and selected of list items, and itemtext, expanded, checked, children and
// indent of tree nodes. Control kinds add theirs to the table in
// ControlDump.cpp.
void DumpControl(Zorvik::CControlUI* control, std::vector<std::string>& fields);
