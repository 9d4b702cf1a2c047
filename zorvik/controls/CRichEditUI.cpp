#include "controls/CRichEditUI.h"

#include <imm.h>
#include <wchar.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "base/AttributeValues.h"
#include "controls/AttributeTable.h"
#include "controls/CTxtWinHost.h"
#include "controls/PastedText.h"
#include "core/CScrollBarUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// The notifications the text services send: changes, and those passed on
// to the window as WM_NOTIFY.
const LPARAM kEventMask = ENM_CHANGE | ENM_SELCHANGE | ENM_DROPFILES | ENM_PROTECTED | ENM_CORRECTTEXT |
                          ENM_OBJECTPOSITIONS | ENM_LINK | ENM_DRAGDROPDONE;
const DWORD kUnicodeCodePage = 1200;

bool IsMouseEvent(int type) { return type >= kEventMouseMove && type <= kEventScrollWheel; }
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }
bool IsKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

bool IsForwardedNotification(DWORD code) {
  switch (code) {
    case EN_MSGFILTER:
    case EN_SELCHANGE:
    case EN_DROPFILES:
    case EN_PROTECTED:
    case EN_CORRECTTEXT:
    case EN_OLEOPFAILED:
    case EN_SAVECLIPBOARD:
    case EN_OBJECTPOSITIONS:
    case EN_LINK:
    case EN_DRAGDROPDONE:
      return true;
    default:
      return false;
  }
}

// Style attributes only add bits, except "multiline" and "align"; the
// scroll bars are the container's too.
const TAttributeRow<CRichEditUI> kAttributes[] = {
    {L"vscrollbar",
     [](CRichEditUI& e, const wchar_t* v) {
       if (ReadBoolValue(v)) e.AddWindowStyle(WS_VSCROLL | ES_DISABLENOSCROLL);
       e.CContainerUI::SetAttribute(L"vscrollbar", v);
     }},
    {L"autovscroll", [](CRichEditUI& e, const wchar_t* v) { if (ReadBoolValue(v)) e.AddWindowStyle(ES_AUTOVSCROLL); }},
    {L"hscrollbar",
     [](CRichEditUI& e, const wchar_t* v) {
       if (ReadBoolValue(v)) e.AddWindowStyle(WS_HSCROLL | ES_DISABLENOSCROLL);
       e.CContainerUI::SetAttribute(L"hscrollbar", v);
     }},
    {L"autohscroll", [](CRichEditUI& e, const wchar_t* v) { if (ReadBoolValue(v)) e.AddWindowStyle(ES_AUTOHSCROLL); }},
    {L"multiline",
     [](CRichEditUI& e, const wchar_t* v) {
       if (wcscmp(v, L"false") == 0) e.RemoveWindowStyle(ES_MULTILINE);
     }},
    {L"readonly", [](CRichEditUI& e, const wchar_t* v) { if (ReadBoolValue(v)) e.SetReadOnlyStyle(); }},
    {L"password", [](CRichEditUI& e, const wchar_t* v) { if (ReadBoolValue(v)) e.AddWindowStyle(ES_PASSWORD); }},
    {L"align",
     [](CRichEditUI& e, const wchar_t* v) {
       if (wcsstr(v, L"left")) e.RemoveWindowStyle(ES_CENTER | ES_RIGHT);
       if (wcsstr(v, L"center")) e.AddWindowStyle(ES_CENTER);
       if (wcsstr(v, L"right")) e.AddWindowStyle(ES_RIGHT);
     }},
    {L"wanttab", [](CRichEditUI& e, const wchar_t* v) { e.SetWantTab(ReadBoolValue(v)); }},
    {L"wantreturn", [](CRichEditUI& e, const wchar_t* v) { e.SetWantReturn(ReadBoolValue(v)); }},
    {L"wantctrlreturn", [](CRichEditUI& e, const wchar_t* v) { e.SetWantCtrlReturn(ReadBoolValue(v)); }},
    {L"rich", [](CRichEditUI& e, const wchar_t* v) { e.SetRich(ReadBoolValue(v)); }},
    {L"font", [](CRichEditUI& e, const wchar_t* v) { e.SetFont(ReadIntValue(v)); }},
    {L"textcolor", [](CRichEditUI& e, const wchar_t* v) { e.SetTextColor(ReadColorValue(v)); }},
    {L"maxchar", [](CRichEditUI& e, const wchar_t* v) { e.SetLimitText(ReadIntValue(v)); }},
    {L"normalimage", [](CRichEditUI& e, const wchar_t* v) { e.SetNormalImage(v); }},
    {L"hotimage", [](CRichEditUI& e, const wchar_t* v) { e.SetHotImage(v); }},
    {L"focusedimage", [](CRichEditUI& e, const wchar_t* v) { e.SetFocusedImage(v); }},
    {L"disabledimage", [](CRichEditUI& e, const wchar_t* v) { e.SetDisabledImage(v); }},
    {L"textpadding", [](CRichEditUI& e, const wchar_t* v) { e.SetTextPadding(ReadRectValue(v)); }},
    {L"tipvalue", [](CRichEditUI& e, const wchar_t* v) { e.SetTipValue(v); }},
    {L"tipvaluecolor", [](CRichEditUI& e, const wchar_t* v) { e.SetTipValueColor(ReadColorValue(v)); }},
};

