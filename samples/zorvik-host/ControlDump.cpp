/*
 * Turns one control's state into key=value text fields for the host's "control" log line.
 * DumpControl first appends the fields every control has, then walks kKindDumps and runs each row
 * whose interface name the control answers. A control answering several names gets every matching
 * set of fields, in table order. Each dump function asks GetInterface again for the same name and
 * static_casts the answer, which holds only because DumpControl calls it after that name answered
 * non-null. Text goes through HostOutput::Field, booleans through Flag, and rectangles and pairs
 * as comma-joined numbers.
 */
#include "ControlDump.h"

#include <windows.h>
#include <richedit.h>

#include <cstdio>

#include "HostOutput.h"
#include "controls/CActiveXUI.h"
#include "controls/CButtonUI.h"
#include "controls/CChartViewUI.h"
#include "controls/CComboUI.h"
#include "controls/CDateTimeUI.h"
#include "controls/CEditUI.h"
#include "controls/CEditWnd.h"
#include "controls/CGifAnimUI.h"
#include "controls/COptionUI.h"
#include "controls/CProgressUI.h"
#include "controls/CRichEditUI.h"
#include "controls/CSliderUI.h"
#include "controls/CTreeNodeUI.h"
#include "controls/IListUI.h"
#include "core/CContainerUI.h"
#include "core/CControlUI.h"
#include "core/CScrollBarUI.h"
#include "core/CTabLayoutUI.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;

namespace {

// Booleans show in the log as "1" or "0".
std::string Flag(bool on) { return on ? "1" : "0"; }

// Order is left,top,right,bottom; a rectangle from (10,20) to (110,60) gives "10,20,110,60".
std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// cx then cy; for scroll values that is horizontal then vertical.
std::string PairText(const SIZE& size) { return std::to_string(size.cx) + "," + std::to_string(size.cy); }

// Scroll position and range, horizontal then vertical (0 without a bar).
void DumpContainer(CControlUI* control, std::vector<std::string>& fields) {
  auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
  fields.push_back("scrollpos=" + PairText(container->GetScrollPos()));
  fields.push_back("scrollrange=" + PairText(container->GetScrollRange()));
}

void DumpTabLayout(CControlUI* control, std::vector<std::string>& fields) {
  auto* tabs = static_cast<CTabLayoutUI*>(control->GetInterface(L"TabLayout"));
  fields.push_back("selected=" + std::to_string(tabs->GetCurSel()));
}

void DumpButton(CControlUI* control, std::vector<std::string>& fields) {
  auto* button = static_cast<CButtonUI*>(control->GetInterface(L"Button"));
  // The state is a bit set tested bit by bit, so hot and pushed can both read 1 at once.
  fields.push_back("hot=" + Flag((button->GetState() & CButtonUI::kStateHot) != 0));
  fields.push_back("pushed=" + Flag((button->GetState() & CButtonUI::kStatePushed) != 0));
}

void DumpOption(CControlUI* control, std::vector<std::string>& fields) {
  auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
  fields.push_back("selected=" + Flag(option->IsSelected()));
  fields.push_back("group=" + HostOutput::Field(option->GetGroup().GetData()));
}

void DumpProgress(CControlUI* control, std::vector<std::string>& fields) {
  auto* progress = static_cast<CProgressUI*>(control->GetInterface(L"Progress"));
  fields.push_back("value=" + std::to_string(progress->GetValue()));
  fields.push_back("min=" + std::to_string(progress->GetMinValue()));
  fields.push_back("max=" + std::to_string(progress->GetMaxValue()));
}

void DumpSlider(CControlUI* control, std::vector<std::string>& fields) {
  auto* slider = static_cast<CSliderUI*>(control->GetInterface(L"Slider"));
  fields.push_back("thumb=" + RectText(slider->GetThumbRect()));
}

// The interval a control's timer was given (the manager's record), or "-"
// while it does not run.
std::string TimerText(CControlUI* control, int timerId) {
  CWindowManagerUI* manager = control->GetManager();
  // The manager is checked on every pass, so a control without one goes straight to "-".
  for (int i = 0; manager != nullptr && i < manager->GetTimerCount(); ++i) {
    const TTimerEntry* entry = manager->GetTimerAt(i);
    // Killed entries are skipped, so a timer whose record lingers after it stopped still reads
    // "-"; the first live match wins.
    if (entry->control == control && entry->controlTimerId == timerId && !entry->killed) {
      return std::to_string(entry->elapse);
    }
  }
  return "-";
}

// The frame on show and the interval its window timer was given (the
// manager's record; "-" while no timer runs).
void DumpGifAnim(CControlUI* control, std::vector<std::string>& fields) {
  auto* gif = static_cast<CGifAnimUI*>(control->GetInterface(L"GifAnim"));
  fields.push_back("loaded=" + Flag(gif->IsLoaded()));
  fields.push_back("frames=" + std::to_string(gif->GetFrameCount()));
  fields.push_back("frame=" + std::to_string(gif->GetCurrentFrame()));
  // The frame timer's id is the one the control passes, so only its own timer entry is matched.
  fields.push_back("timer=" + TimerText(gif, CGifAnimUI::kFrameTimerId));
}

void DumpChartView(CControlUI* control, std::vector<std::string>& fields) {
  CChartAxis& axis = static_cast<CChartViewUI*>(control->GetInterface(L"ChartView"))->GetAxis();
  fields.push_back("range=" + std::to_string(axis.GetMinimum()) + "," + std::to_string(axis.GetMaximum()));
  fields.push_back("step=" + std::to_string(axis.GetStep()));
  std::string ticks;
  // The first tick gets no leading comma; an axis with no ticks writes an empty "ticks=".
  for (int i = 0; i < axis.GetTickCount(); ++i) ticks += (i ? "," : "") + std::to_string(axis.GetTick(i));
  fields.push_back("ticks=" + ticks);
  fields.push_back("zeroline=" + std::to_string(axis.GetZeroLine()));
}

// A hosted object: whether creation has run, and what GetControl answers.
void DumpActiveX(CControlUI* control, std::vector<std::string>& fields) {
  auto* activeX = static_cast<CActiveXUI*>(control->GetInterface(L"ActiveX"));
  IUnknown* object = nullptr;
  // Only the HRESULT is kept; any reference handed out is released at once.
  HRESULT hr = activeX->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object));
  if (object) object->Release();
  char text[16];
  // Printed as eight hex digits, so S_OK shows as 0x00000000.
  snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  fields.push_back("created=" + Flag(activeX->IsCreated()));
  fields.push_back(std::string("getcontrol=") + text);
}

