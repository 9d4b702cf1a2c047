#include "core/CControlUI.h"

#include "core/CActionStepRelay.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

struct CControlUI::TStyleFrame {
  const wchar_t* name;
  const TStyleFrame* outer;
};

CControlUI::CControlUI() {}

CControlUI::~CControlUI() {
  // No animation step may reach the control once it starts to go.
  RemoveAllActions();
  m_timers.RemoveAll();
  if (OnDestroy.HasDelegates()) OnDestroy.Invoke(this);
  if (m_manager) m_manager->ReapObjects(this);
  for (CControlWatch* watch = m_watches; watch; watch = watch->m_outer) watch->m_control = nullptr;
}

CWideString CControlUI::GetName() const { return m_name; }
void CControlUI::SetName(const wchar_t* name) {
  CWideString oldName(m_name);
  m_name.Assign(name);
  if (m_manager) m_manager->RenameControl(this, oldName.GetData(), m_name.GetData());
}
const wchar_t* CControlUI::GetClass() const { return L"ControlUI"; }
LPVOID CControlUI::GetInterface(const wchar_t* name) {
  return name && wcscmp(name, L"Control") == 0 ? this : nullptr;
}
UINT CControlUI::GetControlFlags() const { return 0; }
bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }
CWindowManagerUI* CControlUI::GetManager() const { return m_manager; }

void CControlUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  // The focus is a window's: a control that leaves one does not bring it.
  if (manager != m_manager) m_focused = false;
  // Relative moves count from the first size of the parent they were
  // measured in. Put back into that parent (taken out to change the order),
  // a control goes on counting from it; another parent's size says nothing
  // of that one's growth.
  if (parent != nullptr && parent != m_relativeParent) {
    ForgetRelativeParentSize();
    m_relativeParent = parent;
  }
  m_manager = manager;
  m_parent = parent;
  // Running action groups go on in the window the control is in now.
  if (m_actions.GetSize() > 0) CActionStepRelay::MoveOwner(this, manager ? manager->GetWindowHandle() : nullptr);
  if (init && parent) Init();
}

CControlUI* CControlUI::GetParent() const { return m_parent; }
bool CControlUI::CanJoin(const CControlUI*) const { return true; }
CWideString CControlUI::GetText() const { return m_text; }

void CControlUI::SetText(const wchar_t* text) {
  if (m_text == (text ? text : L"")) return;
  m_text.Assign(text);
  Invalidate();
}

// ---- Position and size -----------------------------------------------------

const RECT& CControlUI::GetPos() const { return m_itemRect; }

void CControlUI::SetPos(RECT rect) {
  const bool placedAsFloat = m_placingAsFloat;
  m_placingAsFloat = false;
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
  RECT repaint = ::IsRectEmpty(&m_itemRect) ? rect : m_itemRect;
  const bool moved = !::EqualRect(&rect, &m_itemRect);
  m_itemRect = rect;
  if (m_manager == nullptr) return;

  if (!m_inOnSize) {
    // The handlers may remove the control, delete it or end its form.
    CControlWatch watch(this);
    m_inOnSize = true;
    OnSize.Invoke(this);
    if (!watch.Exists()) return;
    m_inOnSize = false;
    if (watch.Gone()) return;
  }

  // Laid out again in place (a bar that appeared, the manager's pass over a
  // dirty control, a form still being built) or placed by the parent from
  // its own values, a float control has nothing new to keep: rewriting them
  // from the rectangle would make its place drift with every resize.
  if (m_float && m_parent && moved && !placedAsFloat) KeepFloatPlace();

  m_updateNeeded = false;
  ::UnionRect(&repaint, &repaint, &m_itemRect);
  if (ClipToAncestors(repaint)) m_manager->Invalidate(repaint);
}

void CControlUI::PlaceAsFloat(RECT rect) {
  m_placingAsFloat = true;
  SetPos(rect);
}

