#include "controls/CTreeViewUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "base/CDelegate.h"
#include "controls/CCheckBoxUI.h"
#include "controls/CListHeaderUI.h"
#include "controls/CTreeNodeUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

bool IsTreeNode(CControlUI* control) { return control && _wcsicmp(control->GetClass(), L"TreeNodeUI") == 0; }

bool HasSelectedDescendant(const CTreeNodeUI* node) {
  for (int i = 0; i < node->ChildNodeCount(); ++i) {
    const CTreeNodeUI* child = node->ChildNodeAt(i);
    if (child->IsSelected() || HasSelectedDescendant(child)) return true;
  }
  return false;
}

// The node whose row holds the control, or null.
CTreeNodeUI* NodeHolding(CControlUI* control) {
  for (; control; control = control->GetParent()) {
    if (IsTreeNode(control)) return static_cast<CTreeNodeUI*>(control);
  }
  return nullptr;
}

bool IsBelow(const CTreeNodeUI* node, const CTreeNodeUI* folder) {
  for (const CTreeNodeUI* parent = node ? node->ParentNode() : nullptr; parent; parent = parent->ParentNode()) {
    if (parent == folder) return true;
  }
  return false;
}

const TNotifyRecord* AsNotify(void* notify, const wchar_t* type) {
  const TNotifyRecord* record = static_cast<const TNotifyRecord*>(notify);
  return record && record->sender && record->type == type ? record : nullptr;
}

CTreeViewUI* TreeOf(CTreeNodeUI* node) { return node ? node->OwnerTree() : nullptr; }

// No node of the subtree is held by a container, or is one of the
// container's own ancestors; the nodes below the top come along with the
// parent nodes that hold them.
bool IsSubtreeFree(CTreeNodeUI* node, const CContainerUI* container, bool top = true) {
  if (!(top ? container->CanAdopt(node) : container->CanAdoptWithItsHolder(node))) return false;
  for (int i = 0; i < node->ChildNodeCount(); ++i) {
    if (!IsSubtreeFree(node->ChildNodeAt(i), container, false)) return false;
  }
  return true;
}

}  // namespace

CTreeViewUI::CTreeViewUI() { GetHeader()->SetVisible(false); }

CTreeViewUI::~CTreeViewUI() {
  if (IsAutoDestroy()) return;
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetOwnerTree(nullptr);
  }
}

const wchar_t* CTreeViewUI::GetClass() const { return L"TreeViewUI"; }

LPVOID CTreeViewUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"TreeView") == 0) return static_cast<CTreeViewUI*>(this);
  return CListUI::GetInterface(name);
}

void CTreeViewUI::Notify(TNotifyRecord&) {}

CTreeNodeUI* CTreeViewUI::NodeAt(int index) const {
  CControlUI* item = GetItemAt(index);
  return IsTreeNode(item) ? static_cast<CTreeNodeUI*>(item) : nullptr;
}

// ---- Adding and removing nodes ---------------------------------------------------------

// The tree only watches its nodes: the window still hears their double
// clicks and their parts' changes, and every other notification of theirs.
// Every tree lists the same watchers, so a node has each once, whichever
// trees it has been in.
void CTreeViewUI::Listen(CControlUI* source, const wchar_t* type, bool (*route)(void*, long)) {
  CFunctionDelegate<long> listener(route, type, 0L);
  listener.SetObserver(true);
  source->OnNotify.Add(listener);
}

bool CTreeViewUI::RouteDoubleClick(void* notify, long param) {
  const TNotifyRecord* record = AsNotify(notify, L"itemdbclick");
  CTreeViewUI* tree = TreeOf(record ? static_cast<CTreeNodeUI*>(record->sender->GetInterface(L"TreeNode")) : nullptr);
  return tree == nullptr || tree->OnNodeDoubleClick(notify, param);
}

bool CTreeViewUI::RouteFolderChange(void* notify, long param) {
  CTreeViewUI* tree = TreeOf(NodeOfPart(notify));
  return tree == nullptr || tree->OnNodeFolderChanged(notify, param);
}

bool CTreeViewUI::RouteCheckChange(void* notify, long param) {
  CTreeViewUI* tree = TreeOf(NodeOfPart(notify));
  return tree == nullptr || tree->OnNodeCheckChanged(notify, param);
}

