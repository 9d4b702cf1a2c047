#pragma once

#include <windows.h>

#include <memory>

#include "base/CXmlDoc.h"
#include "forms/CIncludeAllowance.h"
#include "forms/IDialogBuilderCallback.h"

namespace Zorvik {

class CControlUI;
class CWindowManagerUI;

// Turns one XML interface document into the window's resources (images,
// fonts, default attributes, styles, action groups, "Window" settings) and a
// tree of controls made by element name.
//
// "Include" and "ChildLayout" build further documents inside this one. Their
// elements count toward the markup's nesting limit (CXmlDoc::kMaxDepth) from
// the depth where they are placed, and one form pulls in at most
// CIncludeAllowance::kMaxCopies of them, holding at most its kMaxElements
// and kMaxCharacters, so that a file that includes itself ends instead of
// overflowing the stack or building for ever, and huge counts end in a form
// rather than out of memory. The copies of one "Include" are built from one
// reading of its document, and only the first applies the document's
// "Window" settings: each copy sizing the window again took seconds.
class CDialogBuilder {
 public:
  CDialogBuilder();
  CDialogBuilder(const CDialogBuilder&) = delete;
  CDialogBuilder& operator=(const CDialogBuilder&) = delete;

  // `xml` is MAKEINTRESOURCEW(id) of a resource of `type`, XML text (first
  // character '<') or a file name in the resource folder or zip. Returns the
  // first top-level control, or null. With a null parent the caller owns the
  // result; the other top-level controls have no owner and are destroyed.
  CControlUI* Create(const wchar_t* xml, const wchar_t* type = nullptr, IDialogBuilderCallback* callback = nullptr,
                     CWindowManagerUI* manager = nullptr, CControlUI* parent = nullptr);
  CControlUI* ParseRoot(IDialogBuilderCallback* callback = nullptr, CWindowManagerUI* manager = nullptr,
                        CControlUI* parent = nullptr);

  // Places this document inside another one: `depth` is the nesting depth
  // above its root (an included or child-layout document's root stands in
  // for the "Include" or "ChildLayout" element, so one less than that
  // element's depth), and `allowance` is the enclosing form's. A builder
  // left alone builds a form of its own: depth 0 and a fresh allowance.
  void SetNesting(int depth, const std::shared_ptr<CIncludeAllowance>& allowance);
  int GetNestingDepth() const { return m_nestingDepth; }

  CXmlDoc* GetMarkup() { return &m_doc; }
  const wchar_t* GetLastErrorMessage() const;
  const wchar_t* GetLastErrorLocation() const;

 private:
  bool Load(const wchar_t* xml, const wchar_t* type);
  // XML text, or a file that the form's running build may have read already.
  bool LoadDocument(CXmlDoc& document, const wchar_t* xml);
  // Builds the loaded document once more, as the next copy of an
  // "Include": it takes its share of the allowance again, but its "Window"
  // settings went to the window with the first copy.
  CControlUI* CreateCopy(IDialogBuilderCallback* callback, CWindowManagerUI* manager, CControlUI* parent);
  bool FitsInNesting() const;
  // An included or child-layout document takes what it holds from the form's
  // allowance; false when it may not be built.
  bool FitsInAllowance();
  bool LoadResource(const wchar_t* id, const wchar_t* type);
  CControlUI* Parse(CXmlNode& element, CControlUI* parent, CWindowManagerUI* manager, int depth);
  void ParseInclude(CXmlNode& include, CControlUI* parent, CWindowManagerUI* manager, int depth);
  bool ParseTreeNode(CXmlNode& element, CControlUI* parent, CWindowManagerUI* manager, int depth);
  CControlUI* CreateControl(const wchar_t* elementName) const;
  bool ApplyAttributes(CControlUI* control, CXmlNode& element, CWindowManagerUI* manager);

  // The root pass: resources declared at the top of the document, then the
  // "Window" settings.
  void ParseResources(CXmlNode& root, CWindowManagerUI* manager);
  void ParseImage(CXmlNode& element, CWindowManagerUI* manager);
  void ParseFont(CXmlNode& element, CWindowManagerUI* manager);
  void ParseDefault(CXmlNode& element, CWindowManagerUI* manager);
  void ParseActionScript(CXmlNode& element, CWindowManagerUI* manager);
  void ParseStyles(CXmlNode& element, CWindowManagerUI* manager);
  void ParseEffectsStyles(CXmlNode& element, CWindowManagerUI* manager);
  void ApplyWindowAttributes(CXmlNode& root, CWindowManagerUI* manager);
  // The drop shadow and tray icon rows of "Window": true for their names.
  bool ApplyShadowOrTrayAttribute(const wchar_t* name, const wchar_t* value, CWindowManagerUI* manager);

  CXmlDoc m_doc;
  IDialogBuilderCallback* m_callback = nullptr;
  const wchar_t* m_resourceType = nullptr;
  int m_nestingDepth = 0;
  std::shared_ptr<CIncludeAllowance> m_allowance;
  bool m_placedInAnother = false;  // SetNesting was called
  bool m_appliesWindowSettings = true;
  int m_elementCount = -1;  // below the root, counted once
  const wchar_t* m_refusal = nullptr;  // why a loaded document was not built
};

}  // namespace Zorvik