void CControlUI::KeepFloatPlace() {
  const RECT& parentRect = m_parent->GetPos();
  m_fixedOrigin.cx = m_fixedOrigin.cx >= 0 ? m_itemRect.left - parentRect.left : m_itemRect.right - parentRect.right;
  m_fixedOrigin.cy = m_fixedOrigin.cy >= 0 ? m_itemRect.top - parentRect.top : m_itemRect.bottom - parentRect.bottom;
  m_fixedWidth = m_itemRect.right - m_itemRect.left;
  m_fixedHeight = m_itemRect.bottom - m_itemRect.top;
  if (m_relativePos.relative) {
    SetRelativeParentSize(parentRect.right - parentRect.left, parentRect.bottom - parentRect.top);
  }
}

void CControlUI::ForgetRelativeParentSize() {
  m_relativePos.parentCx = 0;
  m_relativePos.parentCy = 0;
}

int CControlUI::GetWidth() const { return m_itemRect.right - m_itemRect.left; }
int CControlUI::GetHeight() const { return m_itemRect.bottom - m_itemRect.top; }
int CControlUI::GetX() const { return m_itemRect.left; }
int CControlUI::GetY() const { return m_itemRect.top; }
RECT CControlUI::GetPadding() const { return m_padding; }

void CControlUI::SetPadding(RECT padding) {
  m_padding = padding;
  MarkParentLayoutDirty();
}

SIZE CControlUI::GetFixedOrigin() const { return m_fixedOrigin; }

void CControlUI::SetFixedOrigin(SIZE origin) {
  m_fixedOrigin = origin;
  RelayoutAfterSizeChange();
}

// The parent places every child, a float one from its fixed values: laid
// out again in place, a float control would keep its old rectangle until
// some later layout of its parent (a resize) moved it at once.
void CControlUI::RelayoutAfterSizeChange() { MarkParentLayoutDirty(); }

int CControlUI::GetFixedWidth() const { return m_fixedWidth; }

void CControlUI::SetFixedWidth(int cx) {
  if (cx < 0) return;
  m_fixedWidth = cx;
  RelayoutAfterSizeChange();
}

int CControlUI::GetFixedHeight() const { return m_fixedHeight; }

void CControlUI::SetFixedHeight(int cy) {
  if (cy < 0) return;
  m_fixedHeight = cy;
  RelayoutAfterSizeChange();
}

int CControlUI::GetMinWidth() const { return m_minWidth; }

void CControlUI::SetMinWidth(int cx) {
  if (cx < 0 || cx == m_minWidth) return;
  m_minWidth = cx;
  RelayoutAfterSizeChange();
}

int CControlUI::GetMaxWidth() const { return m_maxWidth; }

void CControlUI::SetMaxWidth(int cx) {
  if (cx < 0 || cx == m_maxWidth) return;
  m_maxWidth = cx;
  RelayoutAfterSizeChange();
}

int CControlUI::GetMinHeight() const { return m_minHeight; }

void CControlUI::SetMinHeight(int cy) {
  if (cy < 0 || cy == m_minHeight) return;
  m_minHeight = cy;
  RelayoutAfterSizeChange();
}

int CControlUI::GetMaxHeight() const { return m_maxHeight; }

void CControlUI::SetMaxHeight(int cy) {
  if (cy < 0 || cy == m_maxHeight) return;
  m_maxHeight = cy;
  RelayoutAfterSizeChange();
}

void CControlUI::SetRelativePos(int moveX, int moveY, int zoomX, int zoomY) {
  m_relativePos.relative = true;
  m_relativePos.moveXPercent = moveX;
  m_relativePos.moveYPercent = moveY;
  m_relativePos.zoomXPercent = zoomX;
  m_relativePos.zoomYPercent = zoomY;
}

void CControlUI::SetRelativeParentSize(int cx, int cy) {
  m_relativePos.parentCx = cx;
  m_relativePos.parentCy = cy;
}

TRelativePos CControlUI::GetRelativePos() const { return m_relativePos; }
bool CControlUI::IsRelativePos() const { return m_relativePos.relative; }

// ---- Texts and user data ---------------------------------------------------

