#pragma once

#include <windows.h>

#include "controls/CLabelUI.h"

namespace Zorvik {

// A label that the mouse and the keyboard press: it keeps hot, pushed,
// focused and disabled states, draws an image and a text colour by state
// (disabled, pushed, hot, focused, normal, in that precedence) and, when
// clicked (pressed and released inside, or Space or Enter while focused),
// sends "click", plays its mouse-click effect and can show a page of a
// named tab layout.
//
// Threads: the UI thread only (action steps too: see CControlUI).
class CButtonUI : public CLabelUI {
 public:
  // State bits. The option keeps its selected state in kStateSelected too.
  static constexpr UINT kStateFocused = 0x01;
  static constexpr UINT kStateSelected = 0x02;
  static constexpr UINT kStateDisabled = 0x04;
  static constexpr UINT kStateHot = 0x08;
  static constexpr UINT kStatePushed = 0x10;
  static constexpr UINT kStateCaptured = 0x40;

  CButtonUI();
  ~CButtonUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;
  bool Activate() override;
  void SetEnabled(bool enabled = true) override;
  void StepProperty(IAnimTimer* timer, tagTProperty* property) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  TPropertyValue GetPropertyValue(const wchar_t* name) override;
  SIZE EstimateSize(SIZE available) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

  virtual void SetNormalImage(const wchar_t* image);

  UINT GetState() const { return m_state; }
  const CWideString& GetNormalImage() const { return m_normalImage; }
  const CWideString& GetHotImage() const { return m_hotImage; }
  void SetHotImage(const wchar_t* image);
  const CWideString& GetHotForeImage() const { return m_hotForeImage; }
  void SetHotForeImage(const wchar_t* image);
  const CWideString& GetPushedImage() const { return m_pushedImage; }
  void SetPushedImage(const wchar_t* image);
  const CWideString& GetFocusedImage() const { return m_focusedImage; }
  void SetFocusedImage(const wchar_t* image);
  const CWideString& GetDisabledImage() const { return m_disabledImage; }
  void SetDisabledImage(const wchar_t* image);

  // 0 means none; the colours are stored without a repaint.
  DWORD GetHotBkColor() const { return m_hotBkColor; }
  void SetHotBkColor(DWORD color) { m_hotBkColor = color; }
  DWORD GetHotTextColor() const { return m_hotTextColor; }
  void SetHotTextColor(DWORD color) { m_hotTextColor = color; }
  DWORD GetPushedTextColor() const { return m_pushedTextColor; }
  void SetPushedTextColor(DWORD color) { m_pushedTextColor = color; }
  DWORD GetFocusedTextColor() const { return m_focusedTextColor; }
  void SetFocusedTextColor(DWORD color) { m_focusedTextColor = color; }

  // The page of the named tab layout that a click shows; negative indexes
  // are ignored.
  int GetBindTabIndex() const { return m_bindTabIndex; }
  void BindTabIndex(int index);
  const CWideString& GetBindTabLayoutName() const { return m_bindTabLayoutName; }
  void BindTabLayoutName(const wchar_t* name);

 protected:
  // Draws an image string over the button; one that fails is emptied so that
  // it is not tried again. True when it drew.
  bool DrawStateImage(HDC hdc, CWideString& image, const wchar_t* modifier = nullptr);
  // The focused and disabled bits follow the control's present state.
  void RefreshFocusAndEnabledBits();
  // Draws the text in a colour chosen by the state bits.
  void PaintTextInColor(HDC hdc, DWORD color);
  void SelectBoundTab();

  UINT m_state = 0;
  DWORD m_hotBkColor = 0;
  DWORD m_hotTextColor = 0;
  DWORD m_pushedTextColor = 0;
  DWORD m_focusedTextColor = 0;
  CWideString m_normalImage;
  CWideString m_hotImage;
  CWideString m_hotForeImage;
  CWideString m_pushedImage;
  CWideString m_pushedForeImage;  // no attribute sets it
  CWideString m_focusedImage;
  CWideString m_disabledImage;
  int m_bindTabIndex = -1;
  CWideString m_bindTabLayoutName;

 private:
  // A state image by attribute name, with its setter.
  struct TStateImage;
  static const TStateImage* FindStateImage(const wchar_t* name);
};

}  // namespace Zorvik
