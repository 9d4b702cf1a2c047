#include "forms/CChildLayoutUI.h"

#include <wchar.h>

#include "forms/CDialogBuilder.h"

namespace Zorvik {

CChildLayoutUI::CChildLayoutUI() {}

const wchar_t* CChildLayoutUI::GetClass() const { return L"ChildLayoutUI"; }

LPVOID CChildLayoutUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ChildLayout") == 0) return this;
  return CContainerUI::GetInterface(name);
}

void CChildLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"xmlfile") == 0) {
    SetChildLayoutXML(value);
    return;
  }
  CContainerUI::SetAttribute(name, value);
}

void CChildLayoutUI::SetChildLayoutXML(const wchar_t* fileName) { m_xmlFile.Assign(fileName); }

void CChildLayoutUI::SetNesting(int depth, const std::shared_ptr<CIncludeAllowance>& allowance) {
  m_nestingDepth = depth;
  m_allowance = allowance;
}

void CChildLayoutUI::Init() {
  if (m_xmlFile.IsEmpty()) return;
  if (!m_allowance) m_allowance = std::make_shared<CIncludeAllowance>();
  // Adding the content initialises the child layouts inside it, which
  // belong to the same build of the form.
  CIncludeAllowance::CBuildPass pass(*m_allowance);
  CControlUI* content = nullptr;
  if (m_allowance->Take(1)) {
    CDialogBuilder builder;
    // The file's root stands in for this layout's element.
    builder.SetNesting(m_nestingDepth - 1, m_allowance);
    content = builder.Create(m_xmlFile.GetData());
  }
  if (content == nullptr) {
    RemoveAll();
    return;
  }
  if (!Add(content)) delete content;
}

}  // namespace Zorvik
