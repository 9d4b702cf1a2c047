/*
 * Holds removals armed by command and runs at most one per notification. The first armed entry
 * whose type and sender name match is taken off the list and then carried out. It removes the
 * sender or its owner from the control that owns its place, or builds a fresh copy of the host's
 * form as the new root. Each outcome is logged as a "removed" or an "error" record.
 */
#include "SenderRemoval.h"

#include <vector>

#include "CHostWnd.h"
#include "HostOutput.h"
#include "core/CContainerUI.h"
#include "core/CControlUI.h"
#include "core/IContainerUI.h"
#include "forms/CDialogBuilder.h"

using namespace Zorvik;

namespace {

struct TArmedRemoval {
  std::wstring type;
  std::wstring sender;
  std::string what;
};

std::vector<TArmedRemoval> g_armed;

// The control that owns the child's place: a list, combo box or tree view
// for its items, the parent for anything else.
CControlUI* RemoverOf(CControlUI* child) {
  CControlUI* parent = child->GetParent();
  // Only list items look past their parent: the nearest ancestor with IListOwner owns them, and
  // without one the parent does.
  if (child->GetInterface(L"ListItem") == nullptr) return parent;
  for (CControlUI* ancestor = parent; ancestor; ancestor = ancestor->GetParent()) {
    if (ancestor->GetInterface(L"IListOwner")) return ancestor;
  }
  return parent;
}

bool RemoveChild(CControlUI* child, bool deleteAtOnce) {
  CControlUI* remover = child ? RemoverOf(child) : nullptr;
  if (remover == nullptr) return false;
  if (deleteAtOnce) {
    // A list's items sit in its body: every container on the way decides.
    for (CControlUI* step = child->GetParent(); step; step = step->GetParent()) {
      if (auto* container = static_cast<CContainerUI*>(step->GetInterface(L"Container"))) {
        container->SetDelayedDestroy(false);
      }
      if (step == remover) break;
    }
  }
  auto* container = static_cast<IContainerUI*>(remover->GetInterface(L"IContainer"));
  // A remover without IContainer, or a Remove that fails, gives false.
  return container && container->Remove(child);
}

bool ReplaceForm(CHostWnd& host) {
  CDialogBuilder builder;
  CControlUI* root = builder.Create(host.GetSkinFile().GetData(), nullptr, &host, host.GetManager());
  return root && host.GetManager()->AttachRootControl(root);
}

bool Run(CHostWnd& host, CControlUI* sender, const std::string& what) {
  if (what == "self") return RemoveChild(sender, false);
  if (what == "self-now") return RemoveChild(sender, true);
  // The sender's remover becomes the child to remove; a sender with no parent yields null, and
  // RemoveChild then returns false.
  if (what == "parent") return RemoveChild(RemoverOf(sender), false);
  if (what == "parent-now") return RemoveChild(RemoverOf(sender), true);
  if (what == "form") return ReplaceForm(host);
  return false;
}

}  // namespace

void ArmSenderRemoval(const std::wstring& type, const std::wstring& sender, const std::string& what) {
  g_armed.push_back({type, sender, what});
}

void RunArmedRemoval(CHostWnd& host, const TNotifyRecord& notify) {
  if (notify.sender == nullptr) return;
  const CWideString name = notify.sender->GetName();
  for (size_t i = 0; i < g_armed.size(); ++i) {
    if (g_armed[i].type != notify.type.GetData() || g_armed[i].sender != name.GetData()) continue;
    const std::string what = g_armed[i].what;
    // The entry is copied out and erased before Run, which may delete the sender or the form;
    // duplicates armed for the same pair stay armed for later notifications.
    g_armed.erase(g_armed.begin() + static_cast<std::ptrdiff_t>(i));
    if (Run(host, notify.sender, what)) {
      HostOutput::WriteRecord({"removed", HostOutput::Field(name.GetData())});
    } else {
      HostOutput::WriteRecord({"error", "nothing removed for " + what});
    }
    return;
  }
}