void CTreeViewUI::Adopt(CTreeNodeUI* node) {
  Listen(node, L"itemdbclick", &CTreeViewUI::RouteDoubleClick);
  Listen(node->GetFolderButton(), L"selectchanged", &CTreeViewUI::RouteFolderChange);
  Listen(node->GetCheckBox(), L"selectchanged", &CTreeViewUI::RouteCheckChange);
  node->SetFolderButtonVisible(m_folderButtonsVisible);
  node->SetCheckBoxVisible(m_checkBoxesVisible);
  if (m_itemMinWidth > 0) node->SetMinWidth(m_itemMinWidth);
}

bool CTreeViewUI::CanTakeSubtree(CTreeNodeUI* node) const {
  if (!IsTreeNode(node)) return false;
  CTreeNodeUI* parent = node->ParentNode();
  if (parent && GetItemIndex(parent) < 0) return false;
  return IsSubtreeFree(node, GetList());
}

// Asked first: a refused node and its subtree are left exactly as they came.
bool CTreeViewUI::AddNode(CTreeNodeUI* node) {
  if (!CanTakeSubtree(node)) return false;
  CWindowManagerUI::CInitHold hold(m_manager);
  return PutSubtree(node, -1) >= 0;
}

int CTreeViewUI::InsertNode(CTreeNodeUI* node, int index) {
  if (!CanTakeSubtree(node)) return -1;
  return JoinSubtree(node, std::max(0, std::min(index, GetCount())));
}

// The OnInit handlers, and then what a style sends, may remove nodes, the
// tree or the form.
int CTreeViewUI::JoinSubtree(CTreeNodeUI* node, int index) {
  CControlWatch tree(this);
  // Watched from before it joins the form: whether it still lives.
  CControlWatch joining(node);
  int last = -1;
  {
    CWindowManagerUI::CInitHold hold(m_manager);
    last = PutSubtree(node, index);
  }
  if (last >= 0 && !tree.Gone() && joining.Exists() && GetItemIndex(node) >= 0) RestyleSubtree(node);
  return last;
}

// Sends nothing: the nodes' OnInit handlers wait for the caller's hold.
int CTreeViewUI::PutSubtree(CTreeNodeUI* node, int index) {
  Adopt(node);
  const bool append = index < 0;
  if (!(append ? CListUI::Add(node) : CListUI::AddAt(node, index))) return -1;
  node->SetOwnerTree(this);
  int last = append ? GetCount() - 1 : index;
  for (int i = 0; i < node->ChildNodeCount(); ++i) {
    int put = PutSubtree(node->ChildNodeAt(i), append ? -1 : last + 1);
    if (put >= 0) last = put;
  }
  return last;
}

// A style that selects its node sends "itemselect".
void CTreeViewUI::RestyleSubtree(CTreeNodeUI* node) {
  auto restyle = [](CTreeNodeUI* each) {
    CWideString style = each->GetStyleName();
    if (!style.IsEmpty()) each->SetStyle(style.GetData());
    return true;
  };
  CControlWatch tree(this);
  CControlWatch top(node);
  restyle(node);
  if (!tree.Gone() && !top.Gone()) WalkChildren(node, restyle);
}

bool CTreeViewUI::InsertNodeBefore(CTreeNodeUI* node, CTreeNodeUI* existing) {
  int index = GetItemIndex(existing);
  return index >= 0 && InsertNode(node, index) >= 0;
}

// The parent lets go of the node first: a child list that kept a deleted
// node would hand it to every later expansion or check of the parent.
bool CTreeViewUI::RemoveNode(CTreeNodeUI* node) {
  // A node of another tree is not this tree's to take apart.
  if (node == nullptr || GetItemIndex(node) < 0) return false;
  // The focus may rest on any node of the subtree: the tree takes it once
  // the whole subtree has gone.
  BeginRemoval(node);
  CTreeNodeUI* parent = node->ParentNode();
  if (parent) {
    parent->ForgetChildNode(node);
    node->SetParentNode(nullptr);
  }
  const bool kept = !IsAutoDestroy();
  if (kept) {
    KeepSubtree(node);
  } else {
    while (node->HasChildNodes()) node->DetachChildNode(node->ChildNodeAt(0));
  }
  CListUI::Remove(node);
  if (kept) {
    node->SetOwnerTree(nullptr);
    // Out of the form now: a node that had a parent becomes one of the top.
    if (parent) node->StandAtTop();
  }
  EndRemoval();
  return true;
}

// Leaving the list sends nothing: the walk over the child lists is safe.
void CTreeViewUI::KeepSubtree(CTreeNodeUI* node) {
  for (int i = 0; i < node->ChildNodeCount(); ++i) {
    CTreeNodeUI* child = node->ChildNodeAt(i);
    KeepSubtree(child);
    CListUI::Remove(child);
    child->SetOwnerTree(nullptr);
  }
}

