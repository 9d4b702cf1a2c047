#include "controls/CTreeNodeUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "controls/CCheckBoxUI.h"
#include "controls/CLabelUI.h"
#include "controls/COptionUI.h"
#include "controls/CTreeViewUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

const int kNodeHeight = 18;
const int kRootIndentWidth = 2;
// Each level of the tree indents its nodes this much further.
const int kIndentStep = 16;

bool IsTreeNode(CControlUI* control) { return control && _wcsicmp(control->GetClass(), L"TreeNodeUI") == 0; }

}  // namespace

CTreeNodeUI::CTreeNodeUI(CTreeNodeUI*) {
  m_fixedHeight = kNodeHeight;
  m_row = new CHorizontalLayoutUI;
  m_folderButton = new CCheckBoxUI;
  m_indentLine = new CLabelUI;
  m_checkBox = new CCheckBoxUI;
  m_itemOption = new COptionUI;
  m_folderButton->SetFixedWidth(kNodeHeight);
  m_indentLine->SetFixedWidth(kRootIndentWidth);
  m_indentLine->SetVisible(false);
  m_checkBox->SetFixedWidth(kNodeHeight);
  m_checkBox->SetVisible(false);
  m_itemOption->SetAttribute(L"align", L"left");
  m_itemOption->SetMouseEnabled(false);
  m_row->Add(m_folderButton);
  m_row->Add(m_indentLine);
  m_row->Add(m_checkBox);
  m_row->Add(m_itemOption);
  CListContainerElementUI::Add(m_row);
}

CTreeNodeUI::~CTreeNodeUI() {
  if (m_parentNode) m_parentNode->ForgetChildNode(this);
  CPointerArray children(m_childNodes);
  m_childNodes.Empty();
  for (int i = 0; i < children.GetSize(); ++i) {
    auto* child = static_cast<CTreeNodeUI*>(children[i]);
    child->m_parentNode = nullptr;
    // In a tree its list deletes every node; a node kept out of one, or
    // built by code, is its subtree's only holder.
    if (m_treeView == nullptr && child->GetParent() == nullptr) delete child;
  }
}

const wchar_t* CTreeNodeUI::GetClass() const { return L"TreeNodeUI"; }

LPVOID CTreeNodeUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"TreeNode") == 0) return static_cast<CTreeNodeUI*>(this);
  return CListContainerElementUI::GetInterface(name);
}

bool CTreeNodeUI::Add(CControlUI* control) {
  if (IsTreeNode(control)) return AppendChildNode(static_cast<CTreeNodeUI*>(control));
  return CListContainerElementUI::Add(control);
}

bool CTreeNodeUI::AddAt(CControlUI* control, int index) {
  if (!IsTreeNode(control)) return false;
  return InsertChildNode(static_cast<CTreeNodeUI*>(control), index);
}

bool CTreeNodeUI::Remove(CControlUI* control) {
  if (!IsTreeNode(control)) return false;
  return DetachChildNode(static_cast<CTreeNodeUI*>(control));
}

bool CTreeNodeUI::CanJoin(const CControlUI* container) const {
  if (m_parentNode == nullptr) return true;
  CTreeViewUI* tree = m_parentNode->m_treeView;
  return tree && static_cast<const CControlUI*>(tree->GetList()) == container &&
         tree->GetItemIndex(m_parentNode) >= 0;
}

int CTreeNodeUI::TreeIndexOf() const {
  return m_treeView ? m_treeView->GetItemIndex(const_cast<CTreeNodeUI*>(this)) : -1;
}

CTreeNodeUI* CTreeNodeUI::DeepestLastNode() {
  CTreeNodeUI* node = this;
  while (node->HasChildNodes()) node = node->ChildNodeAt(node->ChildNodeCount() - 1);
  return node;
}

