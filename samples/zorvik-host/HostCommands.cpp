#include "HostCommands.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "CHostWnd.h"
#include "ControlDump.h"
#include "HostOutput.h"
#include "SenderRemoval.h"
#include "base/AttributeValues.h"
#include "controls/CChartViewUI.h"
#include "controls/CTreeNodeUI.h"
#include "controls/CTreeViewUI.h"
#include "controls/IListUI.h"
#include "core/CControlUI.h"
#include "core/CTabLayoutUI.h"
#include "core/IContainerUI.h"
#include "forms/CDialogBuilder.h"

using namespace Zorvik;
using nlohmann::json;

namespace {

std::wstring Widen(const std::string& text) {
  int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(size, L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

void WriteError(const std::string& message) { HostOutput::WriteRecord({"error", message}); }

// The control of that name, or null after an error line.
CControlUI* NamedControl(CHostWnd& host, const json& name) {
  std::wstring wide = Widen(name.get<std::string>());
  CControlUI* control = host.GetManager()->FindControlByName(wide.c_str());
  if (control == nullptr) WriteError("no control named " + name.get<std::string>());
  return control;
}

// Paints what is pending first (child windows too), so that a capture
// after "sync" shows everything before it.
void Sync(CHostWnd& host, const json&) {
  ::RedrawWindow(host.GetHWND(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  HostOutput::WriteRecord({"sync"});
}

void InputSync(CHostWnd& host, const json&) { host.SyncAfterInput(); }

void SetAttribute(CHostWnd& host, const json& command) {
  CControlUI* control = NamedControl(host, command.at(1));
  if (control == nullptr) return;
  control->SetAttribute(Widen(command.at(2).get<std::string>()).c_str(),
                        Widen(command.at(3).get<std::string>()).c_str());
}

void SendNotification(CHostWnd& host, const json& command) {
  CControlUI* control = NamedControl(host, command.at(1));
  if (control == nullptr) return;
  std::wstring type = Widen(command.at(2).get<std::string>());
  WPARAM wParam = command.size() > 3 ? static_cast<WPARAM>(command.at(3).get<long long>()) : 0;
  LPARAM lParam = command.size() > 4 ? static_cast<LPARAM>(command.at(4).get<long long>()) : 0;
  host.GetManager()->SendNotify(control, type.c_str(), wParam, lParam);
}

void Dump(CHostWnd& host, const json& command) {
  for (size_t i = 1; i < command.size(); ++i) {
    if (CControlUI* control = NamedControl(host, command.at(i))) {
      std::vector<std::string> fields = {"control", command.at(i).get<std::string>()};
      DumpControl(control, fields);
      HostOutput::WriteRecord(fields);
    }
  }
}

// Code selects a tab page, as an application's option buttons would.
void SelectPage(CHostWnd& host, const json& command) {
  CControlUI* control = NamedControl(host, command.at(1));
  if (control == nullptr) return;
  auto* tabs = static_cast<CTabLayoutUI*>(control->GetInterface(L"TabLayout"));
  if (tabs == nullptr) {
    WriteError(command.at(1).get<std::string>() + " is no tab layout");
    return;
  }
  if (!tabs->SelectItem(command.at(2).get<int>())) WriteError("no page " + std::to_string(command.at(2).get<int>()));
}

// Series handed to charts stay alive as long as the host runs: a chart only
// borrows them.
std::vector<std::unique_ptr<TChartSeries>> g_chartSeries;

// ["chart", name, "range", min, max, step]
// ["chart", name, "categories", text, ...]
// ["chart", name, "series", legend name, "#AARRGGBB", [value, ...]]
void FeedChart(CHostWnd& host, const json& command) {
  CControlUI* control = NamedControl(host, command.at(1));
  if (control == nullptr) return;
  auto* chart = static_cast<CChartViewUI*>(control->GetInterface(L"ChartView"));
  if (chart == nullptr) return WriteError("not a chart: " + command.at(1).get<std::string>());
  const std::string what = command.at(2).get<std::string>();
  if (what == "range") {
    chart->GetAxis().SetRange(command.at(3).get<int>(), command.at(4).get<int>(), command.at(5).get<int>());
  } else if (what == "categories") {
    for (size_t i = 3; i < command.size(); ++i) chart->GetAxis().AddCategory(Widen(command.at(i).get<std::string>()).c_str());
  } else if (what == "series") {
    auto series = std::make_unique<TChartSeries>();
    series->name = Widen(command.at(3).get<std::string>()).c_str();
    series->color = ReadColorValue(Widen(command.at(4).get<std::string>()).c_str());
    for (const json& value : command.at(5)) series->AddValue(value.get<double>());
    chart->AddSeries(series.get());
    g_chartSeries.push_back(std::move(series));
  } else {
    WriteError("unknown chart data " + what);
  }
}

// Code selects an item of a list or combo box, as an application would.
void SelectListItem(CHostWnd& host, const json& command) {
  CControlUI* control = NamedControl(host, command.at(1));
  if (control == nullptr) return;
  auto* owner = static_cast<IListOwnerUI*>(control->GetInterface(L"IListOwner"));
  if (owner == nullptr) return WriteError(command.at(1).get<std::string>() + " holds no list items");
  bool takeFocus = command.size() > 3 && command.at(3).get<bool>();
  if (!owner->SelectItem(command.at(2).get<int>(), takeFocus)) WriteError("no item selected");
}

void ActivateControl(CHostWnd& host, const json& command) {
  CControlUI* control = NamedControl(host, command.at(1));
  if (control && !control->Activate()) WriteError("not activated");
}

void ReportFocus(CHostWnd& host, const json&) {
  CControlUI* focus = host.GetManager()->GetFocus();
  CWideString name = focus ? focus->GetName() : CWideString();
  HostOutput::WriteRecord({"focus", HostOutput::Field(name.GetData()), HostOutput::Field(focus ? focus->GetClass() : L"")});
}

// ["messagebox", text]: a handler of the application shows a message box
// over the form; "messagebox" answers with its result once it is closed.
void ShowMessageBox(CHostWnd& host, const json& command) {
  std::wstring text = Widen(command.at(1).get<std::string>());
  int result = ::MessageBoxW(host.GetHWND(), text.c_str(), L"Zorvik Host", MB_OK);
  HostOutput::WriteRecord({"messagebox", std::to_string(result)});
}

// The named control's children as an application changes them, or null
// after an error line.
IContainerUI* NamedContainer(CHostWnd& host, const json& name) {
  CControlUI* control = NamedControl(host, name);
  if (control == nullptr) return nullptr;
  auto* container = static_cast<IContainerUI*>(control->GetInterface(L"IContainer"));
  if (container == nullptr) WriteError(name.get<std::string>() + " holds no children");
  return container;
}

// Code removes the child at an index of a container, list or tree.
void RemoveChildAt(CHostWnd& host, const json& command) {
  IContainerUI* container = NamedContainer(host, command.at(1));
  if (container && !container->RemoveAt(command.at(2).get<int>())) WriteError("nothing removed");
}

void RemoveAllChildren(CHostWnd& host, const json& command) {
  if (IContainerUI* container = NamedContainer(host, command.at(1))) container->RemoveAll();
}

// ["moveitem", container, child, index]
void MoveChild(CHostWnd& host, const json& command) {
  IContainerUI* container = NamedContainer(host, command.at(1));
  CControlUI* child = container ? NamedControl(host, command.at(2)) : nullptr;
  if (child && !container->SetItemIndex(child, command.at(3).get<int>())) WriteError("nothing moved");
}

// ["removenode", tree name, node name]
void RemoveTreeNode(CHostWnd& host, const json& command) {
  CControlUI* tree = NamedControl(host, command.at(1));
  CControlUI* node = tree ? NamedControl(host, command.at(2)) : nullptr;
  if (node == nullptr) return;
  auto* view = static_cast<CTreeViewUI*>(tree->GetInterface(L"TreeView"));
  auto* treeNode = static_cast<CTreeNodeUI*>(node->GetInterface(L"TreeNode"));
  if (view == nullptr || treeNode == nullptr || !view->RemoveNode(treeNode)) WriteError("no node removed");
}

// ["removeon", type, sender, what]
void ArmRemoval(CHostWnd&, const json& command) {
  ArmSenderRemoval(Widen(command.at(1).get<std::string>()), Widen(command.at(2).get<std::string>()),
                   command.at(3).get<std::string>());
}

// ["build", container, markup]: code adds XML text (or a file of the skin)
// to a container of the showing form, as an application grows its window.
// The answer names the first control built, empty when none was.
void BuildMarkup(CHostWnd& host, const json& command) {
  CControlUI* container = NamedControl(host, command.at(1));
  if (container == nullptr) return;
  std::wstring markup = Widen(command.at(2).get<std::string>());
  CDialogBuilder builder;
  CControlUI* first = builder.Create(markup.c_str(), nullptr, &host, host.GetManager(), container);
  CWideString name = first ? first->GetName() : CWideString();
  HostOutput::WriteRecord({"built", HostOutput::Field(name.GetData())});
}

// ["buildat", container, index, markup]: as "build", but the first control
// built goes in at the index, as an application inserts a row.
void BuildMarkupAt(CHostWnd& host, const json& command) {
  IContainerUI* container = NamedContainer(host, command.at(1));
  if (container == nullptr) return;
  std::wstring markup = Widen(command.at(3).get<std::string>());
  CDialogBuilder builder;
  CControlUI* first = builder.Create(markup.c_str(), nullptr, &host, host.GetManager());
  if (first == nullptr) return WriteError("nothing built");
  CWideString name = first->GetName();
  if (!container->AddAt(first, command.at(2).get<int>())) {
    delete first;
    return WriteError("nothing inserted");
  }
  HostOutput::WriteRecord({"built", HostOutput::Field(name.GetData())});
}

struct THostCommand {
  const char* name;
  void (*run)(CHostWnd& host, const json& command);
};

const THostCommand kCommands[] = {
    {"sync", Sync},
    {"inputsync", InputSync},
    {"notify", SendNotification},
    {"set", SetAttribute},
    {"dump", Dump},
    {"select", SelectPage},
    {"chart", FeedChart},
    {"selectitem", SelectListItem},
    {"activate", ActivateControl},
    {"focus", ReportFocus},
    {"messagebox", ShowMessageBox},
    {"removeat", RemoveChildAt},
    {"removeall", RemoveAllChildren},
    {"moveitem", MoveChild},
    {"removenode", RemoveTreeNode},
    {"removeon", ArmRemoval},
    {"build", BuildMarkup},
    {"buildat", BuildMarkupAt},
};

}  // namespace

void RunHostCommand(CHostWnd& host, const std::string& line) {
  try {
    json command = json::parse(line);
    std::string name = command.at(0).get<std::string>();
    for (const THostCommand& entry : kCommands) {
      if (name == entry.name) {
        entry.run(host, command);
        return;
      }
    }
    WriteError("unknown command " + name);
  } catch (const std::exception& error) {
    WriteError(std::string("bad command: ") + error.what());
  }
}
