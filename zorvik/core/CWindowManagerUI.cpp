#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

const wchar_t kMemoryZipName[] = L"membuffer";

}  // namespace

CWideString CWindowManagerUI::s_resourcePath;
CWideString CWindowManagerUI::s_resourceZip;
bool CWindowManagerUI::s_cachedZip = false;
TZipArchiveHandle* CWindowManagerUI::s_zipHandle = nullptr;
const void* CWindowManagerUI::s_zipMemory = nullptr;
DWORD CWindowManagerUI::s_zipMemorySize = 0;

const CWideString& CWindowManagerUI::GetResourcePath() { return s_resourcePath; }

void CWindowManagerUI::SetResourcePath(const wchar_t* path) {
  s_resourcePath.Assign(path);
  int length = s_resourcePath.GetLength();
  if (length == 0) return;
  wchar_t last = s_resourcePath.GetData()[length - 1];
  if (last != L'\\' && last != L'/') s_resourcePath.Append(L'\\');
}

const CWideString& CWindowManagerUI::GetResourceZip() { return s_resourceZip; }

bool CWindowManagerUI::IsCachedResourceZip() { return s_cachedZip; }

TZipArchiveHandle* CWindowManagerUI::GetResourceZipHandle() { return s_zipHandle; }

void CWindowManagerUI::CloseResourceZip() {
  if (s_cachedZip && s_zipHandle) CloseZipArchive(s_zipHandle);
  s_zipHandle = nullptr;
  s_zipMemory = nullptr;
  s_zipMemorySize = 0;
  s_cachedZip = false;
}

void CWindowManagerUI::SetResourceZip(const wchar_t* name) {
  if (name == nullptr || name[0] == 0) {
    CloseResourceZip();
    s_resourceZip.Empty();
    return;
  }
  if (s_cachedZip && s_resourceZip == name) return;
  CloseResourceZip();
  s_resourceZip.Assign(name);
  s_cachedZip = true;
  CWideString path(s_resourcePath);
  path.Append(name);
  s_zipHandle = OpenZipArchive(path.GetData(), 0, kZipFromFileName);
}

void CWindowManagerUI::SetResourceZipFromMemory(const void* data, DWORD size) {
  // Another block is opened anew: keeping the old archive would read memory
  // its owner may have freed.
  if (s_cachedZip && s_resourceZip == kMemoryZipName && s_zipMemory == data && s_zipMemorySize == size) return;
  CloseResourceZip();
  s_resourceZip.Assign(kMemoryZipName);
  s_cachedZip = true;
  s_zipMemory = data;
  s_zipMemorySize = size;
  s_zipHandle = data ? OpenZipArchive(data, size, kZipFromMemory) : nullptr;
}

}  // namespace Zorvik