bool CTreeViewUI::Add(CControlUI* control) {
  if (IsTreeNode(control)) return AddNode(static_cast<CTreeNodeUI*>(control));
  return CListUI::Add(control);
}

// As every container's AddAt, a place outside the items is refused;
// InsertNode takes the nearest place.
bool CTreeViewUI::AddAt(CControlUI* control, int index) {
  if (index < 0 || index > GetCount()) return false;
  if (IsTreeNode(control)) return InsertNode(static_cast<CTreeNodeUI*>(control), index) >= 0;
  return CListUI::AddAt(control, index);
}

bool CTreeViewUI::Remove(CControlUI* control) {
  if (IsTreeNode(control) && GetItemIndex(control) >= 0) return RemoveNode(static_cast<CTreeNodeUI*>(control));
  return CListUI::Remove(control);
}

bool CTreeViewUI::RemoveAt(int index) {
  if (CTreeNodeUI* node = NodeAt(index)) return RemoveNode(node);
  return CListUI::RemoveAt(index);
}

// Kept nodes keep their subtrees, and forget the tree.
void CTreeViewUI::RemoveAll() {
  for (int i = 0; !IsAutoDestroy() && i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetOwnerTree(nullptr);
  }
  CListUI::RemoveAll();
}

// ---- Checks and folders --------------------------------------------------------------

CTreeNodeUI* CTreeViewUI::NodeOfPart(void* notify) {
  const TNotifyRecord* record = AsNotify(notify, L"selectchanged");
  if (record == nullptr) return nullptr;
  CControlUI* row = record->sender->GetParent();
  CControlUI* node = row ? row->GetParent() : nullptr;
  return node ? static_cast<CTreeNodeUI*>(node->GetInterface(L"TreeNode")) : nullptr;
}

bool CTreeViewUI::OnNodeCheckChanged(void* notify, long) {
  CTreeNodeUI* node = NodeOfPart(notify);
  if (node == nullptr || static_cast<const TNotifyRecord*>(notify)->sender != node->GetCheckBox()) return true;
  CControlWatch watch(node);
  SetSubtreeChecked(node->IsChecked(), node);
  if (!watch.Gone() && node->ParentNode()) UpdateParentCheck(node->ParentNode());
  return true;
}

// Changing the parent's box raises its own notification, so the update
// climbs on by itself.
void CTreeViewUI::UpdateParentCheck(CTreeNodeUI* parent) {
  int checked = 0;
  for (int i = 0; i < parent->ChildNodeCount(); ++i) checked += parent->ChildNodeAt(i)->IsChecked() ? 1 : 0;
  if (checked == parent->ChildNodeCount() && !parent->IsChecked()) {
    parent->GetCheckBox()->Selected(true);
  } else if (checked == 0 && parent->IsChecked()) {
    parent->GetCheckBox()->Selected(false);
  }
}

void CTreeViewUI::WalkChildren(CTreeNodeUI* node, const std::function<bool(CTreeNodeUI*)>& visit) {
  CControlWatch tree(this);
  CControlWatch walked(node);
  for (int i = 0; i < (node ? node->ChildNodeCount() : GetCount()); ++i) {
    CTreeNodeUI* child = node ? node->ChildNodeAt(i) : NodeAt(i);
    if (child == nullptr) continue;
    CControlWatch watched(child);
    bool descend = visit(child);
    if (tree.Gone() || (node && walked.Gone())) return;
    if (descend && !watched.Gone() && child->HasChildNodes()) WalkChildren(child, visit);
    if (tree.Gone() || (node && walked.Gone())) return;
  }
}

// Every box that changes tells the application.
void CTreeViewUI::SetSubtreeChecked(bool checked, CTreeNodeUI* node) {
  WalkChildren(node, [checked](CTreeNodeUI* child) {
    child->GetCheckBox()->Selected(checked);
    return true;
  });
}

bool CTreeViewUI::OnNodeFolderChanged(void* notify, long) {
  CTreeNodeUI* node = NodeOfPart(notify);
  if (node == nullptr || static_cast<const TNotifyRecord*>(notify)->sender != node->GetFolderButton()) return true;
  // A node hidden under a collapsed ancestor keeps its children hidden;
  // they show when the ancestor expands.
  SetSubtreeExpanded(node->ShowsChildren(), node);
  return true;
}

