#include "ControlDump.h"

#include "HostOutput.h"
#include "core/CContainerUI.h"
#include "core/CTabLayoutUI.h"

using namespace Zorvik;

namespace {

std::string Flag(bool on) { return on ? "1" : "0"; }

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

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

struct TKindDump {
  const wchar_t* interfaceName;  // the kind's answer to GetInterface
  void (*dump)(CControlUI* control, std::vector<std::string>& fields);
};

// Control kinds with state of their own add a row here.
const TKindDump kKindDumps[] = {
    {L"Container", DumpContainer},
    {L"TabLayout", DumpTabLayout},
};

}  // namespace

void DumpControl(CControlUI* control, std::vector<std::string>& fields) {
  fields.push_back(std::string("class=") + HostOutput::Field(control->GetClass()));
  fields.push_back("pos=" + RectText(control->GetPos()));
  fields.push_back("visible=" + Flag(control->IsVisible()));
  fields.push_back("enabled=" + Flag(control->IsEnabled()));
  fields.push_back("focused=" + Flag(control->IsFocused()));
  fields.push_back("text=" + HostOutput::Field(control->GetText().GetData()));
  for (const TKindDump& kind : kKindDumps) {
    if (control->GetInterface(kind.interfaceName) != nullptr) kind.dump(control, fields);
  }
}
