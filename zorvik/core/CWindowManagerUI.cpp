#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

const wchar_t kMemoryZipName[] = L"membuffer";

}  // namespace

HINSTANCE CWindowManagerUI::s_instance = nullptr;
HINSTANCE CWindowManagerUI::s_resourceInstance = nullptr;
CWideString CWindowManagerUI::s_defaultFontFace;
CPointerArray CWindowManagerUI::s_managers;
CPointerArray CWindowManagerUI::s_plugins;
HPEN CWindowManagerUI::s_redPen = nullptr;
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


// Placeholder bodies below: construction, the shared resources and the
// process-wide lookups come next.

CWindowManagerUI::CWindowManagerUI() {}

CWindowManagerUI::~CWindowManagerUI() {}

void CWindowManagerUI::Init(HWND window) {
  m_window = window;
  m_windowDC = ::GetDC(window);
  s_managers.Add(this);
}

HINSTANCE CWindowManagerUI::GetInstance() { return s_instance; }
CWideString CWindowManagerUI::GetInstancePath() { return CWideString(); }
HINSTANCE CWindowManagerUI::GetResourceInstance() { return s_resourceInstance ? s_resourceInstance : s_instance; }
CPointerArray* CWindowManagerUI::GetPlugins() { return &s_plugins; }
void CWindowManagerUI::GetHSL(short* hue, short* saturation, short* lightness) {
  *hue = 180;
  *saturation = 100;
  *lightness = 100;
}

bool CWindowManagerUI::SetResourceParent(CWindowManagerUI* parent) {
  m_resourceParent = parent;
  return true;
}
CWindowManagerUI* CWindowManagerUI::GetRootResourceManager() const {
  return const_cast<CWindowManagerUI*>(this);
}

DWORD CWindowManagerUI::GetDefaultDisabledColor() const { return m_defaultDisabledColor; }
void CWindowManagerUI::SetDefaultDisabledColor(DWORD color) { m_defaultDisabledColor = color; }
DWORD CWindowManagerUI::GetDefaultFontColor() const { return m_defaultFontColor; }
void CWindowManagerUI::SetDefaultFontColor(DWORD color) { m_defaultFontColor = color; }
DWORD CWindowManagerUI::GetDefaultLinkFontColor() const { return m_defaultLinkFontColor; }
void CWindowManagerUI::SetDefaultLinkFontColor(DWORD color) { m_defaultLinkFontColor = color; }
DWORD CWindowManagerUI::GetDefaultLinkHoverFontColor() const { return m_defaultLinkHoverFontColor; }
void CWindowManagerUI::SetDefaultLinkHoverFontColor(DWORD color) { m_defaultLinkHoverFontColor = color; }
DWORD CWindowManagerUI::GetDefaultSelectedBkColor() const { return m_defaultSelectedBkColor; }
void CWindowManagerUI::SetDefaultSelectedBkColor(DWORD color) { m_defaultSelectedBkColor = color; }

TFontEntry* CWindowManagerUI::GetDefaultFontInfo() { return &m_defaultFont; }
void CWindowManagerUI::SetDefaultFont(const wchar_t*, int, bool, bool, bool) {}
HFONT CWindowManagerUI::AddFont(const wchar_t*, int, bool, bool, bool) { return nullptr; }
HFONT CWindowManagerUI::GetFont(int) { return m_defaultFont.font; }
HFONT CWindowManagerUI::FindFont(const wchar_t*, int, bool, bool, bool) { return nullptr; }
TFontEntry* CWindowManagerUI::GetFontInfo(int) { return &m_defaultFont; }
TFontEntry* CWindowManagerUI::GetFontInfoByHandle(HFONT) { return &m_defaultFont; }
void CWindowManagerUI::RemoveAllFonts() {}

const TImageEntry* CWindowManagerUI::GetImageEx(const wchar_t*, const wchar_t*, DWORD) { return nullptr; }
const TImageEntry* CWindowManagerUI::AddImage(const wchar_t*, const wchar_t*, DWORD) { return nullptr; }
void CWindowManagerUI::RemoveAllImages() {}

void CWindowManagerUI::AddDefaultAttributeList(const wchar_t*, const wchar_t*) {}
const wchar_t* CWindowManagerUI::GetDefaultAttributeList(const wchar_t*) const { return nullptr; }
void CWindowManagerUI::RemoveAllDefaultAttributeList() {}
void CWindowManagerUI::AddEffectsStyle(const wchar_t*, const wchar_t*) {}
CWideString CWindowManagerUI::GetEffectsStyle(const wchar_t*) const { return CWideString(); }
void CWindowManagerUI::RemoveAllEffectsStyles() {}

void CWindowManagerUI::AddStyle(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) {}
CStringPointerMap* CWindowManagerUI::GetStyleGroup(const wchar_t*) { return m_currentStyleGroup; }
CStringPointerMap* CWindowManagerUI::GetStyleMap(const wchar_t*, const wchar_t*) { return nullptr; }
void CWindowManagerUI::RemoveStyle(const wchar_t*, const wchar_t*) {}
bool CWindowManagerUI::SelectStyleGroup(const wchar_t*, bool) { return false; }
bool CWindowManagerUI::SelectFirstStyleGroup() { return false; }
bool CWindowManagerUI::RemoveStyleGroup(const wchar_t*) { return false; }
void CWindowManagerUI::RemoveAllStyleGroups() {}
void CWindowManagerUI::ClearStyleGroup(CStringPointerMap*) {}

bool CWindowManagerUI::AddOptionGroup(const wchar_t*, CControlUI*) { return false; }
CPointerArray* CWindowManagerUI::GetOptionGroup(const wchar_t*) { return nullptr; }
void CWindowManagerUI::RemoveOptionGroup(const wchar_t*, CControlUI*) {}
void CWindowManagerUI::RemoveAllOptionGroups() {}

bool CWindowManagerUI::AddNotifyActionGroup(const wchar_t*, const wchar_t*, int, int, bool, bool, bool) {
  return false;
}
bool CWindowManagerUI::AddEventActionGroup(const wchar_t*, int, int, int, bool, bool, bool) { return false; }
bool CWindowManagerUI::AddPropertyAction(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                         const wchar_t*, int, int, bool, bool, bool) {
  return false;
}
tagTActionGroup* CWindowManagerUI::GetActionGroup(const wchar_t*) { return nullptr; }

}  // namespace Zorvik