bool IsControlV(UINT message, WPARAM wParam) {
  return message == WM_KEYDOWN && wParam == 'V' && ::GetKeyState(VK_CONTROL) < 0;
}

// Ctrl+Alt is AltGr, with which V types a character on some layouts: never a
// paste, although the text services that paste past the limit paste on Ctrl+V
// whatever other modifier is held.
bool IsAltGrV(UINT message, WPARAM wParam) { return IsControlV(message, wParam) && ::GetKeyState(VK_MENU) < 0; }

// Those text services paste on no other key.
bool IsPasteRequest(UINT message, WPARAM wParam) {
  return message == WM_PASTE || (IsControlV(message, wParam) && ::GetKeyState(VK_MENU) >= 0);
}

// Messages with which code puts text in, past the limit if it likes.
bool SetsTextByCode(UINT message) {
  return message == WM_SETTEXT || message == EM_SETTEXTEX || message == EM_REPLACESEL || message == EM_STREAMIN;
}

}  // namespace

CRichEditUI::CRichEditUI() {}

CRichEditUI::~CRichEditUI() {
  if (m_filterManager) m_filterManager->RemoveMessageFilter(this);
  m_filterManager = nullptr;
  if (m_host) {
    CTxtWinHost* host = m_host;
    m_host = nullptr;
    host->ForgetOwner();
    host->Release();
  }
}

const wchar_t* CRichEditUI::GetClass() const { return L"RichEditUI"; }

LPVOID CRichEditUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"RichEdit") == 0) return this;
  if (name && wcscmp(name, L"WantsTab") == 0) return static_cast<IWantsTabUI*>(this);
  return CContainerUI::GetInterface(name);
}

UINT CRichEditUI::GetControlFlags() const { return IsEnabled() ? kFlagTabStop | kFlagSetCursor : 0; }

// ---- Setters -----------------------------------------------------------------

void CRichEditUI::SetRich(bool rich) {
  m_rich = rich;
  if (m_host) m_host->SetHostRich(rich);
}

void CRichEditUI::SetFont(int font) {
  m_font = font;
  if (m_host && m_manager) m_host->SetHostFont(m_manager->GetFont(font));
}

void CRichEditUI::SetTextColor(DWORD color) {
  m_textColor = color;
  ApplyStateColor();
}

void CRichEditUI::SetLimitText(int limit) {
  m_limitText = limit;
  if (m_host) m_host->SetHostMaxLength(limit);
}

void CRichEditUI::SetImage(CWideString& slot, const wchar_t* image) {
  slot.Assign(image);
  Invalidate();
}

void CRichEditUI::SetNormalImage(const wchar_t* image) { SetImage(m_images.normal, image); }
void CRichEditUI::SetHotImage(const wchar_t* image) { SetImage(m_images.hot, image); }
void CRichEditUI::SetFocusedImage(const wchar_t* image) { SetImage(m_images.focused, image); }
void CRichEditUI::SetDisabledImage(const wchar_t* image) { SetImage(m_images.disabled, image); }

void CRichEditUI::SetTextPadding(RECT padding) {
  m_textPadding = padding;
  // The text services' client area follows the padding at the next layout.
  MarkLayoutDirty();
}

void CRichEditUI::SetTipValue(const wchar_t* tip) {
  m_tipValue.Assign(tip);
  if (!m_tipShown) return;
  TakeTipOut();
  ShowTipWhenEmpty();
}

