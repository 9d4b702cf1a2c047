/*
 * Implements a clickable label whose look follows a set of state bits. DoEvent turns mouse and key
 * input into the hot, pushed and captured bits and calls Activate on a completed press. With a
 * manager, Activate sends "click", plays click effects and selects the bound tab page. Painting
 * refreshes the focused and disabled bits from the control, then picks state images and a text
 * colour from the bits. Attributes come from a name table, and the five state images can also be
 * read and stepped by name as properties.
 */
#include "controls/CButtonUI.h"

#include <wchar.h>

#include "base/AttributeValues.h"
#include "controls/AttributeTable.h"
#include "core/CRenderKit.h"
#include "core/CTabLayoutUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Swaps the line mode and keeps the other style bits: from the default
// DT_SINGLELINE|DT_VCENTER|DT_CENTER, a true value gives DT_WORDBREAK|DT_VCENTER|DT_CENTER, and a
// false one undoes it.
void ApplyMultiline(CButtonUI& button, const wchar_t* value) {
  UINT style = button.GetTextStyle();
  if (ReadBoolValue(value)) {
    style = (style & ~DT_SINGLELINE) | DT_WORDBREAK;
  } else {
    style = (style & ~DT_WORDBREAK) | DT_SINGLELINE;
  }
  button.SetTextStyle(style);
}

// Names that no row matches fall through to the label's attributes in SetAttribute.
const TAttributeRow<CButtonUI> kAttributes[] = {
    {L"normalimage", [](CButtonUI& b, const wchar_t* v) { b.SetNormalImage(v); }},
    {L"hotimage", [](CButtonUI& b, const wchar_t* v) { b.SetHotImage(v); }},
    {L"pushedimage", [](CButtonUI& b, const wchar_t* v) { b.SetPushedImage(v); }},
    {L"focusedimage", [](CButtonUI& b, const wchar_t* v) { b.SetFocusedImage(v); }},
    {L"disabledimage", [](CButtonUI& b, const wchar_t* v) { b.SetDisabledImage(v); }},
    {L"foreimage", [](CButtonUI& b, const wchar_t* v) { b.SetForeImage(v); }},
    {L"hotforeimage", [](CButtonUI& b, const wchar_t* v) { b.SetHotForeImage(v); }},
    {L"bindtabindex", [](CButtonUI& b, const wchar_t* v) { b.BindTabIndex(ReadIntValue(v)); }},
    {L"bindtablayoutname", [](CButtonUI& b, const wchar_t* v) { b.BindTabLayoutName(v); }},
    {L"hotbkcolor", [](CButtonUI& b, const wchar_t* v) { b.SetHotBkColor(ReadColorValue(v)); }},
    {L"hottextcolor", [](CButtonUI& b, const wchar_t* v) { b.SetHotTextColor(ReadColorValue(v)); }},
    {L"pushedtextcolor", [](CButtonUI& b, const wchar_t* v) { b.SetPushedTextColor(ReadColorValue(v)); }},
    {L"focusedtextcolor", [](CButtonUI& b, const wchar_t* v) { b.SetFocusedTextColor(ReadColorValue(v)); }},
    {L"multiline", ApplyMultiline},
};

}  // namespace

CButtonUI::CButtonUI() { m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

CButtonUI::~CButtonUI() {}

const wchar_t* CButtonUI::GetClass() const { return L"ButtonUI"; }

LPVOID CButtonUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Button") == 0) return static_cast<CButtonUI*>(this);
  return CLabelUI::GetInterface(name);
}

// The hand cursor is offered only while enabled, and the tab stop only while the keyboard may use
// the button.
UINT CButtonUI::GetControlFlags() const {
  return (IsEnabled() ? kFlagSetCursor : 0) | (IsKeyboardEnabled() ? kFlagTabStop : 0);
}

bool CButtonUI::Activate() {
  // When the base refuses, nothing is sent and no tab changes.
  if (!CControlUI::Activate()) return false;
  if (m_manager) {
    // Gone with its click: false, so that an option does not go on either.
    if (!SurvivesNotify(L"click")) return false;
    TriggerEffects(&m_mouseClickEffects);
    // Only reached when the click handlers left the button alive, since the lookup goes through
    // m_manager.
    SelectBoundTab();
  }
  return true;
}

// A name that leads to no tab layout selects nothing.
void CButtonUI::SelectBoundTab() {
  if (m_bindTabLayoutName.IsEmpty() || m_bindTabIndex < 0) return;
  CControlUI* control = m_manager->FindControlByName(m_bindTabLayoutName.GetData());
  if (control == nullptr) return;
  // The control is used only if it answers to "TabLayout"; any other control of that name is
  // ignored.
  auto* tab = static_cast<CTabLayoutUI*>(control->GetInterface(L"TabLayout"));
  if (tab) tab->SelectItem(m_bindTabIndex);
}

void CButtonUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  // Clearing every state bit, captured included, means a press in progress when the button is
  // disabled does not activate on release.
  if (!IsEnabled()) m_state = 0;
}

void CButtonUI::BindTabIndex(int index) {
  if (index >= 0) m_bindTabIndex = index;
}

void CButtonUI::BindTabLayoutName(const wchar_t* name) { m_bindTabLayoutName.Assign(name); }

void CButtonUI::SetNormalImage(const wchar_t* image) {
  m_normalImage.Assign(image);
  Invalidate();
}

void CButtonUI::SetHotImage(const wchar_t* image) {
  m_hotImage.Assign(image);
  Invalidate();
}

void CButtonUI::SetHotForeImage(const wchar_t* image) {
  m_hotForeImage.Assign(image);
  Invalidate();
}

void CButtonUI::SetPushedImage(const wchar_t* image) {
  m_pushedImage.Assign(image);
  Invalidate();
}

void CButtonUI::SetFocusedImage(const wchar_t* image) {
  m_focusedImage.Assign(image);
  Invalidate();
}

void CButtonUI::SetDisabledImage(const wchar_t* image) {
  m_disabledImage.Assign(image);
  Invalidate();
}

void CButtonUI::DoEvent(TEventRecord& event) {
  if (PassOnMouseEventWhileMouseOff(event)) return;
  // Computed once from the pointer position carried by the event; only the mouse cases use it.
  const bool inside = ::PtInRect(&m_itemRect, event.mousePoint) != FALSE;
  switch (event.type) {
    case kEventSetFocus:
    case kEventKillFocus:
      Invalidate();
      break;
    case kEventKeyDown:
      if (IsKeyboardEnabled() && (event.key == VK_SPACE || event.key == VK_RETURN)) {
        Activate();
        return;
      }
      break;
    case kEventMouseMove:
      // Dragging a held press outside drops the pushed look and moving back in restores it; the
      // move never reaches the label.
      if (m_state & kStateCaptured) {
        if (inside) {
          m_state |= kStatePushed;
        } else {
          m_state &= ~kStatePushed;
        }
        Invalidate();
      }
      return;
    case kEventMouseEnter:
      if (IsEnabled()) {
        m_state |= kStateHot;
        Invalidate();
      }
      break;
    case kEventButtonDown:
    case kEventDoubleClick:
      // A press outside the button or while disabled goes to the label instead of capturing.
      if (inside && IsEnabled()) {
        m_state |= kStateCaptured | kStatePushed;
        Invalidate();
        return;
      }
      break;
    case kEventButtonUp:
      // A release activates only when this button captured the press and the pointer is still
      // inside, so pressing, leaving and releasing outside does nothing.
      if (m_state & kStateCaptured) {
        m_state &= ~(kStateCaptured | kStatePushed);
        Invalidate();
        if (inside) Activate();
      }
      return;
    case kEventContextMenu:
      if (IsMenuEnabled()) {
        SurvivesNotify(L"menu", event.wParam, event.lParam);
        return;
      }
      break;
    case kEventMouseLeave:
      if (IsEnabled()) {
        m_state &= ~kStateHot;
        Invalidate();
      }
      break;
    case kEventSetCursor:
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return;
    default:
      break;
  }
  CLabelUI::DoEvent(event);
}

void CButtonUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (ApplyAttributeRow(kAttributes, *this, name, value)) return;
  CLabelUI::SetAttribute(name, value);
}

// The state images by attribute name: what GetPropertyValue reads and
// property animations step.
struct CButtonUI::TStateImage {
  const wchar_t* name;
  CWideString CButtonUI::*image;
  void (CButtonUI::*set)(const wchar_t* image);
};

