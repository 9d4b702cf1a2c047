#include "core/CControlUI.h"

#include "core/CWindowManagerUI.h"

namespace Zorvik {

// Placeholder bodies: plain field access only; layout, events, attributes,
// painting and effects come next.

CControlUI::CControlUI() {}
CControlUI::~CControlUI() {
  if (m_manager) m_manager->ReapObjects(this);
}

CWideString CControlUI::GetName() const { return m_name; }
void CControlUI::SetName(const wchar_t* name) { m_name.Assign(name); }
const wchar_t* CControlUI::GetClass() const { return L"ControlUI"; }
LPVOID CControlUI::GetInterface(const wchar_t* name) {
  return name && wcscmp(name, L"Control") == 0 ? this : nullptr;
}
UINT CControlUI::GetControlFlags() const { return 0; }
bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }
CWindowManagerUI* CControlUI::GetManager() const { return m_manager; }
void CControlUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  m_manager = manager;
  m_parent = parent;
  if (init && parent) Init();
}
CControlUI* CControlUI::GetParent() const { return m_parent; }
CWideString CControlUI::GetText() const { return m_text; }
void CControlUI::SetText(const wchar_t* text) { m_text.Assign(text); }

const RECT& CControlUI::GetPos() const { return m_itemRect; }
void CControlUI::SetPos(RECT rect) { m_itemRect = rect; }
int CControlUI::GetWidth() const { return m_itemRect.right - m_itemRect.left; }
int CControlUI::GetHeight() const { return m_itemRect.bottom - m_itemRect.top; }
int CControlUI::GetX() const { return m_itemRect.left; }
int CControlUI::GetY() const { return m_itemRect.top; }
RECT CControlUI::GetPadding() const { return m_padding; }
void CControlUI::SetPadding(RECT padding) { m_padding = padding; }
SIZE CControlUI::GetFixedOrigin() const { return m_fixedOrigin; }
void CControlUI::SetFixedOrigin(SIZE origin) { m_fixedOrigin = origin; }
int CControlUI::GetFixedWidth() const { return m_fixedWidth; }
void CControlUI::SetFixedWidth(int cx) { m_fixedWidth = cx; }
int CControlUI::GetFixedHeight() const { return m_fixedHeight; }
void CControlUI::SetFixedHeight(int cy) { m_fixedHeight = cy; }
int CControlUI::GetMinWidth() const { return m_minWidth; }
void CControlUI::SetMinWidth(int cx) { m_minWidth = cx; }
int CControlUI::GetMaxWidth() const { return m_maxWidth; }
void CControlUI::SetMaxWidth(int cx) { m_maxWidth = cx; }
int CControlUI::GetMinHeight() const { return m_minHeight; }
void CControlUI::SetMinHeight(int cy) { m_minHeight = cy; }
int CControlUI::GetMaxHeight() const { return m_maxHeight; }
void CControlUI::SetMaxHeight(int cy) { m_maxHeight = cy; }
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

bool CControlUI::IsVisible() const { return m_visible && m_parentVisible; }
void CControlUI::SetVisible(bool visible) { m_visible = visible; }
void CControlUI::SetParentVisible(bool visible) { m_parentVisible = visible; }
bool CControlUI::IsEnabled() const { return m_enabled; }
bool CControlUI::IsRandom() const { return m_random; }
void CControlUI::SetEnabled(bool enabled) { m_enabled = enabled; }
void CControlUI::SetRandom(bool random) { m_random = random; }
bool CControlUI::IsMouseEnabled() const { return m_mouseEnabled; }
void CControlUI::SetMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
bool CControlUI::IsKeyboardEnabled() const { return m_keyboardEnabled; }
void CControlUI::SetKeyboardEnabled(bool enabled) { m_keyboardEnabled = enabled; }
bool CControlUI::IsFocused() const { return m_focused; }
void CControlUI::SetFocus() {
  if (m_manager) m_manager->SetFocus(this);
}
bool CControlUI::IsFloat() const { return m_float; }
void CControlUI::SetFloat(bool isFloat) { m_float = isFloat; }

const CWideString& CControlUI::GetStyleName() const { return m_styleName; }
void CControlUI::SetStyle(const wchar_t*, CWindowManagerUI*) {}
void CControlUI::SetAction(const wchar_t*, CWindowManagerUI*) {}
void CControlUI::StepProperty(IAnimTimer*, tagTProperty*) {}
void CControlUI::StepActionGroup(IAnimTimer*, tagTActionGroup*) {}
bool CControlUI::OnActionNotify(void*, tagTActionGroup*) { return true; }
bool CControlUI::OnActionEvent(void*, tagTActionGroup*) { return true; }

CControlUI* CControlUI::FindControl(FindControlProc proc, LPVOID data, UINT) { return proc(this, data); }

void CControlUI::Init() {
  DoInit();
  OnInit.Invoke(this);
}
void CControlUI::DoInit() {}
void CControlUI::DispatchEvent(TEventRecord& event) {
  if (OnEvent.Invoke(&event)) DoEvent(event);
}
void CControlUI::DoEvent(TEventRecord&) {}

void CControlUI::SetAttribute(const wchar_t*, const wchar_t*) {}
TPropertyValue CControlUI::GetPropertyValue(const wchar_t*) {
  TPropertyValue value = {};
  return value;
}

