#pragma once

#include <string>

class CHostWnd;

// Runs one command line from the host's stdin on the UI thread. A command is
// a JSON array whose first item names it; its answers are log lines:
//
//   ["sync"]                            "sync": everything before it is done and painted
//   ["inputsync"]                       "sync" as well, once the real keyboard and mouse input
//                                       queued before it has been handled too
//   ["notify", name, type, wParam, lParam]  the named control sends a notification
//   ["set", name, attribute, value]     the named control takes an attribute, as from XML
//   ["dump", name, ...]                 "control" lines with each control's state
//   ["chart", name, what, ...]          data for a chart view (see FeedChart)
//   ["select", name, index]             a tab layout selects a page
//   ["selectitem", name, index, focus]  a list or combo box selects an item, the
//                                       item taking the focus when focus is true
//   ["activate", name]                  code activates the control (a combo box drops down)
//   ["focus"]                           "focus" with the name and class of the control
//                                       that has the form's focus (empty: none)
//   ["messagebox", text]               a message box over the form; "messagebox" with its
//                                       result once it is closed
//   ["removeat", name, index]           a container, list or tree removes a child
//   ["removeall", name]                 a container, list or tree removes every child
//   ["moveitem", name, child, index]    a container, list or combo box moves a child
//   ["removenode", tree, node]          a tree view removes a node and its subtree
//   ["removeon", type, sender, what]    the handler of sender's next "type" removes it (SenderRemoval.h)
//   ["build", name, markup]             XML text or a skin file is built into the named container;
//                                       "built" answers with the first control's name
//   ["buildat", name, index, markup]    the same, the first control inserted at the index
//
// Control kinds add their commands to the table in HostCommands.cpp, for
// example to give a list its items from code.
void RunHostCommand(CHostWnd& host, const std::string& line);
