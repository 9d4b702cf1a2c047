/*
 * Works out the in-between values of action-group property animations: ints, points, rects,
 * colours, masks, and values embedded in image strings. Each stepper lets step 1 capture the given
 * value as the start and/or end value. It then asks StepComponent for each component at step k and
 * clamps the result to int. The image steppers find a key='...' value, parse it, step it and
 * format it. They then splice it between a prefix and suffix that are cached from the first string
 * seen. Clone copies the properties deeply, so each copy carries its own run state.
 */
#include "core/TActionGroup.h"

#include <cwchar>
#include <new>

#include "base/AttributeValues.h"

namespace Zorvik {

namespace {

// Component k of n steps from start to end: each component moves towards its
// own end by k x (|difference| / n), so the steps are equal and the last one
// lands on the end. No steps at all give the end.
long long StepComponent(long long start, long long end, int totalSteps, int step) {
  // A step past the total also gives the end; for example, step 5 of 4 returns end.
  if (totalSteps <= 0 || step >= totalSteps) return end;
  long long difference = end > start ? end - start : start - end;
  // Dividing first makes every step but the last equal; the last one absorbs the remainder. Start
  // 10, end 0, 3 steps: 10 / 3 = 3, so step 1 gives 7 and step 2 gives 4. Step 3 returns 0 through
  // the check above.
  long long move = static_cast<long long>(step) * (difference / totalSteps);
  return end >= start ? start + move : start - move;
}

// Needed because the absolute difference of two ints may leave the int range. For example,
// 0x7FFFFFFF - (-1) is stored as 0x7FFFFFFF.
int ClampToInt(long long value) {
  if (value > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (value < -0x80000000LL) return static_cast<int>(-0x80000000LL);
  return static_cast<int>(value);
}

// Finds "key='" and the closing quote after its value; false when either is
// missing.
bool FindQuotedValue(const wchar_t* image, const wchar_t* key, const wchar_t** valueStart, const wchar_t** valueEnd) {
  if (image == nullptr) return false;
  // Only the first occurrence counts. The key includes the opening quote, so text such as dest=
  // without a quote does not match.
  const wchar_t* found = wcsstr(image, key);
  if (found == nullptr) return false;
  *valueStart = found + wcslen(key);
  *valueEnd = wcschr(*valueStart, L'\'');
  return *valueEnd != nullptr;
}

}  // namespace

void tagTProperty::TakeValues(const int* value, int count, int step, bool takeAsStart, bool takeAsEnd) {
  // Values are captured only at step 1, and later steps keep them. A change to the control's value
  // during a run therefore does not bend the run.
  if (step != 1) return;
  for (int i = 0; i < count; ++i) {
    if (takeAsStart) startValue[i] = value[i];
    if (takeAsEnd) endValue[i] = value[i];
    long long d = static_cast<long long>(endValue[i]) - startValue[i];
    difference[i] = ClampToInt(d < 0 ? -d : d);
  }
}

int tagTProperty::StepInt(int value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd) {
  TakeValues(&value, 1, step, takeAsStart, takeAsEnd);
  return ClampToInt(StepComponent(startValue[0], endValue[0], totalSteps, step));
}

POINT tagTProperty::StepPoint(POINT value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd) {
  int values[2] = {value.x, value.y};
  TakeValues(values, 2, step, takeAsStart, takeAsEnd);
  POINT result;
  result.x = ClampToInt(StepComponent(startValue[0], endValue[0], totalSteps, step));
  result.y = ClampToInt(StepComponent(startValue[1], endValue[1], totalSteps, step));
  return result;
}

RECT tagTProperty::StepRect(RECT value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd) {
  int values[4] = {value.left, value.top, value.right, value.bottom};
  TakeValues(values, 4, step, takeAsStart, takeAsEnd);
  int result[4];
  for (int i = 0; i < 4; ++i) result[i] = ClampToInt(StepComponent(startValue[i], endValue[i], totalSteps, step));
  RECT rect = {result[0], result[1], result[2], result[3]};
  return rect;
}

DWORD tagTProperty::StepColor(DWORD value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd) {
  // The colour passes through the int array bit for bit and is cast back, so a value such as
  // 0xFF000000 survives the round trip.
  int asInt = static_cast<int>(value);
  TakeValues(&asInt, 1, step, takeAsStart, takeAsEnd);
  DWORD start = static_cast<DWORD>(startValue[0]);
  DWORD end = static_cast<DWORD>(endValue[0]);
  DWORD color = 0;
  // Alpha, red, green and blue each run from their own start to their own end.
  for (int shift = 0; shift < 32; shift += 8) {
    long long byte = StepComponent((start >> shift) & 0xFF, (end >> shift) & 0xFF, totalSteps, step);
    color |= (static_cast<DWORD>(byte) & 0xFF) << shift;
  }
  return color;
}

DWORD tagTProperty::StepUnsigned(DWORD value, int totalSteps, int step, bool takeAsStart, bool takeAsEnd) {
  int asInt = static_cast<int>(value);
  TakeValues(&asInt, 1, step, takeAsStart, takeAsEnd);
  // Casting back to DWORD makes values with the top bit set count as large unsigned numbers, and
  // the mask is stepped as one number rather than by byte. For example, 0xFF to 0x1FF in 2 steps
  // gives 0x17F at step 1.
  return static_cast<DWORD>(StepComponent(static_cast<DWORD>(startValue[0]), static_cast<DWORD>(endValue[0]),
                                          totalSteps, step));
}

CWideString tagTProperty::Rewrite(const wchar_t* image, const wchar_t* key, const wchar_t* value) {
  const wchar_t* valueStart = nullptr;
  const wchar_t* valueEnd = nullptr;
  // When there is no match, the image comes back unchanged and prefix and suffix are left as they
  // were.
  if (!FindQuotedValue(image, key, &valueStart, &valueEnd)) return CWideString(image);
  // The texts around the value are taken from the first string seen and kept
  // for the run.
  if (prefix.IsEmpty()) prefix.Assign(image, static_cast<int>(valueStart - image));
  if (suffix.IsEmpty()) suffix.Assign(valueEnd);
  CWideString result(prefix);
  result.Append(value);
  result.Append(suffix);
  return result;
}

CWideString tagTProperty::StepImageRect(const wchar_t* image, const wchar_t* key, int totalSteps, int step,
                                        bool takeAsStart, bool takeAsEnd) {
  const wchar_t* valueStart = nullptr;
  const wchar_t* valueEnd = nullptr;
  if (!FindQuotedValue(image, key, &valueStart, &valueEnd)) return CWideString(image);
  CWideString current(valueStart, static_cast<int>(valueEnd - valueStart));
  RECT stepped = StepRect(ReadRectValue(current.GetData()), totalSteps, step, takeAsStart, takeAsEnd);
  CWideString value;
  // The stepped rect is written as four comma-separated integers.
  value.SmallFormat(L"%d,%d,%d,%d", stepped.left, stepped.top, stepped.right, stepped.bottom);
  return Rewrite(image, key, value.GetData());
}

CWideString tagTProperty::StepImageDest(const wchar_t* image, int totalSteps, int step, bool takeAsStart,
                                        bool takeAsEnd) {
  return StepImageRect(image, L"dest='", totalSteps, step, takeAsStart, takeAsEnd);
}

CWideString tagTProperty::StepImageSource(const wchar_t* image, int totalSteps, int step, bool takeAsStart,
                                          bool takeAsEnd) {
  return StepImageRect(image, L"source='", totalSteps, step, takeAsStart, takeAsEnd);
}

CWideString tagTProperty::StepImageCorner(const wchar_t* image, int totalSteps, int step, bool takeAsStart,
                                          bool takeAsEnd) {
  return StepImageRect(image, L"corner='", totalSteps, step, takeAsStart, takeAsEnd);
}

CWideString tagTProperty::StepImageFade(const wchar_t* image, int totalSteps, int step, bool takeAsStart,
                                        bool takeAsEnd) {
  const wchar_t* valueStart = nullptr;
  const wchar_t* valueEnd = nullptr;
  if (!FindQuotedValue(image, L"fade='", &valueStart, &valueEnd)) return CWideString(image);
  CWideString current(valueStart, static_cast<int>(valueEnd - valueStart));
  // wcstol stops at the first character that is not part of a number and gives 0 when there are no
  // digits.
  int stepped = StepInt(static_cast<int>(wcstol(current.GetData(), nullptr, 10)), totalSteps, step, takeAsStart,
                        takeAsEnd);
  CWideString value;
  value.SmallFormat(L"%d", stepped);
  return Rewrite(image, L"fade='", value.GetData());
}

CWideString tagTProperty::StepImageMask(const wchar_t* image, int totalSteps, int step, bool takeAsStart,
                                        bool takeAsEnd) {
  const wchar_t* valueStart = nullptr;
  const wchar_t* valueEnd = nullptr;
  if (!FindQuotedValue(image, L"mask='", &valueStart, &valueEnd)) return CWideString(image);
  CWideString current(valueStart, static_cast<int>(valueEnd - valueStart));
  DWORD stepped = StepUnsigned(ReadColorValue(current.GetData()), totalSteps, step, takeAsStart, takeAsEnd);
  // Written back in the form the image string reads a mask in.
  CWideString value;
  value.SmallFormat(L"#%08X", stepped);
  return Rewrite(image, L"mask='", value.GetData());
}

tagTActionGroup::~tagTActionGroup() {
  // The array holds raw pointers, and the group owns them, so it deletes each property here.
  for (int i = 0; i < properties.GetSize(); ++i) delete GetProperty(i);
}

tagTActionGroup* tagTActionGroup::Clone() const {
  tagTActionGroup* copy = new (std::nothrow) tagTActionGroup;
  if (copy == nullptr) return nullptr;
  copy->interval = interval;
  copy->totalTime = totalTime;
  copy->autoStart = autoStart;
  copy->loop = loop;
  copy->reverse = reverse;
  copy->eventValue = eventValue;
  copy->notifyType = notifyType;
  copy->messageType = messageType;
  copy->name = name;
  for (int i = 0; i < properties.GetSize(); ++i) {
    // The implicit copy takes prefix, suffix and the start and end values along with the rest. A
    // clone made mid-run therefore carries that run's state.
    tagTProperty* property = new (std::nothrow) tagTProperty(*GetProperty(i));
    if (property == nullptr || !copy->properties.Add(property)) {
      delete property;
      // Deleting the partial copy frees, through its destructor, the properties already added. The
      // failed one was never added, so it is deleted on its own.
      delete copy;
      return nullptr;
    }
  }
  return copy;
}

}  // namespace Zorvik
