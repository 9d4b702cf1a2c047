#include "core/CWindowManagerUI.h"

namespace Zorvik {

CWideString CWindowManagerUI::s_resourcePath;
CWideString CWindowManagerUI::s_resourceZip;

const CWideString& CWindowManagerUI::GetResourcePath() { return s_resourcePath; }

const CWideString& CWindowManagerUI::GetResourceZip() { return s_resourceZip; }

void CWindowManagerUI::SetResourcePath(const wchar_t* path) {
  s_resourcePath.Assign(path);
  int length = s_resourcePath.GetLength();
  if (length == 0) return;
  wchar_t last = s_resourcePath.GetData()[length - 1];
  if (last != L'\\' && last != L'/') s_resourcePath.Append(L'\\');
}

}  // namespace Zorvik