// Hiding a node that holds the focus tells the application.
void CTreeViewUI::ShowSubtree(bool shown, CTreeNodeUI* node) {
  WalkChildren(node, [shown, node](CTreeNodeUI* child) {
    child->SetVisible(shown);
    return node != nullptr && child->IsExpandedNode();
  });
}

// As in the system's tree view, the selection does not vanish with the
// node the user folded away: the folder takes it, and the keys when they
// were on its fold button or a hidden node, so that the arrows go on from
// there.
void CTreeViewUI::SetSubtreeExpanded(bool expanded, CTreeNodeUI* node) {
  if (expanded) {
    ShowSubtree(true, node);
    return;
  }
  // The keys stay with a node the fold leaves shown: the folder takes them
  // only from its own row (the fold button) or from a node it hides.
  CTreeNodeUI* focused = m_manager ? NodeHolding(m_manager->GetFocus()) : nullptr;
  bool hidesFocus = node ? IsBelow(focused, node) : focused != nullptr && GetItemIndex(focused) >= 0;
  bool hidesSelection = node && HasSelectedDescendant(node);
  bool hadKeys = node && (focused == node || hidesFocus);
  CControlWatch tree(this);
  CControlWatch folder(node);
  // The focus leaves before the walk (to the folder, when there is one): a
  // node hiding with the focus would tell the application halfway through
  // its own change, which goes on with the node and the tree after the
  // handler may have deleted them.
  if (hidesFocus) {
    if (node) {
      node->SetFocus();
    } else {
      m_manager->SetFocus(nullptr);
    }
    if (tree.Gone() || (node && folder.Gone())) return;
  }
  ShowSubtree(false, node);
  if (!hidesSelection || tree.Gone() || folder.Gone()) return;
  SelectMultiItem(GetItemIndex(node), hadKeys);
}

bool CTreeViewUI::OnNodeDoubleClick(void* notify, long) {
  const TNotifyRecord* record = AsNotify(notify, L"itemdbclick");
  CTreeNodeUI* node = record ? static_cast<CTreeNodeUI*>(record->sender->GetInterface(L"TreeNode")) : nullptr;
  if (node) node->GetFolderButton()->Selected(!node->IsExpandedNode());
  return true;
}

// ---- Settings for every node ------------------------------------------------------------

void CTreeViewUI::SetFolderButtonsVisible(bool visible) {
  m_folderButtonsVisible = visible;
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetFolderButtonVisible(visible);
  }
}

bool CTreeViewUI::AreFolderButtonsVisible() const { return m_folderButtonsVisible; }

void CTreeViewUI::SetCheckBoxesVisible(bool visible) {
  m_checkBoxesVisible = visible;
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetCheckBoxVisible(visible);
  }
}

bool CTreeViewUI::AreCheckBoxesVisible() const { return m_checkBoxesVisible; }

void CTreeViewUI::SetItemMinWidth(int width) {
  m_itemMinWidth = width;
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetMinWidth(width);
  }
  Invalidate();
}

int CTreeViewUI::GetItemMinWidth() const { return m_itemMinWidth; }

void CTreeViewUI::SetNodeTextColor(DWORD color) {
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetItemTextColor(color);
  }
}

void CTreeViewUI::SetNodeHotTextColor(DWORD color) {
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetItemHotTextColor(color);
  }
}

void CTreeViewUI::SetNodeSelectedTextColor(DWORD color) {
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetSelItemTextColor(color);
  }
}

void CTreeViewUI::SetNodeSelectedHotTextColor(DWORD color) {
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = NodeAt(i)) node->SetSelItemHotTextColor(color);
  }
}

void CTreeViewUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"visiblefolderbtn") == 0) {
    SetFolderButtonsVisible(ReadBoolValue(value));
  } else if (wcscmp(name, L"visiblecheckbtn") == 0) {
    SetCheckBoxesVisible(ReadBoolValue(value));
  } else if (wcscmp(name, L"itemminwidth") == 0) {
    SetItemMinWidth(ReadIntValue(value));
  } else if (wcscmp(name, L"itemtextcolor") == 0) {
    SetNodeTextColor(ReadColorValue(value));
  } else if (wcscmp(name, L"itemhottextcolor") == 0) {
    SetNodeHotTextColor(ReadColorValue(value));
  } else if (wcscmp(name, L"selitemtextcolor") == 0) {
    SetNodeSelectedTextColor(ReadColorValue(value));
  } else if (wcscmp(name, L"selitemhottextcolor") == 0) {
    SetNodeSelectedHotTextColor(ReadColorValue(value));
  } else {
    CListUI::SetAttribute(name, value);
  }
}

}  // namespace Zorvik
