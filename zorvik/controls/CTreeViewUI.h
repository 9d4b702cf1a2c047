#pragma once

#include <windows.h>

#include <functional>

#include "base/CDelegate.h"
#include "controls/CListUI.h"
#include "core/INotifyUI.h"

namespace Zorvik {

class CTreeNodeUI;
class CTreeViewUI;

typedef CDelegate<CTreeViewUI, CTreeViewUI, long> CTreeDelegate;

// A hierarchy shown as a list without header: its items are tree nodes in
// depth-first order. A node's folder button shows or hides its descendants
// (a double click on the node toggles it); a check box, when shown, checks
// or clears all descendants, and a parent follows once all its children are
// checked or all are cleared. The tree listens to its nodes' notifications
// while every one of them still reaches the window.
//
// Threads: the UI thread.
class CTreeViewUI : public CListUI, public INotifyUI {
 public:
  CTreeViewUI();
  // Nodes kept past the tree (auto-destroy off) forget it.
  ~CTreeViewUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void Notify(TNotifyRecord& notify) override;
  // A node comes with its whole subtree, as with AddNode and InsertNode;
  // AddAt refuses a place outside the items, as every container does.
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  // A node goes with its whole subtree and leaves its parent's child list.
  bool Remove(CControlUI* control) override;
  // The node there goes as with RemoveNode; false when nothing went.
  bool RemoveAt(int index) override;
  void RemoveAll() override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  // Appends the node and, after it, its child nodes. Refused (false, and
  // nothing changes) when the node or one below it is held elsewhere, or
  // when the node hangs under a node that is not in this tree. The nodes'
  // OnInit handlers run once the whole subtree is in.
  virtual bool AddNode(CTreeNodeUI* node);
  virtual bool InsertNodeBefore(CTreeNodeUI* node, CTreeNodeUI* existing);
  // Inserts the node at the index (clamped) and its child nodes after it,
  // then applies their styles again; the index of the last node inserted,
  // -1 when refused as AddNode is.
  virtual int InsertNode(CTreeNodeUI* node, int index);
  // Takes the node out of its parent's child list and out of the tree,
  // with its whole subtree; false for a node that is not in this tree.
  // With auto-destroy off the node keeps its subtree, folded or unfolded
  // as it was, and belongs to the caller, who may add it to a tree again.
  virtual bool RemoveNode(CTreeNodeUI* node);
  // What the tree does on its nodes' notifications (it only watches them).
  virtual bool OnNodeCheckChanged(void* notify, long param);
  virtual bool OnNodeFolderChanged(void* notify, long param);
  virtual bool OnNodeDoubleClick(void* notify, long param);
  // Every descendant of the node (of every node without one) checked or
  // cleared; shown or hidden, except below collapsed nodes. A node that
  // hides a selected descendant takes the selection ("itemselect"); it
  // takes the keys from its own row and from the nodes it hides.
  virtual void SetSubtreeChecked(bool checked, CTreeNodeUI* node);
  virtual void SetSubtreeExpanded(bool expanded, CTreeNodeUI* node);
  virtual void SetFolderButtonsVisible(bool visible);
  virtual bool AreFolderButtonsVisible() const;
  virtual void SetCheckBoxesVisible(bool visible);
  virtual bool AreCheckBoxesVisible() const;
  virtual void SetItemMinWidth(int width);
  virtual int GetItemMinWidth() const;
  virtual void SetNodeTextColor(DWORD color);
  virtual void SetNodeHotTextColor(DWORD color);
  virtual void SetNodeSelectedTextColor(DWORD color);
  virtual void SetNodeSelectedHotTextColor(DWORD color);

 private:
  friend class CTreeNodeUI;

  // The node among the items, or null.
  CTreeNodeUI* NodeAt(int index) const;
  // The node whose part (folder button or check box) sent a notification.
  static CTreeNodeUI* NodeOfPart(void* notify);
  // Whether the node may join with its subtree: none of its nodes held by
  // a container, and the node at the top or under a node of this tree.
  bool CanTakeSubtree(CTreeNodeUI* node) const;
  // Watches the node and its parts (once) and gives it the tree's settings.
  void Adopt(CTreeNodeUI* node);
  // Puts the node into the list at the index (appends for a negative one)
  // and its subtree after it, calling nothing of the application's; the
  // index of the last node put, -1 when the list refused the node. The
  // caller holds the nodes' OnInit handlers back meanwhile.
  int PutSubtree(CTreeNodeUI* node, int index);
  // PutSubtree, then the nodes' OnInit handlers, then each node's style
  // applied again, now that it is an item of the tree ("selected" selects
  // it); the styles stop once the tree or the node has gone.
  int JoinSubtree(CTreeNodeUI* node, int index);
  void RestyleSubtree(CTreeNodeUI* node);
  // The watchers reach the tree through the node, which names the tree that
  // holds it now: a node moved to another tree, or kept past the end of its
  // tree, never calls a tree it has left.
  static void Listen(CControlUI* source, const wchar_t* type, bool (*route)(void*, long));
  static bool RouteDoubleClick(void* notify, long param);
  static bool RouteFolderChange(void* notify, long param);
  static bool RouteCheckChange(void* notify, long param);
  // Takes the nodes below the node out of the list, keeping the subtree.
  void KeepSubtree(CTreeNodeUI* node);
  // The parent's check box follows its children once they all agree.
  void UpdateParentCheck(CTreeNodeUI* parent);
  // Visits the node's children (every item for no node) in order, and the
  // children of each child for which the visit answers true. A visit's
  // change may reach the application, which may remove nodes or the tree:
  // the walk ends when the tree or the node it walks goes, and passes over
  // the subtree of a child that went.
  void WalkChildren(CTreeNodeUI* node, const std::function<bool(CTreeNodeUI*)>& visit);
  void ShowSubtree(bool shown, CTreeNodeUI* node);

  int m_itemMinWidth = 0;
  bool m_folderButtonsVisible = true;
  bool m_checkBoxesVisible = false;
};

}  // namespace Zorvik
