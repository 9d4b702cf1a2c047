#pragma once

#include <windows.h>

#include "core/CControlUI.h"

namespace Zorvik {

// A control that draws its text on one line, plain or in the HTML-like
// markup, inside its rectangle less a text padding, in a font of the
// manager, in a colour by enabled state and with GDI DrawText alignment
// flags. The base of the text, button, progress, edit and date controls.
//
// The text-effect settings ("enabledeffect", "transshadow", ...) are kept so
// that forms using them load; nothing draws them. While "enabledeffect" is
// on the label shows no text and keeps the text it is given apart.
class CLabelUI : public CControlUI {
 public:
  CLabelUI();
  ~CLabelUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  CWideString GetText() const override;
  void SetText(const wchar_t* text) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  SIZE EstimateSize(SIZE available) override;
  void PaintText(HDC hdc) override;

  virtual bool IsAutoCalcWidth() const;
  virtual void SetAutoCalcWidth(bool autoCalcWidth);

  // 0 means the manager's default font colour (or disabled colour).
  DWORD GetTextColor() const { return m_textColor; }
  void SetTextColor(DWORD color);
  DWORD GetDisabledTextColor() const { return m_disabledTextColor; }
  void SetDisabledTextColor(DWORD color);
  // A font id of the manager; -1 is the default font.
  int GetFont() const { return m_font; }
  void SetFont(int font);
  // GDI DrawText flags.
  UINT GetTextStyle() const { return m_textStyle; }
  void SetTextStyle(UINT style) { m_textStyle = style; }
  RECT GetTextPadding() const { return m_textPadding; }
  void SetTextPadding(RECT padding);
  bool IsShowHtml() const { return m_showHtml; }
  void SetShowHtml(bool showHtml) { m_showHtml = showHtml; }

  // Text effects: stored only.
  bool IsEnabledEffect() const { return m_enabledEffect; }
  void SetEnabledEffect(bool enabled) { m_enabledEffect = enabled; }
  bool IsEnabledStroke() const { return m_enabledStroke; }
  void SetEnabledStroke(bool enabled) { m_enabledStroke = enabled; }
  bool IsEnabledShadow() const { return m_enabledShadow; }
  void SetEnabledShadow(bool enabled) { m_enabledShadow = enabled; }
  int GetTransShadow() const { return m_transShadow; }
  void SetTransShadow(int value) { m_transShadow = value; }
  int GetTransShadow1() const { return m_transShadow1; }
  void SetTransShadow1(int value) { m_transShadow1 = value; }
  int GetTransText() const { return m_transText; }
  void SetTransText(int value) { m_transText = value; }
  int GetTransText1() const { return m_transText1; }
  void SetTransText1(int value) { m_transText1 = value; }
  int GetTransStroke() const { return m_transStroke; }
  void SetTransStroke(int value) { m_transStroke = value; }
  int GetGradientLength() const { return m_gradientLength; }
  void SetGradientLength(int value) { m_gradientLength = value; }
  int GetGradientAngle() const { return m_gradientAngle; }
  void SetGradientAngle(int value) { m_gradientAngle = value; }
  DWORD GetTextColor1() const { return m_textColor1; }
  void SetTextColor1(DWORD color) { m_textColor1 = color; }
  DWORD GetTextShadowColorA() const { return m_textShadowColorA; }
  void SetTextShadowColorA(DWORD color) { m_textShadowColorA = color; }
  DWORD GetTextShadowColorB() const { return m_textShadowColorB; }
  void SetTextShadowColorB(DWORD color) { m_textShadowColorB = color; }
  DWORD GetStrokeColor() const { return m_strokeColor; }
  void SetStrokeColor(DWORD color) { m_strokeColor = color; }

 protected:
  // A mouse event while the mouse is off for this control goes to the
  // parent, or without one to the label's handling; true when it went.
  bool PassOnMouseEventWhileMouseOff(TEventRecord& event);
  // Replaces colours of 0 by the manager's defaults (and keeps them).
  void ResolveTextColors();
  // The item rectangle less the text padding.
  RECT GetTextRect() const;

  DWORD m_textColor = 0;
  DWORD m_disabledTextColor = 0;
  int m_font = -1;
  UINT m_textStyle = DT_VCENTER;
  RECT m_textPadding = {0, 0, 0, 0};
  bool m_showHtml = false;
  bool m_autoCalcWidth = false;

  int m_transShadow = 60;
  int m_transShadow1 = 60;
  int m_transText = 168;
  int m_transText1 = 168;
  int m_transStroke = 255;
  int m_gradientLength = 0;
  int m_gradientAngle = 0;
  bool m_enabledEffect = false;
  bool m_enabledStroke = false;
  bool m_enabledShadow = false;
  DWORD m_textColor1 = 0xFFFFFFFF;
  DWORD m_textShadowColorA = 0xFF000000;
  DWORD m_textShadowColorB = 0xFFFFFFFF;
  DWORD m_strokeColor = 0;
  CWideString m_effectText;
};

}  // namespace Zorvik
