#include "forms/CDialogBuilder.h"

#include <stdlib.h>
#include <wchar.h>

#include <optional>

#include "controls/CTreeNodeUI.h"
#include "controls/CTreeViewUI.h"
#include "core/CControlUI.h"
#include "core/CControlWatch.h"
#include "core/CWindowManagerUI.h"
#include "core/IContainerUI.h"
#include "forms/CChildLayoutUI.h"
#include "forms/CControlFactory.h"

namespace Zorvik {

namespace {

const wchar_t kNestedTooDeeply[] = L"Elements nested too deeply";
const wchar_t kIncludedTooMuch[] = L"Included documents hold too much";

// "Include" reads its count and source from at most this many characters.
const int kIncludeValueLimit = CXmlNode::kValueBufferSize - 1;

// Elements the root pass reads; the control pass passes over them.
bool IsResourceElement(const wchar_t* name) {
  static const wchar_t* const kNames[] = {L"Image", L"Font", L"Default", L"EffectsStyles", L"Styles", L"ActionScript"};
  for (const wchar_t* resource : kNames) {
    if (wcscmp(name, resource) == 0) return true;
  }
  return false;
}

// True when the element and all below it stay within `levels` levels.
bool FitsInLevels(const CXmlNode& element, int levels) {
  if (levels < 1) return false;
  for (CXmlNode child = element.GetChild(); child.IsValid(); child = child.GetSibling()) {
    if (!FitsInLevels(child, levels - 1)) return false;
  }
  return true;
}

// The elements below `element`.
int CountDescendants(const CXmlNode& element) {
  int count = 0;
  for (CXmlNode child = element.GetChild(); child.IsValid(); child = child.GetSibling()) {
    count += 1 + CountDescendants(child);
  }
  return count;
}

CWideString ReadLimitedValue(CXmlNode& element, const wchar_t* name) {
  const wchar_t* value = element.GetAttributeValue(name);
  return CWideString(value, static_cast<int>(wcsnlen(value, kIncludeValueLimit)));
}

}  // namespace

CDialogBuilder::CDialogBuilder() {}

void CDialogBuilder::SetNesting(int depth, const std::shared_ptr<CIncludeAllowance>& allowance) {
  m_nestingDepth = depth;
  m_allowance = allowance ? allowance : std::make_shared<CIncludeAllowance>();
  m_placedInAnother = true;
}

const wchar_t* CDialogBuilder::GetLastErrorMessage() const {
  return m_refusal ? m_refusal : m_doc.GetLastErrorMessage();
}

const wchar_t* CDialogBuilder::GetLastErrorLocation() const {
  return m_refusal ? L"" : m_doc.GetLastErrorLocation();
}

CControlUI* CDialogBuilder::Create(const wchar_t* xml, const wchar_t* type, IDialogBuilderCallback* callback,
                                   CWindowManagerUI* manager, CControlUI* parent) {
  if (!m_allowance) m_allowance = std::make_shared<CIncludeAllowance>();
  CIncludeAllowance::CBuildPass pass(*m_allowance);
  if (!Load(xml, type)) return nullptr;
  if (!FitsInNesting()) {
    m_refusal = kNestedTooDeeply;
  } else if (!FitsInAllowance()) {
    m_refusal = kIncludedTooMuch;
  }
  if (m_refusal) {
    m_doc.Release();
    return nullptr;
  }
  return ParseRoot(callback, manager, parent);
}

CControlUI* CDialogBuilder::CreateCopy(IDialogBuilderCallback* callback, CWindowManagerUI* manager,
                                       CControlUI* parent) {
  if (!m_doc.GetRoot().IsValid()) return nullptr;
  if (!FitsInAllowance()) {
    m_refusal = kIncludedTooMuch;
    m_doc.Release();
    return nullptr;
  }
  m_appliesWindowSettings = false;
  return ParseRoot(callback, manager, parent);
}

bool CDialogBuilder::FitsInAllowance() {
  if (!m_placedInAnother) return true;
  if (m_elementCount < 0) {
    CXmlNode root = m_doc.GetRoot();
    m_elementCount = root.IsValid() ? CountDescendants(root) : 0;
  }
  return m_allowance->TakeDocument(m_elementCount, m_doc.GetTextLength());
}

// The markup limits a document's own nesting; a document placed inside
// another must also fit in what that one leaves.
bool CDialogBuilder::FitsInNesting() const {
  CXmlNode root = m_doc.GetRoot();
  return !root.IsValid() || FitsInLevels(root, CXmlDoc::kMaxDepth - m_nestingDepth);
}

bool CDialogBuilder::Load(const wchar_t* xml, const wchar_t* type) {
  m_refusal = nullptr;
  m_appliesWindowSettings = true;
  m_elementCount = -1;
  if (xml == nullptr) return false;
  if (IS_INTRESOURCE(xml)) return LoadResource(xml, type);
  return LoadDocument(m_doc, xml);
}

bool CDialogBuilder::LoadDocument(CXmlDoc& document, const wchar_t* xml) {
  if (xml[0] == L'<') return document.LoadFromString(xml);
  if (const CXmlDoc* read = m_allowance ? m_allowance->FindRead(xml) : nullptr) return document.LoadCopyOf(*read);
  if (!document.LoadFromFile(xml)) return false;
  if (m_allowance) m_allowance->KeepRead(xml, document);
  return true;
}

bool CDialogBuilder::LoadResource(const wchar_t* id, const wchar_t* type) {
  HINSTANCE instance = CWindowManagerUI::GetResourceInstance();
  HRSRC resource = ::FindResourceW(instance, id, type);
  if (resource == nullptr) return false;
  HGLOBAL loaded = ::LoadResource(instance, resource);
  if (loaded == nullptr) return false;
  const BYTE* bytes = static_cast<const BYTE*>(::LockResource(loaded));
  if (bytes == nullptr || !m_doc.LoadFromMem(bytes, ::SizeofResource(instance, resource))) return false;
  m_resourceType = type;
  return true;
}

CControlUI* CDialogBuilder::ParseRoot(IDialogBuilderCallback* callback, CWindowManagerUI* manager,
                                      CControlUI* parent) {
  m_callback = callback;
  // Markup that the caller loaded itself comes here without Create.
  if (!m_allowance) m_allowance = std::make_shared<CIncludeAllowance>();
  CIncludeAllowance::CBuildPass pass(*m_allowance);
  CXmlNode root = m_doc.GetRoot();
  if (!root.IsValid()) return nullptr;
  if (manager) {
    ParseResources(root, manager);
    if (m_appliesWindowSettings && wcscmp(root.GetName(), L"Window") == 0 && manager->GetWindowHandle()) {
      ApplyWindowAttributes(root, manager);
    }
    if (manager->GetCurrentStyleGroupName().IsEmpty() && manager->GetStyleGroupCount() > 0) {
      manager->SelectFirstStyleGroup();
    }
  }
  return Parse(root, parent, manager, m_nestingDepth + 1);
}

CControlUI* CDialogBuilder::CreateControl(const wchar_t* elementName) const {
  CControlUI* control = CControlFactory::CreateControl(elementName);
  if (control) return control;
  CPointerArray* plugins = CWindowManagerUI::GetPlugins();
  for (int i = 0; i < plugins->GetSize(); ++i) {
    PluginFactory factory = reinterpret_cast<PluginFactory>(plugins->GetAt(i));
    if (factory == nullptr) continue;
    control = factory(elementName);
    if (control) return control;
  }
  return m_callback ? m_callback->CreateControl(elementName) : nullptr;
}

// `depth` is the element's own nesting depth; its children are one deeper.
CControlUI* CDialogBuilder::Parse(CXmlNode& element, CControlUI* parent, CWindowManagerUI* manager, int depth) {
  IContainerUI* container = nullptr;
  bool containerAsked = false;
  CControlUI* first = nullptr;
  // Attributes that notify as they apply ("selected", "selectedid") call
  // the application, which may remove what is being built or where.
  CControlWatch builtInto(parent);
  for (CXmlNode node = element.GetChild(); node.IsValid(); node = node.GetSibling()) {
    const wchar_t* name = node.GetName();
    if (IsResourceElement(name)) continue;
    if (wcscmp(name, L"Include") == 0) {
      ParseInclude(node, parent, manager, depth + 1);
      if (parent && builtInto.Gone()) return nullptr;
      continue;
    }
    if (parent && wcscmp(name, L"TreeNode") == 0) {
      if (!ParseTreeNode(node, parent, manager, depth) || builtInto.Gone()) return nullptr;
      continue;
    }

    CControlUI* control = CreateControl(name);
    if (control == nullptr) continue;
    if (CChildLayoutUI* childLayout = static_cast<CChildLayoutUI*>(control->GetInterface(L"ChildLayout"))) {
      childLayout->SetNesting(depth + 1, m_allowance);
    }
    if (node.HasChildren()) Parse(node, control, manager, depth + 1);

    // A parent that already belongs to a window would initialise the
    // control as it joins, before its attributes apply.
    std::optional<CWindowManagerUI::CInitHold> hold;
    if (parent && parent->GetManager()) hold.emplace(*parent->GetManager());
    CTreeNodeUI* parentNode = parent ? static_cast<CTreeNodeUI*>(parent->GetInterface(L"TreeNode")) : nullptr;
    if (parentNode) {
      // Inside a tree node a control joins the node's row of parts.
      parentNode->GetRowLayout()->Add(control);
    } else if (parent) {
      if (!containerAsked) {
        container = static_cast<IContainerUI*>(parent->GetInterface(L"IContainer"));
        containerAsked = true;
      }
      if (container == nullptr) {
        delete control;
        return nullptr;
      }
      if (!container->Add(control)) {
        delete control;
        continue;
      }
    }
    CControlWatch built(control);
    bool kept = ApplyAttributes(control, node, manager);
    if (hold) hold->Release();
    if (parent && builtInto.Gone()) return nullptr;
    if (!kept || built.Gone()) continue;

    if (first == nullptr) {
      first = control;
    } else if (parent == nullptr) {
      delete control;  // nothing holds it: only the first one goes to the caller
    }
  }
  return first;
}

// A tree node joins its parent node's children or, directly under a tree
// view, the tree; under anything else this level of the build ends (false).
// Its attributes, "style" among them, apply in document order before its
// children are built.
bool CDialogBuilder::ParseTreeNode(CXmlNode& element, CControlUI* parent, CWindowManagerUI* manager, int depth) {
  auto* parentNode = static_cast<CTreeNodeUI*>(parent->GetInterface(L"TreeNode"));
  auto* treeView = parentNode ? nullptr : static_cast<CTreeViewUI*>(parent->GetInterface(L"TreeView"));
  if (parentNode == nullptr && treeView == nullptr) return false;
  auto* treeNode = new CTreeNodeUI;
  // A parent node in a showing tree would initialise the node as it joins.
  std::optional<CWindowManagerUI::CInitHold> hold;
  if (parent->GetManager()) hold.emplace(*parent->GetManager());
  if (parentNode && !parentNode->Add(treeNode)) {
    delete treeNode;
    return true;
  }
  if (manager) {
    // A parent node already in a tree view has placed the node in the
    // tree's list, which is its parent from now on.
    treeNode->SetManager(manager, treeNode->GetParent(), false);
    const wchar_t* defaults = manager->GetDefaultAttributeList(L"TreeNode");
    if (defaults) treeNode->SetAttributesFromText(defaults);
  }
  CControlWatch built(treeNode);
  for (int i = 0; i < element.GetAttributeCount() && !built.Gone(); ++i) {
    treeNode->SetAttribute(element.GetAttributeName(i), element.GetAttributeValue(i));
  }
  if (hold) hold->Release();
  if (built.Gone()) return true;
  if (element.HasChildren()) Parse(element, treeNode, manager, depth + 1);
  if (built.Gone()) return true;
  if (treeView && !treeView->AddNode(treeNode)) delete treeNode;
  return true;
}

// Defaults of the element name, then the styles named by the element name,
// by "name" and by "style", then the element's own attributes.
// False when the application removed the control while they applied.
bool CDialogBuilder::ApplyAttributes(CControlUI* control, CXmlNode& element, CWindowManagerUI* manager) {
  // A parent that already belongs to a window has given the control its
  // manager and parent in Add; they are kept rather than cleared afterwards.
  CWindowManagerUI* attachedManager = control->GetManager();
  CControlUI* attachedParent = control->GetParent();
  const wchar_t* elementName = element.GetName();
  if (manager) control->SetManager(manager, attachedParent, false);
  CControlWatch applying(control);
  if (manager) {
    const wchar_t* defaults = manager->GetDefaultAttributeList(elementName);
    if (defaults) control->SetAttributesFromText(defaults);
  }
  int count = element.GetAttributeCount();
  if (count > 0 && !applying.Gone()) {
    control->SetStyle(elementName);
    const wchar_t* name = element.GetAttributeValue(L"name");
    if (name[0] != 0 && !applying.Gone()) control->SetStyle(name);
    if (element.HasAttribute(L"style") && !applying.Gone()) {
      control->SetStyle(element.GetAttributeValue(L"style"), manager);
    }
    for (int i = 0; i < count && !applying.Gone(); ++i) {
      const wchar_t* attribute = element.GetAttributeName(i);
      if (wcscmp(attribute, L"style") == 0) continue;
      control->SetAttribute(attribute, element.GetAttributeValue(i));
    }
  }
  if (applying.Gone()) return false;
  // The manager is known to the control only while its defaults, styles and
  // attributes apply; the window attaches the finished tree.
  if (manager) control->SetManager(attachedManager, attachedParent, false);
  return true;
}

void CDialogBuilder::ParseInclude(CXmlNode& include, CControlUI* parent, CWindowManagerUI* manager, int depth) {
  if (!include.HasAttributes()) return;
  int count = 1;
  if (include.HasAttribute(L"count")) count = wcstol(ReadLimitedValue(include, L"count").GetData(), nullptr, 10);
  if (!include.HasAttribute(L"source") || count <= 0) return;
  CWideString source = ReadLimitedValue(include, L"source");
  const wchar_t* xml = source.GetData();
  if (m_resourceType) {
    long id = wcstol(xml, nullptr, 10);
    if (id <= 0 || id > 0xFFFF) return;  // no resource can have it
    xml = MAKEINTRESOURCEW(id);
  }
  // An include whose copies would take the form past its allowance is
  // skipped whole.
  if (!m_allowance->Take(count)) return;
  // The copies are built from one reading of the document: read again for
  // each of thousands of copies, the same file cost seconds.
  CDialogBuilder builder;
  // The included root stands in for the "Include" element.
  builder.SetNesting(depth - 1, m_allowance);
  for (int i = 0; i < count; ++i) {
    CControlUI* made = i == 0 ? builder.Create(xml, m_resourceType, m_callback, manager, parent)
                              : builder.CreateCopy(m_callback, manager, parent);
    if (parent == nullptr) delete made;  // nothing can hold it
    // A document that could not be read or was refused fares no better as
    // a later copy.
    if (!builder.m_doc.GetRoot().IsValid() || m_allowance->IsExhausted()) break;
  }
}

}  // namespace Zorvik
