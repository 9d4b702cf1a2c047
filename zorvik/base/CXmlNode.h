#pragma once

#include <windows.h>

namespace Zorvik {

class CXmlDoc;

// A light handle on one element of a CXmlDoc. Copy it freely; it is valid
// only while its document stays loaded and unchanged. An invalid node
// answers null, false, 0 or another invalid node.
class CXmlNode {
 public:
  static constexpr int kMaxAttributes = 64;
  static constexpr int kValueBufferSize = 500;

  CXmlNode();

  bool IsValid() const;
  const wchar_t* GetName() const;
  // The element's text before its first child, entities decoded.
  const wchar_t* GetValue() const;
  CXmlNode GetChild() const;
  CXmlNode GetSibling() const;
  bool HasChildren() const;

  // Only the first 64 attributes of an element are visible.
  int GetAttributeCount();
  bool HasAttributes();
  bool HasAttribute(const wchar_t* name);
  const wchar_t* GetAttributeName(int index);
  const wchar_t* GetAttributeValue(int index);
  const wchar_t* GetAttributeValue(const wchar_t* name);
  // Copies at most bufferSize - 1 characters and a NUL; false when there is
  // no such attribute.
  bool GetAttributeValue(const wchar_t* name, wchar_t* buffer, int bufferSize = kValueBufferSize);

 private:
  friend class CXmlDoc;
  CXmlNode(const CXmlDoc* doc, DWORD element);

  void LocateAttributes();
  int FindAttribute(const wchar_t* name);

  DWORD m_element;
  int m_attributeCount;
  DWORD m_attributes[kMaxAttributes][2];
  const CXmlDoc* m_doc;
};

}  // namespace Zorvik
