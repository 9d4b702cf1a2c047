/*
 * Keeps one native window's shared resources and registries, plus the process-wide resource
 * location that every manager reads. Static members hold the resource folder and an optional zip
 * archive opened from a file or from memory. The constructor builds a default font from the stock
 * GUI font, does one-time process setup and starts GDI+; Init must then attach the window, taking
 * its DC and adding the manager to the process list. Fonts, images, attribute texts, styles,
 * option groups and action groups live in arrays and string maps whose values are heap objects
 * owned here and freed by the RemoveAll methods the destructor calls. Font, default attribute list
 * and effects style lookups walk up the resource-parent chain; the default colours and default
 * font come from the chain's root.
 */
#include "core/CWindowManagerUI.h"

#include <commctrl.h>

#include <cwchar>

#include "base/AttributeValues.h"
#include "core/CActionStepRelay.h"
#include "core/CControlUI.h"
#include "core/CRenderKit.h"
#include "core/GdiplusFlat.h"

namespace Zorvik {

namespace {

// Recorded as the zip name while the archive comes from memory, so that SetResourceZipFromMemory
// can recognise the block already open.
const wchar_t kMemoryZipName[] = L"membuffer";

// Null and empty are treated alike by every caller below.
bool IsEmptyText(const wchar_t* text) { return text == nullptr || text[0] == 0; }

// The stock GUI font's description, the base of every font a manager makes.
LOGFONTW StockFontDescription(const wchar_t* face) {
  // Zero-initialised, so the fields stay zero if GetObjectW fills nothing.
  LOGFONTW description = {};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(description), &description);
  // Lets the font mapper pick the character set that fits the face.
  description.lfCharSet = DEFAULT_CHARSET;
  // A longer face is cut to fit the array with its terminator; a null or empty face keeps the
  // stock face name.
  if (!IsEmptyText(face)) ::lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
  return description;
}

LOGFONTW FontDescription(const wchar_t* face, int size, bool bold, bool underline, bool italic) {
  LOGFONTW description = StockFontDescription(face);
  // A negative height asks for the character height rather than the cell height: size 12 gives
  // -12.
  description.lfHeight = -size;
  if (bold) description.lfWeight += FW_BOLD;
  description.lfUnderline = underline ? TRUE : FALSE;
  description.lfItalic = italic ? TRUE : FALSE;
  return description;
}

// Each value must be deleted before RemoveAll, which drops the keys and with them the only way to
// reach the values.
void DeleteTextValues(CStringPointerMap& map) {
  for (int i = 0; i < map.GetSize(); ++i) delete static_cast<CWideString*>(map.Find(map.GetKeyAt(i), false));
  map.RemoveAll();
}

// A style's map: attribute name -> CWideString*.
void DeleteStyleMap(CStringPointerMap* style) {
  // Accepting null lets callers pass a lookup result straight in.
  if (style == nullptr) return;
  DeleteTextValues(*style);
  delete style;
}


}  // namespace

HINSTANCE CWindowManagerUI::s_instance = nullptr;
HINSTANCE CWindowManagerUI::s_resourceInstance = nullptr;
CWideString CWindowManagerUI::s_defaultFontFace;
CPointerArray CWindowManagerUI::s_managers;
CPointerArray CWindowManagerUI::s_plugins;
HPEN CWindowManagerUI::s_redPen = nullptr;
CWideString CWindowManagerUI::s_resourcePath;
CWideString CWindowManagerUI::s_resourceZip;
// True while zip mode is chosen, even when opening failed and the handle is null.
bool CWindowManagerUI::s_cachedZip = false;
TZipArchiveHandle* CWindowManagerUI::s_zipHandle = nullptr;
// The memory block and its size are kept only to recognise a repeated call for the same block.
const void* CWindowManagerUI::s_zipMemory = nullptr;
DWORD CWindowManagerUI::s_zipMemorySize = 0;

const CWideString& CWindowManagerUI::GetResourcePath() { return s_resourcePath; }

void CWindowManagerUI::SetResourcePath(const wchar_t* path) {
  s_resourcePath.Assign(path);
  int length = s_resourcePath.GetLength();
  if (length == 0) return;
  // The length check above keeps this index from reaching -1.
  wchar_t last = s_resourcePath.GetData()[length - 1];
  if (last != L'\\' && last != L'/') s_resourcePath.Append(L'\\');
}

const CWideString& CWindowManagerUI::GetResourceZip() { return s_resourceZip; }