const CButtonUI::TStateImage* CButtonUI::FindStateImage(const wchar_t* name) {
  // Searched linearly by exact name; a null or unknown name gives null and the caller defers to
  // the label.
  static const TStateImage kStateImages[] = {
      {L"normalimage", &CButtonUI::m_normalImage, &CButtonUI::SetNormalImage},
      {L"hotimage", &CButtonUI::m_hotImage, &CButtonUI::SetHotImage},
      {L"pushedimage", &CButtonUI::m_pushedImage, &CButtonUI::SetPushedImage},
      {L"focusedimage", &CButtonUI::m_focusedImage, &CButtonUI::SetFocusedImage},
      {L"disabledimage", &CButtonUI::m_disabledImage, &CButtonUI::SetDisabledImage},
  };
  if (name == nullptr) return nullptr;
  for (const TStateImage& row : kStateImages) {
    if (wcscmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

TPropertyValue CButtonUI::GetPropertyValue(const wchar_t* name) {
  if (const TStateImage* row = FindStateImage(name)) {
    TPropertyValue value = {};
    value.text = (this->*row->image).GetData();
    return value;
  }
  return CLabelUI::GetPropertyValue(name);
}

// "image.*" properties of a state image rewrite it as they do "bkimage".
void CButtonUI::StepProperty(IAnimTimer* timer, tagTProperty* property) {
  const TStateImage* row = property ? FindStateImage(property->name.GetData()) : nullptr;
  CWideString stepped;
  // The setter, and with it the repaint, runs only when the image string was stepped; otherwise
  // the label gets the property, as for "bkimage".
  if (row && StepImageString(timer, property, (this->*row->image).GetData(), stepped)) {
    (this->*row->set)(stepped.GetData());
    return;
  }
  CLabelUI::StepProperty(timer, property);
}

SIZE CButtonUI::EstimateSize(SIZE available) {
  // A fixed height, or no manager to read fonts from, leaves sizing to the control.
  if (m_fixedHeight > 0 || m_manager == nullptr) return CControlUI::EstimateSize(available);
  // Height is the font's text height plus 8, so a 16-pixel font gives 24; width stays the fixed
  // width.
  SIZE size = {m_fixedWidth, m_manager->GetFontInfo(m_font)->metrics.tmHeight + 8};
  return size;
}

void CButtonUI::RefreshFocusAndEnabledBits() {
  if (IsFocused()) {
    m_state |= kStateFocused;
  } else {
    m_state &= ~kStateFocused;
  }
  if (IsEnabled()) {
    m_state &= ~kStateDisabled;
  } else {
    m_state |= kStateDisabled;
  }
}

bool CButtonUI::DrawStateImage(HDC hdc, CWideString& image, const wchar_t* modifier) {
  if (DrawImage(hdc, image.GetData(), modifier)) return true;
  image.Empty();
  return false;
}

void CButtonUI::PaintText(HDC hdc) {
  if (m_manager == nullptr) return;
  RefreshFocusAndEnabledBits();
  ResolveTextColors();
  // A disabled button keeps its focus; disabled still comes first.
  DWORD color;
  // A state colour of 0 counts as unset and falls to the next: pushed and hot with no pushed
  // colour gives the hot colour. The disabled colour is used as it is.
  if (m_state & kStateDisabled) {
    color = m_disabledTextColor;
  } else if ((m_state & kStatePushed) && m_pushedTextColor != 0) {
    color = m_pushedTextColor;
  } else if ((m_state & kStateHot) && m_hotTextColor != 0) {
    color = m_hotTextColor;
  } else if ((m_state & kStateFocused) && m_focusedTextColor != 0) {
    color = m_focusedTextColor;
  } else {
    color = m_textColor;
  }
  PaintTextInColor(hdc, color);
}

// Unlike a label, a button draws in its text style as it is, so that a
// "multiline" button wraps.
void CButtonUI::PaintTextInColor(HDC hdc, DWORD color) {
  if (m_text.IsEmpty()) return;
  RECT rect = GetTextRect();
  if (m_showHtml) {
    int links = 0;
    CRenderKit::DrawHtmlText(hdc, m_manager, rect, m_text.GetData(), color, nullptr, nullptr, links, m_textStyle);
  } else {
    CRenderKit::DrawText(hdc, m_manager, rect, m_text.GetData(), color, m_font, m_textStyle);
  }
}

void CButtonUI::PaintStatusImage(HDC hdc) {
  RefreshFocusAndEnabledBits();
  bool normal = true;  // whether the normal image is still to be drawn
  if (m_state & kStateDisabled) {
    // A disabled image that fails to draw lets the normal image show instead.
    if (!m_disabledImage.IsEmpty() && DrawStateImage(hdc, m_disabledImage)) normal = false;
  } else if (m_state & kStatePushed) {
    if (!m_pushedImage.IsEmpty()) {
      // The normal image is skipped once a pushed image is set, even if this draw fails; the
      // failed string is emptied, so later paints fall back to the normal image.
      DrawStateImage(hdc, m_pushedImage);
      normal = false;
    }
  } else if (m_state & kStateHot) {
    if (!m_hotImage.IsEmpty()) {
      DrawStateImage(hdc, m_hotImage);
      // A hot fore image takes the fore image's place.
      if (!m_hotForeImage.IsEmpty()) {
        DrawStateImage(hdc, m_hotForeImage);
        return;
      }
      normal = false;
    } else if (m_hotBkColor != 0) {
      CRenderKit::DrawColor(hdc, m_paintRect, ApplyHslToColor(m_hotBkColor));
      return;
    }
  } else if (m_state & kStateFocused) {
    if (!m_focusedImage.IsEmpty() && DrawStateImage(hdc, m_focusedImage)) normal = false;
  }
  // The fore image goes on top of whichever state image was drawn.
  if (normal && !m_normalImage.IsEmpty()) DrawStateImage(hdc, m_normalImage);
  if (!m_foreImage.IsEmpty()) DrawStateImage(hdc, m_foreImage);
}

}  // namespace Zorvik
