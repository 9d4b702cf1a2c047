#pragma once

#include <windows.h>

#include "core/CXmlDoc.h"
#include "core/IDialogBuilderCallback.h"

namespace Zorvik {

class CControlUI;
class CWindowManagerUI;

// Turns one XML interface document into the window's resources (images,
// fonts, default attributes, styles, action groups, "Window" settings) and a
// tree of controls made by element name.
class CDialogBuilder {
 public:
  CDialogBuilder();
  CDialogBuilder(const CDialogBuilder&) = delete;
  CDialogBuilder& operator=(const CDialogBuilder&) = delete;

  // `xml` is MAKEINTRESOURCEW(id) of a resource of `type`, XML text (first
  // character '<') or a file name in the resource folder or zip. Returns the
  // first top-level control, or null.
  CControlUI* Create(const wchar_t* xml, const wchar_t* type = nullptr, IDialogBuilderCallback* callback = nullptr,
                     CWindowManagerUI* manager = nullptr, CControlUI* parent = nullptr);
  CControlUI* ParseRoot(IDialogBuilderCallback* callback = nullptr, CWindowManagerUI* manager = nullptr,
                        CControlUI* parent = nullptr);

  CXmlDoc* GetMarkup() { return &m_doc; }
  const wchar_t* GetLastErrorMessage() const { return m_doc.GetLastErrorMessage(); }
  const wchar_t* GetLastErrorLocation() const { return m_doc.GetLastErrorLocation(); }

 private:
  CControlUI* Parse(CXmlNode element, CControlUI* parent = nullptr, CWindowManagerUI* manager = nullptr);

  CXmlDoc m_doc;
  IDialogBuilderCallback* m_callback = nullptr;
  const wchar_t* m_resourceType = nullptr;
};

}  // namespace Zorvik
