#pragma once

#include "core/CContainerUI.h"
#include "core/CWideString.h"

namespace Zorvik {

// A container whose content is built from another XML file ("xmlfile") when
// it is initialised, that is when its tree is attached to a window. That
// build runs inside the attachment of the tree around it, so it counts
// toward the same nesting limit and allowance of included copies as the
// form's own includes: a child layout that names its own file ends.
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

  // The nesting depth of the element this layout was built from; the
  // builder sets it.
  void SetNestingDepth(int depth) { m_nestingDepth = depth; }
  int GetNestingDepth() const { return m_nestingDepth; }

 private:
  CWideString m_xmlFile;
  int m_nestingDepth = 1;
};

}  // namespace Zorvik
