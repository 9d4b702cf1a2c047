#pragma once

#include <string>
#include <vector>

namespace Zorvik {
class CControlUI;
}

// Appends a control's state to a "control" log line as key=value fields:
// class, pos, visible, enabled, focused and text for every control, then the
// fields of each control kind it belongs to (see the table in
// ControlDump.cpp, which control kinds extend).
void DumpControl(Zorvik::CControlUI* control, std::vector<std::string>& fields);
