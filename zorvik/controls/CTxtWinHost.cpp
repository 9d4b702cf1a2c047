/*
 * Hosts windowless rich edit text services from msftedit.dll inside a CRichEditUI control by
 * acting as their ITextHost, so the services draw, scroll, place the caret, set timers and capture
 * the mouse through the owner control and its window manager instead of a window of their own.
 * CreateHost builds the host and Init creates the services with the host already filled in. The
 * owner then pushes font, colour, length limit, client rect and activation through the Set and
 * Activate operations, which update the cached formats and state bits and tell the services which
 * properties changed. The services read those caches back through the Tx getters. The host is
 * reference-counted from one and deletes itself on the last Release, first deactivating and
 * releasing the services.
 */
#include "controls/CTxtWinHost.h"

#include <stdlib.h>
#include <wchar.h>

#include "controls/CRichEditUI.h"
#include "core/CScrollBarUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// MinGW's import libraries do not carry these two.
const IID kIidTextServices = {0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
// QueryInterface answers to this IID and to IID_IUnknown.
const IID kIidTextHost = {0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};

// Font size in twips is pixel height times 1440 over the DC's pixels per inch: 16 px at 96 dpi
// gives 240 twips, which is 12 pt.
const LONG kTwipsPerInch = 1440;
// Extent in HIMETRIC is pixels times 2540 over pixels per inch: 200 px at 96 dpi gives MulDiv(200,
// 2540, 96) = 5292.
const LONG kHimetricPerInch = 2540;
// The limit used whenever the owner's limit is zero or negative, both in Init and in
// SetHostMaxLength.
const LONG kDefaultMaxLength = 0x7FFF;
// The scroll-bar bits of the window style the text services look at.
const DWORD kScrollBarStyles = WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_DISABLENOSCROLL;

// Drops the alpha byte and reorders the channels: ARGB 0xFF112233 becomes RGB(0x11, 0x22, 0x33).
COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// A layered window takes black pixels as see-through: pure black text is
// drawn as the nearest colour that is not.
COLORREF NotBlack(COLORREF color) { return (color & 0x00FFFFFF) == 0 ? 0x000001 : color; }

// Falls back to 96 when there is no DC or the device reports no positive value, so the divisions
// in ReadFont and SetHostClientRect never divide by zero.
int LogicalPixels(HDC hdc, int index) {
  int value = hdc ? ::GetDeviceCaps(hdc, index) : 0;
  return value > 0 ? value : 96;
}

}  // namespace

CTxtWinHost* CTxtWinHost::CreateHost(CRichEditUI* owner, DWORD style, const wchar_t* text) {
  CTxtWinHost* host = new CTxtWinHost;
  if (!host->Init(owner, style, text)) {
    host->ForgetOwner();
    // Init set the only reference, so this Release deletes the host and the caller gets null.
    host->Release();
    return nullptr;
  }
  return host;
}

