#include "controls/CEditUI.h"

#include <wchar.h>

#include <string>

#include "base/AttributeValues.h"
#include "controls/AttributeTable.h"
#include "controls/CEditWnd.h"
#include "controls/TextPattern.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

const TAttributeRow<CEditUI> kAttributes[] = {
    {L"readonly", [](CEditUI& e, const wchar_t* v) { e.SetReadOnly(ReadBoolValue(v)); }},
    {L"numberonly", [](CEditUI& e, const wchar_t* v) { e.SetNumberOnly(ReadBoolValue(v)); }},
    {L"password", [](CEditUI& e, const wchar_t* v) { e.SetPasswordMode(ReadBoolValue(v)); }},
    {L"enabletimer", [](CEditUI& e, const wchar_t* v) { e.SetTimerEnabled(ReadBoolValue(v)); }},
    {L"maxchar", [](CEditUI& e, const wchar_t* v) { e.SetMaxChar(ReadIntValue(v)); }},
    {L"timerdelay", [](CEditUI& e, const wchar_t* v) { e.SetTimerDelay(static_cast<UINT>(ReadIntValue(v))); }},
    {L"normalimage", [](CEditUI& e, const wchar_t* v) { e.SetNormalImage(v); }},
    {L"hotimage", [](CEditUI& e, const wchar_t* v) { e.SetHotImage(v); }},
    {L"focusedimage", [](CEditUI& e, const wchar_t* v) { e.SetFocusedImage(v); }},
    {L"disabledimage", [](CEditUI& e, const wchar_t* v) { e.SetDisabledImage(v); }},
    {L"tipvalue", [](CEditUI& e, const wchar_t* v) { e.SetTipValue(v); }},
    {L"tipvaluecolor", [](CEditUI& e, const wchar_t* v) { e.SetTipValueColor(ReadColorValue(v)); }},
    {L"regularcheck", [](CEditUI& e, const wchar_t* v) { e.SetRegularCheck(v); }},
    {L"regulartip", [](CEditUI& e, const wchar_t* v) { e.SetRegularTip(v); }},
    {L"nativetextcolor", [](CEditUI& e, const wchar_t* v) { e.SetNativeTextColor(ReadColorValue(v)); }},
    {L"nativebkcolor", [](CEditUI& e, const wchar_t* v) { e.SetNativeBkColor(ReadColorValue(v)); }},
};

}  // namespace

CEditUI::CEditUI() {
  m_borderSize = 1;
  m_borderColor = 0xFFBAC0C5;
  m_textPadding = {4, 3, 4, 3};
  m_bkColor = 0xFFFFFFFF;
}

CEditUI::~CEditUI() {
  if (m_nativeWindow) m_nativeWindow->Abandon();
  m_nativeWindow = nullptr;
}

const wchar_t* CEditUI::GetClass() const { return L"EditUI"; }

LPVOID CEditUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Edit") == 0) return this;
  return CLabelUI::GetInterface(name);
}

UINT CEditUI::GetControlFlags() const { return IsEnabled() ? kFlagTabStop | kFlagSetCursor : 0; }

void CEditUI::SetText(const wchar_t* text) {
  CLabelUI::SetText(text);
  // Code's text is where the next editing starts from.
  m_editingPaused = false;
  if (m_nativeWindow) ::SetWindowTextW(m_nativeWindow->GetHWND(), GetText().GetData());
  Invalidate();
}

void CEditUI::SetEnabled(bool enabled) {
  CLabelUI::SetEnabled(enabled);
  if (IsEnabled()) return;
  m_images.ClearState();
  // Editing ends; the form's focus stays where it is.
  CloseNativeWindow();
}

// Editing paused in one window does not go on in another, nor after code
// took the edit out and put it back: its next focus starts afresh.
void CEditUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  if (manager != m_manager) m_editingPaused = false;
  CLabelUI::SetManager(manager, parent, init);
}

void CEditUI::SetPos(RECT rect) {
  CControlWatch watch(this);
  CLabelUI::SetPos(rect);
  if (!watch.Gone() && m_nativeWindow) m_nativeWindow->FollowOwner();
}

// Hiding a focused edit sends "editRegex" and "killfocus", whose handlers
// may delete it.
void CEditUI::SetVisible(bool visible) {
  CControlWatch watch(this);
  CLabelUI::SetVisible(visible);
  if (!watch.Gone()) DropFocusWhenHidden();
}

void CEditUI::SetParentVisible(bool visible) {
  CControlWatch watch(this);
  CLabelUI::SetParentVisible(visible);
  if (!watch.Gone()) DropFocusWhenHidden();
}

void CEditUI::DropFocusWhenHidden() {
  if (IsVisible() || m_nativeWindow == nullptr || m_manager == nullptr) return;
  // A handler of the "killfocus" this sends may delete the edit, and its
  // native window with it.
  CControlWatch watch(this);
  m_manager->SetFocus(nullptr);
  if (!watch.Gone()) CloseNativeWindow();
}

