/*
 * Reads elements of a parsed CXmlDoc through a node that holds only the document pointer and an
 * element index. Names, values and links come from the document's element table as offsets into
 * its shared text. Attribute positions are found on first use by scanning the start tag between
 * the element's name and its data, then kept in the node as (name, value) text offsets for every
 * attribute getter.
 */
#include "base/CXmlNode.h"

#include <cwchar>

#include "base/CXmlDoc.h"

namespace Zorvik {

CXmlNode::CXmlNode() : m_element(0), m_attributeCount(0), m_doc(nullptr) {}

CXmlNode::CXmlNode(const CXmlDoc* doc, DWORD element) : m_element(element), m_attributeCount(0), m_doc(doc) {}

bool CXmlNode::IsValid() const {
  // Index 0 never names an element, which lets the child and next links below use 0 for none.
  return m_doc != nullptr && m_element > 0 && m_element < m_doc->m_count;
}

const wchar_t* CXmlNode::GetName() const {
  if (!IsValid()) return nullptr;
  return m_doc->m_text + m_doc->m_elements[m_element].name;
}

const wchar_t* CXmlNode::GetValue() const {
  if (!IsValid()) return nullptr;
  return m_doc->m_text + m_doc->m_elements[m_element].data;
}

CXmlNode CXmlNode::GetChild() const {
  if (!IsValid()) return CXmlNode();
  DWORD child = m_doc->m_elements[m_element].child;
  return child ? CXmlNode(m_doc, child) : CXmlNode();
}

CXmlNode CXmlNode::GetSibling() const {
  if (!IsValid()) return CXmlNode();
  DWORD next = m_doc->m_elements[m_element].next;
  return next ? CXmlNode(m_doc, next) : CXmlNode();
}

bool CXmlNode::HasChildren() const { return IsValid() && m_doc->m_elements[m_element].child != 0; }

// Walks the start tag as the parser left it: the '=' and the closing quotes
// are NULs by now and count as blanks, and each value is NUL-terminated.
void CXmlNode::LocateAttributes() {
  // Only a nonzero count is kept, so an element without attributes is scanned again on each call.
  if (m_attributeCount > 0 || !IsValid()) return;
  const wchar_t* text = m_doc->m_text;
  const wchar_t* data = text + m_doc->m_elements[m_element].data;
  const wchar_t* p = GetName();
  // The name is NUL-terminated in the text, so the scan begins on that NUL, which the blank skip
  // below passes over.
  p += wcslen(p);
  int count = 0;
  while (count < kMaxAttributes) {
    while (p < data && *p <= L' ') ++p;
    if (p >= data) break;
    const wchar_t* name = p;
    while (p < data && CXmlDoc::IsNameChar(*p)) ++p;
    while (p < data && *p <= L' ') ++p;
    // A name not followed by an opening quote ends the scan; attributes found before it are kept.
    if (p >= data || *p != L'"') break;
    const wchar_t* value = ++p;
    m_attributes[count][0] = static_cast<DWORD>(name - text);
    m_attributes[count][1] = static_cast<DWORD>(value - text);
    ++count;
    // Example: for the tag text a\0x\0"1\0 with the name at 0, x is stored at 2 and its value at
    // 5, and p then stops on the NUL at 6.
    p += wcslen(p);
  }
  m_attributeCount = count;
}

int CXmlNode::GetAttributeCount() {
  LocateAttributes();
  return m_attributeCount;
}

bool CXmlNode::HasAttributes() { return GetAttributeCount() > 0; }

int CXmlNode::FindAttribute(const wchar_t* name) {
  if (name == nullptr) return -1;
  LocateAttributes();
  for (int i = 0; i < m_attributeCount; ++i) {
    if (wcscmp(m_doc->m_text + m_attributes[i][0], name) == 0) return i;
  }
  return -1;
}

bool CXmlNode::HasAttribute(const wchar_t* name) { return FindAttribute(name) >= 0; }

const wchar_t* CXmlNode::GetAttributeName(int index) {
  if (!IsValid()) return nullptr;
  LocateAttributes();
  // An out-of-range index answers an empty string, unlike the null an invalid node gives.
  if (index < 0 || index >= m_attributeCount) return L"";
  return m_doc->m_text + m_attributes[index][0];
}

const wchar_t* CXmlNode::GetAttributeValue(int index) {
  if (!IsValid()) return nullptr;
  LocateAttributes();
  if (index < 0 || index >= m_attributeCount) return L"";
  return m_doc->m_text + m_attributes[index][1];
}

const wchar_t* CXmlNode::GetAttributeValue(const wchar_t* name) {
  if (!IsValid()) return nullptr;
  int index = FindAttribute(name);
  if (index < 0) return L"";
  return m_doc->m_text + m_attributes[index][1];
}

bool CXmlNode::GetAttributeValue(const wchar_t* name, wchar_t* buffer, int bufferSize) {
  // An invalid node finds no attribute here, so it answers false without touching buffer.
  int index = FindAttribute(name);
  if (index < 0 || buffer == nullptr || bufferSize <= 0) return false;
  // wcsncpy leaves no terminator when the value fills bufferSize - 1 characters, hence the NUL
  // written next; a bufferSize of 1 gives an empty string.
  wcsncpy(buffer, m_doc->m_text + m_attributes[index][1], bufferSize - 1);
  buffer[bufferSize - 1] = 0;
  return true;
}

}  // namespace Zorvik
