#pragma once

#include <windows.h>

#include "controls/CButtonUI.h"

namespace Zorvik {

// A button with a selected state. Without a group it toggles on each click;
// with one it joins the window's option group of that name, and selecting it
// deselects the other members. "selectchanged" announces every change of an
// option without a group, and of a grouped one its selection and the loss of
// it to an option that joined the group selected.
//
// Threads: the UI thread.
class COptionUI : public CButtonUI {
 public:
  COptionUI();
  ~COptionUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  bool Activate() override;
  void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetEnabled(bool enabled = true) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

  virtual void Selected(bool selected);
  bool IsSelected() const { return m_selected; }
  // Null or empty leaves the group. A selected option keeps its selection
  // in the group it joins; the members it deselects send "selectchanged".
  void SetGroup(const wchar_t* group);
  const CWideString& GetGroup() const { return m_group; }

  DWORD GetSelectedBkColor() const { return m_selectedBkColor; }
  void SetSelectedBkColor(DWORD color) { m_selectedBkColor = color; }
  DWORD GetSelectedTextColor() const { return m_selectedTextColor; }
  void SetSelectedTextColor(DWORD color) { m_selectedTextColor = color; }
  const CWideString& GetSelectedImage() const { return m_selectedImage; }
  void SetSelectedImage(const wchar_t* image);
  const CWideString& GetSelectedHotImage() const { return m_selectedHotImage; }
  void SetSelectedHotImage(const wchar_t* image);
  const CWideString& GetSelectedPushedImage() const { return m_selectedPushedImage; }
  void SetSelectedPushedImage(const wchar_t* image);
  // The option's own fore image, and the one shown while selected.
  const CWideString& GetOptionForeImage() const { return m_optionForeImage; }
  void SetOptionForeImage(const wchar_t* image);
  const CWideString& GetSelectedForeImage() const { return m_selectedForeImage; }
  void SetSelectedForeImage(const wchar_t* image);

 private:
  // The button's painting, which never shows its pushed look on an option.
  void PaintButtonStatusImage(HDC hdc);
  // Another member of the option's group that is selected, or null.
  COptionUI* SelectedGroupMember() const;
  void TakeGroupSelection();

  bool m_selected = false;
  CWideString m_group;
  DWORD m_selectedBkColor = 0;
  DWORD m_selectedTextColor = 0;
  CWideString m_selectedImage;
  CWideString m_selectedHotImage;
  CWideString m_selectedPushedImage;
  CWideString m_optionForeImage;
  CWideString m_selectedForeImage;
};

}  // namespace Zorvik
