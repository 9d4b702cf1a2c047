/*
 * Paints a combo box's arrow as one part of a five-part strip and keeps the selected text clear of
 * it. PaintStatusImage picks the part from the button state, rewrites the image's "source" part to
 * cut that piece and adds a "dest" at the right end inside the border. It also stores the arrow
 * width, which GetItemTextRect then takes off the text's right side; before the first paint that
 * width is 0.
 */
#include "controls/CComboBoxUI.h"

#include <cwchar>

#include "base/AttributeValues.h"

namespace Zorvik {

namespace {

// The parts of the arrow strip, left to right.
const int kArrowStates = 5;
const int kArrowNormal = 0;
const int kArrowHot = 1;
const int kArrowPushed = 2;
const int kArrowFocused = 3;
const int kArrowDisabled = 4;

}  // namespace

CComboBoxUI::CComboBoxUI() {}

const wchar_t* CComboBoxUI::GetClass() const { return L"ComboBoxUI"; }

LPVOID CComboBoxUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ComboBox") == 0) return static_cast<CComboBoxUI*>(this);
  return CComboUI::GetInterface(name);
}

void CComboBoxUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  // Only "arrowimage" is handled here; other names go on to the combo.
  if (wcscmp(name, L"arrowimage") == 0) {
    SetArrowImage(value);
    return;
  }
  CComboUI::SetAttribute(name, value);
}

RECT CComboBoxUI::GetItemTextRect() const {
  RECT rect = CComboUI::GetItemTextRect();
  // Uses the width from the last paint, so it follows a changed strip only after a repaint.
  rect.right -= m_arrowWidth;
  return rect;
}

void CComboBoxUI::PaintStatusImage(HDC hdc) {
  if (m_arrowImage.IsEmpty()) {
    // Without an arrow image the combo's own state images are drawn.
    CComboUI::PaintStatusImage(hdc);
    return;
  }
  RefreshStateBits();
  int state = kArrowNormal;
  // Disabled wins over pushed, pushed over hot, hot over focused.
  if (m_buttonState & kStateDisabled) {
    state = kArrowDisabled;
  } else if (m_buttonState & kStatePushed) {
    state = kArrowPushed;
  } else if (m_buttonState & kStateHot) {
    state = kArrowHot;
  } else if (m_buttonState & kStateFocused) {
    state = kArrowFocused;
  }
  // The source rectangle of the whole strip: numbers the value lacks read
  // as 0, and nothing is read beyond its closing quote.
  int sourceAt = m_arrowImage.Find(L"source");
  if (sourceAt < 0) return;
  int open = m_arrowImage.Find(L'\'', sourceAt);
  int close = open < 0 ? -1 : m_arrowImage.Find(L'\'', open + 1);
  if (close < 0) return;
  int strip[4];
  ReadIntList(m_arrowImage.Mid(open + 1, close - open - 1).GetData(), strip, 4);
  // Example: a strip '0,0,100,20' gives parts 20 wide; hot then cuts source '20,0,40,20'.
  m_arrowWidth = (strip[2] - strip[0]) / kArrowStates;
  int left = strip[0] + state * m_arrowWidth;
  RECT dest = {m_borderSize, m_borderSize, GetWidth() - m_borderSize, GetHeight() - m_borderSize};
  dest.left = dest.right - m_arrowWidth;
  CWideString part;
  part.Format(L"source='%d,%d,%d,%d' dest='%d,%d,%d,%d'", left, strip[1], left + m_arrowWidth, strip[3], dest.left,
                   dest.top, dest.right, dest.bottom);
  // The text before "source" and after its closing quote is kept around the rewritten part.
  CWideString modifier = m_arrowImage.Left(sourceAt);
  modifier.Append(part);
  modifier.Append(m_arrowImage.Mid(close + 1));
  // A failed draw empties the image, so later paints fall back to the combo's state images.
  if (!DrawImage(hdc, m_arrowImage.GetData(), modifier.GetData())) m_arrowImage.Empty();
}

}  // namespace Zorvik