// The owner and the reference count are set first because GetManager reads m_owner. Formats and
// state bits are filled in before the services are created, so they are ready for any Tx query the
// services make.
bool CTxtWinHost::Init(CRichEditUI* owner, DWORD style, const wchar_t* text) {
  m_owner = owner;
  m_refCount = 1;
  CWindowManagerUI* manager = GetManager();

  m_charFormat.cbSize = sizeof m_charFormat;
  m_charFormat.dwMask = CFM_SIZE | CFM_OFFSET | CFM_FACE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC |
                        CFM_UNDERLINE;
  if (manager) ReadFont(manager->GetFont(owner->GetFont()));
  COLORREF color = ToColorRef(owner->GetTextColor());
  // Only here does the colour depend on the window. SetHostColor always moves it off pure black.
  m_charFormat.crTextColor = IsOwnerWindowTransparent() ? NotBlack(color) : color;

  m_paraFormat.cbSize = sizeof m_paraFormat;
  m_paraFormat.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS |
                        PFM_NUMBERING | PFM_OFFSETINDENT | PFM_RTLPARA;
  m_paraFormat.wAlignment = PFA_LEFT;
  m_paraFormat.cTabCount = 1;
  // One tab stop at 720 twips, which is half an inch.
  m_paraFormat.rgxTabs[0] = 720;

  m_style = style;
  SetStateBit(kStateRichText, owner->IsRich());
  m_maxLength = owner->GetLimitText() > 0 ? owner->GetLimitText() : kDefaultMaxLength;
  // Wrapping is on only when neither automatic horizontal scroll nor a horizontal bar is asked
  // for: ES_MULTILINE | ES_AUTOVSCROLL wraps, while adding ES_AUTOHSCROLL does not.
  if ((style & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0) m_state |= kStateWordWrap;
  // ES_CENTER is tested first, so a style with both bits is centred.
  if (style & ES_CENTER) {
    m_paraFormat.wAlignment = PFA_CENTER;
  } else if (style & ES_RIGHT) {
    m_paraFormat.wAlignment = PFA_RIGHT;
  }
  // Without a mask character the text services draw a password in clear.
  if (style & ES_PASSWORD) m_passwordChar = L'*';
  // Active from the start; ActivateHost can clear this bit later.
  m_state |= kStateInPlaceActive;

  // Creates the text services with no outer unknown and this host as their host.
  HMODULE library = ::LoadLibraryW(L"msftedit.dll");
  if (library == nullptr) return false;
  auto create = reinterpret_cast<PCreateTextServices>(
      reinterpret_cast<void*>(::GetProcAddress(library, "CreateTextServices")));
  if (create == nullptr) return false;
  IUnknown* unknown = nullptr;
  if (FAILED(create(nullptr, this, &unknown)) || unknown == nullptr) return false;
  // m_services takes its own reference through QueryInterface, so the creation reference is
  // released right after.
  HRESULT found = unknown->QueryInterface(kIidTextServices, reinterpret_cast<void**>(&m_services));
  unknown->Release();
  if (FAILED(found) || m_services == nullptr) {
    // Left null so the destructor and every guarded operation skip the services.
    m_services = nullptr;
    return false;
  }
  // Null or empty text skips TxSetText, but a failed set fails Init.
  if (text && *text && FAILED(m_services->TxSetText(text))) return false;
  // After the first text, which may be longer, as text set by code may.
  ReapplyMaxLength();
  return true;
}

// Runs only when the services were created. They are deactivated before they are released.
CTxtWinHost::~CTxtWinHost() {
  if (m_services == nullptr) return;
  m_services->OnTxInPlaceDeactivate();
  m_services->Release();
  m_services = nullptr;
}

CWindowManagerUI* CTxtWinHost::GetManager() const { return m_owner ? m_owner->GetManager() : nullptr; }

HWND CTxtWinHost::GetWindow() const {
  CWindowManagerUI* manager = GetManager();
  return manager ? manager->GetWindowHandle() : nullptr;
}

bool CTxtWinHost::IsOwnerWindowTransparent() const {
  CWindowManagerUI* manager = GetManager();
  return manager && manager->IsBackgroundTransparent();
}

// With m_state 0b0101, setting bit 0b0010 gives 0b0111 and clearing bit 0b0100 gives 0b0001.
void CTxtWinHost::SetStateBit(UINT bit, bool on) { m_state = on ? m_state | bit : m_state & ~bit; }

void CTxtWinHost::NotifyPropertyChange(DWORD bits, DWORD values) {
  if (m_services) m_services->OnTxPropertyBitsChange(bits, values);
}

void CTxtWinHost::ReadFont(HFONT font) {
  LOGFONTW description = {};
  // A null font or a failed GetObjectW leaves the format as it was.
  if (font == nullptr || ::GetObjectW(font, sizeof description, &description) == 0) return;
  CWindowManagerUI* manager = GetManager();
  int pixelsPerInch = LogicalPixels(manager ? manager->GetWindowDC() : nullptr, LOGPIXELSY);
  // A font asked for by cell height has a positive height; either way the
  // size is its magnitude.
  m_charFormat.yHeight = labs(description.lfHeight) * kTwipsPerInch / pixelsPerInch;
  m_charFormat.yOffset = 0;
  // Old effects are cleared first, so switching from a bold font to a regular one drops bold.
  m_charFormat.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE);
  // Only weights from 700 up count as bold; semibold 600 does not.
  if (description.lfWeight >= FW_BOLD) m_charFormat.dwEffects |= CFE_BOLD;
  if (description.lfItalic) m_charFormat.dwEffects |= CFE_ITALIC;
  if (description.lfUnderline) m_charFormat.dwEffects |= CFE_UNDERLINE;
  m_charFormat.bCharSet = description.lfCharSet;
  m_charFormat.bPitchAndFamily = description.lfPitchAndFamily;
  // Copies at most LF_FACESIZE - 1 characters and always terminates.
  wcsncpy(m_charFormat.szFaceName, description.lfFaceName, LF_FACESIZE - 1);
  m_charFormat.szFaceName[LF_FACESIZE - 1] = L'\0';
}

