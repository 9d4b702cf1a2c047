#pragma once

// Generated interface documents for tests and benchmarks.

#include <string>

namespace XmlForms {

// A form of rows of labelled buttons, padded with blanks to exactly `size`
// bytes of UTF-8 (size must be at least 64).
inline std::string FormOfExactSize(size_t size) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window size=\"800,600\">\n";
  const std::string tail = "</Window>\n";
  std::string xml = head;
  for (int row = 0;; ++row) {
    std::string n = std::to_string(row);
    std::string item = "  <HorizontalLayout name=\"row" + n + "\" height=\"24\" bkcolor=\"#FFEEEEEE\">\n"
                       "    <Label text=\"Row " + n + " &amp; more\" width=\"120\" />\n"
                       "    <Button name=\"btn" + n + "\" text=\"\xe7\xa1\xae\xe5\xae\x9a\" tooltip=\"a &lt; b\" />\n"
                       "  </HorizontalLayout>\n";
    if (xml.size() + item.size() + tail.size() > size) break;
    xml += item;
  }
  if (xml.size() + tail.size() < size) xml.append(size - xml.size() - tail.size(), ' ');
  xml += tail;
  return xml;
}

}  // namespace XmlForms
