#pragma once

#include <windows.h>

#include "base/CPointerArray.h"
#include "controls/CListContainerElementUI.h"

namespace Zorvik {

class CCheckBoxUI;
class CLabelUI;
class COptionUI;
class CTreeViewUI;

// One row of a tree view: a list container element whose only child is a
// row of its own parts (folder button, indent line, check box and the text
// as an option) and which keeps the list of its child nodes. Every node,
// child nodes included, is an item of the tree view's list, in depth-first
// order; a node under a collapsed parent is hidden.
//
// Threads: the UI thread.
class CTreeNodeUI : public CListContainerElementUI {
 public:
  // The parent is not used: placing a node under another sets it.
  explicit CTreeNodeUI(CTreeNodeUI* parent = nullptr);
  // Leaves its parent's child list. A node that no tree holds holds its
  // subtree: the nodes below it that no container holds go with it.
  ~CTreeNodeUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  // Tree nodes become child nodes; anything else goes into the container
  // (the row of parts is added this way).
  bool Add(CControlUI* control) override;
  // Only tree nodes, as child nodes at that place.
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  bool Select(bool select = true) override;
  // A node its tree lets go of is deselected, its text too.
  void SetOwner(CControlUI* owner) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  // Refused (false, and neither node, this node nor the tree changes) for a
  // node held elsewhere, one above this node and one the tree refuses.
  bool AppendChildNode(CTreeNodeUI* node);
  bool InsertChildNode(CTreeNodeUI* node, int index);
  // Takes the node and its whole subtree out of this node and of the tree,
  // which deletes them or, with its auto-destroy off, leaves the subtree
  // whole with the node; outside a tree the node keeps its subtree too.
  bool DetachChildNode(CTreeNodeUI* node);

  // A child node joins only its tree's list, beside its parent node.
  bool CanJoin(const CControlUI* container) const override;

  CTreeNodeUI* ParentNode() const { return m_parentNode; }
  void SetParentNode(CTreeNodeUI* parent) { m_parentNode = parent; }
  CTreeViewUI* OwnerTree() const { return m_treeView; }
  void SetOwnerTree(CTreeViewUI* tree) { m_treeView = tree; }
  int ChildNodeCount() const { return m_childNodes.GetSize(); }
  CTreeNodeUI* ChildNodeAt(int index) const { return static_cast<CTreeNodeUI*>(m_childNodes.GetAt(index)); }
  CPointerArray GetChildNodes() const { return m_childNodes; }
  bool HasChildNodes() const { return !m_childNodes.IsEmpty(); }
  // The node's index among the tree view's items; -1 outside a tree view.
  int TreeIndexOf() const;
  // The node itself without child nodes, else its last child's deepest
  // last node: where its subtree ends in the tree view.
  CTreeNodeUI* DeepestLastNode();
  CWideString GetItemText() const;

  CHorizontalLayoutUI* GetRowLayout() const { return m_row; }
  CCheckBoxUI* GetFolderButton() const { return m_folderButton; }
  CLabelUI* GetIndentLine() const { return m_indentLine; }
  CCheckBoxUI* GetCheckBox() const { return m_checkBox; }
  COptionUI* GetItemOption() const { return m_itemOption; }
  bool IsExpandedNode() const;
  bool IsChecked() const;
  void SetFolderButtonVisible(bool visible);
  void SetCheckBoxVisible(bool visible);

  DWORD GetItemTextColor() const { return m_itemTextColor; }
  void SetItemTextColor(DWORD color);
  DWORD GetItemHotTextColor() const { return m_itemHotTextColor; }
  void SetItemHotTextColor(DWORD color);
  DWORD GetSelItemTextColor() const { return m_selItemTextColor; }
  void SetSelItemTextColor(DWORD color);
  DWORD GetSelItemHotTextColor() const { return m_selItemHotTextColor; }
  void SetSelItemHotTextColor(DWORD color);

 private:
  friend class CTreeViewUI;

  // Indents the node under this one and makes it part of this node's tree
  // and option group, and the nodes below it with it.
  void PlaceUnder(CTreeNodeUI* node);
  // False for a node held elsewhere, for this node and those above it, and
  // for a node that this node's tree refuses.
  bool CanTakeNode(CTreeNodeUI* node) const;
  // A new child shows while this node shows and is expanded.
  bool ShowsChildren() const;
  // Each child shows while this node shows expanded, and so on down.
  void ShowChildrenByFolds();
  // Makes a node that has left its parent node one of the top: shown, not
  // indented, its subtree indented and shown below it as their folds say.
  void StandAtTop();
  // Takes the node out of the child list only.
  void ForgetChildNode(CTreeNodeUI* node);
  void OnHoverChanged(bool entered);

  DWORD m_itemTextColor = 0;
  DWORD m_itemHotTextColor = 0;
  DWORD m_selItemTextColor = 0;
  DWORD m_selItemHotTextColor = 0;
  CTreeViewUI* m_treeView = nullptr;
  CHorizontalLayoutUI* m_row;
  CCheckBoxUI* m_folderButton;
  CLabelUI* m_indentLine;
  CCheckBoxUI* m_checkBox;
  COptionUI* m_itemOption;
  CTreeNodeUI* m_parentNode = nullptr;
  CPointerArray m_childNodes;  // not owned: the tree view's list owns every node
};

}  // namespace Zorvik