bool CWindowManagerUI::IsCachedResourceZip() { return s_cachedZip; }

TZipArchiveHandle* CWindowManagerUI::GetResourceZipHandle() { return s_zipHandle; }

void CWindowManagerUI::CloseResourceZip() {
  // The handle may be null after a failed open, so it is closed only when present; every field is
  // reset so the next set call opens afresh.
  if (s_cachedZip && s_zipHandle) CloseZipArchive(s_zipHandle);
  s_zipHandle = nullptr;
  s_zipMemory = nullptr;
  s_zipMemorySize = 0;
  s_cachedZip = false;
}

void CWindowManagerUI::SetResourceZip(const wchar_t* name) {
  // With no name the manager falls back to loose files in the resource folder, which an empty zip
  // name signals.
  if (name == nullptr || name[0] == 0) {
    CloseResourceZip();
    s_resourceZip.Empty();
    return;
  }
  // A repeat of the cached name keeps the open archive, and does so even when that archive failed
  // to open.
  if (s_cachedZip && s_resourceZip == name) return;
  CloseResourceZip();
  s_resourceZip.Assign(name);
  // Set before the open below, so a failed open still counts as cached and a later call with the
  // same name does not retry.
  s_cachedZip = true;
  // The resource path is read now, so SetResourcePath must run before the zip is chosen.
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
  // Null data leaves memory mode recorded with no archive handle.
  s_zipHandle = data ? OpenZipArchive(data, size, kZipFromMemory) : nullptr;
}


// ---- Construction ---------------------------------------------------------

CWindowManagerUI::CWindowManagerUI() {
  // An empty process default face keeps the stock font's face.
  LOGFONTW description = StockFontDescription(s_defaultFontFace.GetData());
  m_defaultFont.font = ::CreateFontIndirectW(&description);
  m_defaultFont.faceName.Assign(description.lfFaceName);
  // lfHeight is negative for the stock font's character height, so an lfHeight of -11 gives size
  // 11.
  m_defaultFont.size = -description.lfHeight;
  m_defaultFont.bold = description.lfWeight >= FW_BOLD;
  m_defaultFont.underline = description.lfUnderline != 0;
  m_defaultFont.italic = description.lfItalic != 0;

  // The pen doubles as a once-per-process flag: only the first manager creates it and does the
  // setup below.
  if (s_redPen == nullptr) {
    s_redPen = ::CreatePen(PS_SOLID, 1, RGB(220, 0, 0));
    ::InitCommonControls();
    // The render engine looks AlphaBlend and GradientFill up in it.
    ::LoadLibraryW(L"msimg32.dll");
  }
  Gdiplus::GdiplusStartupInput startup;
  // A zero token marks a failed start, so the destructor skips the shutdown.
  if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &startup, nullptr) != Gdiplus::Ok) m_gdiplusToken = 0;
}

CWindowManagerUI::~CWindowManagerUI() {
  // Tells a call out to application code, still on the stack, that this manager is gone.
  if (m_destroyedWatch) *m_destroyedWatch = true;
  // The holds of a call whose handler closed the form initialise nothing
  // more.
  for (CInitHold* hold = m_initHolds; hold; hold = hold->m_outer) hold->m_manager = nullptr;
  // The engine must not draw into, or wait on, a window that goes.
  CancelWindowAnimations();
  // Stops action-animation steps queued for this window.
  CActionStepRelay::HaltWindow(m_window);
  // Controls queued for delayed deletion are freed here, since the message that would have freed
  // them will not come.
  for (int i = 0; i < m_delayedCleanup.GetSize(); ++i) delete static_cast<CControlUI*>(m_delayedCleanup[i]);
  m_delayedCleanup.Empty();
  delete m_root;
  m_root = nullptr;
  // GDI+ is shut down only when this manager's startup succeeded, one shutdown per token.
  if (m_gdiplusToken != 0) Gdiplus::GdiplusShutdown(m_gdiplusToken);
  m_gdiplusToken = 0;
  if (m_defaultFont.font) ::DeleteObject(m_defaultFont.font);
  m_defaultFont.font = nullptr;
  RemoveAllFonts();
  RemoveAllImages();
  RemoveAllDefaultAttributeList();
  RemoveAllEffectsStyles();
  RemoveAllOptionGroups();
  RemoveAllTimers();
  RemoveAllStyleGroups();
  RemoveAllActionGroups();
  if (m_tooltipWindow) ::DestroyWindow(m_tooltipWindow);
  m_tooltipWindow = nullptr;
  if (m_offscreenDC) ::DeleteDC(m_offscreenDC);
  if (m_offscreenBitmap) ::DeleteObject(m_offscreenBitmap);
  m_offscreenDC = nullptr;
  m_offscreenBitmap = nullptr;
  // The DC was taken with GetDC in Init and is released to the same window.
  if (m_windowDC) ::ReleaseDC(m_window, m_windowDC);
  m_windowDC = nullptr;
  // Find gives -1 when Init never ran, and then nothing is removed.
  int index = s_managers.Find(this);
  if (index >= 0) s_managers.Remove(index);
}

