// An application with two forms, A and B, in one process under the
// framework's message loop, that moves controls between them by code the way
// an application would: remove with auto-destroy off, keep, add elsewhere.
//
//   form_mover.exe <resource folder>
//
// Logs on stdout, one tab-separated line per record (as the sample host):
// ("window", form, handle) for each form, ("notify", form, type, sender)
// for every notification a form receives, and one answer per command.
// Commands arrive as JSON arrays, one per line, on stdin:
//
//   ["sync"]                              "sync" once everything before is done and painted
//   ["pos", name]                         "pos", l, t, r, b of a control of either form or kept
//   ["keep", form, container, name]       auto-destroy off, then Remove: "kept", 0|1
//   ["add", form, container, name]        Add of a kept control, or of one found in a form: "added", 0|1
//   ["delete", form, container, name]     auto-destroy on, then Remove: "deleted", 0|1
//   ["free", name]                        deletes a kept control: "freed"
//   ["rename", name, new name]            SetName on a kept control: "renamed"
//   ["settimer", form, name, id, ms]      the form's SetTimer for the control: "settimer", 0|1
//   ["timers", form, name]                how many live timers the form runs for the control
//   ["focus", form]                       "focus", the name of the form's focused control
//   ["find", form, name]                  "find", 1 when the form's FindControlByName knows it
//   ["owner", name]                       "owner", form of its manager ("-" for none), parent's name
//   ["playing", name]                     "playing", IsPlaying of a GIF, its frame
//   ["text", name]                        "text", the control's text
//   ["selected", name]                    "selected", 1 for a selected option
//   ["group", form, group]                "group", the names in the form's option group
//   ["items", name]                       "items", the names of a list's or tree's items, then of those shown
//   ["close", form]                       destroys the form and its window object, then
//                                         writes over freed memory of that size: "closed"
//
// When stdin ends, the forms left close and the program exits with 0.
#include <windows.h>
#include <shellapi.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostOutput.h"
#include "controls/CGifAnimUI.h"
#include "controls/COptionUI.h"
#include "core/CContainerUI.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "core/CWindowWnd.h"
#include "core/INotifyUI.h"
#include "forms/CDialogBuilder.h"

using namespace Zorvik;
using nlohmann::json;

namespace {

const UINT kMsgCommand = WM_APP + 0x100;

const wchar_t kFormA[] =
    L"<Window size=\"360,220\"><VerticalLayout name=\"rootA\" bkcolor=\"#FFFFFFFF\">"
    L"<HorizontalLayout name=\"ca\" height=\"50\" childpadding=\"10\">"
    L"<Button name=\"btn\" width=\"50\" text=\"btn\" bkcolor=\"#FF808080\" />"
    L"<Button name=\"fb\" width=\"50\" text=\"fb\" bkcolor=\"#FF8080C0\" />"
    L"<GifAnim name=\"gif\" width=\"40\" bkimage=\"spinner.gif\" />"
    L"<Option name=\"opt\" width=\"50\" text=\"opt\" group=\"g\" bkcolor=\"#FFC0C0C0\" />"
    L"<HorizontalLayout name=\"inner\" width=\"60\"><Control name=\"leaf\" /></HorizontalLayout>"
    L"</HorizontalLayout>"
    L"<HorizontalLayout name=\"ca2\" height=\"50\" childpadding=\"10\">"
    L"<Button name=\"other\" width=\"60\" text=\"other\" bkcolor=\"#FF80C080\" />"
    L"<Option name=\"optA\" width=\"50\" text=\"optA\" group=\"g\" selected=\"true\" />"
    L"<Edit name=\"edit\" width=\"100\" bkcolor=\"#FFFFFFFF\" regularcheck=\"[a-z]*\" />"
    L"</HorizontalLayout>"
    L"<HorizontalLayout name=\"ca3\" height=\"30\"><DateTime name=\"date\" width=\"100\" /></HorizontalLayout>"
    L"<HorizontalLayout name=\"ca4\" height=\"60\" childpadding=\"10\">"
    L"<List name=\"list\" width=\"120\"><ListLabelElement name=\"li\" text=\"li\" height=\"20\" /></List>"
    L"<TreeView name=\"tree\" width=\"120\"><TreeNode name=\"folder\" text=\"folder\" defaultexpand=\"true\">"
    L"<TreeNode name=\"twig\" text=\"twig\" /></TreeNode></TreeView>"
    L"</HorizontalLayout>"
    L"</VerticalLayout></Window>";

const wchar_t kFormB[] =
    L"<Window size=\"360,220\"><VerticalLayout name=\"rootB\" bkcolor=\"#FFFFFFFF\">"
    L"<HorizontalLayout name=\"cb\" height=\"50\" childpadding=\"10\">"
    L"<Option name=\"optB\" width=\"50\" text=\"optB\" group=\"g\" selected=\"true\" bkcolor=\"#FFC0C0C0\" />"
    L"</HorizontalLayout>"
    L"<HorizontalLayout name=\"cb2\" height=\"50\"><Button name=\"otherB\" width=\"60\" text=\"otherB\" /></HorizontalLayout>"
    L"<HorizontalLayout name=\"cb3\" height=\"60\"><TreeView name=\"tree2\" width=\"120\" /></HorizontalLayout>"
    L"</VerticalLayout></Window>";

std::wstring Widen(const std::string& text) {
  int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
  return out;
}

std::string Name(CControlUI* control) {
  return control ? HostOutput::Field(control->GetName().GetData()) : std::string();
}

class CMoverForm;

// The forms by their tag, and the managers they had: a manager pointer is
// only compared with these, never followed once its form is gone.
std::map<std::string, CMoverForm*> g_forms;
std::map<std::string, const CWindowManagerUI*> g_managers;
// Controls the application took out of a form and keeps.
std::map<std::string, CControlUI*> g_kept;

// One form: a plain window whose manager gets every message, built from
// markup and logging the notifications it receives.
class CMoverForm : public CWindowWnd, public INotifyUI {
 public:
  CMoverForm(const std::string& tag, const wchar_t* markup) : m_tag(tag), m_markup(markup) {}

