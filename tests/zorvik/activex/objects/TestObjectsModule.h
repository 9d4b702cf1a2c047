#pragma once

#include <windows.h>

namespace ZorvikTestObjects {

// The DLL's own module handle.
HINSTANCE Module();
// The window class of windowed test objects: a child window filled with
// the colour kept in its GWLP_USERDATA.
const wchar_t* ObjectWindowClass();

}  // namespace ZorvikTestObjects
