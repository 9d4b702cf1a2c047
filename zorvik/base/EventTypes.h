#pragma once

namespace Zorvik {

// Types of the events the manager delivers to controls (TEventRecord::type).
enum EventType {
  kEventKeyDown = 3,
  kEventKeyUp = 4,
  kEventChar = 5,
  kEventSysKey = 6,
  kEventMouseMove = 9,
  kEventMouseLeave = 10,
  kEventMouseEnter = 11,
  kEventMouseHover = 12,
  kEventButtonDown = 13,
  kEventButtonUp = 14,
  kEventRightButtonDown = 15,
  kEventDoubleClick = 16,
  kEventContextMenu = 17,
  kEventScrollWheel = 18,
  kEventKillFocus = 20,
  kEventSetFocus = 21,
  kEventWindowSize = 22,
  kEventSetCursor = 23,
  kEventTimer = 24,
  kEventReapplyStyle = 27,
};

// Key state bits of events (see CWindowManagerUI::MapKeyState).
const unsigned kKeyStateLeftButton = 0x01;
const unsigned kKeyStateRightButton = 0x02;
const unsigned kKeyStateShift = 0x04;
const unsigned kKeyStateControl = 0x08;
const unsigned kKeyStateAlt = 0x20;

// Control flags (CControlUI::GetControlFlags).
const unsigned kFlagTabStop = 0x1;
const unsigned kFlagSetCursor = 0x2;
const unsigned kFlagWantReturn = 0x4;

// Flags of CControlUI::FindControl.
const unsigned kFindVisible = 0x1;
const unsigned kFindEnabled = 0x2;
const unsigned kFindHitTest = 0x4;
const unsigned kFindTopFirst = 0x8;     // containers search their last child first
const unsigned kFindMeFirst = 0x80000000;  // containers ask themselves before their children

}  // namespace Zorvik
