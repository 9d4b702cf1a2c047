#pragma once

#include <memory>

#include "base/CWideString.h"
#include "core/CContainerUI.h"
#include "forms/CIncludeAllowance.h"

namespace Zorvik {

// A container whose content is built from another XML file ("xmlfile") when
// it is initialised, that is when its tree is attached to a window. That
// build counts toward the nesting limit from the layout's own depth and
// draws on the allowance of included copies of the form that made the
// layout, so a child layout that names its own file ends.
class CChildLayoutUI : public CContainerUI {
 public:
  CChildLayoutUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  // Builds the file's first control into this layout, or empties the layout
  // when nothing can be built. Replaces the base Init: neither DoInit nor
  // the OnInit delegates run.
  void Init() override;

  void SetChildLayoutXML(const wchar_t* fileName);
  const CWideString& GetChildLayoutXML() const { return m_xmlFile; }

  // The nesting depth of the element this layout was made for and the
  // allowance of the form it belongs to; the builder sets them. A layout
  // made in code stands at depth 1 with an allowance of its own.
  void SetNesting(int depth, const std::shared_ptr<CIncludeAllowance>& allowance);
  int GetNestingDepth() const { return m_nestingDepth; }

 private:
  CWideString m_xmlFile;
  int m_nestingDepth = 1;
  std::shared_ptr<CIncludeAllowance> m_allowance;
};

}  // namespace Zorvik
