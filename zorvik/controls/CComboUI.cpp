#include "controls/CComboUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "controls/CComboWnd.h"
#include "controls/ListInfoAttributes.h"
#include "controls/TListItemState.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Room around the default font in a combo box without a height.
const int kComboTextAir = 12;
// Wheel direction towards the user, as the manager reports it.
const int kWheelTowards = 1;

}  // namespace

CComboUI::CComboUI() {}

// A combo box that dies while open closes its pop-up first, so that the
// items it is about to delete are no longer in the pop-up's hands.
CComboUI::~CComboUI() {
  if (m_window == nullptr) return;
  CComboWnd* window = m_window;
  m_window = nullptr;
  window->Abandon();
  for (int i = 0; i < m_items.GetSize(); ++i) ChildAt(i)->SetManager(m_manager, this, false);
}

const wchar_t* CComboUI::GetClass() const { return L"ComboUI"; }

LPVOID CComboUI::GetInterface(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  if (wcscmp(name, L"Combo") == 0) return static_cast<CComboUI*>(this);
  if (wcscmp(name, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  return CContainerUI::GetInterface(name);
}

UINT CComboUI::GetControlFlags() const { return kFlagTabStop; }

CWideString CComboUI::GetText() const {
  CControlUI* item = GetItemAt(m_curSel);
  return item ? item->GetText() : CWideString();
}

tagTListInfo* CComboUI::GetListInfo() { return &m_listInfo; }
int CComboUI::GetCurSel() const { return m_curSel; }

bool CComboUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_window) return true;
  CComboWnd* window = new CComboWnd;
  m_window = window;
  if (!window->Init(this)) {
    m_window = nullptr;
    delete window;
    return false;
  }
  if (!SurvivesNotify(L"dropdown")) return false;
  Invalidate();
  return true;
}

void CComboUI::OnDropDownClosed() {
  m_window = nullptr;
  m_buttonState &= ~kStatePushed;
  Invalidate();
}

// Closed at once: keys already on their way to the drop-down must not reach
// a combo box that can no longer be used.
void CComboUI::CloseDropDown() {
  if (m_window) m_window->Dismiss();
}

// Hiding a focused combo box sends "killfocus", whose handlers may delete
// it; so may what its items send on the way.
void CComboUI::SetEnabled(bool enabled) {
  CControlWatch watch(this);
  CContainerUI::SetEnabled(enabled);
  if (watch.Gone() || IsEnabled()) return;
  m_buttonState = 0;
  CloseDropDown();
}

void CComboUI::SetVisible(bool visible) {
  CControlWatch watch(this);
  CContainerUI::SetVisible(visible);
  if (!watch.Gone() && !IsVisible()) CloseDropDown();
}

void CComboUI::SetParentVisible(bool visible) {
  CControlWatch watch(this);
  CContainerUI::SetParentVisible(visible);
  if (!watch.Gone() && !IsVisible()) CloseDropDown();
}

// Items are laid out only in the pop-up; in the form they take no room.
// Those the open pop-up shows keep their place there.
void CComboUI::SetPos(RECT rect) {
  RECT none = {0, 0, 0, 0};
  // The items' OnSize handlers may remove or delete the combo box.
  CControlWatch watch(this);
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* item = ChildAt(i);
    if (item->GetManager() == m_manager) item->SetPos(none);
    if (watch.Gone()) return;
  }
  CControlUI::SetPos(rect);
}

void CComboUI::DoPaint(HDC hdc, const RECT& paint) { CControlUI::DoPaint(hdc, paint); }

SIZE CComboUI::EstimateSize(SIZE available) {
  if (m_fixedHeight != 0 || m_manager == nullptr) return CControlUI::EstimateSize(available);
  SIZE size = {m_fixedWidth, m_manager->GetDefaultFontInfo()->metrics.tmHeight + kComboTextAir};
  return size;
}

// ---- Selection and items -----------------------------------------------------------