// Must run once the window exists: font metrics and painting use the DC taken here.
void CWindowManagerUI::Init(HWND window) {
  m_window = window;
  m_windowDC = ::GetDC(window);
  s_managers.Add(this);
}

// ---- Process-wide values --------------------------------------------------

HINSTANCE CWindowManagerUI::GetInstance() { return s_instance; }

// "C:\app\bin\app.exe" gives "C:\app\bin\", the part up to and including the last backslash.
CWideString CWindowManagerUI::GetInstancePath() {
  if (s_instance == nullptr) return CWideString();
  wchar_t path[MAX_PATH + 1] = {0};
  DWORD length = ::GetModuleFileNameW(s_instance, path, MAX_PATH);
  // A length of MAX_PATH or more means the name was cut off, so no partial path is returned.
  if (length == 0 || length >= MAX_PATH) return CWideString();
  wchar_t* lastSlash = wcsrchr(path, L'\\');
  if (lastSlash == nullptr) return CWideString();
  return CWideString(path, static_cast<int>(lastSlash - path) + 1);
}

// Without a separate resource module, resources load from the module instance itself.
HINSTANCE CWindowManagerUI::GetResourceInstance() { return s_resourceInstance ? s_resourceInstance : s_instance; }

CPointerArray* CWindowManagerUI::GetPlugins() { return &s_plugins; }

// Fixed values; each out pointer is optional.
void CWindowManagerUI::GetHSL(short* hue, short* saturation, short* lightness) {
  if (hue) *hue = 180;
  if (saturation) *saturation = 100;
  if (lightness) *lightness = 100;
}

// ---- Resource parent and default colours ----------------------------------

bool CWindowManagerUI::SetResourceParent(CWindowManagerUI* parent) {
  // Walks up from the proposed parent: finding this manager means the link would close a loop. If
  // A already has parent B, B.SetResourceParent(A) visits A, then B, and is refused; a null parent
  // always succeeds and clears the link.
  for (CWindowManagerUI* ancestor = parent; ancestor; ancestor = ancestor->m_resourceParent) {
    if (ancestor == this) return false;
  }
  m_resourceParent = parent;
  return true;
}

// Climbs to the top of the chain; a manager without a parent is its own root.
CWindowManagerUI* CWindowManagerUI::GetRootResourceManager() const {
  const CWindowManagerUI* manager = this;
  while (manager->m_resourceParent) manager = manager->m_resourceParent;
  return const_cast<CWindowManagerUI*>(manager);
}

// Getters read the root while setters write this manager, so a child's setter does not change what
// its own getter returns while it has a parent.
DWORD CWindowManagerUI::GetDefaultDisabledColor() const { return GetRootResourceManager()->m_defaultDisabledColor; }
void CWindowManagerUI::SetDefaultDisabledColor(DWORD color) { m_defaultDisabledColor = color; }
DWORD CWindowManagerUI::GetDefaultFontColor() const { return GetRootResourceManager()->m_defaultFontColor; }
void CWindowManagerUI::SetDefaultFontColor(DWORD color) { m_defaultFontColor = color; }
DWORD CWindowManagerUI::GetDefaultLinkFontColor() const { return GetRootResourceManager()->m_defaultLinkFontColor; }
void CWindowManagerUI::SetDefaultLinkFontColor(DWORD color) { m_defaultLinkFontColor = color; }
DWORD CWindowManagerUI::GetDefaultLinkHoverFontColor() const {
  return GetRootResourceManager()->m_defaultLinkHoverFontColor;
}
void CWindowManagerUI::SetDefaultLinkHoverFontColor(DWORD color) { m_defaultLinkHoverFontColor = color; }
DWORD CWindowManagerUI::GetDefaultSelectedBkColor() const {
  return GetRootResourceManager()->m_defaultSelectedBkColor;
}
void CWindowManagerUI::SetDefaultSelectedBkColor(DWORD color) { m_defaultSelectedBkColor = color; }