  CWindowManagerUI& Manager() { return *m_manager; }

  void Notify(TNotifyRecord& notify) override {
    HostOutput::WriteRecord({"notify", m_tag, HostOutput::Field(notify.type.GetData()), Name(notify.sender)});
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"FormMoverWnd"; }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      m_manager->Init(m_window);
      CDialogBuilder builder;
      m_manager->AttachRootControl(builder.Create(m_markup, nullptr, nullptr, m_manager.get()));
      m_manager->AddNotifier(this);
      g_managers[m_tag] = m_manager.get();
      return 0;
    }
    LRESULT result = 0;
    if (m_manager->MessageHandler(message, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(message, wParam, lParam);
  }

  void OnFinalMessage(HWND) override {
    g_forms.erase(m_tag);
    bool last = g_forms.empty();
    delete this;
    if (last) ::PostQuitMessage(0);
  }

 private:
  std::string m_tag;
  const wchar_t* m_markup;
  std::unique_ptr<CWindowManagerUI> m_manager = std::make_unique<CWindowManagerUI>();
};

CMoverForm* Form(const json& tag) {
  auto found = g_forms.find(tag.get<std::string>());
  return found == g_forms.end() ? nullptr : found->second;
}

// A kept control, else one that either form knows by the name.
CControlUI* Lookup(const std::string& name) {
  auto kept = g_kept.find(name);
  if (kept != g_kept.end()) return kept->second;
  std::wstring wide = Widen(name);
  for (auto& form : g_forms) {
    if (CControlUI* control = form.second->Manager().FindControlByName(wide.c_str())) return control;
  }
  return nullptr;
}

CContainerUI* ContainerIn(CMoverForm* form, const json& name) {
  if (form == nullptr) return nullptr;
  CControlUI* control = form->Manager().FindControlByName(Widen(name.get<std::string>()).c_str());
  return control ? static_cast<CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
}

std::string FormOf(const CWindowManagerUI* manager) {
  if (manager == nullptr) return "-";
  for (auto& known : g_managers) {
    if (known.second == manager) return known.first;
  }
  return "?";
}

std::string Flag(bool value) { return value ? "1" : "0"; }

void RunCommand(const std::string& line) {
  json command = json::parse(line, nullptr, false);
  if (!command.is_array() || command.empty()) return;
  const std::string verb = command[0].get<std::string>();
  if (verb == "sync") {
    for (auto& form : g_forms) ::UpdateWindow(form.second->GetHWND());
    HostOutput::WriteRecord({"sync"});
  } else if (verb == "pos") {
    CControlUI* control = Lookup(command[1].get<std::string>());
    RECT pos = control ? control->GetPos() : RECT{0, 0, 0, 0};
    HostOutput::WriteRecord({"pos", std::to_string(pos.left), std::to_string(pos.top), std::to_string(pos.right),
                             std::to_string(pos.bottom)});
  } else if (verb == "keep" || verb == "delete") {
    CContainerUI* container = ContainerIn(Form(command[1]), command[2]);
    const std::string name = command[3].get<std::string>();
    CControlUI* control = Lookup(name);
    bool removed = false;
    if (container && control) {
      container->SetAutoDestroy(verb == "delete");
      removed = container->Remove(control);
    }
    if (removed && verb == "keep") g_kept[name] = control;
    if (removed && verb == "delete") g_kept.erase(name);
    HostOutput::WriteRecord({verb == "keep" ? "kept" : "deleted", Flag(removed)});
  } else if (verb == "add") {
    CContainerUI* container = ContainerIn(Form(command[1]), command[2]);
    const std::string name = command[3].get<std::string>();
    CControlUI* control = Lookup(name);
    bool added = container && control && container->Add(control);
    if (added) g_kept.erase(name);
    HostOutput::WriteRecord({"added", Flag(added)});
  } else if (verb == "free") {
    const std::string name = command[1].get<std::string>();
    delete g_kept[name];
    g_kept.erase(name);
    HostOutput::WriteRecord({"freed"});
  } else if (verb == "rename") {
    if (CControlUI* control = Lookup(command[1].get<std::string>())) {
      control->SetName(Widen(command[2].get<std::string>()).c_str());
    }
    HostOutput::WriteRecord({"renamed"});
  } else if (verb == "settimer") {
    CMoverForm* form = Form(command[1]);
    CControlUI* control = Lookup(command[2].get<std::string>());
    bool set = form && control && form->Manager().SetTimer(control, command[3].get<int>(), command[4].get<UINT>());
    HostOutput::WriteRecord({"settimer", Flag(set)});
  } else if (verb == "timers") {
    CMoverForm* form = Form(command[1]);
    CControlUI* control = Lookup(command[2].get<std::string>());
    int live = 0;
    for (int i = 0; form && i < form->Manager().GetTimerCount(); ++i) {
      const TTimerEntry* timer = form->Manager().GetTimerAt(i);
      if (timer->control == control && !timer->killed) ++live;
    }
    HostOutput::WriteRecord({"timers", std::to_string(live)});
  } else if (verb == "focus") {
    CMoverForm* form = Form(command[1]);
    HostOutput::WriteRecord({"focus", form ? Name(form->Manager().GetFocus()) : std::string()});
  } else if (verb == "find") {
    CMoverForm* form = Form(command[1]);
    std::wstring name = Widen(command[2].get<std::string>());
    HostOutput::WriteRecord({"find", Flag(form && form->Manager().FindControlByName(name.c_str()) != nullptr)});
  } else if (verb == "owner") {
    CControlUI* control = Lookup(command[1].get<std::string>());
    CControlUI* parent = control ? control->GetParent() : nullptr;
    HostOutput::WriteRecord({"owner", control ? FormOf(control->GetManager()) : "?", parent ? Name(parent) : "-"});
  } else if (verb == "playing") {
    CControlUI* control = Lookup(command[1].get<std::string>());
    auto* gif = control ? static_cast<CGifAnimUI*>(control->GetInterface(L"GifAnim")) : nullptr;
    HostOutput::WriteRecord({"playing", Flag(gif && gif->IsPlaying()),
                             std::to_string(gif ? gif->GetCurrentFrame() : 0)});
  } else if (verb == "text") {
    CControlUI* control = Lookup(command[1].get<std::string>());
    HostOutput::WriteRecord({"text", control ? HostOutput::Field(control->GetText().GetData()) : std::string()});
  } else if (verb == "selected") {
    CControlUI* control = Lookup(command[1].get<std::string>());
    auto* option = control ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
    HostOutput::WriteRecord({"selected", Flag(option && option->IsSelected())});
  } else if (verb == "group") {
    CMoverForm* form = Form(command[1]);
    std::string names;
    CPointerArray* members = form ? form->Manager().GetOptionGroup(Widen(command[2].get<std::string>()).c_str())
                                  : nullptr;
    for (int i = 0; members && i < members->GetSize(); ++i) {
      if (!names.empty()) names += ",";
      names += Name(static_cast<CControlUI*>(members->GetAt(i)));
    }
    HostOutput::WriteRecord({"group", names});
  } else if (verb == "items") {
    CControlUI* control = Lookup(command[1].get<std::string>());
    auto* list = control ? static_cast<IContainerUI*>(control->GetInterface(L"IContainer")) : nullptr;
    std::string all;
    std::string shown;
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CControlUI* item = list->GetItemAt(i);
      all += (all.empty() ? "" : ",") + Name(item);
      if (item->IsVisible()) shown += (shown.empty() ? "" : ",") + Name(item);
    }
    HostOutput::WriteRecord({"items", all, shown});
  } else if (verb == "close") {
    if (CMoverForm* form = Form(command[1])) ::DestroyWindow(form->GetHWND());
    // What the closed form leaves is soon another allocation's: fill blocks
    // of its manager's size, as later work of the application would.
    static std::vector<std::unique_ptr<char[]>> reused;
    for (int i = 0; i < 16; ++i) {
      reused.emplace_back(new char[sizeof(CWindowManagerUI)]);
      memset(reused.back().get(), 0xFF, sizeof(CWindowManagerUI));
    }
    HostOutput::WriteRecord({"closed"});
  }
}

