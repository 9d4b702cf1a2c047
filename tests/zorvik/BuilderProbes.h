#pragma once

// Controls that write down what the dialog builder does with them, in one
// log shared by all of them, so that a test sees the order of creation,
// attachment, styles, attributes and destruction across the whole tree.

#include <wchar.h>

#include <string>
#include <vector>

#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "core/IContainerUI.h"
#include "forms/IDialogBuilderCallback.h"

namespace BuilderProbes {

// One line per step, e.g. "P2 attr width=10"; probes are numbered P1, P2 ...
// in the order they were made.
inline std::vector<std::wstring>& Log() {
  static std::vector<std::wstring> log;
  return log;
}
inline int& Made() {
  static int made = 0;
  return made;
}
inline int& Alive() {
  static int alive = 0;
  return alive;
}
inline void Reset() {
  Log().clear();
  Made() = 0;
}

// Lines of the log that start with `prefix`.
inline std::vector<std::wstring> LogLines(const std::wstring& prefix = L"") {
  std::vector<std::wstring> lines;
  for (const std::wstring& line : Log()) {
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  }
  return lines;
}

// A leaf control; with `holdsChildren` also a container that owns what it is
// given, and with `refuses` one that turns every child away.
class ProbeUI : public Zorvik::CControlUI, public Zorvik::IContainerUI {
 public:
  explicit ProbeUI(bool holdsChildren = true, bool refuses = false)
      : m_id(L"P" + std::to_wstring(++Made())), m_holdsChildren(holdsChildren), m_refuses(refuses) {
    ++Alive();
    Log().push_back(m_id + L" new");
  }
  ~ProbeUI() override {
    for (Zorvik::CControlUI* child : m_children) delete child;
    --Alive();
    Log().push_back(m_id + L" deleted");
  }

  const std::wstring& Id() const { return m_id; }
  const wchar_t* GetClass() const override { return L"ProbeUI"; }
  LPVOID GetInterface(const wchar_t* name) override {
    if (m_holdsChildren && wcscmp(name, L"IContainer") == 0) return static_cast<Zorvik::IContainerUI*>(this);
    return CControlUI::GetInterface(name);
  }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override {
    Log().push_back(m_id + L" attr " + name + L"=" + value + (GetManager() ? L"" : L" (no manager)"));
    CControlUI::SetAttribute(name, value);
  }
  void SetStyle(const wchar_t* styleName, Zorvik::CWindowManagerUI* manager) override {
    Log().push_back(m_id + L" style " + styleName + (manager ? L" (manager given)" : L""));
    CControlUI::SetStyle(styleName, manager);
  }
  void SetManager(Zorvik::CWindowManagerUI* manager, Zorvik::CControlUI* parent, bool init) override {
    for (Zorvik::CControlUI* child : m_children) child->SetManager(manager, this, init);
    CControlUI::SetManager(manager, parent, init);
  }

  Zorvik::CControlUI* GetItemAt(int index) const override {
    return index >= 0 && index < GetCount() ? m_children[index] : nullptr;
  }
  int GetItemIndex(Zorvik::CControlUI* control) const override {
    for (int i = 0; i < GetCount(); ++i) {
      if (m_children[i] == control) return i;
    }
    return -1;
  }
  bool SetItemIndex(Zorvik::CControlUI*, int) override { return false; }
  int GetCount() const override { return static_cast<int>(m_children.size()); }
  bool Add(Zorvik::CControlUI* control) override {
    const ProbeUI* probe = dynamic_cast<const ProbeUI*>(control);
    std::wstring child = probe ? probe->Id() : std::wstring(control->GetClass());
    Log().push_back(m_id + L" add " + child + (m_refuses ? L" refused" : L""));
    if (m_refuses) return false;
    m_children.push_back(control);
    return true;
  }
  bool AddAt(Zorvik::CControlUI* control, int) override { return Add(control); }
  bool Remove(Zorvik::CControlUI*) override { return false; }
  bool RemoveAt(int) override { return false; }
  void RemoveAll() override {
    for (Zorvik::CControlUI* child : m_children) delete child;
    m_children.clear();
  }

 private:
  std::wstring m_id;
  bool m_holdsChildren;
  bool m_refuses;
  std::vector<Zorvik::CControlUI*> m_children;
};

// The window's callback: "Probe" holds children, "Leaf" does not, "Picky"
// refuses them; every name asked for is written down.
class ProbeCallback : public Zorvik::IDialogBuilderCallback {
 public:
  Zorvik::CControlUI* CreateControl(const wchar_t* name) override {
    asked.push_back(name);
    if (wcscmp(name, L"Probe") == 0) return new ProbeUI;
    if (wcscmp(name, L"Leaf") == 0) return new ProbeUI(false);
    if (wcscmp(name, L"Picky") == 0) return new ProbeUI(true, true);
    return nullptr;
  }
  std::vector<std::wstring> asked;
};

}  // namespace BuilderProbes
