#pragma once

// GDI+ for the framework, used through its flat C functions
// (GdipFlat::GdipCreateFromHDC, ...). The lean Windows headers leave out
// the COM types the GDI+ headers need.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace Zorvik {
namespace GdipFlat = Gdiplus::DllExports;
}  // namespace Zorvik