void CRichEditUI::SetTipValueColor(DWORD color) {
  m_tipValueColor = color;
  if (m_tipShown) ApplyStateColor();
}

// Hiding a focused editor sends "killfocus", whose handlers may delete it.
void CRichEditUI::SetEnabled(bool enabled) {
  if (IsEnabled() == enabled) return;
  CControlWatch watch(this);
  CContainerUI::SetEnabled(enabled);
  if (watch.Gone()) return;
  ApplyStateColor();
  if (!IsEnabled()) EndMouseDrag();
}

void CRichEditUI::SetVisible(bool visible) {
  CControlWatch watch(this);
  CContainerUI::SetVisible(visible);
  if (!watch.Gone() && !IsVisible()) EndMouseDrag();
}

void CRichEditUI::SetParentVisible(bool visible) {
  CControlWatch watch(this);
  CContainerUI::SetParentVisible(visible);
  if (!watch.Gone() && !IsVisible()) EndMouseDrag();
}

// The message filter passes nothing on to a disabled or hidden editor, so
// the release of a drag that holds the mouse would never reach it: it gets
// one where the mouse last was for it, which leaves the selection as it is.
void CRichEditUI::EndMouseDrag() {
  if (m_host == nullptr || !m_host->HostIsCaptured()) return;
  // The text services may report a selection change, whose handlers may
  // delete the editor.
  CControlWatch watch(this);
  TxSendMessage(WM_LBUTTONUP, 0, m_lastMousePoint, nullptr);
  if (!watch.Gone() && m_host && m_host->HostIsCaptured()) m_host->TxSetCapture(FALSE);
}

DWORD CRichEditUI::GetStateTextColor() const {
  if (!IsEnabled() && m_manager) return m_manager->GetDefaultDisabledColor();
  return m_tipShown ? m_tipValueColor : m_textColor;
}

// The colour goes into the default format only: words that code or the user
// coloured keep their own colour through every state.
void CRichEditUI::ApplyStateColor() {
  if (m_host) m_host->SetHostColor(GetStateTextColor());
}

void CRichEditUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (ApplyAttributeRow(kAttributes, *this, name, value)) return;
  CContainerUI::SetAttribute(name, value);
}

// ---- Text ----------------------------------------------------------------------

HRESULT CRichEditUI::TxSendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (m_host == nullptr || m_host->GetTextServices() == nullptr) return S_FALSE;
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (!m_wantReturn || (control && !m_wantCtrlReturn)) {
      SurvivesNotify(L"return");
      return S_OK;
    }
  }
  // The character it types, if any, comes as WM_CHAR.
  if (IsAltGrV(message, wParam)) return S_OK;
  std::wstring fitting;
  if (IsPasteRequest(message, wParam) && CutPasteToLimit(&fitting)) {
    if (fitting.empty()) return S_OK;
    message = EM_REPLACESEL;
    wParam = TRUE;  // the user may undo it
    lParam = reinterpret_cast<LPARAM>(fitting.c_str());
  }
  // The text services call back while they work ("textchanged"), and the
  // application may delete this control then: the host and its services
  // stay until the call has returned.
  CTxtWinHost* host = m_host;
  host->AddRef();
  LRESULT ignored = 0;
  HRESULT sent = host->GetTextServices()->TxSendMessage(message, wParam, lParam, result ? result : &ignored);
  if (SetsTextByCode(message)) host->ReapplyMaxLength();
  host->Release();
  return sent;
}

// Some text services paste past the limit (and take seconds, or fail, on a
// huge text): a paste that would is cut here instead, as plain text.
bool CRichEditUI::CutPasteToLimit(std::wstring* fitting) {
  DWORD bits = 0;
  m_host->TxGetPropertyBits(TXTBIT_READONLY | TXTBIT_MULTILINE, &bits);
  if (bits & TXTBIT_READONLY) return false;
  HWND window = m_manager ? m_manager->GetWindowHandle() : nullptr;
  std::wstring pasted = ReadPastedText(window, (bits & TXTBIT_MULTILINE) != 0);
  ITextServices* services = m_host->GetTextServices();
  GETTEXTLENGTHEX query = {GTL_DEFAULT, kUnicodeCodePage};
  LRESULT length = 0;
  services->TxSendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0, &length);
  CHARRANGE selection = {0, 0};
  LRESULT ignored = 0;
  services->TxSendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection), &ignored);
  // A selection of everything reaches past the final paragraph mark, which
  // the length leaves out.
  LONG kept = static_cast<LONG>(length) - (std::min(selection.cpMax, static_cast<LONG>(length)) - selection.cpMin);
  LONG room = m_host->GetHostMaxLength() - kept;
  if (static_cast<LONG>(pasted.size()) <= room) return false;
  *fitting = CutPastedText(pasted, room);
  return true;
}

