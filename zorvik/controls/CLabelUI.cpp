/*
 * Configures and draws a label. A table maps attribute names to setters, and alignment words
 * become GDI DrawText flags; names not in the table go to the control base. EstimateSize can
 * measure the text to set the fixed width. PaintText draws one line, plain or as markup, in the
 * padded item rectangle and fills in default colours from the manager. The effect flag sends
 * GetText and SetText to a separate string and makes PaintText draw nothing.
 */
#include "controls/CLabelUI.h"

#include <wchar.h>

#include "base/AttributeValues.h"
#include "controls/AttributeTable.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// "left", "center" and "right" are looked for anywhere in the value, in
// this order.
void ApplyAlign(CLabelUI& label, const wchar_t* value) {
  // Each word found changes the flags in turn, so a value holding both "left" and "right" ends
  // right-aligned. DT_LEFT is zero, so "left" only clears the other flags.
  UINT style = label.GetTextStyle();
  if (wcsstr(value, L"left")) style &= ~(DT_CENTER | DT_RIGHT | DT_SINGLELINE);
  if (wcsstr(value, L"center")) style = (style & ~DT_RIGHT) | DT_CENTER;
  if (wcsstr(value, L"right")) style = (style & ~(DT_CENTER | DT_SINGLELINE)) | DT_RIGHT;
  label.SetTextStyle(style);
}

void ApplyVAlign(CLabelUI& label, const wchar_t* value) {
  // Each word also turns on DT_SINGLELINE, without which DrawText ignores DT_VCENTER and
  // DT_BOTTOM. DT_TOP is zero, so "top" only clears the other vertical flags.
  UINT style = label.GetTextStyle();
  if (wcsstr(value, L"top")) style = (style & ~(DT_VCENTER | DT_BOTTOM)) | DT_SINGLELINE;
  if (wcsstr(value, L"vcenter")) style = (style & ~DT_BOTTOM) | DT_VCENTER | DT_SINGLELINE;
  if (wcsstr(value, L"bottom")) style = (style & ~DT_VCENTER) | DT_BOTTOM | DT_SINGLELINE;
  label.SetTextStyle(style);
}

void ApplyEndEllipsis(CLabelUI& label, const wchar_t* value) {
  UINT style = label.GetTextStyle() & ~DT_END_ELLIPSIS;
  label.SetTextStyle(ReadBoolValue(value) ? style | DT_END_ELLIPSIS : style);
}

// ApplyAttributeRow looks names up here from SetAttribute; a name not listed goes on to the
// control base.
const TAttributeRow<CLabelUI> kAttributes[] = {
    {L"align", ApplyAlign},
    {L"valign", ApplyVAlign},
    {L"endellipsis", ApplyEndEllipsis},
    {L"font", [](CLabelUI& l, const wchar_t* v) { l.SetFont(ReadIntValue(v)); }},
    {L"textcolor", [](CLabelUI& l, const wchar_t* v) { l.SetTextColor(ReadColorValue(v)); }},
    {L"disabledtextcolor", [](CLabelUI& l, const wchar_t* v) { l.SetDisabledTextColor(ReadColorValue(v)); }},
    {L"textpadding", [](CLabelUI& l, const wchar_t* v) { l.SetTextPadding(ReadRectValue(v)); }},
    {L"showhtml", [](CLabelUI& l, const wchar_t* v) { l.SetShowHtml(ReadBoolValue(v)); }},
    {L"enabledeffect", [](CLabelUI& l, const wchar_t* v) { l.SetEnabledEffect(ReadBoolValue(v)); }},
    {L"enabledstroke", [](CLabelUI& l, const wchar_t* v) { l.SetEnabledStroke(ReadBoolValue(v)); }},
    {L"enabledshadow", [](CLabelUI& l, const wchar_t* v) { l.SetEnabledShadow(ReadBoolValue(v)); }},
    {L"transshadow", [](CLabelUI& l, const wchar_t* v) { l.SetTransShadow(ReadIntValue(v)); }},
    {L"transtext", [](CLabelUI& l, const wchar_t* v) { l.SetTransText(ReadIntValue(v)); }},
    {L"transshadow1", [](CLabelUI& l, const wchar_t* v) { l.SetTransShadow1(ReadIntValue(v)); }},
    {L"transtext1", [](CLabelUI& l, const wchar_t* v) { l.SetTransText1(ReadIntValue(v)); }},
    {L"transstroke", [](CLabelUI& l, const wchar_t* v) { l.SetTransStroke(ReadIntValue(v)); }},
    {L"gradientlength", [](CLabelUI& l, const wchar_t* v) { l.SetGradientLength(ReadIntValue(v)); }},
    {L"gradientangle", [](CLabelUI& l, const wchar_t* v) { l.SetGradientAngle(ReadIntValue(v)); }},
    // Accepted so that forms carrying it load; the offset is not kept.
    {L"shadowoffset", [](CLabelUI&, const wchar_t*) {}},
    {L"textcolor1", [](CLabelUI& l, const wchar_t* v) { l.SetTextColor1(ReadColorValue(v)); }},
    {L"textshadowcolora", [](CLabelUI& l, const wchar_t* v) { l.SetTextShadowColorA(ReadColorValue(v)); }},
    {L"textshadowcolorb", [](CLabelUI& l, const wchar_t* v) { l.SetTextShadowColorB(ReadColorValue(v)); }},
    {L"strokecolor", [](CLabelUI& l, const wchar_t* v) { l.SetStrokeColor(ReadColorValue(v)); }},
    {L"autocalcwidth", [](CLabelUI& l, const wchar_t* v) { l.SetAutoCalcWidth(ReadBoolValue(v)); }},
};

}  // namespace