CWideString CControlUI::GetToolTip() const { return m_toolTip; }
void CControlUI::SetToolTip(const wchar_t* text) { m_toolTip.Assign(text); }
wchar_t CControlUI::GetShortcut() const { return m_shortcut; }
void CControlUI::SetShortcut(wchar_t ch) { m_shortcut = ch; }
bool CControlUI::IsMenuEnabled() const { return m_menuEnabled; }
void CControlUI::SetMenuEnabled(bool enabled) { m_menuEnabled = enabled; }
CWideString CControlUI::GetUserData() const { return m_userData; }
void CControlUI::SetUserData(const wchar_t* text) { m_userData.Assign(text); }
UINT_PTR CControlUI::GetTag() const { return m_tag; }
void CControlUI::SetTag(UINT_PTR tag) { m_tag = tag; }

// ---- State -----------------------------------------------------------------

bool CControlUI::IsVisible() const { return m_visible && m_parentVisible; }

void CControlUI::SetVisible(bool visible) {
  if (m_visible == visible) return;
  bool wasVisible = IsVisible();
  m_visible = visible;
  m_focused = false;
  if (IsVisible() != wasVisible) MarkParentLayoutDirty();
  // Last: the "killfocus" handler may delete the control.
  if (!visible) SurvivesLosingFocus();
}

void CControlUI::SetParentVisible(bool visible) {
  m_parentVisible = visible;
  if (!visible) SurvivesLosingFocus();
}

bool CControlUI::SurvivesLosingFocus() {
  if (m_manager == nullptr || m_manager->GetFocus() != this) return true;
  CControlWatch watch(this);
  m_manager->SetFocus(nullptr);
  return !watch.Gone();
}

bool CControlUI::IsEnabled() const { return m_enabled; }
bool CControlUI::IsRandom() const { return m_random; }

void CControlUI::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Invalidate();
}

void CControlUI::SetRandom(bool random) {
  if (m_random == random) return;
  m_random = random;
  Invalidate();
}

bool CControlUI::IsMouseEnabled() const { return m_mouseEnabled; }
void CControlUI::SetMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
bool CControlUI::IsKeyboardEnabled() const { return m_keyboardEnabled; }
void CControlUI::SetKeyboardEnabled(bool enabled) { m_keyboardEnabled = enabled; }
bool CControlUI::IsFocused() const { return m_focused; }

void CControlUI::SetFocus() {
  if (m_manager) m_manager->SetFocus(this);
}

bool CControlUI::IsFloat() const { return m_float; }

void CControlUI::SetFloat(bool isFloat) {
  if (m_float == isFloat) return;
  m_float = isFloat;
  ForgetRelativeParentSize();
  MarkParentLayoutDirty();
}

// ---- Styles ----------------------------------------------------------------

const CWideString& CControlUI::GetStyleName() const { return m_styleName; }

void CControlUI::SetStyle(const wchar_t* styleName, CWindowManagerUI* manager) {
  if (styleName == nullptr) return;
  CWindowManagerUI* source = manager ? manager : m_manager;
  if (source == nullptr) return;
  // A style that names itself, directly or through others, would come back
  // here through SetAttribute("style") without end.
  for (const TStyleFrame* frame = m_stylesInProgress; frame; frame = frame->outer) {
    if (wcscmp(frame->name, styleName) == 0) return;
  }
  CStringPointerMap* style = source->GetStyleMap(styleName);
  if (style == nullptr) return;

  CWideString name(styleName);  // the argument may be our own style name
  TStyleFrame frame = {name.GetData(), m_stylesInProgress};
  m_stylesInProgress = &frame;
  // "visible" may take the focus away, and "selected" select a list item:
  // the handlers of that may delete the control or remove it, or close the
  // form, the style with it.
  CControlWatch watch(this);
  for (int i = 0; !watch.Gone() && i < style->GetSize(); ++i) {
    const wchar_t* key = style->GetKeyAt(i);
    const CWideString* value = static_cast<const CWideString*>(style->Find(key, false));
    if (key && value) SetAttribute(key, value->GetData());
  }
  if (!watch.Exists()) return;
  m_stylesInProgress = frame.outer;
  if (watch.Gone()) return;
  m_styleName = name;
  Invalidate();
}

