#include "core/TActionGroup.h"

namespace Zorvik {

// Placeholder bodies: the value steppers and image rewriters come next.

int tagTProperty::StepInt(int value, int, int, bool, bool) { return value; }
POINT tagTProperty::StepPoint(POINT value, int, int, bool, bool) { return value; }
RECT tagTProperty::StepRect(RECT value, int, int, bool, bool) { return value; }
DWORD tagTProperty::StepColor(DWORD value, int, int, bool, bool) { return value; }

CWideString tagTProperty::StepImageDest(const wchar_t* image, int, int, bool, bool) { return CWideString(image); }
CWideString tagTProperty::StepImageSource(const wchar_t* image, int, int, bool, bool) { return CWideString(image); }
CWideString tagTProperty::StepImageCorner(const wchar_t* image, int, int, bool, bool) { return CWideString(image); }
CWideString tagTProperty::StepImageFade(const wchar_t* image, int, int, bool, bool) { return CWideString(image); }
CWideString tagTProperty::StepImageMask(const wchar_t* image, int, int, bool, bool) { return CWideString(image); }

tagTActionGroup::~tagTActionGroup() {
  for (int i = 0; i < properties.GetSize(); ++i) delete GetProperty(i);
}

}  // namespace Zorvik