bool CComboUI::SelectItem(int index, bool takeFocus) {
  if (index == m_curSel) return true;
  int previous = m_curSel;
  if (m_curSel >= 0) {
    CControlUI* selected = GetItemAt(m_curSel);
    if (selected == nullptr) return false;
    if (IListItemUI* item = AsListItem(selected)) item->Select(false);
    m_curSel = -1;
  }
  int count = m_items.GetSize();
  if (index < 0 || count == 0) return false;
  index = std::min(index, count - 1);
  CControlUI* control = ChildAt(index);
  IListItemUI* item = AsListItem(control);
  if (!control->IsVisible() || !control->IsEnabled() || item == nullptr) return false;
  m_curSel = index;
  // The focus change and the notification reach the application, which may
  // remove the combo box.
  CControlWatch watch(this);
  if (m_window || takeFocus) control->SetFocus();
  if (watch.Gone()) return true;
  item->Select(true);
  if (watch.Gone() || !SurvivesNotify(L"itemselect", static_cast<WPARAM>(index), previous)) return true;
  Invalidate();
  return true;
}

void CComboUI::ReindexFrom(int first, int last) {
  for (int i = std::max(first, 0); i <= last; ++i) {
    if (IListItemUI* item = AsListItem(ChildAt(i))) item->SetIndex(i);
  }
}

bool CComboUI::Add(CControlUI* control) {
  // A refused item keeps its owner and index.
  if (!CanAdopt(control)) return false;
  if (IListItemUI* item = AsListItem(control)) {
    item->SetOwner(this);
    item->SetIndex(m_items.GetSize());
  }
  return CContainerUI::Add(control);
}

bool CComboUI::AddAt(CControlUI* control, int index) {
  if (!CContainerUI::AddAt(control, index)) return false;
  if (IListItemUI* item = AsListItem(control)) {
    item->SetOwner(this);
    item->SetIndex(index);
  }
  ReindexFrom(index + 1, m_items.GetSize() - 1);
  if (m_curSel >= index) ++m_curSel;
  if (m_window) m_window->FollowInsertedItem(index);
  return true;
}

bool CComboUI::SetItemIndex(CControlUI* control, int index) {
  int old = GetItemIndex(control);
  if (old < 0) return false;
  if (old == index) return true;
  if (!CContainerUI::SetItemIndex(control, index)) return false;
  ReindexFrom(std::min(old, index), std::max(old, index));
  // The selection stays with its item.
  if (m_curSel == old) {
    m_curSel = index;
  } else if (old < m_curSel && m_curSel <= index) {
    --m_curSel;
  } else if (index <= m_curSel && m_curSel < old) {
    ++m_curSel;
  }
  if (m_window) m_window->FollowMovedItem(old, index);
  return true;
}

void CComboUI::TakeFocusFromItem() {
  m_focused = false;
  SetFocus();
}

bool CComboUI::Remove(CControlUI* control) {
  int index = GetItemIndex(control);
  if (index < 0) return false;
  // An item holds the form's focus when code selected it with the focus.
  bool focusLeaves = HoldsFocus(m_manager, control);
  if (m_window) m_window->ForgetItem(control);
  if (!CContainerUI::Remove(control)) return false;
  // A kept item may outlive the combo box: it asks it nothing more.
  if (IListItemUI* item = IsAutoDestroy() ? nullptr : AsListItem(control)) item->SetOwner(nullptr);
  ReindexFrom(index, m_items.GetSize() - 1);
  if (m_window) m_window->FollowRemovedItems(index, 1);
  CControlWatch watch(this);
  if (index == m_curSel) {
    // The nearest usable item before the one that went (or the first).
    m_curSel = -1;
    SelectItem(FindSelectable(index - 1, false), false);
  } else if (m_curSel > index) {
    --m_curSel;
  }
  if (focusLeaves && !watch.Gone()) TakeFocusFromItem();
  return true;
}

bool CComboUI::RemoveAt(int index) { return Remove(GetItemAt(index)); }

