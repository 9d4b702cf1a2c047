/*
 * Turns a Fire text into Invoke arguments and owns every value they point at. Split cuts the text
 * at '|'. Parse reads the first part as the dispid and each later part as one typed VARIANT, then
 * mirrors the VARIANTs into DISPPARAMS order. The destructor frees what Parse allocated.
 */
#include "TestEventArguments.h"

#include <cwchar>

namespace ZorvikTestObjects {

namespace {

// Keeps empty parts: "7||n" gives {"7", "", "n"}, and a trailing separator yields a trailing empty
// part.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

TestEventArguments::~TestEventArguments() {
  for (VARIANT& arg : m_args) {
    // By-reference VARIANTs do not own their targets; those targets live in the lists below and
    // are freed there. Only m_args is cleared, since m_reversed holds shallow copies of the same
    // values.
    if (!(V_VT(&arg) & VT_BYREF)) ::VariantClear(&arg);
  }
  for (BSTR* text : m_bstrs) {
    ::SysFreeString(*text);
    delete text;
  }
  for (long* value : m_longs) delete value;
  for (VARIANT_BOOL* value : m_bools) delete value;
  for (IDispatch** value : m_dispatches) {
    if (*value) (*value)->Release();
    delete value;
  }
  for (VARIANT* value : m_variants) {
    ::VariantClear(value);
    delete value;
  }
}

bool TestEventArguments::Parse(const std::wstring& event) {
  std::vector<std::wstring> parts = Split(event, L'|');
  // Rejects an empty text or one that starts with '|'. A non-numeric dispid such as "x|n" still
  // parses, as 0.
  if (parts.empty() || parts[0].empty()) return false;
  m_dispid = static_cast<DISPID>(wcstol(parts[0].c_str(), nullptr, 10));
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::wstring& part = parts[i];
    size_t colon = part.find(L':');
    std::wstring type = part.substr(0, colon);
    // A part with no colon gets an empty value, so "i" alone gives 0 from wcstol.
    std::wstring value = colon == std::wstring::npos ? std::wstring() : part.substr(colon + 1);
    VARIANT arg;
    ::VariantInit(&arg);
    if (type == L"s") {
      V_VT(&arg) = VT_BSTR;
      V_BSTR(&arg) = ::SysAllocString(value.c_str());
    } else if (type == L"rs") {
      // Each referenced value gets its own heap block, so its address stays valid however the
      // vectors grow.
      m_bstrs.push_back(new BSTR(::SysAllocString(value.c_str())));
      V_VT(&arg) = VT_BYREF | VT_BSTR;
      V_BSTRREF(&arg) = m_bstrs.back();
    } else if (type == L"i") {
      V_VT(&arg) = VT_I4;
      V_I4(&arg) = wcstol(value.c_str(), nullptr, 10);
    } else if (type == L"ri") {
      m_longs.push_back(new long(wcstol(value.c_str(), nullptr, 10)));
      V_VT(&arg) = VT_BYREF | VT_I4;
      V_I4REF(&arg) = m_longs.back();
    } else if (type == L"u") {
      V_VT(&arg) = VT_UI4;
      // wcstoul wraps a negative sign, so "u:-1" becomes 4294967295.
      V_UI4(&arg) = wcstoul(value.c_str(), nullptr, 10);
    } else if (type == L"b") {
      V_VT(&arg) = VT_BOOL;
      V_BOOL(&arg) = wcstol(value.c_str(), nullptr, 10) ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (type == L"rb") {
      m_bools.push_back(new VARIANT_BOOL(VARIANT_FALSE));
      V_VT(&arg) = VT_BYREF | VT_BOOL;
      V_BOOLREF(&arg) = m_bools.back();
    } else if (type == L"rbnull") {
      V_VT(&arg) = VT_BYREF | VT_BOOL;
      V_BOOLREF(&arg) = nullptr;
    } else if (type == L"d") {
      V_VT(&arg) = VT_DISPATCH;
      V_DISPATCH(&arg) = nullptr;
    } else if (type == L"rd") {
      m_dispatches.push_back(new IDispatch*(nullptr));
      V_VT(&arg) = VT_BYREF | VT_DISPATCH;
      V_DISPATCHREF(&arg) = m_dispatches.back();
    } else if (type == L"v") {
      VARIANT* inner = new VARIANT;
      ::VariantInit(inner);
      V_VT(inner) = VT_BSTR;
      V_BSTR(inner) = ::SysAllocString(value.c_str());
      m_variants.push_back(inner);
      V_VT(&arg) = VT_BYREF | VT_VARIANT;
      V_VARIANTREF(&arg) = inner;
    } else if (type == L"n") {
      V_VT(&arg) = VT_EMPTY;
    } else {
      // An unknown type fails at once. The VARIANTs parsed so far stay in the lists and the
      // destructor still frees them, but m_params is left untouched.
      return false;
    }
    m_args.push_back(arg);
  }
  // Invoke takes arguments last first: "7|s:a|i:1" leaves rgvarg[0] as the I4 1 and rgvarg[1] as
  // the BSTR "a".
  m_reversed.assign(m_args.rbegin(), m_args.rend());
  m_params.cArgs = static_cast<UINT>(m_reversed.size());
  m_params.rgvarg = m_reversed.empty() ? nullptr : m_reversed.data();
  return true;
}

}  // namespace ZorvikTestObjects