// Runs the commands that the stdin reader posts on the UI thread.
LRESULT CALLBACK CommandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kMsgCommand) return ::DefWindowProcW(window, message, wParam, lParam);
  std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(lParam));
  if (line == nullptr) {
    // Input ended: the forms left close, and the last one ends the loop.
    std::vector<HWND> open;
    for (auto& form : g_forms) open.push_back(form.second->GetHWND());
    for (HWND form : open) ::DestroyWindow(form);
    if (open.empty()) ::PostQuitMessage(0);
    return 0;
  }
  RunCommand(*line);
  return 0;
}

DWORD WINAPI ReadCommands(void* target) {
  HWND window = static_cast<HWND>(target);
  HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  std::string pending;
  char buffer[4096];
  DWORD read = 0;
  while (in != nullptr && in != INVALID_HANDLE_VALUE && ::ReadFile(in, buffer, sizeof buffer, &read, nullptr) &&
         read > 0) {
    pending.append(buffer, read);
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      ::PostMessageW(window, kMsgCommand, 0, reinterpret_cast<LPARAM>(new std::string(pending.substr(0, end))));
      pending.erase(0, end + 1);
    }
  }
  ::PostMessageW(window, kMsgCommand, 0, 0);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (count != 2) {
    HostOutput::WriteRecord({"error", "usage: form_mover <resource folder>"});
    return 2;
  }
  CWindowManagerUI::SetResourcePath(argv[1]);
  ::LocalFree(argv);
  WNDCLASSW commandClass = {};
  commandClass.lpfnWndProc = CommandProc;
  commandClass.hInstance = instance;
  commandClass.lpszClassName = L"FormMoverCommands";
  ::RegisterClassW(&commandClass);
  HWND commands = ::CreateWindowW(L"FormMoverCommands", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);

  const std::pair<const char*, const wchar_t*> forms[] = {{"A", kFormA}, {"B", kFormB}};
  int x = 0;
  for (const auto& entry : forms) {
    auto* form = new CMoverForm(entry.first, entry.second);
    g_forms[entry.first] = form;
    if (form->Create(nullptr, Widen(std::string("form ") + entry.first).c_str(), WS_POPUP | WS_VISIBLE, 0, x, 0,
                     360, 220) == nullptr) {
      HostOutput::WriteRecord({"error", "a form could not be created"});
      return 1;
    }
    HostOutput::WriteRecord({"window", entry.first, std::to_string(reinterpret_cast<UINT_PTR>(form->GetHWND()))});
    x += 400;
  }
  HANDLE reader = ::CreateThread(nullptr, 0, ReadCommands, commands, 0, nullptr);
  if (reader != nullptr) ::CloseHandle(reader);
  CWindowManagerUI::MessageLoop();
  return 0;
}
