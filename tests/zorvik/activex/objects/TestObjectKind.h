#pragma once

#include <windows.h>

namespace ZorvikTestObjects {

// What one class of test object does (see TestObjectIds.h).
struct TTestObjectKind {
  const wchar_t* name;
  CLSID clsid;
  const wchar_t* progId;  // registered ProgID, or null
  bool windowless;
  int viewLevel;  // 3: IViewObjectEx, 2: IViewObject2, 1: IViewObject, 0: none
  COLORREF color;
  const IID* events;  // the connection point's interface, or null
  bool flash;         // answers IShockwaveFlash
  bool browser;       // answers IWebBrowser2
};

// The kind that serves a class, or null.
const TTestObjectKind* FindKind(REFCLSID clsid);
// Every kind, ending with a null name.
const TTestObjectKind* AllKinds();

}  // namespace ZorvikTestObjects