// The current selection; for lists every selected index in the order of
// selection.
void DumpListOwner(CControlUI* control, std::vector<std::string>& fields) {
  auto* owner = static_cast<IListOwnerUI*>(control->GetInterface(L"IListOwner"));
  fields.push_back("cursel=" + std::to_string(owner->GetCurSel()));
  // An owner that does not answer IList gets only cursel; the header names combo boxes among the
  // owners.
  auto* list = static_cast<IListUI*>(control->GetInterface(L"IList"));
  if (list == nullptr) return;
  std::string selection;
  int index = list->GetNextSelItem(-1);
  // The walk stops after GetSelectItemCount entries or at a negative index, whichever comes first,
  // so a count and a chain that disagree cannot loop forever; selecting 4 and then 1 gives "4,1".
  for (int n = 0; n < list->GetSelectItemCount() && index >= 0; ++n, index = list->GetNextSelItem(index)) {
    selection += (n ? "," : "") + std::to_string(index);
  }
  fields.push_back("selection=" + selection);
}

void DumpCombo(CControlUI* control, std::vector<std::string>& fields) {
  fields.push_back("dropped=" + Flag(static_cast<CComboUI*>(control->GetInterface(L"Combo"))->IsDroppedDown()));
}

void DumpListItem(CControlUI* control, std::vector<std::string>& fields) {
  auto* item = static_cast<IListItemUI*>(control->GetInterface(L"ListItem"));
  fields.push_back("index=" + std::to_string(item->GetIndex()));
  fields.push_back("selected=" + Flag(item->IsSelected()));
}

void DumpTreeNode(CControlUI* control, std::vector<std::string>& fields) {
  auto* node = static_cast<CTreeNodeUI*>(control->GetInterface(L"TreeNode"));
  fields.push_back("itemtext=" + HostOutput::Field(node->GetItemText().GetData()));
  fields.push_back("expanded=" + Flag(node->IsExpandedNode()));
  fields.push_back("checked=" + Flag(node->IsChecked()));
  fields.push_back("children=" + std::to_string(node->ChildNodeCount()));
  // indent is the fixed width of the node's indent-line control, not a level count.
  fields.push_back("indent=" + std::to_string(node->GetIndentLine()->GetFixedWidth()));
}

// A native child window's rectangle in its parent's client coordinates.
std::string ChildRect(HWND window) {
  // A null handle or a window already destroyed reads "none".
  if (window == nullptr || !::IsWindow(window)) return "none";
  RECT rect;
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return RectText(rect);
}

