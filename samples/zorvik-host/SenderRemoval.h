#pragma once

#include <string>

#include "base/TNotifyRecord.h"

class CHostWnd;

// What an application's notification handler may do to the control that
// notified, armed by the command ["removeon", type, sender, what] and done
// once, inside the handler, by the next notification of that type from that
// sender (after its line is written):
//
//   "self"        the sender leaves its container (a list item its list),
//                 which deletes it through the manager's queue
//   "self-now"    the same, but the containers on the way delete at once
//   "parent"      the sender's container (a list item's list) leaves its own
//   "parent-now"  the same, deleted at once
//   "form"        the whole form is replaced by a new copy of the host's form
//
// A "removed" line with the sender's name follows what was done.
void ArmSenderRemoval(const std::wstring& type, const std::wstring& sender, const std::string& what);
void RunArmedRemoval(CHostWnd& host, const Zorvik::TNotifyRecord& notify);