// ---- Fonts ----------------------------------------------------------------

void CWindowManagerUI::FillFontMetrics(TFontEntry* entry) const {
  // A non-zero height marks metrics already filled, so each entry is measured once.
  if (entry == nullptr || entry->font == nullptr || entry->metrics.tmHeight != 0) return;
  // Before the window exists the screen gives the same metrics.
  HDC hdc = m_windowDC ? m_windowDC : ::GetDC(nullptr);
  if (hdc == nullptr) return;
  HGDIOBJ old = ::SelectObject(hdc, entry->font);
  ::GetTextMetricsW(hdc, &entry->metrics);
  ::SelectObject(hdc, old);
  // Only the borrowed screen DC is released; the window DC stays for the manager's lifetime.
  if (hdc != m_windowDC) ::ReleaseDC(nullptr, hdc);
}

TFontEntry* CWindowManagerUI::GetDefaultFontInfo() {
  // The root's default font, measured here with this manager's DC.
  TFontEntry* entry = &GetRootResourceManager()->m_defaultFont;
  FillFontMetrics(entry);
  return entry;
}

// The new font is made first, so a failed creation leaves the old default intact.
void CWindowManagerUI::SetDefaultFont(const wchar_t* face, int size, bool bold, bool underline, bool italic) {
  LOGFONTW description = FontDescription(face, size, bold, underline, italic);
  HFONT font = ::CreateFontIndirectW(&description);
  if (font == nullptr) return;
  if (m_defaultFont.font) ::DeleteObject(m_defaultFont.font);
  m_defaultFont.font = font;
  m_defaultFont.faceName.Assign(description.lfFaceName);
  // The size is stored as given, not read back from lfHeight.
  m_defaultFont.size = size;
  m_defaultFont.bold = bold;
  m_defaultFont.underline = underline;
  m_defaultFont.italic = italic;
  // The old font's metrics no longer apply.
  ZeroMemory(&m_defaultFont.metrics, sizeof(m_defaultFont.metrics));
  if (m_windowDC) FillFontMetrics(&m_defaultFont);
}

// Handles come from a pool shared by equal face, size and style; every Acquire here is matched by
// one Release, either on failure below or in RemoveAllFonts.
HFONT CWindowManagerUI::AddFont(const wchar_t* face, int size, bool bold, bool underline, bool italic) {
  LOGFONTW description = FontDescription(face, size, bold, underline, italic);
  description.lfQuality = CLEARTYPE_QUALITY;
  HFONT font = m_fontHandles.Acquire(face, size, bold, underline, italic, description);
  if (font == nullptr) return nullptr;
  TFontEntry* entry = new TFontEntry;
  entry->font = font;
  // A null face is stored as empty, matching FindFont, which maps null to empty before comparing.
  entry->faceName.Assign(face ? face : L"");
  entry->size = size;
  entry->bold = bold;
  entry->underline = underline;
  entry->italic = italic;
  // Without a window DC the metrics are filled later, on first lookup.
  if (m_windowDC) FillFontMetrics(entry);
  // A failed append releases the pool handle so the pool's count stays balanced.
  if (!m_fonts.Add(entry)) {
    m_fontHandles.Release(font);
    delete entry;
    return nullptr;
  }
  return font;
}

// Never dereferences null, since an out-of-range id falls back to the default entry.
HFONT CWindowManagerUI::GetFont(int id) { return GetFontInfo(id)->font; }

TFontEntry* CWindowManagerUI::GetFontInfo(int id) {
  // With three fonts, ids -1 and 3 both give the default font.
  if (id < 0 || id >= m_fonts.GetSize()) return GetDefaultFontInfo();
  TFontEntry* entry = static_cast<TFontEntry*>(m_fonts[id]);
  FillFontMetrics(entry);
  return entry;
}

HFONT CWindowManagerUI::FindFont(const wchar_t* face, int size, bool bold, bool underline, bool italic) {
  if (face == nullptr) face = L"";
  // This manager's list is searched first, then each parent's, so an equal font in a child shadows
  // the parent's.
  for (CWindowManagerUI* manager = this; manager; manager = manager->m_resourceParent) {
    for (int i = 0; i < manager->m_fonts.GetSize(); ++i) {
      TFontEntry* entry = static_cast<TFontEntry*>(manager->m_fonts[i]);
      if (entry->faceName == face && entry->size == size && entry->bold == bold && entry->underline == underline &&
          entry->italic == italic) {
        return entry->font;
      }
    }
  }
  return nullptr;
}