void CEditUI::CloseNativeWindow() {
  // The native window closes itself once the keyboard focus leaves it.
  if (m_nativeWindow && m_manager && ::GetFocus() == m_nativeWindow->GetHWND()) {
    ::SetFocus(m_manager->GetWindowHandle());
  }
}

SIZE CEditUI::EstimateSize(SIZE available) {
  if (m_fixedHeight != 0 || m_manager == nullptr) return CControlUI::EstimateSize(available);
  SIZE size = {m_fixedWidth, m_manager->GetFontInfo(m_font)->metrics.tmHeight + 6};
  return size;
}

void CEditUI::SetMaxChar(int maxChar) {
  m_maxChar = maxChar;
  if (m_nativeWindow) ::SendMessageW(m_nativeWindow->GetHWND(), EM_LIMITTEXT, static_cast<WPARAM>(m_maxChar), 0);
}

void CEditUI::SetReadOnly(bool readOnly) {
  if (m_readOnly == readOnly) return;
  m_readOnly = readOnly;
  if (m_nativeWindow) ::SendMessageW(m_nativeWindow->GetHWND(), EM_SETREADONLY, m_readOnly, 0);
  Invalidate();
}

void CEditUI::SetNumberOnly(bool numberOnly) {
  if (numberOnly) {
    m_windowStyle |= ES_NUMBER;
  } else {
    m_windowStyle &= ~static_cast<UINT>(ES_NUMBER);
  }
}

void CEditUI::SetPasswordMode(bool passwordMode) {
  if (m_passwordMode == passwordMode) return;
  m_passwordMode = passwordMode;
  Invalidate();
}

void CEditUI::SetTimerDelay(UINT delay) {
  m_timerDelay = delay;
  if (!m_timerEnabled || m_manager == nullptr) return;
  m_manager->KillTimers(this);
  m_manager->SetTimer(this, kTimerId, m_timerDelay);
}

void CEditUI::SetRegularCheck(const wchar_t* pattern) {
  m_regularCheck.Assign(pattern);
  Invalidate();
}

void CEditUI::SetRegularTip(const wchar_t* tip) {
  m_regularTip.Assign(tip);
  Invalidate();
}

void CEditUI::SetImage(CWideString& slot, const wchar_t* image) {
  slot.Assign(image);
  Invalidate();
}

void CEditUI::SetNormalImage(const wchar_t* image) { SetImage(m_images.normal, image); }
void CEditUI::SetHotImage(const wchar_t* image) { SetImage(m_images.hot, image); }
void CEditUI::SetFocusedImage(const wchar_t* image) { SetImage(m_images.focused, image); }
void CEditUI::SetDisabledImage(const wchar_t* image) { SetImage(m_images.disabled, image); }

RECT CEditUI::GetEditRect() const {
  RECT rect = GetTextRect();
  if (m_manager == nullptr) return rect;
  LONG textHeight = m_manager->GetFontInfo(m_font)->metrics.tmHeight;
  if (textHeight < rect.bottom - rect.top) {
    rect.top += (rect.bottom - rect.top - textHeight) / 2;
    rect.bottom = rect.top + textHeight;
  }
  return rect;
}