int CRichEditUI::GetTextLength() {
  if (m_tipShown) return 0;
  if (m_host == nullptr) return m_text.GetLength();
  GETTEXTLENGTHEX query = {GTL_DEFAULT, kUnicodeCodePage};
  LRESULT length = 0;
  TxSendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0, &length);
  return static_cast<int>(length);
}

CWideString CRichEditUI::GetText() const {
  if (m_tipShown) return CWideString();
  if (m_host == nullptr || m_host->GetTextServices() == nullptr) return m_text;
  ITextServices* services = m_host->GetTextServices();
  GETTEXTLENGTHEX query = {GTL_DEFAULT, kUnicodeCodePage};
  LRESULT length = 0;
  services->TxSendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0, &length);
  if (length <= 0) return CWideString();
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  // The size is in bytes.
  GETTEXTEX request = {static_cast<DWORD>(buffer.size() * sizeof(wchar_t)), GT_DEFAULT, kUnicodeCodePage, nullptr,
                       nullptr};
  LRESULT copied = 0;
  services->TxSendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(buffer.data()),
                          &copied);
  return CWideString(buffer.data());
}

void CRichEditUI::ReplaceContent(const wchar_t* text) {
  CHARRANGE all = {0, -1};
  TxSendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all), nullptr);
  TxSendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text ? text : L""), nullptr);
}

void CRichEditUI::SetText(const wchar_t* text) {
  m_text.Assign(text);
  if (m_host == nullptr) return;
  m_tipShown = false;
  ApplyStateColor();
  // Replacing the selection would give the new text the format of the old
  // text's first word; the new text starts in the default format instead.
  SETTEXTEX replace = {ST_DEFAULT, kUnicodeCodePage};
  TxSendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace), reinterpret_cast<LPARAM>(m_text.GetData()), nullptr);
}

void CRichEditUI::ShowTipWhenEmpty() {
  if (m_host == nullptr || m_tipShown || m_tipValue.IsEmpty() || GetTextLength() != 0) return;
  m_quietChange = true;
  m_tipShown = true;
  ApplyStateColor();
  ReplaceContent(m_tipValue.GetData());
  m_quietChange = false;
}

void CRichEditUI::TakeTipOut() {
  if (m_host == nullptr || !m_tipShown) return;
  m_tipShown = false;
  m_quietChange = true;
  ReplaceContent(L"");
  ApplyStateColor();
  m_quietChange = false;
}

bool CRichEditUI::OnTxViewChanged() { return true; }

void CRichEditUI::OnTxNotify(DWORD code, void* data) {
  if (code == EN_CHANGE) {
    if (!m_quietChange) SurvivesNotify(L"textchanged");
    return;
  }
  if (!IsForwardedNotification(code) || data == nullptr || m_manager == nullptr) return;
  HWND window = m_manager->GetWindowHandle();
  NMHDR* header = static_cast<NMHDR*>(data);
  header->hwndFrom = window;
  header->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(window));
  header->code = code;
  ::SendMessageW(window, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

// ---- Life ----------------------------------------------------------------------

void CRichEditUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  // A control moved out of its window must not stay among its filters.
  if (m_filterManager && m_filterManager != manager) {
    m_filterManager->RemoveMessageFilter(this);
    m_filterManager = nullptr;
  }
  CContainerUI::SetManager(manager, parent, init);
}

void CRichEditUI::DoInit() {
  if (m_manager == nullptr) return;
  if (!m_initialised) {
    m_initialised = true;
    m_host = CTxtWinHost::CreateHost(this, m_style, m_text.GetData());
    if (m_host == nullptr) return;
    m_host->SetHostTransparent();
    TxSendMessage(EM_SETLANGOPTIONS, 0, 0, nullptr);
    // Without an event mask the text services report no change at all.
    TxSendMessage(EM_SETEVENTMASK, 0, kEventMask, nullptr);
    m_host->ActivateHost();
    if (IsEnabled()) {
      ShowTipWhenEmpty();
    } else {
      ApplyStateColor();
    }
  }
  if (m_host && m_filterManager == nullptr) {
    m_manager->AddMessageFilter(this);
    m_filterManager = m_manager;
  }
}

