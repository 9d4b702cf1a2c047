#pragma once

#include <windows.h>
#include <richedit.h>
#include <textserv.h>

namespace Zorvik {

class CRichEditUI;
class CWindowManagerUI;

// Lets the platform's windowless Rich Edit text services ("msftedit.dll")
// run inside a CRichEditUI, which has no window of its own: the text
// services ask the host for a DC, the client rectangle, formats and
// property bits, and ask it to show scroll bars, move the caret, run
// timers, capture the mouse and invalidate; the host maps each request onto
// the owning control, its scroll bars and its window manager. It also keeps
// the one ITextServices pointer through which the control sends every
// message.
//
// On 32-bit x86 the text services call the host, and are called, with the
// thiscall convention of plain C++ virtual methods; only the IUnknown
// methods are stdcall.
//
// Threads: the window's UI thread; the text services call in while the
// owner sends messages or paints. The reference count is a plain integer.
class CTxtWinHost : public ITextHost {
 public:
  // Creates the host and its text services for the owner with the window
  // style (ES_* and WS_VSCROLL / WS_HSCROLL bits) and a first text; null
  // when "msftedit.dll" or its text services are missing.
  static CTxtWinHost* CreateHost(CRichEditUI* owner, DWORD style, const wchar_t* text);

  ITextServices* GetTextServices() const { return m_services; }
  // The owner is going away: requests from the text services then touch
  // nothing of it.
  void ForgetOwner() { m_owner = nullptr; }

  void SetHostFont(HFONT font);
  void SetHostColor(DWORD argb);
  void SetHostMaxLength(int length);
  LONG GetHostMaxLength() const { return m_maxLength; }
  // Sends the maximum length as the limit message again: some text services
  // raise their own limit to the length of a longer text that code puts in.
  void ReapplyMaxLength();
  void SetHostRich(bool rich);
  void SetHostClientRect(const RECT& rect);
  void SetHostTransparent();
  void ActivateHost();
  bool HostIsCaptured() const { return (m_state & kStateCaptured) != 0; }
  // Lets the text services set the cursor for a point inside the client
  // rectangle; false outside it.
  bool HostSetCursor(POINT point);
  const RECT& GetHostClientRect() const { return m_clientRect; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // ITextHost
  HDC TxGetDC() override;
  INT TxReleaseDC(HDC hdc) override;
  BOOL TxShowScrollBar(INT bar, BOOL show) override;
  BOOL TxEnableScrollBar(INT bars, INT arrows) override;
  BOOL TxSetScrollRange(INT bar, LONG minPos, INT maxPos, BOOL redraw) override;
  BOOL TxSetScrollPos(INT bar, INT pos, BOOL redraw) override;
  void TxInvalidateRect(LPCRECT rect, BOOL mode) override;
  void TxViewChange(BOOL update) override;
  BOOL TxCreateCaret(HBITMAP bitmap, INT width, INT height) override;
  BOOL TxShowCaret(BOOL show) override;
  BOOL TxSetCaretPos(INT x, INT y) override;
  BOOL TxSetTimer(UINT id, UINT timeout) override;
  void TxKillTimer(UINT id) override;
  void TxScrollWindowEx(INT dx, INT dy, LPCRECT scroll, LPCRECT clip, HRGN update, LPRECT updateRect,
                        UINT flags) override;
  void TxSetCapture(BOOL capture) override;
  void TxSetFocus() override;
  void TxSetCursor(HCURSOR cursor, BOOL text) override;
  BOOL TxScreenToClient(LPPOINT point) override;
  BOOL TxClientToScreen(LPPOINT point) override;
  HRESULT TxActivate(LONG* oldState) override;
  HRESULT TxDeactivate(LONG newState) override;
  HRESULT TxGetClientRect(LPRECT rect) override;
  HRESULT TxGetViewInset(LPRECT rect) override;
  HRESULT TxGetCharFormat(const CHARFORMATW** format) override;
  HRESULT TxGetParaFormat(const PARAFORMAT** format) override;
  COLORREF TxGetSysColor(int index) override;
  HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override;
  HRESULT TxGetMaxLength(DWORD* length) override;
  HRESULT TxGetScrollBars(DWORD* bars) override;
  HRESULT TxGetPasswordChar(WCHAR* ch) override;
  HRESULT TxGetAcceleratorPos(LONG* position) override;
  HRESULT TxGetExtent(LPSIZEL extent) override;
  HRESULT OnTxCharFormatChange(const CHARFORMATW* format) override;
  HRESULT OnTxParaFormatChange(const PARAFORMAT* format) override;
  HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override;
  HRESULT TxNotify(DWORD code, void* data) override;
  HIMC TxImmGetContext() override;
  void TxImmReleaseContext(HIMC context) override;
  HRESULT TxGetSelectionBarWidth(LONG* width) override;

  virtual ~CTxtWinHost();

 private:
  // State bits.
  static const UINT kStateAutoWordSelection = 0x01;
  static const UINT kStateWordWrap = 0x02;
  static const UINT kStateAllowBeep = 0x04;
  static const UINT kStateRichText = 0x08;
  static const UINT kStateSaveSelection = 0x10;
  static const UINT kStateInPlaceActive = 0x20;
  static const UINT kStateTransparent = 0x40;
  static const UINT kStateTimer = 0x80;
  static const UINT kStateCaptured = 0x100;

  CTxtWinHost() = default;
  bool Init(CRichEditUI* owner, DWORD style, const wchar_t* text);
  CWindowManagerUI* GetManager() const;
  HWND GetWindow() const;
  bool IsOwnerWindowTransparent() const;
  // Face, size, charset, pitch and family, bold, italic and underline of
  // the character format from a font.
  void ReadFont(HFONT font);
  // Tells the text services that the default character format changed
  // (the masked part of it).
  void ApplyCharFormat(DWORD mask);
  void SetStateBit(UINT bit, bool on);
  void NotifyPropertyChange(DWORD bits, DWORD values);

  CRichEditUI* m_owner = nullptr;
  int m_refCount = 0;
  ITextServices* m_services = nullptr;
  DWORD m_style = ES_MULTILINE;
  UINT m_state = 0;
  LONG m_selectionBarWidth = 0;
  LONG m_maxLength = 0x7FFF;
  RECT m_clientRect = {0, 0, 0, 0};
  SIZEL m_extent = {0, 0};
  CHARFORMAT2W m_charFormat = {};
  PARAFORMAT2 m_paraFormat = {};
  LONG m_acceleratorPos = -1;
  WCHAR m_passwordChar = 0;
};

}  // namespace Zorvik