// ---- Operations for the owner ------------------------------------------------

void CTxtWinHost::ApplyCharFormat(DWORD mask) {
  // The property change goes out first. NotifyPropertyChange itself skips when there are no
  // services.
  NotifyPropertyChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
  if (m_services == nullptr) return;
  // Some text services read the default format only when they start: the
  // change is also sent as the default format. Only text without a format
  // of its own follows it; words given a colour or font keep theirs.
  CHARFORMAT2W format = m_charFormat;
  // Only the masked members apply, so SetHostColor passes CFM_COLOR and the font stays untouched.
  format.dwMask = mask;
  LRESULT result = 0;
  m_services->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format), &result);
}

void CTxtWinHost::SetHostFont(HFONT font) {
  // A null font keeps the current one.
  if (font == nullptr) return;
  ReadFont(font);
  ApplyCharFormat(CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE);
}

void CTxtWinHost::SetHostColor(DWORD argb) {
  m_charFormat.crTextColor = NotBlack(ToColorRef(argb));
  ApplyCharFormat(CFM_COLOR);
}

void CTxtWinHost::SetHostMaxLength(int length) {
  // Zero or negative restores the default limit.
  m_maxLength = length <= 0 ? kDefaultMaxLength : length;
  NotifyPropertyChange(TXTBIT_MAXLENGTHCHANGE, TXTBIT_MAXLENGTHCHANGE);
  ReapplyMaxLength();
}

// Some text services never read the limit back after the property change,
// and keep their own default until they are sent it as a message.
void CTxtWinHost::ReapplyMaxLength() {
  // Nothing to send before the services exist; Init calls this once they do.
  if (m_services == nullptr) return;
  LRESULT ignored = 0;
  m_services->TxSendMessage(EM_EXLIMITTEXT, 0, m_maxLength, &ignored);
}

// The value bit follows rich, so the services see the flag both set and cleared.
void CTxtWinHost::SetHostRich(bool rich) {
  SetStateBit(kStateRichText, rich);
  NotifyPropertyChange(TXTBIT_RICHTEXT, rich ? TXTBIT_RICHTEXT : 0);
}

void CTxtWinHost::SetHostClientRect(const RECT& rect) {
  m_clientRect = rect;
  CWindowManagerUI* manager = GetManager();
  HDC hdc = manager ? manager->GetWindowDC() : nullptr;
  // A 200 x 100 px rect at 96 dpi gives an extent of 5292 x 2646.
  m_extent.cx = ::MulDiv(rect.right - rect.left, kHimetricPerInch, LogicalPixels(hdc, LOGPIXELSX));
  m_extent.cy = ::MulDiv(rect.bottom - rect.top, kHimetricPerInch, LogicalPixels(hdc, LOGPIXELSY));
  NotifyPropertyChange(TXTBIT_EXTENTCHANGE | TXTBIT_CLIENTRECTCHANGE, TXTBIT_EXTENTCHANGE | TXTBIT_CLIENTRECTCHANGE);
}

// Only ever turns transparency on. The value is 0 because the back style itself is answered by
// TxGetBackStyle from kStateTransparent.
void CTxtWinHost::SetHostTransparent() {
  m_state |= kStateTransparent;
  NotifyPropertyChange(TXTBIT_BACKSTYLECHANGE, 0);
}