// ---- Events --------------------------------------------------------------------

void CRichEditUI::DoEvent(TEventRecord& event) {
  // The container passes mouse events on while the mouse is off.
  if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
    CContainerUI::DoEvent(event);
    return;
  }
  if (m_images.TrackHot(*this, event)) return;
  switch (event.type) {
    case kEventSetCursor:
      if (IsEnabled() && m_host && m_host->HostSetCursor(event.mousePoint)) return;
      break;
    case kEventSetFocus:
      if (m_host) {
        m_host->ActivateHost();
        TakeTipOut();
        TxSendMessage(WM_SETFOCUS, 0, 0, nullptr);
      }
      m_focused = true;
      Invalidate();
      return;
    case kEventKillFocus:
      if (m_host) {
        m_host->ActivateHost();
        ShowTipWhenEmpty();
        TxSendMessage(WM_KILLFOCUS, 0, 0, nullptr);
      }
      m_focused = false;
      Invalidate();
      return;
    case kEventTimer:
      if (m_host) TxSendMessage(WM_TIMER, event.wParam, event.lParam, nullptr);
      break;
    case kEventScrollWheel:
      // The message filter hands Ctrl+wheel to the text services.
      if (event.keyState & kKeyStateControl) return;
      break;
    case kEventKeyDown:
    case kEventKeyUp:
    case kEventChar:
    case kEventSysKey:
    case kEventMouseMove:
    case kEventButtonDown:
    case kEventButtonUp:
    case kEventDoubleClick:
      return;
    default:
      break;
  }
  CContainerUI::DoEvent(event);
}

bool CRichEditUI::IsMouseMessageForMe(UINT message, WPARAM, LPARAM lParam) {
  if (m_host->HostIsCaptured()) return true;
  HWND window = m_manager->GetWindowHandle();
  POINT point;
  if (message == WM_SETCURSOR) {
    ::GetCursorPos(&point);
    ::ScreenToClient(window, &point);
  } else {
    point.x = GET_X_LPARAM(lParam);
    point.y = GET_Y_LPARAM(lParam);
    if (message == WM_MOUSEWHEEL) ::ScreenToClient(window, &point);
  }
  if (message >= WM_LBUTTONDOWN && message <= WM_RBUTTONUP && m_manager->FindControlAt(point) != this) return false;
  if (!::PtInRect(&m_host->GetHostClientRect(), point)) return false;
  return !m_manager->IsCaptured();
}

LRESULT CRichEditUI::FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (m_host == nullptr || m_manager == nullptr || !IsVisible() || !IsEnabled()) return 0;
  if (IsMouseMessage(message) && !IsMouseEnabled()) return 0;
  if (message == WM_MOUSEWHEEL && (LOWORD(wParam) & MK_CONTROL) == 0) return 0;
  HWND window = m_manager->GetWindowHandle();
  if (message == WM_IME_COMPOSITION) {
    // The composition window follows the caret.
    HIMC context = ::ImmGetContext(window);
    if (context) {
      COMPOSITIONFORM form = {};
      form.dwStyle = CFS_POINT;
      ::GetCaretPos(&form.ptCurrentPos);
      ::ImmSetCompositionWindow(context, &form);
      ::ImmReleaseContext(window, context);
    }
    return 0;
  }

  bool mark = false;
  if (IsMouseMessage(message) || message == WM_SETCURSOR) {
    if (!IsMouseMessageForMe(message, wParam, lParam)) return 0;
    mark = message != WM_SETCURSOR;
    if (mark && message != WM_MOUSEWHEEL) m_lastMousePoint = lParam;
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN) SetFocus();
  } else if (IsKeyboardMessage(message)) {
    if (!IsFocused()) return 0;
    mark = true;
  } else if (message == WM_CONTEXTMENU) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(window, &point);
    if (m_manager->FindControlAt(point) != this) return 0;
    mark = true;
  } else if (message != WM_HELP) {
    return 0;
  }

  LRESULT result = 0;
  CControlWatch watch(this);
  HRESULT sent = TxSendMessage(message, wParam, lParam, &result);
  if (watch.Gone()) {
    handled = mark;
    return result;
  }
  // Keys always stay with the focused editor, also those the text services
  // ignore; so does the mouse while the text services hold it.
  if (sent == S_OK || IsKeyboardMessage(message) || (IsMouseMessage(message) && m_host && m_host->HostIsCaptured())) {
    handled = mark;
  }
  return result;
}