// A null or unknown handle gives the default font info rather than null.
TFontEntry* CWindowManagerUI::GetFontInfoByHandle(HFONT font) {
  if (font != nullptr) {
    for (CWindowManagerUI* manager = this; manager; manager = manager->m_resourceParent) {
      for (int i = 0; i < manager->m_fonts.GetSize(); ++i) {
        TFontEntry* entry = static_cast<TFontEntry*>(manager->m_fonts[i]);
        if (entry->font == font) {
          FillFontMetrics(entry);
          return entry;
        }
      }
    }
  }
  return GetDefaultFontInfo();
}

void CWindowManagerUI::RemoveAllFonts() {
  for (int i = 0; i < m_fonts.GetSize(); ++i) {
    TFontEntry* entry = static_cast<TFontEntry*>(m_fonts[i]);
    // Releases the pool handle acquired in AddFont, once per entry.
    m_fontHandles.Release(entry->font);
    delete entry;
  }
  m_fonts.Empty();
}

// ---- Images ---------------------------------------------------------------

const TImageEntry* CWindowManagerUI::GetImageEx(const wchar_t* name, const wchar_t* resourceType, DWORD mask) {
  // A cache hit returns the entry as it was first loaded; a different type or mask asked for later
  // is ignored.
  if (IsEmptyText(name)) return nullptr;
  TImageEntry* image = static_cast<TImageEntry*>(m_images.Find(name));
  if (image) return image;
  return AddImage(name, resourceType, mask);
}

const TImageEntry* CWindowManagerUI::AddImage(const wchar_t* name, const wchar_t* resourceType, DWORD mask) {
  if (IsEmptyText(name)) return nullptr;
  // The first image of a name stays; a second is never even decoded.
  if (m_images.Find(name, false)) return nullptr;
  TImageEntry* image = nullptr;
  if (IsEmptyText(resourceType)) {
    // Without a resource type the name is handed to the image loader as it stands.
    image = CRenderKit::LoadImage(name, nullptr, mask);
  } else {
    // Resources are named by number. Above 0xFFFF the number would be taken
    // for the address of a resource name and read from there.
    if (name[0] < L'0' || name[0] > L'9') return nullptr;
    long id = wcstol(name, nullptr, 10);
    if (id > 0xFFFF) return nullptr;
    image = CRenderKit::LoadImage(MAKEINTRESOURCEW(id), resourceType, mask);
  }
  if (image == nullptr) return nullptr;
  // The type and mask used for the load are recorded on the entry.
  image->resourceType.Assign(resourceType ? resourceType : L"");
  image->mask = mask;
  // A failed insert frees the decoded image so it does not leak.
  if (!m_images.Insert(name, image)) {
    CRenderKit::FreeImage(image);
    return nullptr;
  }
  return image;
}

void CWindowManagerUI::RemoveAllImages() {
  for (int i = 0; i < m_images.GetSize(); ++i) {
    // Each image is freed through the render kit before the keys are dropped below.
    CRenderKit::FreeImage(static_cast<TImageEntry*>(m_images.Find(m_images.GetKeyAt(i), false)));
  }
  m_images.RemoveAll();
}

// ---- Default attribute lists and effects styles ---------------------------

void CWindowManagerUI::AddDefaultAttributeList(const wchar_t* className, const wchar_t* attributes) {
  // An empty attribute text is accepted; only null is refused. The first text given for a class
  // stays.
  if (IsEmptyText(className) || attributes == nullptr) return;
  if (m_defaultAttributeLists.Find(className, false)) return;
  CWideString* text = new CWideString(attributes);
  if (!m_defaultAttributeLists.Insert(className, text)) delete text;
}

const wchar_t* CWindowManagerUI::GetDefaultAttributeList(const wchar_t* className) const {
  if (IsEmptyText(className)) return nullptr;
  // The nearest manager in the chain that has the class wins.
  for (const CWindowManagerUI* manager = this; manager; manager = manager->m_resourceParent) {
    CWideString* text = static_cast<CWideString*>(manager->m_defaultAttributeLists.Find(className));
    if (text) return text->GetData();
  }
  return nullptr;
}

