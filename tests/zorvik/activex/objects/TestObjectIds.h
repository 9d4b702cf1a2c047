#pragma once

// The test objects of ZorvikTestObjects.dll, by class. The DLL's
// DllGetClassObject serves every class below (also Flash's and the web
// browser's, reached through "modulename"); DllRegisterServer registers the
// two with a ProgID. Each object logs the calls it receives (see
// TestObjectLog.h) under its kind's name.
//
// | kind         | class                                  | activation | view object  | colour  |
// |--------------|----------------------------------------|------------|--------------|---------|
// | Windowless   | {5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A} | windowless | IViewObjectEx| red     |
// | Windowed     | {5A4E0002-7E2B-4C3D-9A11-5F6E7D8C9B0A} | own window | IViewObjectEx| green   |
// | ViewObject2  | {5A4E0003-7E2B-4C3D-9A11-5F6E7D8C9B0A} | windowless | IViewObject2 | blue    |
// | ViewObject   | {5A4E0004-7E2B-4C3D-9A11-5F6E7D8C9B0A} | windowless | IViewObject  | yellow  |
// | NoView       | {5A4E0005-7E2B-4C3D-9A11-5F6E7D8C9B0A} | windowless | none         |         |
// | Flash        | {D27CDB6E-AE6D-11CF-96B8-444553540000} | own window | IViewObjectEx| magenta |
// | Browser      | {8856F961-340A-11D0-A96B-00C04FD705A2} | own window | IViewObjectEx| cyan    |
//
// The hit area (IViewObjectEx::QueryHitPoint) is the left half of the
// rectangle the control passes. Flash answers IShockwaveFlash and fires
// _IShockwaveFlashEvents; Browser answers IWebBrowser2 (Navigate2 makes a
// document with ICustomDoc, get_Document gives it) and fires
// DWebBrowserEvents2. Registered ProgIDs: "ZorvikTest.Windowless" and
// "ZorvikTest.Windowed".
//
// Each object's IDispatch has two methods of the tests:
//   1 Fire(event)  fires an event through the connection point; the text is
//                  "dispid|arg|arg..." with the arguments in declared order:
//                  s:text (BSTR), rs:text (BSTR by reference), i:n (I4),
//                  ri:n (I4 by reference), u:n (UI4), b:n (BOOL),
//                  rb (BOOL out), rbnull (BOOL by reference, null),
//                  d (null IDispatch), rd (IDispatch out), v:text (VARIANT
//                  by reference holding a BSTR), n (empty). The result is the
//                  first sink's HRESULT (I4).
//   2 Download()   asks the client site's service provider for the
//                  download manager and calls Download; the result is the
//                  HRESULT (I4).
//   3 ShowObject() asks the client site to show the object and logs
//                  "ShowObject\thr\tdraws" (how often the site drew it).
//   4 SiteDC()     asks the in-place site for a DC (GetDC) and logs
//                  "GetDC\thr\tdc|null".
//
// IRunnableObject::LockRunning is logged as "LockRunning\tlock\tlastUnlockCloses";
// each lock holds a reference on the object until it is unlocked, as a
// strong lock does, so an object left locked is never destroyed.

#include <windows.h>
#include <oaidl.h>

namespace ZorvikTestObjects {

const CLSID kClsidWindowless = {0x5A4E0001, 0x7E2B, 0x4C3D, {0x9A, 0x11, 0x5F, 0x6E, 0x7D, 0x8C, 0x9B, 0x0A}};
const CLSID kClsidWindowed = {0x5A4E0002, 0x7E2B, 0x4C3D, {0x9A, 0x11, 0x5F, 0x6E, 0x7D, 0x8C, 0x9B, 0x0A}};
const CLSID kClsidViewObject2 = {0x5A4E0003, 0x7E2B, 0x4C3D, {0x9A, 0x11, 0x5F, 0x6E, 0x7D, 0x8C, 0x9B, 0x0A}};
const CLSID kClsidViewObject = {0x5A4E0004, 0x7E2B, 0x4C3D, {0x9A, 0x11, 0x5F, 0x6E, 0x7D, 0x8C, 0x9B, 0x0A}};
const CLSID kClsidNoView = {0x5A4E0005, 0x7E2B, 0x4C3D, {0x9A, 0x11, 0x5F, 0x6E, 0x7D, 0x8C, 0x9B, 0x0A}};

// Published identifiers the platform's import libraries do not carry.
const IID kIID_ICustomDoc = {0x3050F3F0, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
const GUID kCGID_DocHostCommandHandler = {0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};
const IID kIID_IDownloadManager = {0x988934A4, 0x064B, 0x11D3, {0xBB, 0x80, 0x00, 0x10, 0x4B, 0x35, 0xE7, 0xF9}};

const DISPID kDispidFire = 1;
const DISPID kDispidDownload = 2;
const DISPID kDispidShowObject = 3;
const DISPID kDispidSiteDC = 4;
// From then on a click in the object asks its site for the focus, as
// windowless controls do, and the object logs "Clicked" once that returns.
const DISPID kDispidFocusOnClick = 5;

// Colours as the test objects paint them.
const COLORREF kRed = RGB(230, 20, 20);
const COLORREF kGreen = RGB(20, 160, 40);
const COLORREF kBlue = RGB(30, 60, 220);
const COLORREF kYellow = RGB(240, 210, 0);
const COLORREF kMagenta = RGB(200, 0, 200);
const COLORREF kCyan = RGB(0, 190, 200);

// Exported by the DLL: copies the lines logged so far (each ends in '\n')
// into the buffer and forgets them; gives the length written, or the
// length needed when the buffer is too small (nothing is forgotten then).
typedef int(__stdcall* TakeLogProc)(wchar_t* buffer, int capacity);
const char kTakeLogExport[] = "ZorvikTestObjectsTakeLog";

}  // namespace ZorvikTestObjects