void CTxtWinHost::ActivateHost() {
  m_state |= kStateInPlaceActive;
  // The bit is set first and cleared again when there are no services or activation fails.
  if (m_services == nullptr || FAILED(m_services->OnTxInPlaceActivate(nullptr))) m_state &= ~kStateInPlaceActive;
}

bool CTxtWinHost::HostSetCursor(POINT point) {
  // False outside the client rect or without services. True means the services set the cursor.
  if (!::PtInRect(&m_clientRect, point) || m_services == nullptr) return false;
  CWindowManagerUI* manager = GetManager();
  // While in-place active the services get no rect; otherwise they get the client rect.
  const RECT* client = (m_state & kStateInPlaceActive) ? nullptr : &m_clientRect;
  m_services->OnTxSetCursor(DVASPECT_CONTENT, -1, nullptr, nullptr, manager ? manager->GetWindowDC() : nullptr,
                            nullptr, client, point.x, point.y);
  return true;
}

// ---- IUnknown -----------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CTxtWinHost::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // Only IUnknown and ITextHost are served, both as the ITextHost pointer, with a reference added
  // as COM requires.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIidTextHost)) {
    AddRef();
    *object = static_cast<ITextHost*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CTxtWinHost::AddRef() { return static_cast<ULONG>(++m_refCount); }