CWideString CTreeNodeUI::GetItemText() const { return m_itemOption->GetText(); }
bool CTreeNodeUI::IsExpandedNode() const { return m_folderButton->IsSelected(); }
bool CTreeNodeUI::IsChecked() const { return m_checkBox->GetCheck(); }
void CTreeNodeUI::SetFolderButtonVisible(bool visible) { m_folderButton->SetVisible(visible); }
void CTreeNodeUI::SetCheckBoxVisible(bool visible) { m_checkBox->SetVisible(visible); }

void CTreeNodeUI::PlaceUnder(CTreeNodeUI* node) {
  node->m_indentLine->SetFixedWidth(m_indentLine->GetFixedWidth() + kIndentStep);
  node->m_indentLine->SetVisible(true);
  node->m_parentNode = this;
  node->m_itemOption->SetGroup(m_itemOption->GetGroup().GetData());
  node->m_treeView = m_treeView;
  // A node that comes with a subtree (one kept out of a tree) brings it to
  // its new depth.
  for (int i = 0; i < node->ChildNodeCount(); ++i) node->PlaceUnder(node->ChildNodeAt(i));
}

// Also while this node itself is hidden under a collapsed ancestor, its new
// child must stay hidden.
bool CTreeNodeUI::ShowsChildren() const { return m_folderButton->IsSelected() && m_visible; }

// A node that comes with a subtree brings children that showed or hid by
// the folds of its old place. Having been out of every form, none of them
// holds the focus: hiding them sends nothing.
void CTreeNodeUI::ShowChildrenByFolds() {
  for (int i = 0; i < ChildNodeCount(); ++i) {
    CTreeNodeUI* child = ChildNodeAt(i);
    child->SetVisible(ShowsChildren());
    child->ShowChildrenByFolds();
  }
}

// Only a node out of every form leaves its parent this way: showing and
// hiding it and its subtree sends nothing.
void CTreeNodeUI::StandAtTop() {
  m_parentNode = nullptr;
  m_indentLine->SetFixedWidth(kRootIndentWidth);
  m_indentLine->SetVisible(false);
  for (int i = 0; i < ChildNodeCount(); ++i) PlaceUnder(ChildNodeAt(i));
  SetVisible(true);
  ShowChildrenByFolds();
}

// Checked before the node is placed: a node that a tree or another node
// holds would end up in two places, and one above this node in a loop. The
// tree is asked too, so that a node it refuses is left as it came.
bool CTreeNodeUI::CanTakeNode(CTreeNodeUI* node) const {
  if (!IsTreeNode(node) || node->m_parentNode) return false;
  for (const CTreeNodeUI* above = this; above; above = above->m_parentNode) {
    if (above == node) return false;
  }
  if (!CanAdopt(node)) return false;
  return m_treeView == nullptr || (TreeIndexOf() >= 0 && m_treeView->CanTakeSubtree(node));
}

bool CTreeNodeUI::AppendChildNode(CTreeNodeUI* node) { return InsertChildNode(node, ChildNodeCount()); }

// The node joins whole (this node's child list, the tree's list, its depth
// and fold) before anything reaches the application: the OnInit handlers
// and what a style applied again sends come last, and may remove the node,
// this node, the tree or the form.
bool CTreeNodeUI::InsertChildNode(CTreeNodeUI* node, int index) {
  if (!CanTakeNode(node)) return false;
  const int count = ChildNodeCount();
  index = std::max(0, std::min(index, count));
  // At the end the node follows this node's whole subtree.
  const int at = index < count ? ChildNodeAt(index)->TreeIndexOf() : DeepestLastNode()->TreeIndexOf() + 1;
  PlaceUnder(node);
  m_childNodes.InsertAt(index, node);
  // Out of every form still, the node sends nothing as it shows or hides.
  node->SetVisible(ShowsChildren());
  node->ShowChildrenByFolds();
  return m_treeView == nullptr || m_treeView->JoinSubtree(node, at) >= 0;
}

void CTreeNodeUI::ForgetChildNode(CTreeNodeUI* node) {
  int position = m_childNodes.Find(node);
  if (position >= 0) m_childNodes.Remove(position);
}

