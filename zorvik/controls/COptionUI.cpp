/*
 * Implements the option button: a selected flag mirrored into the kStateSelected bit of the paint
 * state, membership in the window manager's named option group, and painting that prefers the
 * selected images and colours. Group membership follows the manager: SetManager and SetGroup take
 * the option out of the old manager's group and put it into the new one, and the destructor takes
 * it out. Selected deselects the other members before announcing "selectchanged", while
 * TakeGroupSelection clears members that were selected before this option joined. Markup
 * attributes go through a table of name-to-setter rows, with the button's SetAttribute handling
 * the rest.
 */
#include "controls/COptionUI.h"

#include <wchar.h>

#include "base/AttributeValues.h"
#include "base/CPointerArray.h"
#include "controls/AttributeTable.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Each row maps an attribute name to the setter it calls; "selected" may come before "group"
// because SetGroup then runs TakeGroupSelection.
const TAttributeRow<COptionUI> kAttributes[] = {
    {L"group", [](COptionUI& o, const wchar_t* v) { o.SetGroup(v); }},
    {L"selected", [](COptionUI& o, const wchar_t* v) { o.Selected(ReadBoolValue(v)); }},
    {L"selectedimage", [](COptionUI& o, const wchar_t* v) { o.SetSelectedImage(v); }},
    {L"selectedhotimage", [](COptionUI& o, const wchar_t* v) { o.SetSelectedHotImage(v); }},
    {L"selectedpushedimage", [](COptionUI& o, const wchar_t* v) { o.SetSelectedPushedImage(v); }},
    {L"selectedforeimage", [](COptionUI& o, const wchar_t* v) { o.SetSelectedForeImage(v); }},
    {L"foreimage", [](COptionUI& o, const wchar_t* v) { o.SetOptionForeImage(v); }},
    {L"selectedbkcolor", [](COptionUI& o, const wchar_t* v) { o.SetSelectedBkColor(ReadColorValue(v)); }},
    {L"selectedtextcolor", [](COptionUI& o, const wchar_t* v) { o.SetSelectedTextColor(ReadColorValue(v)); }},
};

// Clears the pushed bit while the button paints, and puts it back after.
class CPushedBitHidden {
 public:
  // Keeps only the pushed bit (0 or kStatePushed), so the destructor restores exactly that and
  // leaves the other bits as painting left them.
  explicit CPushedBitHidden(UINT& state) : m_state(state), m_pushed(state & CButtonUI::kStatePushed) {
    m_state &= ~CButtonUI::kStatePushed;
  }
  ~CPushedBitHidden() { m_state |= m_pushed; }

 private:
  UINT& m_state;
  UINT m_pushed;
};

}  // namespace

COptionUI::COptionUI() {}

COptionUI::~COptionUI() {
  // Only a non-empty group was registered with the manager, so only then is there an entry to take
  // out.
  if (!m_group.IsEmpty() && m_manager) m_manager->RemoveOptionGroup(m_group.GetData(), this);
}

const wchar_t* COptionUI::GetClass() const { return L"OptionUI"; }

LPVOID COptionUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Option") == 0) return static_cast<COptionUI*>(this);
  return CButtonUI::GetInterface(name);
}

// An option that leaves its window (a container deletes what it removes
// only later, after detaching it) leaves that window's group at once, so
// that the group never holds a control that is gone.
void COptionUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  // Leaving for another manager, or for none, takes the option out of the old manager's group
  // before CControlUI::SetManager replaces m_manager.
  if (m_manager && m_manager != manager && !m_group.IsEmpty()) m_manager->RemoveOptionGroup(m_group.GetData(), this);
  CControlUI::SetManager(manager, parent, init);
  // With init false the option does not join the new manager's group here.
  if (init && !m_group.IsEmpty() && m_manager) m_manager->AddOptionGroup(m_group.GetData(), this);
}

void COptionUI::SetGroup(const wchar_t* group) {
  // Null counts as empty, so the comparison and Assign below always get a string.
  if (group == nullptr) group = L"";
  // An unchanged group neither registers again nor deselects anyone.
  if (m_group == group) return;
  if (m_manager && !m_group.IsEmpty()) m_manager->RemoveOptionGroup(m_group.GetData(), this);
  m_group.Assign(group);
  if (m_manager == nullptr || m_group.IsEmpty()) return;
  m_manager->AddOptionGroup(m_group.GetData(), this);
  // Joining while selected keeps this option selected and clears the others.
  if (m_selected) TakeGroupSelection();
}

COptionUI* COptionUI::SelectedGroupMember() const {
  // Without a manager, or when the manager returns no group, the loop does not run and null is
  // returned.
  CPointerArray* members = m_manager ? m_manager->GetOptionGroup(m_group.GetData()) : nullptr;
  for (int i = 0; members && i < members->GetSize(); ++i) {
    auto* member = static_cast<CControlUI*>(members->GetAt(i));
    if (member == this) continue;
    auto* option = static_cast<COptionUI*>(member->GetInterface(L"Option"));
    if (option && option->IsSelected()) return option;
  }
  return nullptr;
}