// ---- Tree search -----------------------------------------------------------

CControlUI* CControlUI::FindControl(FindControlProc proc, LPVOID data, UINT flags) {
  if ((flags & kFindVisible) && !IsVisible()) return nullptr;
  if ((flags & kFindEnabled) && !IsEnabled()) return nullptr;
  if (flags & kFindHitTest) {
    if (!m_mouseEnabled) return nullptr;
    if (!m_random && !::PtInRect(&m_itemRect, *static_cast<const POINT*>(data))) return nullptr;
  }
  return proc(this, data);
}

// ---- Life and events -------------------------------------------------------

void CControlUI::Init() {
  DoInit();
  OnInit.Invoke(this);
}

void CControlUI::DoInit() {}

void CControlUI::DispatchEvent(TEventRecord& event) {
  // The delegates are the application's code: they may remove the control.
  CControlWatch watch(this);
  if (OnEvent.Invoke(&event) && !watch.Gone()) DoEvent(event);
}

bool CControlUI::SurvivesNotify(const wchar_t* type, WPARAM wParam, LPARAM lParam) {
  if (m_manager == nullptr) return true;
  CControlWatch watch(this);
  m_manager->SendNotify(this, type, wParam, lParam);
  return !watch.Gone();
}

void CControlUI::DoEvent(TEventRecord& event) {
  switch (event.type) {
    case kEventSetCursor:
      ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
      return;
    case kEventSetFocus:
      m_focused = true;
      Invalidate();
      return;
    case kEventKillFocus:
      m_focused = false;
      Invalidate();
      return;
    case kEventMouseEnter:
      TriggerEffects(&m_mouseInEffects);
      Invalidate();
      break;
    case kEventMouseLeave:
      TriggerEffects(&m_mouseOutEffects);
      Invalidate();
      break;
    case kEventTimer:
      SurvivesNotify(L"timer", event.wParam, event.lParam);
      return;
    case kEventContextMenu:
      if (m_menuEnabled) {
        SurvivesNotify(L"menu", event.wParam, event.lParam);
        return;
      }
      break;
    case kEventReapplyStyle:
      if (!m_styleName.IsEmpty()) {
        CWideString name(m_styleName);
        SetStyle(name.GetData());
      }
      break;
    default:
      break;
  }
  if (m_parent) m_parent->DoEvent(event);
}

SIZE CControlUI::EstimateSize(SIZE) {
  SIZE size = {m_fixedWidth, m_fixedHeight};
  return size;
}

// ---- Virtual windows -------------------------------------------------------

void CControlUI::SetVirtualWnd(const wchar_t* name) {
  m_virtualWnd.Assign(name);
  if (m_manager) m_manager->SetUseVirtualWindowNames(true);
}

CWideString CControlUI::GetVirtualWnd() const {
  if (!m_virtualWnd.IsEmpty()) return m_virtualWnd;
  if (m_parent) return m_parent->GetVirtualWnd();
  return CWideString();
}

// ---- Repaint and re-layout -------------------------------------------------

bool CControlUI::ClipToAncestors(RECT& rect) const {
  for (const CControlUI* ancestor = m_parent; ancestor; ancestor = ancestor->GetParent()) {
    if (!::IntersectRect(&rect, &rect, &ancestor->GetPos())) return false;
  }
  return !::IsRectEmpty(&rect);
}

void CControlUI::Invalidate() {
  if (!IsVisible() || m_manager == nullptr) return;
  RECT rect = m_itemRect;
  if (ClipToAncestors(rect)) m_manager->Invalidate(rect);
}

void CControlUI::MarkLayoutDirty() {
  if (!IsVisible()) return;
  m_updateNeeded = true;
  Invalidate();
  if (m_manager) m_manager->MarkLayoutDirty();
}

void CControlUI::MarkParentLayoutDirty() {
  if (m_parent) {
    m_parent->MarkLayoutDirty();
    m_parent->Invalidate();
  } else {
    MarkLayoutDirty();
  }
  if (m_manager) m_manager->MarkLayoutDirty();
}

}  // namespace Zorvik