bool CTreeNodeUI::DetachChildNode(CTreeNodeUI* node) {
  if (m_childNodes.Find(node) < 0) return false;
  // The tree lets go of the node's parent first.
  if (m_treeView && m_treeView->RemoveNode(node)) return true;
  // Let go of outside a tree too, so that the node can go elsewhere.
  ForgetChildNode(node);
  node->StandAtTop();
  return true;
}

bool CTreeNodeUI::Select(bool select) {
  CControlWatch watch(this);
  bool done = CListContainerElementUI::Select(select);
  if (watch.Gone()) return done;
  m_itemOption->SetTextColor(m_item.selected ? m_selItemTextColor : m_itemTextColor);
  return done;
}

void CTreeNodeUI::SetOwner(CControlUI* owner) {
  const bool wasSelected = m_item.selected;
  CListContainerElementUI::SetOwner(owner);
  if (wasSelected && !m_item.selected) m_itemOption->SetTextColor(m_itemTextColor);
}

void CTreeNodeUI::OnHoverChanged(bool entered) {
  if (!IsEnabled()) {
    m_itemOption->SetTextColor(m_itemOption->GetDisabledTextColor());
    return;
  }
  bool selected = m_item.selected;
  if (entered) {
    m_itemOption->SetTextColor(selected && m_selItemHotTextColor != 0 ? m_selItemHotTextColor : m_itemHotTextColor);
  } else if (!selected) {
    m_itemOption->SetTextColor(m_itemTextColor);
  } else if (m_selItemTextColor != 0) {
    m_itemOption->SetTextColor(m_selItemTextColor);
  }
}

void CTreeNodeUI::DoEvent(TEventRecord& event) {
  if (ForwardWhenMouseDisabled(event)) return;
  CControlWatch watch(this);
  CListContainerElementUI::DoEvent(event);
  if (watch.Gone()) return;
  if (event.type == kEventDoubleClick && IsEnabled()) {
    if (SurvivesNotify(L"itemdbclick")) Invalidate();
  } else if (event.type == kEventMouseEnter || event.type == kEventMouseLeave) {
    OnHoverChanged(event.type == kEventMouseEnter);
  }
}

void CTreeNodeUI::SetItemTextColor(DWORD color) {
  m_itemTextColor = color;
  m_itemOption->SetTextColor(color);
}

void CTreeNodeUI::SetItemHotTextColor(DWORD color) {
  m_itemHotTextColor = color;
  Invalidate();
}

void CTreeNodeUI::SetSelItemTextColor(DWORD color) {
  m_selItemTextColor = color;
  Invalidate();
}

void CTreeNodeUI::SetSelItemHotTextColor(DWORD color) {
  m_selItemHotTextColor = color;
  Invalidate();
}

void CTreeNodeUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  struct TPartAttribute {
    const wchar_t* name;
    CControlUI* part;
  };
  const TPartAttribute parts[] = {{L"horizattr", m_row},           {L"dotlineattr", m_indentLine},
                                  {L"folderattr", m_folderButton}, {L"checkboxattr", m_checkBox},
                                  {L"itemattr", m_itemOption}};
  for (const TPartAttribute& part : parts) {
    if (wcscmp(name, part.name) == 0) {
      part.part->SetAttributesFromText(value);
      return;
    }
  }
  if (wcscmp(name, L"text") == 0) {
    m_itemOption->SetText(value);
  } else if (wcscmp(name, L"itemtextcolor") == 0) {
    SetItemTextColor(ReadColorValue(value));
  } else if (wcscmp(name, L"itemhottextcolor") == 0) {
    SetItemHotTextColor(ReadColorValue(value));
  } else if (wcscmp(name, L"selitemtextcolor") == 0) {
    SetSelItemTextColor(ReadColorValue(value));
  } else if (wcscmp(name, L"selitemhottextcolor") == 0) {
    SetSelItemHotTextColor(ReadColorValue(value));
  } else if (wcscmp(name, L"defaultexpand") == 0) {
    m_folderButton->Selected(ReadBoolValue(value));
  } else {
    CListContainerElementUI::SetAttribute(name, value);
  }
}

}  // namespace Zorvik