// native: the open edit window's rectangle, or "none"; timer: the interval
// of the timer that reports changes.
void DumpEdit(CControlUI* control, std::vector<std::string>& fields) {
  auto* edit = static_cast<CEditUI*>(control->GetInterface(L"Edit"));
  CEditWnd* window = edit->GetNativeWindow();
  // With no edit window open the null handle makes ChildRect write "none".
  fields.push_back("native=" + ChildRect(window ? window->GetHWND() : nullptr));
  fields.push_back("timer=" + TimerText(edit, CEditUI::kTimerId));
}

// open: whether the picker is open; date: the control's date.
void DumpDateTime(CControlUI* control, std::vector<std::string>& fields) {
  auto* dateTime = static_cast<CDateTimeUI*>(control->GetInterface(L"DateTime"));
  const SYSTEMTIME& date = dateTime->GetTime();
  char text[32];
  // Fields are zero-padded; year 7, month 3, day 9 prints "0007-03-09".
  snprintf(text, sizeof text, "%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
  // The picker counts as open exactly while the control holds a native window.
  fields.push_back("open=" + Flag(dateTime->GetNativeWindow() != nullptr));
  fields.push_back(std::string("date=") + text);
}

// tip: whether the tip shows; vbar: the vertical bar's "visible,position,range"
// or "none"; zoom: the text services' zoom as "numerator/denominator".
void DumpRichEdit(CControlUI* control, std::vector<std::string>& fields) {
  auto* richEdit = static_cast<CRichEditUI*>(control->GetInterface(L"RichEdit"));
  fields.push_back("tip=" + Flag(richEdit->IsTipShown()));
  CScrollBarUI* bar = richEdit->GetVerticalScrollBar();
  // Visibility, position and range are joined by commas; without a vertical bar the field is
  // "vbar=none".
  fields.push_back(bar ? "vbar=" + Flag(bar->IsVisible()) + "," + std::to_string(bar->GetScrollPos()) + "," +
                             std::to_string(bar->GetScrollRange())
                       : std::string("vbar=none"));
  // Both start at 0, so a reply that leaves them untouched prints "0/0".
  WPARAM numerator = 0;
  LPARAM denominator = 0;
  LRESULT result = 0;
  // EM_GETZOOM fills the numerator and denominator through the pointers passed as wParam and
  // lParam.
  richEdit->TxSendMessage(EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator), reinterpret_cast<LPARAM>(&denominator),
                          &result);
  fields.push_back("zoom=" + std::to_string(numerator) + "/" + std::to_string(denominator));
}

// A table row pairs a kind's GetInterface name with the function that appends that kind's fields.
struct TKindDump {
  const wchar_t* interfaceName;  // the kind's answer to GetInterface
  void (*dump)(CControlUI* control, std::vector<std::string>& fields);
};

// Control kinds with state of their own add a row here.
const TKindDump kKindDumps[] = {
    {L"Container", DumpContainer},
    {L"TabLayout", DumpTabLayout},
    {L"Button", DumpButton},
    {L"Option", DumpOption},
    {L"Progress", DumpProgress},
    {L"Slider", DumpSlider},
    {L"GifAnim", DumpGifAnim},
    {L"ChartView", DumpChartView},
    {L"ActiveX", DumpActiveX},
    {L"IListOwner", DumpListOwner},
    {L"Combo", DumpCombo},
    {L"ListItem", DumpListItem},
    {L"TreeNode", DumpTreeNode},
    {L"Edit", DumpEdit},
    {L"DateTime", DumpDateTime},
    {L"RichEdit", DumpRichEdit},
};

}  // namespace

// Expects a non-null control; the six common fields always come first and in this order, so log
// readers can rely on their positions.
void DumpControl(CControlUI* control, std::vector<std::string>& fields) {
  fields.push_back(std::string("class=") + HostOutput::Field(control->GetClass()));
  fields.push_back("pos=" + RectText(control->GetPos()));
  fields.push_back("visible=" + Flag(control->IsVisible()));
  fields.push_back("enabled=" + Flag(control->IsEnabled()));
  fields.push_back("focused=" + Flag(control->IsFocused()));
  fields.push_back("text=" + HostOutput::Field(control->GetText().GetData()));
  for (const TKindDump& kind : kKindDumps) {
    // Every row is checked rather than stopping at the first match, so a control of several kinds
    // collects the fields of each.
    if (control->GetInterface(kind.interfaceName) != nullptr) kind.dump(control, fields);
  }
}