// ---- Scrolling -----------------------------------------------------------------

void CRichEditUI::LineUp() { TxSendMessage(WM_VSCROLL, SB_LINEUP, 0, nullptr); }

void CRichEditUI::LineDown() {
  CScrollBarUI* bar = GetVerticalScrollBar();
  int before = bar ? bar->GetScrollPos() : 0;
  TxSendMessage(WM_VSCROLL, SB_LINEDOWN, 0, nullptr);
  // Plain text stops short of the last line: a bar at the end stays there.
  if (!m_rich && bar && bar->IsVisible() && bar->GetScrollPos() == before) bar->SetScrollPos(bar->GetScrollRange());
}

void CRichEditUI::PageUp() { TxSendMessage(WM_VSCROLL, SB_PAGEUP, 0, nullptr); }
void CRichEditUI::PageDown() { TxSendMessage(WM_VSCROLL, SB_PAGEDOWN, 0, nullptr); }
void CRichEditUI::ScrollToTop() { TxSendMessage(WM_VSCROLL, SB_TOP, 0, nullptr); }
void CRichEditUI::ScrollToBottom() { TxSendMessage(WM_VSCROLL, SB_BOTTOM, 0, nullptr); }
void CRichEditUI::LineLeft() { ScrollSideways(SB_LINEUP, -GetHorizontalLineStep()); }
void CRichEditUI::LineRight() { ScrollSideways(SB_LINEDOWN, GetHorizontalLineStep()); }
void CRichEditUI::PageLeft() { ScrollSideways(SB_PAGEUP, -GetPageWidth()); }
void CRichEditUI::PageRight() { ScrollSideways(SB_PAGEDOWN, GetPageWidth()); }
void CRichEditUI::ScrollToLeft() { ScrollSideways(SB_TOP, -GetScrollPos().cx); }
void CRichEditUI::ScrollToRight() { ScrollSideways(SB_BOTTOM, GetScrollRange().cx - GetScrollPos().cx); }

// The text services know nothing of the children: past the text's own
// width they would not move at all.
void CRichEditUI::ScrollSideways(WORD code, int by) {
  if (m_childrenOverflow == 0) {
    TxSendMessage(WM_HSCROLL, code, 0, nullptr);
    return;
  }
  SIZE pos = GetScrollPos();
  pos.cx += by;
  SetScrollPos(pos);
}

void CRichEditUI::SetScrollPos(SIZE pos) {
  CScrollBarUI* vertical = GetVerticalScrollBar();
  CScrollBarUI* horizontal = GetHorizontalScrollBar();
  int oldY = 0;
  int dy = 0;
  int dx = 0;
  if (vertical && vertical->IsVisible()) {
    oldY = vertical->GetScrollPos();
    vertical->SetScrollPos(pos.cy);
    dy = vertical->GetScrollPos() - oldY;
  }
  if (horizontal && horizontal->IsVisible()) {
    int oldX = horizontal->GetScrollPos();
    horizontal->SetScrollPos(pos.cx);
    dx = horizontal->GetScrollPos() - oldX;
  }
  if (dy != 0) {
    TxSendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, vertical->GetScrollPos()), 0, nullptr);
    if (!m_rich && dy > 0 && m_host && m_host->GetTextServices()) {
      // Plain text may refuse to scroll past its last line.
      LONG minimum = 0, maximum = 0, position = 0, page = 0;
      BOOL enabled = FALSE;
      m_host->GetTextServices()->TxGetVScroll(&minimum, &maximum, &position, &page, &enabled);
      if (position <= oldY) vertical->SetScrollPos(oldY);
    }
  }
  if (dx != 0) {
    MoveChildrenBy(dx, 0);
    m_scrollingChildren = m_childrenOverflow > 0;
    TxSendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, horizontal->GetScrollPos()), 0, nullptr);
    m_scrollingChildren = false;
  }
}

void CRichEditUI::ShowScrollBarForHost(bool vertical, bool show) {
  if (!vertical) {
    m_textShowsHorizontalBar = show;
    if (UpdateHorizontalBar()) MarkLayoutDirty();
    return;
  }
  CScrollBarUI* bar = GetVerticalScrollBar();
  if (bar == nullptr || bar->IsVisible() == show) return;
  bar->SetVisible(show);
  // The text area narrows or widens with the bar.
  MarkLayoutDirty();
}