// A selected option that joins a group stays selected, as if it had been
// selected there, whatever order markup gives "selected" and "group" in.
// The members it deselects say so: the user saw them selected.
void COptionUI::TakeGroupSelection() {
  CControlWatch self(this);
  // Each pass clears one selected member; the loop ends when none is left or when this option is
  // no longer selected.
  while (m_selected) {
    COptionUI* member = SelectedGroupMember();
    if (member == nullptr) return;
    // A grouped member's Selected(false) sends nothing itself, so the notification is sent here.
    member->Selected(false);
    member->SurvivesNotify(L"selectchanged");
    // The handler may have removed this option or selected another.
    if (self.Gone()) return;
  }
}

void COptionUI::Selected(bool selected) {
  // A repeated state changes nothing, sends nothing and does not repaint.
  if (m_selected == selected) return;
  m_selected = selected;
  if (m_selected) {
    m_state |= kStateSelected;
  } else {
    m_state &= ~kStateSelected;
  }
  // Without a manager only the flag and the state bit change.
  if (m_manager) {
    // Ungrouped, every change is announced; grouped, only becoming selected is, so a member
    // deselected by another's selection stays silent.
    if (m_group.IsEmpty()) {
      // A false result ends the method without repainting.
      if (!SurvivesNotify(L"selectchanged")) return;
    } else if (m_selected) {
      if (CPointerArray* members = m_manager->GetOptionGroup(m_group.GetData())) {
        for (int i = 0; i < members->GetSize(); ++i) {
          auto* member = static_cast<CControlUI*>(members->GetAt(i));
          if (member == this) continue;
          // Members that are not selected return at once from their own Selected.
          if (auto* option = static_cast<COptionUI*>(member->GetInterface(L"Option"))) option->Selected(false);
        }
      }
      if (!SurvivesNotify(L"selectchanged")) return;
    }
  }
  Invalidate();
}

bool COptionUI::Activate() {
  if (!CButtonUI::Activate()) return false;
  // Ungrouped options toggle; grouped ones always select, so clicking a selected member keeps it
  // selected.
  Selected(m_group.IsEmpty() ? !m_selected : true);
  return true;
}

void COptionUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  // Disabling drops every other state bit: selected|hot becomes kStateSelected, hot alone becomes
  // 0.
  if (!IsEnabled()) m_state = m_selected ? kStateSelected : 0;
}

void COptionUI::SetSelectedImage(const wchar_t* image) {
  m_selectedImage.Assign(image);
  Invalidate();
}

void COptionUI::SetSelectedHotImage(const wchar_t* image) {
  m_selectedHotImage.Assign(image);
  Invalidate();
}

void COptionUI::SetSelectedPushedImage(const wchar_t* image) {
  m_selectedPushedImage.Assign(image);
  Invalidate();
}

void COptionUI::SetOptionForeImage(const wchar_t* image) {
  m_optionForeImage.Assign(image);
  Invalidate();
}

void COptionUI::SetSelectedForeImage(const wchar_t* image) {
  m_selectedForeImage.Assign(image);
  Invalidate();
}

void COptionUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (ApplyAttributeRow(kAttributes, *this, name, value)) return;
  CButtonUI::SetAttribute(name, value);
}

void COptionUI::PaintButtonStatusImage(HDC hdc) {
  // The pushed bit is hidden only while the button paints and comes back when the guard goes out
  // of scope.
  CPushedBitHidden hidden(m_state);
  CButtonUI::PaintStatusImage(hdc);
}

void COptionUI::PaintStatusImage(HDC hdc) {
  CWideString* selectedStateImage = nullptr;
  // Order of preference: selected-pushed, selected-hot, selected image, then a selected background
  // colour. For example, a selected, hot option with no hot image but a selected image draws the
  // selected image.
  if ((m_state & kStatePushed) && m_selected && !m_selectedPushedImage.IsEmpty()) {
    selectedStateImage = &m_selectedPushedImage;
  } else if ((m_state & kStateHot) && m_selected && !m_selectedHotImage.IsEmpty()) {
    selectedStateImage = &m_selectedHotImage;
  } else if (m_selected && !m_selectedImage.IsEmpty()) {
    selectedStateImage = &m_selectedImage;
  } else if (m_selected && m_selectedBkColor != 0) {
    // A colour fill returns early, so neither fore image is drawn.
    CRenderKit::DrawColor(hdc, m_paintRect, ApplyHslToColor(m_selectedBkColor));
    return;
  }
  // Falls back to the button's images when no selected image was chosen or drawing it fails.
  if (selectedStateImage == nullptr || !DrawStateImage(hdc, *selectedStateImage)) PaintButtonStatusImage(hdc);

  // While selected, the selected fore image replaces the option's own; when it is empty, the
  // option's fore image shows in either state.
  if (m_selected && !m_selectedForeImage.IsEmpty()) {
    DrawStateImage(hdc, m_selectedForeImage);
  } else if (!m_optionForeImage.IsEmpty()) {
    DrawStateImage(hdc, m_optionForeImage);
  }
}

void COptionUI::PaintText(HDC hdc) {
  if (!m_selected) {
    CPushedBitHidden hidden(m_state);
    CButtonUI::PaintText(hdc);
    return;
  }
  if (m_manager == nullptr) return;
  ResolveTextColors();
  // A selected text colour of 0 means the normal text colour; disabled overrides both.
  DWORD color = m_selectedTextColor != 0 ? m_selectedTextColor : m_textColor;
  PaintTextInColor(hdc, IsEnabled() ? color : m_disabledTextColor);
}

}  // namespace Zorvik
