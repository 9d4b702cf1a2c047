#include "controls/CComboWnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "controls/CComboUI.h"
#include "core/CScrollBarUI.h"
#include "core/CVerticalLayoutUI.h"

namespace Zorvik {

namespace {

// The layout's inset and border around the items.
const int kFrameHeight = 4;
const DWORD kPopupBkColor = 0xFFFFFFFF;
const DWORD kPopupBorderColor = 0xFFC6C7D2;

RECT PrimaryWorkArea() {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  POINT origin = {0, 0};
  ::GetMonitorInfoW(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

// The drop-down's layout shows the combo box's items, which stay in the
// combo box's list.
class CDropDownLayoutUI : public CVerticalLayoutUI {
 public:
  bool ShowItem(CControlUI* item) { return ShowHeldChild(item); }
};

CControlUI* CALLBACK ReapFromManager(CControlUI* control, LPVOID manager) {
  static_cast<CWindowManagerUI*>(manager)->ReapObjects(control);
  return nullptr;
}

}  // namespace

const wchar_t* CComboWnd::GetWindowClassName() const { return L"ComboWnd"; }

UINT CComboWnd::GetClassStyle() const { return CWindowWnd::GetClassStyle() | CS_DROPSHADOW; }

// Below the combo box, as high as the items need up to the drop-box height;
// above it when that would leave the primary monitor's work area.
RECT CComboWnd::GetPopupRect() const {
  SIZE dropBox = m_owner->GetDropBoxSize();
  RECT combo = m_owner->GetPos();
  RECT rect = combo;
  rect.top = combo.bottom;
  if (dropBox.cx > 0) rect.right = rect.left + dropBox.cx;
  SIZE available = {rect.right - rect.left, dropBox.cy};
  int needed = kFrameHeight;
  for (int i = 0; i < m_owner->GetCount(); ++i) {
    CControlUI* item = m_owner->GetItemAt(i);
    if (item->IsVisible()) needed += item->EstimateSize(available).cy;
  }
  int height = std::min<int>(needed, dropBox.cy);
  rect.bottom = rect.top + height;
  HWND ownerWindow = m_owner->GetManager()->GetWindowHandle();
  RECT screen = rect;
  ::MapWindowPoints(ownerWindow, HWND_DESKTOP, reinterpret_cast<POINT*>(&screen), 2);
  if (screen.bottom > PrimaryWorkArea().bottom) {
    rect.bottom = combo.top;
    rect.top = rect.bottom - height;
    screen = rect;
    ::MapWindowPoints(ownerWindow, HWND_DESKTOP, reinterpret_cast<POINT*>(&screen), 2);
  }
  return screen;
}

bool CComboWnd::Init(CComboUI* owner) {
  m_owner = owner;
  m_oldSel = owner->GetCurSel();
  CWindowManagerUI* ownerManager = owner->GetManager();
  if (ownerManager == nullptr || ownerManager->GetWindowHandle() == nullptr) return false;
  m_formFocusAtOpen = ownerManager->GetFocus();
  if (Create(ownerManager->GetWindowHandle(), nullptr, WS_POPUP, WS_EX_TOOLWINDOW, GetPopupRect()) == nullptr) {
    return false;
  }
  ShowWindow();
  // The form keeps an active caption while its drop-down has the focus.
  HWND root = m_window;
  while (HWND parent = ::GetParent(root)) root = parent;
  ::SendMessageW(root, WM_NCACTIVATE, TRUE, 0);
  return true;
}

void CComboWnd::OnCreate() {
  CWindowManagerUI* ownerManager = m_owner->GetManager();
  m_manager.Init(m_window);
  m_manager.SetResourceParent(ownerManager);
  CDropDownLayoutUI* layout = new CDropDownLayoutUI;
  m_layout = layout;
  m_layout->SetManager(&m_manager, nullptr, true);
  const wchar_t* defaults = ownerManager->GetDefaultAttributeList(L"VerticalLayout");
  if (defaults) m_layout->SetAttributesFromText(defaults);
  RECT inset = {1, 1, 1, 1};
  m_layout->SetInset(inset);
  m_layout->SetBkColor(kPopupBkColor);
  m_layout->SetBorderColor(kPopupBorderColor);
  m_layout->SetBorderSize(1);
  // The items stay the combo box's: the layout only shows them.
  m_layout->SetAutoDestroy(false);
  m_layout->EnableScrollBar(true, false);
  m_layout->SetAttributesFromText(m_owner->GetDropBoxAttributeList().GetData());
  for (int i = 0; i < m_owner->GetCount(); ++i) layout->ShowItem(m_owner->GetItemAt(i));
  m_manager.AttachRootControl(m_layout);
  m_manager.AddNotifier(this);
}

void CComboWnd::Notify(TNotifyRecord& notify) {
  if (notify.type == L"windowinit") EnsureVisible(m_oldSel);
}

void CComboWnd::EnsureVisible(int index) {
  if (m_owner == nullptr || m_layout == nullptr || m_owner->GetCurSel() < 0) return;
  CControlUI* control = m_owner->GetItemAt(index);
  if (control == nullptr) return;
  RECT item = control->GetPos();
  RECT list = m_layout->GetPos();
  CScrollBarUI* horizontal = m_layout->GetHorizontalScrollBar();
  if (horizontal && horizontal->IsVisible()) list.bottom -= horizontal->GetFixedHeight();
  if (item.top >= list.top && item.bottom < list.bottom) return;
  int dy = item.bottom >= list.bottom ? item.bottom - list.bottom : item.top - list.top;
  SIZE pos = m_layout->GetScrollPos();
  pos.cy += dy;
  m_layout->SetScrollPos(pos);
}

// Hover, press and focus may rest on any control inside an item (a row of
// controls), not only on the item itself.
void CComboWnd::ReapItem(CControlUI* item) { item->FindControl(ReapFromManager, &m_manager, 0); }

void CComboWnd::DetachItems() {
  if (m_layout == nullptr) return;
  for (int i = 0; i < m_layout->GetCount(); ++i) ReapItem(m_layout->GetItemAt(i));
  m_layout->RemoveAll();
}

void CComboWnd::GiveItemsBack(bool takeFocus) {
  if (m_itemsReturned || m_owner == nullptr) return;
  m_itemsReturned = true;
  DetachItems();
  m_owner->SetManager(m_owner->GetManager(), m_owner->GetParent(), false);
  // The combo box's OnSize handlers may remove or delete it.
  CControlWatch owner(m_owner);
  m_owner->SetPos(m_owner->GetPos());
  if (owner.Gone()) return;
  // A click into another control of the form closes the pop-up as it takes
  // the focus: the focus stays where the user sent it. A combo box closed
  // because it was hidden or disabled leaves the focus where it is.
  if (takeFocus && m_owner->IsVisible() && m_owner->IsEnabled() && !FormFocusMovedOn()) m_owner->SetFocus();
}

bool CComboWnd::FormFocusMovedOn() const {
  CWindowManagerUI* manager = m_owner->GetManager();
  const CControlUI* focus = manager ? manager->GetFocus() : nullptr;
  return focus != nullptr && focus != m_owner && focus != m_formFocusAtOpen;
}

void CComboWnd::ForgetItem(CControlUI* item) {
  ReapItem(item);
  if (m_layout) m_layout->Remove(item);
}

void CComboWnd::Dismiss() {
  if (::IsWindow(m_window)) SendMessage(WM_CLOSE);
}

void CComboWnd::FollowInsertedItem(int index) {
  if (m_oldSel >= index) ++m_oldSel;
}

void CComboWnd::FollowRemovedItems(int first, int count) {
  if (m_oldSel < first) return;
  if (m_oldSel < first + count) {
    m_oldSel = -1;
    m_oldSelRemoved = true;
  } else {
    m_oldSel -= count;
  }
}

void CComboWnd::FollowMovedItem(int from, int to) {
  if (m_oldSel < 0) return;
  if (m_oldSel == from) {
    m_oldSel = to;
  } else if (from < m_oldSel && m_oldSel <= to) {
    --m_oldSel;
  } else if (to <= m_oldSel && m_oldSel < from) {
    ++m_oldSel;
  }
}

void CComboWnd::Abandon() {
  DetachItems();
  m_itemsReturned = true;
  m_owner = nullptr;
  if (::IsWindow(m_window)) ::DestroyWindow(m_window);
}

// The combo box deselects its item before it finds the new one unusable: an
// item that code removed, disabled or hid meanwhile would leave none
// selected, and the application unaware of it.
bool CComboWnd::CanRestoreOldSelection() const {
  if (m_oldSelRemoved) return false;
  // Nothing was selected at opening: Esc takes the selection away again.
  if (m_oldSel < 0) return true;
  return m_owner->FindSelectable(m_oldSel) == m_oldSel;
}

LRESULT CComboWnd::OnKeyDown(WPARAM key) {
  switch (key) {
    case VK_RETURN:
      PostMessage(WM_KILLFOCUS);
      break;
    case VK_ESCAPE:
      if (CanRestoreOldSelection()) m_owner->SelectItem(m_oldSel, true);
      // The selection's handlers may have closed the pop-up or deleted the
      // combo box.
      if (m_owner == nullptr) break;
      EnsureVisible(m_owner->GetCurSel());
      PostMessage(WM_KILLFOCUS);
      break;
    default: {
      TEventRecord event = {};
      event.type = kEventKeyDown;
      event.key = static_cast<WCHAR>(key);
      event.timestamp = ::GetTickCount();
      m_owner->DoEvent(event);
      // Abandoned when the selection's handlers deleted the combo box.
      if (m_owner) EnsureVisible(m_owner->GetCurSel());
      break;
    }
  }
  return 0;
}

LRESULT CComboWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  ++m_handlerDepth;
  LRESULT result = HandlePopupMessage(message, wParam, lParam);
  if (--m_handlerDepth == 0 && m_ended) delete this;
  return result;
}

LRESULT CComboWnd::HandlePopupMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_KILLFOCUS:
      if (reinterpret_cast<HWND>(wParam) != m_window) PostMessage(WM_CLOSE);
      break;
    case WM_CLOSE: {
      // The pop-up's manager lets go of hover, press and focus while the
      // items are still its own; then they go home.
      LRESULT ignored = 0;
      m_manager.MessageHandler(message, wParam, lParam, ignored);
      GiveItemsBack(true);
      return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
    case WM_KEYDOWN:
      if (m_owner) return OnKeyDown(wParam);
      break;
    case WM_LBUTTONUP: {
      POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      CControlUI* control = m_manager.FindControlAt(point);
      if (control && wcscmp(control->GetClass(), L"ScrollBarUI") != 0) PostMessage(WM_KILLFOCUS);
      break;
    }
    case WM_MOUSEWHEEL: {
      if (m_owner == nullptr) break;
      TEventRecord event = {};
      event.type = kEventScrollWheel;
      event.wParam = GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : 0;
      event.lParam = lParam;
      event.timestamp = ::GetTickCount();
      m_owner->DoEvent(event);
      if (m_owner) EnsureVisible(m_owner->GetCurSel());
      return 0;
    }
    default:
      break;
  }
  LRESULT result = 0;
  if (m_manager.MessageHandler(message, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(message, wParam, lParam);
}

// Destroyed without WM_CLOSE (its owner window went first), the pop-up
// still gives the items back before its manager goes.
void CComboWnd::OnFinalMessage(HWND) {
  if (m_owner) {
    GiveItemsBack(false);
    m_owner->OnDropDownClosed();
    // A handler still running on the pop-up's stack finds no combo box to
    // go on with.
    m_owner = nullptr;
  }
  if (m_handlerDepth > 0) {
    m_ended = true;
  } else {
    delete this;
  }
}

}  // namespace Zorvik