void CRichEditUI::SetScrollRangeForHost(bool vertical, int range) {
  if (!vertical) {
    m_textHorizontalRange = std::max(range, 0);
    ShowScrollBarForHost(false, range > 0);
    return;
  }
  CScrollBarUI* bar = GetVerticalScrollBar();
  if (bar == nullptr) return;
  ShowScrollBarForHost(true, range > 0);
  if (range > 0) bar->SetScrollRange(range);
}

void CRichEditUI::SetScrollPosForHost(bool vertical, int pos) {
  CScrollBarUI* bar = vertical ? GetVerticalScrollBar() : GetHorizontalScrollBar();
  if (bar == nullptr) return;
  if (vertical) {
    bar->SetScrollPos(pos);
    return;
  }
  if (m_scrollingChildren) return;
  // Text and children share the bar: they scroll together.
  int old = bar->GetScrollPos();
  bar->SetScrollPos(pos);
  int dx = bar->GetScrollPos() - old;
  if (dx != 0 && bar->IsVisible()) MoveChildrenBy(dx, 0);
}

bool CRichEditUI::UpdateHorizontalBar() {
  CScrollBarUI* bar = GetHorizontalScrollBar();
  if (bar == nullptr) return false;
  bool show = m_childrenOverflow > 0 || m_textShowsHorizontalBar;
  int range = std::max(m_childrenOverflow, m_textShowsHorizontalBar ? m_textHorizontalRange : 0);
  bool wasVisible = bar->IsVisible();
  int oldPos = bar->GetScrollPos();
  bar->SetScrollRange(range);
  // A bar that comes for the children alone starts at the left.
  if (show && !wasVisible && !m_textShowsHorizontalBar) bar->SetScrollPos(0);
  bar->SetVisible(show);
  return show != wasVisible || (show && bar->GetScrollPos() != oldPos);
}

// ---- Layout and painting ------------------------------------------------------

SIZE CRichEditUI::EstimateSize(SIZE available) { return CControlUI::EstimateSize(available); }

LONG CRichEditUI::MeasureContentHeight(LONG width) {
  if (m_host == nullptr || m_host->GetTextServices() == nullptr || m_manager == nullptr) return 0;
  SIZEL extent = {-1, -1};
  LONG height = 0;
  m_host->GetTextServices()->TxGetNaturalSize(DVASPECT_CONTENT, m_manager->GetWindowDC(), nullptr, nullptr,
                                              TXTNS_FITTOCONTENT, &extent, &width, &height);
  return height;
}

void CRichEditUI::SetPos(RECT rect) {
  // The OnSize handlers of the editor, its bars and its children may remove
  // or delete it, or end the form.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (watch.Gone()) return;
  RECT inner = m_itemRect;
  inner.left += m_inset.left;
  inner.top += m_inset.top;
  inner.right -= m_inset.right;
  inner.bottom -= m_inset.bottom;
  CScrollBarUI* vertical = GetVerticalScrollBar();
  CScrollBarUI* horizontal = GetHorizontalScrollBar();
  bool verticalWasVisible = vertical && vertical->IsVisible();
  RECT text = inner;
  if (verticalWasVisible) text.right -= vertical->GetFixedWidth();
  if (horizontal && horizontal->IsVisible()) text.bottom -= horizontal->GetFixedHeight();

  if (m_host) {
    RECT client = text;
    client.left += m_textPadding.left;
    client.top += m_textPadding.top;
    client.right -= m_textPadding.right;
    client.bottom -= m_textPadding.bottom;
    m_host->SetHostClientRect(client);
    bool verticalHidden = verticalWasVisible && !vertical->IsVisible();
    if (vertical && (verticalHidden || m_holdsVerticalBar)) {
      // A bar the text services took away may still be needed for the
      // content at the narrower width.
      LONG height = MeasureContentHeight(client.right - client.left + vertical->GetFixedWidth());
      if (height > client.bottom - client.top) {
        ShowScrollBarForHost(true, true);
        vertical->SetScrollPos(0);
        m_holdsVerticalBar = true;
      } else if (m_holdsVerticalBar) {
        ShowScrollBarForHost(true, false);
        m_holdsVerticalBar = false;
      }
    }
  }

  bool horizontalShown = horizontal && horizontal->IsVisible();
  if (vertical && vertical->IsVisible()) {
    int bottom = horizontalShown ? inner.bottom - horizontal->GetFixedHeight() : inner.bottom;
    RECT place = {inner.right - vertical->GetFixedWidth(), inner.top, inner.right, bottom};
    vertical->SetPos(place);
    if (watch.Gone()) return;
  }
  if (horizontalShown) {
    int right = vertical && vertical->IsVisible() ? inner.right - vertical->GetFixedWidth() : inner.right;
    RECT place = {inner.left, inner.bottom - horizontal->GetFixedHeight(), right, inner.bottom};
    horizontal->SetPos(place);
    if (watch.Gone()) return;
  }
  int overflow = std::max(0, PlaceChildren(text) - static_cast<int>(text.right - text.left));
  if (watch.Gone() || overflow == m_childrenOverflow) return;
  m_childrenOverflow = overflow;
  if (!UpdateHorizontalBar()) return;
  // The text area loses or gains the bar's height; the children move.
  if (m_placingAgain) {
    MarkLayoutDirty();
    return;
  }
  m_placingAgain = true;
  SetPos(m_itemRect);
  if (watch.Exists()) m_placingAgain = false;
}

