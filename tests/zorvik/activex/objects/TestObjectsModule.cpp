// ZorvikTestObjects.dll: COM objects for the tests of the framework's
// hosting of ActiveX controls (see TestObjectIds.h).
#include "TestObjectsModule.h"

#include <objbase.h>
#include <olectl.h>

#include <string>

#include "TestControlObject.h"
#include "TestObjectIds.h"
#include "TestObjectKind.h"
#include "TestObjectLog.h"

namespace ZorvikTestObjects {

namespace {

HINSTANCE g_module = nullptr;
const wchar_t kWindowClass[] = L"ZorvikTestObjectWnd";

// Paints the whole client area with the colour stored in the window's GWLP_USERDATA, creating and
// deleting a brush on each paint.
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(window, &ps);
    RECT client;
    ::GetClientRect(window, &client);
    HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(::GetWindowLongPtrW(window, GWLP_USERDATA)));
    ::FillRect(hdc, &client, brush);
    ::DeleteObject(brush);
    ::EndPaint(window, &ps);
    return 0;
  }
  // The paint fills the entire client area, so background erasing is reported as done and skipped.
  if (message == WM_ERASEBKGND) return 1;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// Serves one kind from the table: each CreateInstance makes a new TestControlObject of that kind
// and hands out the interface asked for.
class ClassFactory : public IClassFactory {
 public:
  explicit ClassFactory(const TTestObjectKind& kind) : m_kind(kind) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ::InterlockedIncrement(&m_refCount); }
  STDMETHODIMP_(ULONG) Release() override {
    LONG count = ::InterlockedDecrement(&m_refCount);
    if (count == 0) delete this;
    return count;
  }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* object = new TestControlObject(m_kind);
    HRESULT hr = static_cast<IOleObject*>(object)->QueryInterface(iid, out);
    static_cast<IOleObject*>(object)->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 private:
  // The destructor is private, so the factory is freed only when Release reaches zero.
  virtual ~ClassFactory() = default;

  LONG m_refCount = 1;
  // Refers to a row of the static kinds table, which outlives the factory.
  const TTestObjectKind& m_kind;
};

bool SetKeyValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY handle = nullptr;
  if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The byte count includes the terminating zero: "abc" is 4 wide characters, 8 bytes. A null name
  // sets the key's default value.
  LONG result = ::RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(handle);
  return result == ERROR_SUCCESS;
}

}  // namespace

HINSTANCE Module() { return g_module; }

const wchar_t* ObjectWindowClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ObjectWindowProc;
    wc.hInstance = g_module;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    // A class that already exists counts as registered. If registration fails, the flag stays
    // false and the next call tries again; the name is returned either way.
    registered = ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  return kWindowClass;
}

}  // namespace ZorvikTestObjects

using namespace ZorvikTestObjects;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Kept for Module() and the window class registration, which need the DLL's own instance.
    g_module = instance;
    ::DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

// Serves every kind's class, registered or not. Built as
// ZorvikAnyClassObjects.dll it serves a Windowless object for any other
// class too (GUID_NULL included), as modules do that never look at the
// class they are asked for.
STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  const TTestObjectKind* kind = FindKind(clsid);
#ifdef ZORVIK_TEST_OBJECTS_ANY_CLASS
  // In the any-class build, an unknown class falls back to the Windowless kind.
  if (kind == nullptr) kind = FindKind(kClsidWindowless);
#endif
  if (kind == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
  // The factory starts at one reference, QueryInterface raises it to two, and Release drops it
  // back to one, owned by the caller. If QueryInterface fails, Release takes it from one to zero
  // and deletes the factory.
  auto* factory = new ClassFactory(*kind);
  HRESULT hr = factory->QueryInterface(iid, out);
  factory->Release();
  return hr;
}

// Objects may live in other hands long after a test lets go of them.
STDAPI DllCanUnloadNow() { return S_FALSE; }

// Registers the kinds with a ProgID; doing it again writes the same values.
STDAPI DllRegisterServer() {
  wchar_t path[MAX_PATH] = {};
  if (::GetModuleFileNameW(g_module, path, MAX_PATH) == 0) return SELFREG_E_CLASS;
  for (const TTestObjectKind* kind = AllKinds(); kind->name != nullptr; ++kind) {
    // Kinds without a ProgID are not written to the registry; they are reached only through
    // DllGetClassObject of the loaded module.
    if (kind->progId == nullptr) continue;
    std::wstring clsid = GuidText(kind->clsid);
    std::wstring classKey = L"CLSID\\" + clsid;
    // Writes the class key with its server path, apartment threading and ProgID, then the ProgID
    // key pointing back to the class. The chain stops at the first failed write, leaving the
    // earlier keys in place.
    bool ok = SetKeyValue(classKey, nullptr, std::wstring(L"Zorvik test object ") + kind->name) &&
              SetKeyValue(classKey + L"\\InprocServer32", nullptr, path) &&
              SetKeyValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
              SetKeyValue(classKey + L"\\ProgID", nullptr, kind->progId) &&
              SetKeyValue(kind->progId, nullptr, std::wstring(L"Zorvik test object ") + kind->name) &&
              SetKeyValue(std::wstring(kind->progId) + L"\\CLSID", nullptr, clsid);
    if (!ok) return SELFREG_E_CLASS;
  }
  return S_OK;
}

STDAPI DllUnregisterServer() {
  for (const TTestObjectKind* kind = AllKinds(); kind->name != nullptr; ++kind) {
    if (kind->progId == nullptr) continue;
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(kind->clsid)).c_str());
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kind->progId);
  }
  return S_OK;
}

// A C-callable stdcall export of TakeLog, with the same contract.
extern "C" int __stdcall ZorvikTestObjectsTakeLog(wchar_t* buffer, int capacity) {
  return TakeLog(buffer, capacity);
}
