#pragma once

// Forms of one list for the list tests.

#include <set>
#include <string>

namespace ListTest {

struct TListForm {
  std::wstring listAttributes;  // e.g. L"multipleitem=\"false\""
  std::wstring element = L"ListLabelElement";
  int count = 6;
  std::set<int> disabled;
  std::set<int> hidden;
};

// A window of 240 x 160 with the list "list" over all of it (its empty
// header hidden) and items "item0".. of height 20, texts "Item 0"...
inline std::wstring ListFormXml(const TListForm& form) {
  std::wstring xml = L"<Window size=\"240,160\"><List name=\"list\" header=\"hidden\" vscrollbar=\"true\" " + form.listAttributes + L">";
  for (int i = 0; i < form.count; ++i) {
    std::wstring n = std::to_wstring(i);
    xml += L"<" + form.element + L" name=\"item" + n + L"\" text=\"Item " + n + L"\" height=\"20\"";
    if (form.disabled.count(i)) xml += L" enabled=\"false\"";
    if (form.hidden.count(i)) xml += L" visible=\"false\"";
    xml += L"/>";
  }
  return xml + L"</List></Window>";
}

}  // namespace ListTest