CLabelUI::CLabelUI() {}

CLabelUI::~CLabelUI() {}

const wchar_t* CLabelUI::GetClass() const { return L"LabelUI"; }

LPVOID CLabelUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Label") == 0) return this;
  return CControlUI::GetInterface(name);
}

// While effects are on, text given to SetText lands in m_effectText, and the base text that
// PaintText and EstimateSize use stays as it was.
CWideString CLabelUI::GetText() const { return m_enabledEffect ? m_effectText : CControlUI::GetText(); }

void CLabelUI::SetText(const wchar_t* text) {
  if (m_enabledEffect) {
    m_effectText.Assign(text);
    return;
  }
  CControlUI::SetText(text);
}

bool CLabelUI::IsAutoCalcWidth() const { return m_autoCalcWidth; }

void CLabelUI::SetAutoCalcWidth(bool autoCalcWidth) { m_autoCalcWidth = autoCalcWidth; }

void CLabelUI::SetTextColor(DWORD color) {
  m_textColor = color;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD color) {
  m_disabledTextColor = color;
  Invalidate();
}

void CLabelUI::SetFont(int font) {
  m_font = font;
  Invalidate();
}

void CLabelUI::SetTextPadding(RECT padding) {
  m_textPadding = padding;
  Invalidate();
}

void CLabelUI::DoEvent(TEventRecord& event) {
  // The label takes focus without a focus frame to repaint.
  if (event.type == kEventSetFocus) {
    m_focused = true;
    return;
  }
  if (event.type == kEventKillFocus) {
    m_focused = false;
    return;
  }
  CControlUI::DoEvent(event);
}

bool CLabelUI::PassOnMouseEventWhileMouseOff(TEventRecord& event) {
  // Only events whose type lies from kEventMouseMove to kEventScrollWheel are passed on, and only
  // while the mouse is off for this control; anything else returns false for the caller to handle.
  if (IsMouseEnabled() || event.type < kEventMouseMove || event.type > kEventScrollWheel) return false;
  if (m_parent) {
    m_parent->DoEvent(event);
  } else {
    // The call is qualified, so without a parent the event gets the label's own handling even in a
    // subclass that overrides DoEvent.
    CLabelUI::DoEvent(event);
  }
  return true;
}

void CLabelUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (ApplyAttributeRow(kAttributes, *this, name, value)) return;
  CControlUI::SetAttribute(name, value);
}

SIZE CLabelUI::EstimateSize(SIZE available) {
  if (m_manager == nullptr) return CControlUI::EstimateSize(available);
  // The measured width is stored in m_fixedWidth, so it holds for later layout. With padding 4
  // left and 6 right and text 50 pixels wide, the width becomes 60.
  if (m_autoCalcWidth) {
    RECT measured = {0, 0, 0, 0};
    // DT_CALCRECT makes DrawText measure into the empty rectangle instead of drawing. It uses the
    // window's DC and the stored style as it is.
    CRenderKit::DrawText(m_manager->GetWindowDC(), m_manager, measured, m_text.GetData(), m_textColor, m_font,
                         m_textStyle | DT_CALCRECT);
    m_fixedWidth = m_textPadding.left + m_textPadding.right + (measured.right - measured.left);
  }
  if (m_fixedHeight > 0) {
    SIZE size = {m_fixedWidth, m_fixedHeight};
    return size;
  }
  // Without a fixed height the label is one line of its font plus 4: a font with tmHeight 16 gives
  // 20.
  SIZE size = {m_fixedWidth, m_manager->GetFontInfo(m_font)->metrics.tmHeight + 4};
  return size;
}

void CLabelUI::ResolveTextColors() {
  // The default is written into the field, so after the first paint a 0 no longer stands for the
  // default and GetTextColor returns the resolved colour.
  if (m_textColor == 0) m_textColor = m_manager->GetDefaultFontColor();
  if (m_disabledTextColor == 0) m_disabledTextColor = m_manager->GetDefaultDisabledColor();
}

RECT CLabelUI::GetTextRect() const {
  RECT rect = m_itemRect;
  rect.left += m_textPadding.left;
  rect.right -= m_textPadding.right;
  rect.top += m_textPadding.top;
  rect.bottom -= m_textPadding.bottom;
  return rect;
}

void CLabelUI::PaintText(HDC hdc) {
  if (m_manager == nullptr) return;
  // Colours are resolved before the effect and empty-text returns, so any paint with a manager
  // fills them in.
  ResolveTextColors();
  RECT rect = GetTextRect();
  if (m_enabledEffect) return;
  const CWideString& text = m_text;
  if (text.IsEmpty()) return;
  DWORD color = IsEnabled() ? m_textColor : m_disabledTextColor;
  // A label always draws one line.
  if (m_showHtml) {
    // The link count it returns is not used, no link rectangles or strings are passed, and the
    // markup path gets no m_font.
    int links = 0;
    CRenderKit::DrawHtmlText(hdc, m_manager, rect, text.GetData(), color, nullptr, nullptr, links,
                             m_textStyle | DT_SINGLELINE);
  } else {
    CRenderKit::DrawText(hdc, m_manager, rect, text.GetData(), color, m_font, m_textStyle | DT_SINGLELINE);
  }
}

}  // namespace Zorvik