SIZE CControlUI::EstimateSize(SIZE) {
  SIZE size = {m_fixedWidth, m_fixedHeight};
  return size;
}

void CControlUI::DoPaint(HDC, const RECT&) {}
void CControlUI::PaintBkColor(HDC) {}
void CControlUI::PaintBkImage(HDC) {}
void CControlUI::PaintStatusImage(HDC) {}
void CControlUI::PaintText(HDC) {}
void CControlUI::PaintBorder(HDC) {}
void CControlUI::DoPostPaint(HDC, const RECT&) {}

const CWideString& CControlUI::GetEffectsText() const { return m_effectsText; }
void CControlUI::SetAnimEffects(bool enabled) { m_animEffects = enabled; }
bool CControlUI::IsAnimEffects() const { return m_animEffects; }
void CControlUI::SetEffectZoom(int zoom) { m_advEffects.zoom = zoom; }
int CControlUI::GetEffectZoom() const { return m_advEffects.zoom; }
void CControlUI::SetEffectFillingBk(DWORD color) { m_advEffects.fillingBk = color; }
DWORD CControlUI::GetEffectFillingBk() const { return m_advEffects.fillingBk; }
void CControlUI::SetEffectOffsetX(int offset) { m_advEffects.offsetX = offset; }
int CControlUI::GetEffectOffsetX() const { return m_advEffects.offsetX; }
void CControlUI::SetEffectOffsetY(int offset) { m_advEffects.offsetY = offset; }
int CControlUI::GetEffectOffsetY() const { return m_advEffects.offsetY; }
void CControlUI::SetEffectAlpha(int alpha) { m_advEffects.alpha = alpha; }
int CControlUI::GetEffectAlpha() const { return m_advEffects.alpha; }
void CControlUI::SetEffectRotation(float rotation) { m_advEffects.rotation = rotation; }
float CControlUI::GetEffectRotation() const { return m_advEffects.rotation; }
void CControlUI::SetEffectNeedTimer(int duration) { m_advEffects.needTimer = duration; }
int CControlUI::GetEffectNeedTimer() const { return m_advEffects.needTimer; }
tagTEffectInfo& CControlUI::GetAdvEffects() { return m_advEffects; }
tagTEffectInfo& CControlUI::GetMouseInEffects() { return m_mouseInEffects; }
tagTEffectInfo& CControlUI::GetMouseOutEffects() { return m_mouseOutEffects; }
tagTEffectInfo& CControlUI::GetMouseClickEffects() { return m_mouseClickEffects; }
void CControlUI::TriggerEffects(tagTEffectInfo*) {}
void CControlUI::ApplyEffects(const wchar_t*, tagTEffectInfo*) {}

void CControlUI::SetBkColor(DWORD color) { m_bkColor = color; }
void CControlUI::SetBkColor2(DWORD color) { m_bkColor2 = color; }
void CControlUI::SetBkColor3(DWORD color) { m_bkColor3 = color; }
void CControlUI::SetDisabledBkColor(DWORD color) { m_disabledBkColor = color; }
void CControlUI::SetBkImage(const wchar_t* image) { m_bkImage.Assign(image); }
void CControlUI::SetBorderColor(DWORD color) { m_borderColor = color; }
void CControlUI::SetFocusBorderColor(DWORD color) { m_focusBorderColor = color; }
void CControlUI::SetColorHsl(bool colorHsl) { m_colorHsl = colorHsl; }
void CControlUI::SetBorderSize(int size) { m_borderSize = size; }
void CControlUI::SetBorderSizes(int left, int top, int right, int bottom) {
  m_borderSizes.left = left;
  m_borderSizes.top = top;
  m_borderSizes.right = right;
  m_borderSizes.bottom = bottom;
}
void CControlUI::SetBorderStyle(int style) { m_borderStyle = style; }
void CControlUI::SetBorderRound(int cx, int cy) {
  m_borderRound.cx = cx;
  m_borderRound.cy = cy;
}
void CControlUI::SetLeftBorderSize(int size) { m_borderSizes.left = size; }
void CControlUI::SetTopBorderSize(int size) { m_borderSizes.top = size; }
void CControlUI::SetRightBorderSize(int size) { m_borderSizes.right = size; }
void CControlUI::SetBottomBorderSize(int size) { m_borderSizes.bottom = size; }
void CControlUI::SetForeImage(const wchar_t* image) { m_foreImage.Assign(image); }

void CControlUI::SetVirtualWnd(const wchar_t* name) { m_virtualWnd.Assign(name); }
CWideString CControlUI::GetVirtualWnd() const { return m_virtualWnd; }

void CControlUI::Invalidate() {}
void CControlUI::MarkLayoutDirty() { m_updateNeeded = true; }
void CControlUI::MarkParentLayoutDirty() {}
DWORD CControlUI::ApplyHslToColor(DWORD color) const { return color; }
bool CControlUI::DrawImage(HDC, const wchar_t*, const wchar_t*) { return false; }
void CControlUI::SetAttributesFromText(const wchar_t*) {}
void CControlUI::ParseAdvEffects(const wchar_t*, tagTEffectInfo*) {}
void CControlUI::ParseEasyEffects(const wchar_t*, tagTEffectInfo*) {}

}  // namespace Zorvik