ULONG STDMETHODCALLTYPE CTxtWinHost::Release() {
  // The count is taken before the delete, so no member is read after the object is gone.
  int count = --m_refCount;
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

// ---- ITextHost ------------------------------------------------------------------

HDC CTxtWinHost::TxGetDC() {
  CWindowManagerUI* manager = GetManager();
  return manager ? manager->GetWindowDC() : nullptr;
}

// The DC is the manager's, kept for the window's life.
INT CTxtWinHost::TxReleaseDC(HDC) { return 1; }

BOOL CTxtWinHost::TxShowScrollBar(INT bar, BOOL show) {
  if (m_owner == nullptr) return TRUE;
  // SB_BOTH passes both tests and shows or hides both bars.
  if (bar == SB_VERT || bar == SB_BOTH) m_owner->ShowScrollBarForHost(true, show != FALSE);
  if (bar == SB_HORZ || bar == SB_BOTH) m_owner->ShowScrollBarForHost(false, show != FALSE);
  return TRUE;
}

BOOL CTxtWinHost::TxEnableScrollBar(INT bars, INT arrows) {
  if (m_owner == nullptr) return TRUE;
  // Every arrow setting other than ESB_DISABLE_BOTH shows the bar.
  bool show = arrows != ESB_DISABLE_BOTH;
  bool vertical = bars == SB_VERT || bars == SB_BOTH;
  bool horizontal = bars == SB_HORZ || bars == SB_BOTH;
  if (!vertical && !horizontal) return TRUE;
  // Keeps a bar that already exists in the other direction: SB_VERT while a horizontal bar exists
  // enables both.
  m_owner->EnableScrollBar(vertical || m_owner->GetVerticalScrollBar() != nullptr,
                           horizontal || m_owner->GetHorizontalScrollBar() != nullptr);
  if (vertical) m_owner->ShowScrollBarForHost(true, show);
  if (horizontal) m_owner->ShowScrollBarForHost(false, show);
  return TRUE;
}

BOOL CTxtWinHost::TxSetScrollRange(INT bar, LONG minPos, INT maxPos, BOOL) {
  if (m_owner == nullptr) return TRUE;
  if (bar == SB_VERT) {
    // The owner gets the scrollable distance: range 0 to 500 with a client height of 200 gives
    // 300.
    m_owner->SetScrollRangeForHost(true, maxPos - minPos - (m_clientRect.bottom - m_clientRect.top));
  } else if (bar == SB_HORZ) {
    m_owner->SetScrollRangeForHost(false, maxPos - minPos - (m_clientRect.right - m_clientRect.left));
  }
  return TRUE;
}

BOOL CTxtWinHost::TxSetScrollPos(INT bar, INT pos, BOOL) {
  // Bars other than SB_VERT and SB_HORZ are ignored.
  if (m_owner && (bar == SB_VERT || bar == SB_HORZ)) m_owner->SetScrollPosForHost(bar == SB_VERT, pos);
  return TRUE;
}

void CTxtWinHost::TxInvalidateRect(LPCRECT rect, BOOL) {
  CWindowManagerUI* manager = GetManager();
  // A null rect invalidates the whole client rect.
  if (manager) manager->Invalidate(rect ? *rect : m_clientRect);
}

void CTxtWinHost::TxViewChange(BOOL) {
  // Repaints only when the owner reports that the view changed.
  if (m_owner && m_owner->OnTxViewChanged()) m_owner->Invalidate();
}

BOOL CTxtWinHost::TxCreateCaret(HBITMAP bitmap, INT width, INT height) {
  CWindowManagerUI* manager = GetManager();
  if (manager == nullptr) return FALSE;
  // A transparent window gets a caret drawn by the manager; otherwise the Win32 caret belongs to
  // the window.
  if (manager->IsBackgroundTransparent()) return manager->CreateCaret(bitmap, width, height);
  return ::CreateCaret(manager->GetWindowHandle(), bitmap, width, height);
}

BOOL CTxtWinHost::TxShowCaret(BOOL show) {
  CWindowManagerUI* manager = GetManager();
  if (manager == nullptr) return FALSE;
  if (!manager->IsBackgroundTransparent()) return show ? ::ShowCaret(manager->GetWindowHandle())
                                                       : ::HideCaret(manager->GetWindowHandle());
  // In a transparent window the caret stays hidden while this owner holds it and is read-only or
  // not in-place active.
  if (manager->GetCaretOwner() == m_owner &&
      (m_owner->IsReadOnly() || (m_state & kStateInPlaceActive) == 0)) {
    manager->ShowCaret(false);
  } else {
    manager->ShowCaret(show != FALSE);
  }
  return TRUE;
}

BOOL CTxtWinHost::TxSetCaretPos(INT x, INT y) {
  CWindowManagerUI* manager = GetManager();
  if (manager == nullptr) return FALSE;
  if (manager->IsBackgroundTransparent()) return manager->SetCaretPos(m_owner, x, y);
  return ::SetCaretPos(x, y);
}

BOOL CTxtWinHost::TxSetTimer(UINT id, UINT timeout) {
  CWindowManagerUI* manager = GetManager();
  // The timer bit is set even when there is no manager and the call then returns false.
  m_state |= kStateTimer;
  return manager && manager->SetTimer(m_owner, static_cast<int>(id), timeout);
}

void CTxtWinHost::TxKillTimer(UINT id) {
  CWindowManagerUI* manager = GetManager();
  if (manager) manager->KillTimer(m_owner, static_cast<int>(id));
  m_state &= ~kStateTimer;
}

// The owner paints its own content; nothing scrolls pixels.
void CTxtWinHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) {}

void CTxtWinHost::TxSetCapture(BOOL capture) {
  CWindowManagerUI* manager = GetManager();
  if (manager) {
    if (capture) {
      manager->SetCapture();
    } else {
      manager->ReleaseCapture();
    }
  }
  // The bit follows the request even when there is no manager to capture.
  SetStateBit(kStateCaptured, capture != FALSE);
}

void CTxtWinHost::TxSetFocus() {
  if (m_owner) m_owner->SetFocus();
}

void CTxtWinHost::TxSetCursor(HCURSOR cursor, BOOL) { ::SetCursor(cursor); }

// With no manager the window handle is null.
BOOL CTxtWinHost::TxScreenToClient(LPPOINT point) { return ::ScreenToClient(GetWindow(), point); }

BOOL CTxtWinHost::TxClientToScreen(LPPOINT point) { return ::ClientToScreen(GetWindow(), point); }

HRESULT CTxtWinHost::TxActivate(LONG*) { return S_OK; }