void CWindowManagerUI::RemoveAllDefaultAttributeList() { DeleteTextValues(m_defaultAttributeLists); }

void CWindowManagerUI::AddEffectsStyle(const wchar_t* name, const wchar_t* effects) {
  if (IsEmptyText(name) || effects == nullptr) return;
  if (m_effectStyles.Find(name, false)) return;
  CWideString* text = new CWideString(effects);
  if (!m_effectStyles.Insert(name, text)) delete text;
}

// Returns a copy, which stays valid even if the style is removed later.
CWideString CWindowManagerUI::GetEffectsStyle(const wchar_t* name) const {
  if (IsEmptyText(name)) return CWideString();
  for (const CWindowManagerUI* manager = this; manager; manager = manager->m_resourceParent) {
    CWideString* text = static_cast<CWideString*>(manager->m_effectStyles.Find(name));
    if (text) return *text;
  }
  return CWideString();
}

void CWindowManagerUI::RemoveAllEffectsStyles() { DeleteTextValues(m_effectStyles); }

// ---- Style groups ---------------------------------------------------------

void CWindowManagerUI::AddStyle(const wchar_t* styleName, const wchar_t* key, const wchar_t* value,
                                const wchar_t* group) {
  if (IsEmptyText(styleName) || IsEmptyText(key)) return;
  // Without a group name the style goes into the current group; a named group is created on first
  // use.
  CStringPointerMap* groupMap = m_currentStyleGroup;
  if (!IsEmptyText(group)) {
    groupMap = static_cast<CStringPointerMap*>(m_styleGroups.Find(group, false));
    if (groupMap == nullptr) {
      groupMap = new CStringPointerMap;
      m_styleGroups.Insert(group, groupMap);
    }
  }
  // Each style is its own map from attribute name to value text, created on the first key.
  CStringPointerMap* style = static_cast<CStringPointerMap*>(groupMap->Find(styleName, false));
  if (style == nullptr) {
    style = new CStringPointerMap;
    groupMap->Insert(styleName, style);
  }
  CWideString* text = new CWideString(value ? value : L"");
  // A repeated key replaces its text; the pointer Set hands back is deleted here.
  delete static_cast<CWideString*>(style->Set(key, text));
}

CStringPointerMap* CWindowManagerUI::GetStyleGroup(const wchar_t* group) {
  if (IsEmptyText(group)) return m_currentStyleGroup;
  return static_cast<CStringPointerMap*>(m_styleGroups.Find(group));
}

CStringPointerMap* CWindowManagerUI::GetStyleMap(const wchar_t* styleName, const wchar_t* group) {
  if (IsEmptyText(styleName)) return nullptr;
  CStringPointerMap* groupMap = GetStyleGroup(group);
  // An empty group gives null without a lookup.
  if (groupMap == nullptr || groupMap->GetSize() == 0) return nullptr;
  return static_cast<CStringPointerMap*>(groupMap->Find(styleName));
}

void CWindowManagerUI::RemoveStyle(const wchar_t* styleName, const wchar_t* group) {
  CStringPointerMap* groupMap = GetStyleGroup(group);
  if (groupMap == nullptr) return;
  // With no style name, every style of the group is cleared but the group itself stays.
  if (IsEmptyText(styleName)) {
    ClearStyleGroup(groupMap);
    return;
  }
  CStringPointerMap* style = static_cast<CStringPointerMap*>(groupMap->Find(styleName, false));
  if (style == nullptr) return;
  // The entry leaves the group before its map and texts are freed.
  groupMap->Remove(styleName);
  DeleteStyleMap(style);
}

bool CWindowManagerUI::SelectStyleGroup(const wchar_t* group, bool post) {
  if (IsEmptyText(group)) {
    m_currentStyleGroup = &m_defaultStyleGroup;
    m_currentStyleGroupName.Empty();
  } else {
    CStringPointerMap* groupMap = static_cast<CStringPointerMap*>(m_styleGroups.Find(group, false));
    if (groupMap == nullptr) return false;
    m_currentStyleGroup = groupMap;
    m_currentStyleGroupName.Assign(group);
  }
  // Posting lets controls re-apply their styles later in the message loop rather than inside this
  // call; nothing is posted before the window exists.
  if (post && m_window) ::PostMessageW(m_window, kMsgReapplyStyles, 0, 0);
  return true;
}

