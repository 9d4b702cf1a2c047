#pragma once

// A test window with a form around hosted test objects (see
// objects/TestObjectIds.h), built as the window base builds forms, and the
// log of what the objects were called with.

#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RecordingNotifier.h"
#include "TestObjectIds.h"
#include "TestWindow.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

namespace ZorvikTest {

// A build path with Windows' path separators.
inline std::wstring WindowsPath(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

// The test objects' DLL.
inline std::wstring TestObjectsDll() { return WindowsPath(ZORVIK_TEST_OBJECTS_DLL); }
// The same objects from a module that serves one for any class.
inline std::wstring AnyClassObjectsDll() { return WindowsPath(ZORVIK_ANY_CLASS_OBJECTS_DLL); }

// Class texts as forms write them.
const wchar_t kWindowlessClass[] = L"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}";
const wchar_t kWindowedClass[] = L"{5A4E0002-7E2B-4C3D-9A11-5F6E7D8C9B0A}";
const wchar_t kViewObject2Class[] = L"{5A4E0003-7E2B-4C3D-9A11-5F6E7D8C9B0A}";
const wchar_t kViewObjectClass[] = L"{5A4E0004-7E2B-4C3D-9A11-5F6E7D8C9B0A}";
const wchar_t kNoViewClass[] = L"{5A4E0005-7E2B-4C3D-9A11-5F6E7D8C9B0A}";

// The lines the objects of a DLL logged since the last call, each
// "kind\tcall\tvalues".
inline std::vector<std::wstring> TakeObjectLog(const std::wstring& dll = TestObjectsDll()) {
  HMODULE module = ::LoadLibraryW(dll.c_str());
  auto take = module ? reinterpret_cast<ZorvikTestObjects::TakeLogProc>(reinterpret_cast<void*>(
                           ::GetProcAddress(module, ZorvikTestObjects::kTakeLogExport)))
                     : nullptr;
  std::vector<std::wstring> lines;
  if (take == nullptr) {
    ADD_FAILURE() << "the test objects' DLL cannot be loaded";
    return lines;
  }
  int needed = take(nullptr, 0);
  std::wstring text(needed, L'\0');
  text.resize(take(&text[0], needed));
  size_t start = 0;
  for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  ::FreeLibrary(module);
  return lines;
}

// The lines of the log that start with the text.
inline std::vector<std::wstring> LinesStarting(const std::vector<std::wstring>& log, const std::wstring& start) {
  std::vector<std::wstring> found;
  for (const std::wstring& line : log) {
    if (line.compare(0, start.size(), start) == 0) found.push_back(line);
  }
  return found;
}

// Where the line stands in the log; -1 when it is not there.
inline int IndexOf(const std::vector<std::wstring>& log, const std::wstring& line) {
  auto found = std::find(log.begin(), log.end(), line);
  return found == log.end() ? -1 : static_cast<int>(found - log.begin());
}

// COM for the test, a test window, and the form in it: a white vertical
// layout with an inset of 20 around the elements given, so that a single
// control in a 240x160 window covers (20, 20)-(220, 140).
class HostedObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    TakeObjectLog();
  }

  void TearDown() override {
    CloseWindow();
    ::OleUninitialize();
  }

  // Builds the elements into the window and attaches them; the first
  // layout comes with the first paint.
  void Build(const std::wstring& elements, int width = 240, int height = 160) {
    m_window.reset(new TestWindow(width, height));
    m_window->manager().AddNotifier(&m_notifier);
    std::wstring xml = L"<Window><VerticalLayout name=\"root\" bkcolor=\"#FFFFFFFF\" inset=\"20,20,20,20\">" +
                       elements + L"</VerticalLayout></Window>";
    Zorvik::CDialogBuilder builder;
    Zorvik::CControlUI* root = builder.Create(xml.c_str(), nullptr, nullptr, &m_window->manager());
    ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
    ASSERT_TRUE(m_window->manager().AttachRootControl(root));
  }

  // Builds and paints, so that the form is laid out.
  void Open(const std::wstring& elements, int width = 240, int height = 160) {
    Build(elements, width, height);
    m_window->Settle();
  }

  // One element of a hosted test object.
  static std::wstring Element(const wchar_t* element, const wchar_t* name, const wchar_t* clsid,
                              const std::wstring& more = L"") {
    return std::wstring(L"<") + element + L" name=\"" + name + L"\" modulename=\"" + TestObjectsDll() +
           L"\" clsid=\"" + clsid + L"\" " + more + L"/>";
  }

  // Fires an event through the connection point of a control's object (its
  // test method Fire, see TestObjectIds.h); gives the sink's answer.
  static HRESULT FireEvent(IUnknown* object, const std::wstring& event) {
    IDispatch* dispatch = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
      ADD_FAILURE() << "no object to fire from";
      return E_FAIL;
    }
    VARIANT arg;
    ::VariantInit(&arg);
    V_VT(&arg) = VT_BSTR;
    V_BSTR(&arg) = ::SysAllocString(event.c_str());
    DISPPARAMS params = {&arg, nullptr, 1, 0};
    VARIANT result;
    ::VariantInit(&result);
    HRESULT hr = dispatch->Invoke(ZorvikTestObjects::kDispidFire, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                  &params, &result, nullptr, nullptr);
    ::VariantClear(&arg);
    dispatch->Release();
    EXPECT_EQ(hr, S_OK);
    return V_VT(&result) == VT_I4 ? V_I4(&result) : E_FAIL;
  }

  // Calls a test method without arguments; gives its result.
  static HRESULT CallTestMethod(IUnknown* object, DISPID dispid) {
    IDispatch* dispatch = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
      return E_FAIL;
    }
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    VARIANT result;
    ::VariantInit(&result);
    HRESULT hr = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                                  nullptr);
    dispatch->Release();
    EXPECT_EQ(hr, S_OK);
    return V_VT(&result) == VT_I4 ? V_I4(&result) : E_FAIL;
  }

  // The window a windowed object made inside the control's child window.
  static HWND ObjectWindow(HWND host) { return ::FindWindowExW(host, nullptr, L"ZorvikTestObjectWnd", nullptr); }

  template <class T>
  T* Find(const wchar_t* name, const wchar_t* interfaceName) {
    Zorvik::CControlUI* control = m_window->manager().FindControlByName(name);
    return control ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
  }

  // Ends the window and its manager, which destroys the form.
  void CloseWindow() {
    if (m_window) m_window->manager().RemoveNotifier(&m_notifier);
    m_window.reset();
  }

  TestWindow& window() { return *m_window; }

  std::unique_ptr<TestWindow> m_window;
  RecordingNotifier m_notifier;
};

}  // namespace ZorvikTest