// Children are rare in an editor: they line up from the left as in a
// horizontal layout, those without a width sharing what the others leave.
int CRichEditUI::PlaceChildren(const RECT& rect) {
  int count = GetCount();
  if (count == 0) return 0;
  int available = rect.right - rect.left;
  int sized = 0;
  int shared = 0;
  int visible = 0;
  for (int i = 0; i < count; ++i) {
    CControlUI* child = GetItemAt(i);
    if (!child->IsVisible() || child->IsFloat()) continue;
    ++visible;
    SIZE size = child->EstimateSize({available, rect.bottom - rect.top});
    if (size.cx == 0) {
      ++shared;
    } else {
      sized += ClampWidth(child, size.cx);
    }
    RECT padding = child->GetPadding();
    sized += padding.left + padding.right;
  }
  sized += std::max(0, visible - 1) * m_childPadding;
  int share = shared > 0 ? std::max(0, (available - sized) / shared) : 0;
  int x = rect.left - (IsHorizontalBarShown() ? GetHorizontalScrollBar()->GetScrollPos() : 0);
  int needed = 0;
  // The children's OnSize handlers may remove them, or the editor.
  CControlWatch watch(this);
  for (int i = 0; i < GetCount() && !watch.Gone(); ++i) {
    CControlUI* child = GetItemAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      continue;
    }
    RECT padding = child->GetPadding();
    SIZE size = child->EstimateSize({available, rect.bottom - rect.top});
    int width = size.cx == 0 ? ClampWidth(child, share) : ClampWidth(child, size.cx);
    int height = size.cy == 0 ? rect.bottom - rect.top - padding.top - padding.bottom : ClampHeight(child, size.cy);
    x += padding.left;
    RECT place = {x, rect.top + padding.top, x + width, rect.top + padding.top + height};
    child->SetPos(place);
    x += width + padding.right + m_childPadding;
    needed += padding.left + width + padding.right;
  }
  if (watch.Gone()) return 0;
  return needed + std::max(0, visible - 1) * m_childPadding;
}

void CRichEditUI::DoPaint(HDC hdc, const RECT& paint) {
  CContainerUI::DoPaint(hdc, paint);
  if (!m_holdsVerticalBar || m_host == nullptr) return;
  const RECT& client = m_host->GetHostClientRect();
  CScrollBarUI* vertical = GetVerticalScrollBar();
  LONG width = client.right - client.left + (vertical ? vertical->GetFixedWidth() : 0);
  if (MeasureContentHeight(width) <= client.bottom - client.top) MarkLayoutDirty();
}

void CRichEditUI::PaintStatusImage(HDC hdc) { m_images.Paint(*this, hdc); }

// The text services draw the content over the control's background and
// images.
void CRichEditUI::PaintText(HDC hdc) {
  if (m_host == nullptr || m_host->GetTextServices() == nullptr) return;
  RECTL bounds = {m_host->GetHostClientRect().left, m_host->GetHostClientRect().top,
                  m_host->GetHostClientRect().right, m_host->GetHostClientRect().bottom};
  RECT update = m_paintRect;
  m_host->GetTextServices()->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hdc, nullptr, &bounds, nullptr, &update,
                                    nullptr, 0, TXTVIEW_ACTIVE);
}

}  // namespace Zorvik