void CEditUI::TakeTypedText(const wchar_t* text) {
  m_text.Assign(text);
  if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CEditUI::BeginEditing() {
  if (!m_editingPaused) m_textBeforeEditing = GetText();
  if (m_manager) m_manager->SetTimer(this, kTimerId, m_timerDelay);
}

void CEditUI::PauseEditing(DWORD start, DWORD end) {
  m_editingPaused = true;
  m_pausedSelStart = start;
  m_pausedSelEnd = end;
}

void CEditUI::ForgetNativeWindow(CEditWnd* window) {
  if (m_nativeWindow == window) m_nativeWindow = nullptr;
}

bool CEditUI::NeedsNativeWindow() const { return m_nativeWindow == nullptr || m_nativeWindow->IsClosing(); }

void CEditUI::OpenNativeWindow() {
  // A window that has just lost the keyboard (to the click that comes back
  // here, or to the control that a failed check takes the focus from) is
  // about to close: a fresh one takes over.
  if (m_nativeWindow && m_nativeWindow->IsClosing()) {
    CEditWnd* closing = m_nativeWindow;
    m_nativeWindow = nullptr;
    closing->Abandon();
  }
  if (m_nativeWindow == nullptr) m_nativeWindow = CEditWnd::OpenFor(this);
  // Back after the form was minimised or left: the caret goes where the
  // user left it, not to the start of the text.
  if (m_nativeWindow && m_editingPaused) {
    ::SendMessageW(m_nativeWindow->GetHWND(), EM_SETSEL, m_pausedSelStart, m_pausedSelEnd);
  }
  m_editingPaused = false;
}

void CEditUI::SelectAllInNativeWindow() {
  if (m_nativeWindow == nullptr) return;
  HWND window = m_nativeWindow->GetHWND();
  int length = ::GetWindowTextLengthW(window);
  ::SendMessageW(window, EM_SETSEL, 0, length == 0 ? 1 : length);
}

void CEditUI::ReportTextChange() {
  if (m_text == m_lastReportedText) return;
  m_lastReportedText = m_text;
  if (m_manager) m_manager->SendNotify(this, L"editTimer");
}

bool CEditUI::TextMatchesPattern() const {
  return m_regularCheck.IsEmpty() || MatchesWholeText(m_regularCheck.GetData(), GetText().GetData());
}

bool CEditUI::CheckPattern() {
  if (TextMatchesPattern()) return true;
  if (!m_regularTip.IsEmpty() && m_manager) {
    // The box runs a message loop of its own, in which anything may happen
    // to this control.
    CControlWatch watch(this);
    ::MessageBoxW(m_manager->GetWindowHandle(), m_regularTip.GetData(), nullptr, MB_OK);
    if (watch.Gone()) return false;
  }
  SetText(m_textBeforeEditing.GetData());
  return false;
}

void CEditUI::DoEvent(TEventRecord& event) {
  if (PassOnMouseEventWhileMouseOff(event)) return;
  if (CControlWnd::HandleOwnerEvent(*this, m_nativeWindow != nullptr, event)) return;
  if (m_images.TrackHot(*this, event)) return;
  switch (event.type) {
    case kEventTimer:
      if (event.sender == this && m_nativeWindow) {
        ReportTextChange();
        return;
      }
      break;
    case kEventSetFocus:
      if (IsEnabled() && NeedsNativeWindow()) {
        OpenNativeWindow();
        Invalidate();
      }
      break;
    case kEventKillFocus:
      // The focus moves on: editing ends here, and the next focus starts
      // afresh.
      m_editingPaused = false;
      if (IsEnabled()) {
        if (!m_regularCheck.IsEmpty()) {
          CControlWatch watch(this);
          bool matched = CheckPattern();
          if (watch.Gone() || !SurvivesNotify(L"editRegex", matched ? 6 : 7, 0)) return;
          // Editing goes on with the text put back, and the edit keeps the
          // form's focus with it, so that the next click or key reaches the
          // edit; but only when that text passes, or every later leave would
          // fail again and the user could reach nothing else of the form.
          if (!matched && m_manager && TextMatchesPattern()) {
            m_manager->SetFocus(this);
            if (watch.Gone()) return;
            if (m_manager && m_manager->GetFocus() == this) return;
          }
        }
        DropFocusWhenHidden();
        Invalidate();
      }
      break;
    case kEventMouseMove:
    case kEventButtonUp:
    case kEventContextMenu:
      return;
    case kEventButtonDown:
    case kEventRightButtonDown:
    case kEventDoubleClick:
      if (!IsEnabled()) return;
      if (m_manager) m_manager->ReleaseCapture();
      if (IsFocused() && NeedsNativeWindow()) {
        OpenNativeWindow();
        if (::PtInRect(&m_itemRect, event.mousePoint)) SelectAllInNativeWindow();
      } else if (m_nativeWindow) {
        SelectAllInNativeWindow();
      }
      return;
    default:
      break;
  }
  CLabelUI::DoEvent(event);
}

void CEditUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (ApplyAttributeRow(kAttributes, *this, name, value)) return;
  CLabelUI::SetAttribute(name, value);
}

// ---- Painting ----------------------------------------------------------------

void CEditUI::PaintBkColor(HDC hdc) {
  if (IsEnabled() && !m_readOnly) {
    CLabelUI::PaintBkColor(hdc);
    return;
  }
  CRenderKit::DrawColor(hdc, m_paintRect, ApplyHslToColor(m_disabledBkColor));
}

void CEditUI::PaintStatusImage(HDC hdc) { m_images.Paint(*this, hdc); }

void CEditUI::PaintText(HDC hdc) {
  if (m_manager == nullptr) return;
  ResolveTextColors();
  CWideString text = GetText();
  // A password that happens to read like the tip must still be masked.
  bool showTip = m_passwordMode ? text.IsEmpty() : text.IsEmpty() || text == m_tipValue;
  CWideString shown;
  DWORD color = m_textColor;
  if (showTip) {
    shown = m_tipValue;
    color = m_tipValueColor;
  } else if (m_passwordMode) {
    for (int i = 0; i < text.GetLength(); ++i) shown.Append(m_passwordChar);
  } else {
    shown = text;
  }
  if (!IsEnabled()) color = m_disabledTextColor;
  if (shown.IsEmpty()) return;
  RECT rect = GetTextRect();
  CRenderKit::DrawText(hdc, m_manager, rect, shown.GetData(), color, m_font, m_textStyle | DT_SINGLELINE);
}

}  // namespace Zorvik