// Selects whichever group sits at index 0 of the map and asks controls to re-apply their styles.
bool CWindowManagerUI::SelectFirstStyleGroup() { return SelectStyleGroup(m_styleGroups.GetKeyAt(0), true); }

bool CWindowManagerUI::RemoveStyleGroup(const wchar_t* group) {
  if (IsEmptyText(group)) return false;
  CStringPointerMap* groupMap = static_cast<CStringPointerMap*>(m_styleGroups.Find(group, false));
  // Refusing the current group keeps m_currentStyleGroup from pointing at a freed map.
  if (groupMap == nullptr || groupMap == m_currentStyleGroup) return false;
  m_styleGroups.Remove(group);
  ClearStyleGroup(groupMap);
  delete groupMap;
  return true;
}

void CWindowManagerUI::RemoveAllStyleGroups() {
  // The current group may be one of those deleted: the default group takes
  // over, so that no pointer to a deleted map is left.
  m_currentStyleGroup = &m_defaultStyleGroup;
  m_currentStyleGroupName.Empty();
  for (int i = 0; i < m_styleGroups.GetSize(); ++i) {
    CStringPointerMap* groupMap = static_cast<CStringPointerMap*>(m_styleGroups.Find(m_styleGroups.GetKeyAt(i), false));
    ClearStyleGroup(groupMap);
    delete groupMap;
  }
  m_styleGroups.RemoveAll();
  // The default group is a member, so it is only emptied, never deleted.
  ClearStyleGroup(&m_defaultStyleGroup);
}

void CWindowManagerUI::ClearStyleGroup(CStringPointerMap* group) {
  if (group == nullptr) return;
  for (int i = 0; i < group->GetSize(); ++i) {
    // Frees each style's value texts and its map.
    DeleteStyleMap(static_cast<CStringPointerMap*>(group->Find(group->GetKeyAt(i), false)));
  }
  group->RemoveAll();
}

// ---- Option groups --------------------------------------------------------

bool CWindowManagerUI::AddOptionGroup(const wchar_t* group, CControlUI* option) {
  if (IsEmptyText(group) || option == nullptr) return false;
  // A group's array is created when its first option is added.
  CPointerArray* options = static_cast<CPointerArray*>(m_optionGroups.Find(group));
  if (options == nullptr) {
    options = new CPointerArray(6);
    m_optionGroups.Insert(group, options);
  }
  // A control already in the group is refused with false.
  if (options->Find(option) >= 0) return false;
  return options->Add(option);
}

CPointerArray* CWindowManagerUI::GetOptionGroup(const wchar_t* group) {
  if (IsEmptyText(group)) return nullptr;
  return static_cast<CPointerArray*>(m_optionGroups.Find(group));
}

void CWindowManagerUI::RemoveOptionGroup(const wchar_t* group, CControlUI* option) {
  CPointerArray* options = GetOptionGroup(group);
  if (options == nullptr) return;
  int index = options->Find(option);
  if (index >= 0) options->Remove(index);
  // A group left empty is removed and freed, so the name can start afresh.
  if (options->IsEmpty()) {
    m_optionGroups.Remove(group);
    delete options;
  }
}

void CWindowManagerUI::RemoveAllOptionGroups() {
  for (int i = 0; i < m_optionGroups.GetSize(); ++i) {
    // Only the arrays are freed; the controls in them are not owned here.
    delete static_cast<CPointerArray*>(m_optionGroups.Find(m_optionGroups.GetKeyAt(i), false));
  }
  m_optionGroups.RemoveAll();
}

// ---- Action groups --------------------------------------------------------

namespace {

tagTActionGroup* NewActionGroup(const wchar_t* name, const wchar_t* messageType, int interval, int totalTime,
                                bool autoStart, bool loop, bool reverse) {
  tagTActionGroup* group = new tagTActionGroup;
  group->name.Assign(name);
  group->messageType.Assign(messageType);
  // The interval is clamped to at least 0 and the total time to at least the interval: interval -5
  // with total 0 gives 0 and 0; interval 40 with total 10 gives 40 and 40.
  group->interval = interval > 0 ? interval : 0;
  group->totalTime = totalTime > group->interval ? totalTime : group->interval;
  group->autoStart = autoStart;
  group->loop = loop;
  group->reverse = reverse;
  return group;
}

// Reads one value text of a property into four words by the property's type.
void ReadPropertyValue(const CWideString& type, const wchar_t* text, int* values) {
  // Null text or "none" leaves all four words zero.
  values[0] = values[1] = values[2] = values[3] = 0;
  if (text == nullptr || wcscmp(text, L"none") == 0) return;
  // int and fade fill one word, colours one word, rects and image boxes four, points and sizes
  // two; an unknown type leaves all four zero.
  if (type == L"int" || type == L"image.fade") {
    values[0] = ReadIntValue(text);
  } else if (type == L"color" || type == L"image.mask") {
    values[0] = static_cast<int>(ReadColorValue(text));
  } else if (type == L"rect" || type == L"image.source" || type == L"image.corner" || type == L"image.dest") {
    ReadIntList(text, values, 4);
  } else if (type == L"point" || type == L"size") {
    ReadIntList(text, values, 2);
  }
}

}  // namespace