void CComboUI::RemoveAll() {
  bool focusLeaves = false;
  for (int i = 0; i < m_items.GetSize(); ++i) focusLeaves = focusLeaves || HoldsFocus(m_manager, ChildAt(i));
  m_curSel = -1;
  if (m_window) {
    for (int i = 0; i < m_items.GetSize(); ++i) m_window->ForgetItem(ChildAt(i));
    m_window->FollowRemovedItems(0, m_items.GetSize());
  }
  for (int i = 0; !IsAutoDestroy() && i < m_items.GetSize(); ++i) {
    if (IListItemUI* item = AsListItem(ChildAt(i))) item->SetOwner(nullptr);
  }
  CContainerUI::RemoveAll();
  if (focusLeaves) TakeFocusFromItem();
}

// ---- Events ---------------------------------------------------------------------

void CComboUI::SelectFound(int index) {
  if (index >= 0) SelectItem(index);
}

bool CComboUI::HandleKey(const TEventRecord& event) {
  switch (event.key) {
    case VK_UP:
    case VK_PRIOR:
      SelectFound(FindSelectable(m_curSel - 1, false));
      return true;
    case VK_DOWN:
    case VK_NEXT:
      SelectFound(FindSelectable(m_curSel + 1, true));
      return true;
    case VK_HOME:
      SelectFound(FindSelectable(0, false));
      return true;
    case VK_END:
      SelectFound(FindSelectable(m_items.GetSize() - 1, true));
      return true;
    case VK_F4:
      Activate();
      return true;
    default:
      return false;
  }
}

void CComboUI::DoEvent(TEventRecord& event) {
  if (!IsMouseEnabled() && event.type >= kEventMouseMove && event.type <= kEventScrollWheel) {
    if (m_parent) {
      m_parent->DoEvent(event);
    } else {
      CContainerUI::DoEvent(event);
    }
    return;
  }
  switch (event.type) {
    case kEventSetFocus:
    case kEventKillFocus:
      Invalidate();
      // An item's focus in the pop-up, passed on to its owner, is not the
      // combo box's own, and a kill focus names the control that gains it:
      // the combo box is focused when its manager says so.
      m_focused = m_manager != nullptr && m_manager->GetFocus() == this;
      return;
    case kEventButtonDown:
      if (IsEnabled()) {
        CControlWatch watch(this);
        Activate();
        if (!watch.Gone()) m_buttonState |= kStatePushed | kStateCaptured;
      }
      return;
    case kEventButtonUp:
      if (m_buttonState & kStateCaptured) {
        m_buttonState &= ~kStateCaptured;
        Invalidate();
      }
      return;
    case kEventMouseMove:
    case kEventContextMenu:
      return;
    case kEventKeyDown:
      // Disabled, it keeps its selection and text, also while it holds the
      // focus; the key goes on as any other it does not handle.
      if (!IsEnabled()) break;
      if (HandleKey(event)) return;
      break;
    case kEventMouseLeave:
      if (m_buttonState & kStateHot) {
        m_buttonState &= ~kStateHot;
        Invalidate();
      }
      return;
    case kEventMouseEnter:
      if (::PtInRect(&m_itemRect, event.mousePoint)) {
        m_buttonState |= kStateHot;
        Invalidate();
      }
      return;
    case kEventScrollWheel:
      if (!IsEnabled()) break;
      if (LOWORD(event.wParam) == kWheelTowards) {
        SelectFound(FindSelectable(m_curSel + 1, true));
      } else {
        SelectFound(FindSelectable(m_curSel - 1, false));
      }
      return;
    default:
      break;
  }
  CControlUI::DoEvent(event);
}

// ---- Painting ---------------------------------------------------------------------

void CComboUI::RefreshStateBits() {
  m_buttonState = IsFocused() ? m_buttonState | kStateFocused : m_buttonState & ~kStateFocused;
  m_buttonState = IsEnabled() ? m_buttonState & ~kStateDisabled : m_buttonState | kStateDisabled;
}

bool CComboUI::DrawStateImage(HDC hdc, CWideString& image) {
  if (image.IsEmpty()) return false;
  if (DrawImage(hdc, image.GetData())) return true;
  image.Empty();
  return false;
}

