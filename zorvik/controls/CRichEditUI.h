#pragma once

#include <windows.h>

#include <string>

#include "controls/CFieldImages.h"
#include "core/CContainerUI.h"
#include "core/IMessageFilterUI.h"
#include "core/IWantsTabUI.h"

namespace Zorvik {

class CTxtWinHost;

// A multi-line, optionally rich-text editor drawn by the platform's
// windowless Rich Edit text services inside the framework's own painting,
// with framework scroll bars. Window messages reach it through the
// manager's message filters rather than framework events, so that the text
// services see keys, mouse, IME and timer messages as the platform sends
// them. Every change of the text sends "textchanged"; Return sends
// "return" instead of a new line while "wantreturn" is off (and Ctrl+Return
// while "wantctrlreturn" is off); Tab stays in the editor while "wanttab"
// is on.
//
// The tip ("tipvalue") is shown as the editor's content while the editor is
// empty and unfocused; it is never the user's text: GetText reads empty
// while it shows, and putting it in or taking it out sends no "textchanged".
//
// Without "msftedit.dll" the control paints its background, images and
// border, and every text operation does nothing.
//
// Threads: the UI thread.
class CRichEditUI : public CContainerUI, public IMessageFilterUI, public IWantsTabUI {
 public:
  CRichEditUI();
  ~CRichEditUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;

  // Sends a message to the text services; S_FALSE without them.
  virtual HRESULT TxSendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The text services changed the view: true lets the host repaint.
  virtual bool OnTxViewChanged();
  // A notification of the text services.
  virtual void OnTxNotify(DWORD code, void* data);

  bool WantsTab() const override { return m_wantTab; }
  void SetWantTab(bool want) { m_wantTab = want; }
  bool IsWantReturn() const { return m_wantReturn; }
  void SetWantReturn(bool want) { m_wantReturn = want; }
  bool IsWantCtrlReturn() const { return m_wantCtrlReturn; }
  void SetWantCtrlReturn(bool want) { m_wantCtrlReturn = want; }
  bool IsRich() const { return m_rich; }
  void SetRich(bool rich);
  bool IsReadOnly() const { return m_readOnly; }
  int GetFont() const { return m_font; }
  void SetFont(int font);
  DWORD GetTextColor() const { return m_textColor; }
  void SetTextColor(DWORD color);
  int GetLimitText() const { return m_limitText; }
  void SetLimitText(int limit);
  // The ES_* and scroll-bar style the text services start with; changes
  // after the control's initialisation have no effect.
  DWORD GetWindowStyle() const { return m_style; }
  void AddWindowStyle(DWORD bits) { m_style |= bits; }
  void RemoveWindowStyle(DWORD bits) { m_style &= ~bits; }
  void SetReadOnlyStyle() {
    m_style |= ES_READONLY;
    m_readOnly = true;
  }
  bool IsTipShown() const { return m_tipShown; }

  void SetNormalImage(const wchar_t* image);
  void SetHotImage(const wchar_t* image);
  void SetFocusedImage(const wchar_t* image);
  void SetDisabledImage(const wchar_t* image);
  RECT GetTextPadding() const { return m_textPadding; }
  void SetTextPadding(RECT padding);
  const CWideString& GetTipValue() const { return m_tipValue; }
  // A tip on show changes at once.
  void SetTipValue(const wchar_t* tip);
  DWORD GetTipValueColor() const { return m_tipValueColor; }
  void SetTipValueColor(DWORD color);

  // Characters in the text services (0 while the tip shows).
  int GetTextLength();
  CWideString GetText() const override;
  void SetText(const wchar_t* text) override;

  void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetEnabled(bool enabled = true) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  void DoInit() override;
  void SetPos(RECT rect) override;
  SIZE EstimateSize(SIZE available) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPaint(HDC hdc, const RECT& paint) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

  LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

  // Scrolling goes through the text services, which move the bars.
  void SetScrollPos(SIZE pos) override;
  void LineUp() override;
  void LineDown() override;
  void PageUp() override;
  void PageDown() override;
  void ScrollToTop() override;
  void ScrollToBottom() override;
  void LineLeft() override;
  void LineRight() override;
  void PageLeft() override;
  void PageRight() override;
  void ScrollToLeft() override;
  void ScrollToRight() override;

  // For the host: the text services show or hide a bar, give its range
  // (their content beyond the client area) or move it.
  void ShowScrollBarForHost(bool vertical, bool show);
  void SetScrollRangeForHost(bool vertical, int range);
  void SetScrollPosForHost(bool vertical, int pos);

 private:
  void SetImage(CWideString& slot, const wchar_t* image);
  // The colour unformatted text shows: the disabled colour, the tip's while
  // the tip shows, else the text colour.
  DWORD GetStateTextColor() const;
  void ApplyStateColor();
  // A paste that would go past the limit: true, with the part of the
  // clipboard's text that fits. False lets the text services paste.
  bool CutPasteToLimit(std::wstring* fitting);
  // Replaces the whole content of the text services.
  void ReplaceContent(const wchar_t* text);
  // The tip goes in while the editor is empty, and out again, quietly.
  void ShowTipWhenEmpty();
  void TakeTipOut();
  // The content's height for the client width (plus a bar's width).
  LONG MeasureContentHeight(LONG width);
  bool IsMouseMessageForMe(UINT message, WPARAM wParam, LPARAM lParam);
  // A selection drag in progress ends where it is, and the mouse capture
  // taken for it goes.
  void EndMouseDrag();
  // Lays the children out from the left, shifted by the horizontal bar;
  // gives the width they need.
  int PlaceChildren(const RECT& rect);
  // Shows the horizontal bar while the text or the children need it, with
  // the larger range; true when the children must be placed again.
  bool UpdateHorizontalBar();
  // Children wider than the text area scroll with the control's own steps,
  // the text alone with the text services'.
  void ScrollSideways(WORD code, int by);

  CTxtWinHost* m_host = nullptr;
  bool m_holdsVerticalBar = false;
  // How far the children reach beyond the text area (0: they fit).
  int m_childrenOverflow = 0;
  // What the text services last asked of the horizontal bar.
  bool m_textShowsHorizontalBar = false;
  int m_textHorizontalRange = 0;
  // Set while the control scrolls its children: the text services may stop
  // short of the bar's position.
  bool m_scrollingChildren = false;
  // Set while the layout runs again for a bar that came or went.
  bool m_placingAgain = false;
  // Where the text services last saw the mouse (client coordinates, as the
  // messages carry them).
  LPARAM m_lastMousePoint = 0;
  bool m_wantTab = true;
  bool m_wantReturn = true;
  bool m_wantCtrlReturn = true;
  bool m_rich = true;
  bool m_readOnly = false;
  DWORD m_textColor = 0;
  int m_font = -1;
  int m_limitText = 0x7FFF;
  DWORD m_style = ES_MULTILINE;
  bool m_initialised = false;
  CFieldImages m_images;
  RECT m_textPadding = {0, 0, 0, 0};
  CWideString m_tipValue;
  DWORD m_tipValueColor = 0xFFBAC0C5;
  bool m_tipShown = false;
  // Set while the content changes without the user: no "textchanged".
  bool m_quietChange = false;
  // The manager this control is a message filter of.
  CWindowManagerUI* m_filterManager = nullptr;
};

}  // namespace Zorvik
