#pragma once

// The markup parser's output as plain text, for comparing and for messages.

#include <string>

#include "base/CXmlNode.h"

// The text, or "(null)" for a null pointer.
inline std::wstring Str(const wchar_t* text) { return text ? text : L"(null)"; }

// A node, its siblings and all below them, one line per element: indent by
// depth, name, attributes and text.
inline std::wstring Dump(Zorvik::CXmlNode node, int depth = 0) {
  std::wstring out;
  for (; node.IsValid(); node = node.GetSibling()) {
    out += std::wstring(depth * 2, L' ') + node.GetName();
    for (int i = 0; i < node.GetAttributeCount(); ++i) {
      out += L" ";
      out += node.GetAttributeName(i);
      out += L"=[";
      out += node.GetAttributeValue(i);
      out += L"]";
    }
    out += L" {" + std::wstring(node.GetValue()) + L"}\n";
    out += Dump(node.GetChild(), depth + 1);
  }
  return out;
}