bool CWindowManagerUI::AddNotifyActionGroup(const wchar_t* name, const wchar_t* notifyType, int interval,
                                            int totalTime, bool autoStart, bool loop, bool reverse) {
  if (IsEmptyText(name) || IsEmptyText(notifyType)) return false;
  // Action group names are unique across notify and event groups; a second one of a name is
  // refused.
  if (m_actionGroups.Find(name, false)) return false;
  tagTActionGroup* group = NewActionGroup(name, L"notify", interval, totalTime, autoStart, loop, reverse);
  group->notifyType.Assign(notifyType);
  if (!m_actionGroups.Insert(name, group)) {
    delete group;
    return false;
  }
  return true;
}

bool CWindowManagerUI::AddEventActionGroup(const wchar_t* name, int eventValue, int interval, int totalTime,
                                           bool autoStart, bool loop, bool reverse) {
  // Event value 0 is refused as no event.
  if (IsEmptyText(name) || eventValue == 0) return false;
  if (m_actionGroups.Find(name, false)) return false;
  tagTActionGroup* group = NewActionGroup(name, L"event", interval, totalTime, autoStart, loop, reverse);
  group->eventValue = eventValue;
  if (!m_actionGroups.Insert(name, group)) {
    delete group;
    return false;
  }
  return true;
}

bool CWindowManagerUI::AddPropertyAction(const wchar_t* groupName, const wchar_t* propertyName, const wchar_t* type,
                                         const wchar_t* startText, const wchar_t* endText, int interval,
                                         int totalTime, bool autoStart, bool loop, bool reverse) {
  if (IsEmptyText(propertyName) || IsEmptyText(type)) return false;
  // At least one end of the animation must be given; the other is read as zeros.
  if (IsEmptyText(startText) && IsEmptyText(endText)) return false;
  tagTActionGroup* group = GetActionGroup(groupName);
  // The group must already exist; properties never create one.
  if (group == nullptr) return false;

  tagTProperty* property = new tagTProperty;
  property->name.Assign(propertyName);
  property->type.Assign(type);
  property->startText.Assign(startText ? startText : L"");
  property->endText.Assign(endText ? endText : L"");
  property->interval = interval > 0 ? interval : 0;
  property->totalTime = totalTime > property->interval ? totalTime : property->interval;
  property->currentTime = 0;
  property->autoStart = autoStart;
  property->loop = loop;
  property->reverse = reverse;
  // Both ends are parsed once, here, by the property's type.
  ReadPropertyValue(property->type, startText, property->startValue);
  ReadPropertyValue(property->type, endText, property->endValue);

  // Only index 0 is checked: a new property with the first one's name and type removes it, and the
  // new one goes to the end. A match further down stays alongside the new one.
  tagTProperty* first = group->GetProperty(0);
  if (first && first->name == property->name && first->type == property->type) {
    group->properties.Remove(0);
    delete first;
  }
  if (!group->properties.Add(property)) {
    delete property;
    return false;
  }
  return true;
}

tagTActionGroup* CWindowManagerUI::GetActionGroup(const wchar_t* name) {
  if (IsEmptyText(name)) return nullptr;
  return static_cast<tagTActionGroup*>(m_actionGroups.Find(name));
}

void CWindowManagerUI::RemoveAllActionGroups() {
  for (int i = 0; i < m_actionGroups.GetSize(); ++i) {
    // Each group is deleted before the keys are dropped below.
    delete static_cast<tagTActionGroup*>(m_actionGroups.Find(m_actionGroups.GetKeyAt(i), false));
  }
  m_actionGroups.RemoveAll();
}

}  // namespace Zorvik