void CComboUI::PaintStatusImage(HDC hdc) {
  RefreshStateBits();
  CWideString* stateImage = nullptr;
  if (m_buttonState & kStateDisabled) {
    stateImage = &m_disabledImage;
  } else if (m_buttonState & kStatePushed) {
    stateImage = &m_pushedImage;
  } else if (m_buttonState & kStateHot) {
    stateImage = &m_hotImage;
  } else if (m_buttonState & kStateFocused) {
    stateImage = &m_focusedImage;
  }
  if (stateImage && DrawStateImage(hdc, *stateImage)) return;
  DrawStateImage(hdc, m_normalImage);
}

RECT CComboUI::GetItemTextRect() const {
  RECT rect = m_itemRect;
  rect.left += m_textPadding.left;
  rect.top += m_textPadding.top;
  rect.right -= m_textPadding.right;
  rect.bottom -= m_textPadding.bottom;
  return rect;
}

// The selected item draws its own text in the combo box. Only list items
// can be selected, so there is always one to ask.
void CComboUI::PaintText(HDC hdc) {
  IListItemUI* item = AsListItem(GetItemAt(m_curSel));
  if (item) item->DrawItemText(hdc, GetItemTextRect());
}

// ---- Attributes -------------------------------------------------------------------

void CComboUI::SetImage(CWideString& image, const wchar_t* value) {
  image.Assign(value ? value : L"");
  Invalidate();
}

void CComboUI::SetTextPadding(RECT padding) {
  m_textPadding = padding;
  Invalidate();
}

void CComboUI::SetNormalImage(const wchar_t* image) { SetImage(m_normalImage, image); }
void CComboUI::SetHotImage(const wchar_t* image) { SetImage(m_hotImage, image); }
void CComboUI::SetPushedImage(const wchar_t* image) { SetImage(m_pushedImage, image); }
void CComboUI::SetFocusedImage(const wchar_t* image) { SetImage(m_focusedImage, image); }
void CComboUI::SetDisabledImage(const wchar_t* image) { SetImage(m_disabledImage, image); }

void CComboUI::SetDropBoxAttributeList(const wchar_t* attributes) {
  m_dropBoxAttributes.Assign(attributes ? attributes : L"");
}

void CComboUI::SetItemTextColor(DWORD color) {
  m_listInfo.textColor = color;
  Invalidate();
}

void CComboUI::SetItemTextPadding(RECT padding) {
  m_listInfo.textPadding = padding;
  Invalidate();
}

void CComboUI::SetItemShowHtml(bool showHtml) {
  if (m_listInfo.showHtml == showHtml) return;
  m_listInfo.showHtml = showHtml;
  Invalidate();
}

void CComboUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"textpadding") == 0) {
    SetTextPadding(ReadRectValue(value));
  } else if (wcscmp(name, L"normalimage") == 0) {
    SetNormalImage(value);
  } else if (wcscmp(name, L"hotimage") == 0) {
    SetHotImage(value);
  } else if (wcscmp(name, L"pushedimage") == 0) {
    SetPushedImage(value);
  } else if (wcscmp(name, L"focusedimage") == 0) {
    SetFocusedImage(value);
  } else if (wcscmp(name, L"disabledimage") == 0) {
    SetDisabledImage(value);
  } else if (wcscmp(name, L"dropbox") == 0) {
    SetDropBoxAttributeList(value);
  } else if (wcscmp(name, L"dropboxsize") == 0) {
    SetDropBoxSize(ReadSizeValue(value));
  } else {
    switch (ApplyListInfoAttribute(m_listInfo, name, value, true)) {
      case EListInfoEffect::kUnknownName:
        CContainerUI::SetAttribute(name, value);
        break;
      case EListInfoEffect::kRepaint:
      case EListInfoEffect::kRelayout:
        Invalidate();
        break;
      case EListInfoEffect::kNone:
        break;
    }
  }
}

}  // namespace Zorvik