HRESULT CTxtWinHost::TxDeactivate(LONG) { return S_OK; }

HRESULT CTxtWinHost::TxGetClientRect(LPRECT rect) {
  *rect = m_clientRect;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetViewInset(LPRECT rect) {
  // No inset, so the text fills the whole client rect.
  rect->left = rect->top = rect->right = rect->bottom = 0;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetCharFormat(const CHARFORMATW** format) {
  *format = reinterpret_cast<const CHARFORMATW*>(&m_charFormat);
  return S_OK;
}

HRESULT CTxtWinHost::TxGetParaFormat(const PARAFORMAT** format) {
  *format = reinterpret_cast<const PARAFORMAT*>(&m_paraFormat);
  return S_OK;
}

// System colours are also moved off pure black.
COLORREF CTxtWinHost::TxGetSysColor(int index) { return NotBlack(::GetSysColor(index)); }

HRESULT CTxtWinHost::TxGetBackStyle(TXTBACKSTYLE* style) {
  *style = (m_state & kStateTransparent) ? TXTBACK_TRANSPARENT : TXTBACK_OPAQUE;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetMaxLength(DWORD* length) {
  *length = static_cast<DWORD>(m_maxLength);
  return S_OK;
}

HRESULT CTxtWinHost::TxGetScrollBars(DWORD* bars) {
  *bars = m_style & kScrollBarStyles;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetPasswordChar(WCHAR* ch) {
  *ch = m_passwordChar;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetAcceleratorPos(LONG* position) {
  *position = m_acceleratorPos;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetExtent(LPSIZEL extent) {
  *extent = m_extent;
  return S_OK;
}

HRESULT CTxtWinHost::OnTxCharFormatChange(const CHARFORMATW*) { return S_OK; }

HRESULT CTxtWinHost::OnTxParaFormatChange(const PARAFORMAT*) { return S_OK; }

HRESULT CTxtWinHost::TxGetPropertyBits(DWORD mask, DWORD* bits) {
  DWORD value = 0;
  if (m_state & kStateRichText) value |= TXTBIT_RICHTEXT;
  if (m_style & ES_MULTILINE) value |= TXTBIT_MULTILINE;
  if (m_style & ES_READONLY) value |= TXTBIT_READONLY;
  if (m_style & ES_PASSWORD) value |= TXTBIT_USEPASSWORD;
  // Selection hides on focus loss unless ES_NOHIDESEL is set. With style ES_READONLY |
  // ES_MULTILINE and mask TXTBIT_READONLY, only TXTBIT_READONLY comes back.
  if ((m_style & ES_NOHIDESEL) == 0) value |= TXTBIT_HIDESELECTION;
  if (m_state & kStateAutoWordSelection) value |= TXTBIT_AUTOWORDSEL;
  if (m_state & kStateWordWrap) value |= TXTBIT_WORDWRAP;
  if (m_state & kStateAllowBeep) value |= TXTBIT_ALLOWBEEP;
  if (m_state & kStateSaveSelection) value |= TXTBIT_SAVESELECTION;
  *bits = value & mask;
  return S_OK;
}

HRESULT CTxtWinHost::TxNotify(DWORD code, void* data) {
  // A resize request keeps the rect's top-left and takes the requested size. Every code, this one
  // included, then reaches the owner.
  if (code == EN_REQUESTRESIZE && data) {
    const REQRESIZE* request = static_cast<const REQRESIZE*>(data);
    RECT rect = m_clientRect;
    rect.right = rect.left + (request->rc.right - request->rc.left);
    rect.bottom = rect.top + (request->rc.bottom - request->rc.top);
    SetHostClientRect(rect);
  }
  if (m_owner) m_owner->OnTxNotify(code, data);
  return S_OK;
}

// No input-method context is handed out.
HIMC CTxtWinHost::TxImmGetContext() { return nullptr; }

void CTxtWinHost::TxImmReleaseContext(HIMC) {}

HRESULT CTxtWinHost::TxGetSelectionBarWidth(LONG* width) {
  *width = m_selectionBarWidth;
  return S_OK;
}

}  // namespace Zorvik
