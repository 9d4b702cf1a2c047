#pragma once

#include <windows.h>

#include "base/CPointerArray.h"
#include "base/CWideString.h"

namespace Zorvik {

// One animated property of an action group: which attribute ("bkcolor",
// "pos", ...), its value type ("int", "point", "rect", "color",
// "image.dest", "image.source", "image.corner", "image.fade",
// "image.mask"), and the values it runs between. Owned by its group.
//
// The steppers give the value for step k of n (k from 1); the image
// rewriters replace one value inside an image string. At k = 1 the given
// value may become the start or the end value. Each component moves towards
// its own end value in equal steps (integer division first), and the last
// step lands exactly on it. A string without the value, or without the
// value's closing quote, comes back unchanged; a mask is written back as
// "#AARRGGBB".
struct tagTProperty {
  int interval = 0;
  int totalTime = 0;
  int currentTime = 0;
  bool autoStart = false;
  bool loop = false;
  bool reverse = false;
  // The text of the image string before and after the value being rewritten;
  // filled by the first rewrite and kept for the run.
  CWideString prefix;
  CWideString suffix;
  CWideString name;
  CWideString type;
  CWideString startText;
  CWideString endText;
  // Ints, points (x, y), rects (l, t, r, b) and colours use the first words.
  int startValue[4] = {0, 0, 0, 0};
  int endValue[4] = {0, 0, 0, 0};
  int difference[4] = {0, 0, 0, 0};

  int StepInt(int value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  POINT StepPoint(POINT value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  RECT StepRect(RECT value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  DWORD StepColor(DWORD value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);

  CWideString StepImageDest(const wchar_t* image, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  CWideString StepImageSource(const wchar_t* image, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  CWideString StepImageCorner(const wchar_t* image, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  CWideString StepImageFade(const wchar_t* image, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  CWideString StepImageMask(const wchar_t* image, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);

 private:
  // At step 1 the given value becomes the start and/or the end value.
  void TakeValues(const int* value, int count, int step, bool takeAsStart, bool takeAsEnd);
  // A 32-bit value stepped as one unsigned number (the mask).
  DWORD StepUnsigned(DWORD value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd);
  CWideString StepImageRect(const wchar_t* image, const wchar_t* key, int totalSteps, int step, bool takeAsStart,
                            bool takeAsEnd);
  // prefix + value + suffix; the image unchanged when it has no such value.
  CWideString Rewrite(const wchar_t* image, const wchar_t* key, const wchar_t* value);
};

// A named group of property animations, started by a notification ("notify")
// or an event ("event") that a subscribed control receives. Owned by the
// manager; owns its properties.
struct tagTActionGroup {
  int interval = 0;
  int totalTime = 0;
  bool autoStart = false;
  bool loop = false;
  bool reverse = false;
  int eventValue = 0;
  CWideString notifyType;
  CWideString messageType;  // "notify" or "event"
  CWideString name;
  CPointerArray properties;  // tagTProperty*

  tagTActionGroup() = default;
  ~tagTActionGroup();
  tagTActionGroup(const tagTActionGroup&) = delete;
  tagTActionGroup& operator=(const tagTActionGroup&) = delete;
  // A copy that owns copies of the properties; null when memory runs out.
  tagTActionGroup* Clone() const;
  tagTProperty* GetProperty(int index) const { return static_cast<tagTProperty*>(properties.GetAt(index)); }
};

}  // namespace Zorvik
