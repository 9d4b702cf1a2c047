#pragma once

#include <cwchar>

#include "RecordingControlUI.h"
#include "TestContainerUI.h"

namespace ZorvikTest {

// Controls that a form window's builder callback makes for the window-base
// tests, so that they need no real layouts or controls: "Box" is a test
// container that puts children at their "pos"; "Fake..." elements are
// recording controls answering the class names that the caption hit test
// looks for ("FakeButton" in lower case, since the names are compared
// without regard to case); "Recording" keeps the recording control's own.
inline Zorvik::CControlUI* MakeFormFake(const wchar_t* element) {
  if (wcscmp(element, L"Box") == 0) return new TestContainerUI();
  static const struct {
    const wchar_t* element;
    const wchar_t* className;
  } kFakes[] = {
      {L"FakeLabel", L"LabelUI"},   {L"FakeText", L"TextUI"},     {L"FakeButton", L"buttonui"},
      {L"FakeOption", L"OptionUI"}, {L"FakeSlider", L"SliderUI"}, {L"Recording", L"RecordingControlUI"},
  };
  for (const auto& fake : kFakes) {
    if (wcscmp(element, fake.element) == 0) {
      auto* control = new RecordingControlUI();
      control->m_className = fake.className;
      return control;
    }
  }
  return nullptr;
}

// A 300 x 200 form with a 40-pixel caption band, 4-pixel sizing borders and
// one fake of each kind in the band (at x 10, 70, 130, 190 and 250, 50 wide,
// y 10 to 30), the window buttons below it and a recording control that
// takes focus.
inline const wchar_t* CaptionForm() {
  return L"<Window size=\"300,200\" caption=\"0,0,0,40\" sizebox=\"4,4,4,4\">"
         L"<Box name=\"root\">"
         L"<FakeLabel name=\"label\" pos=\"10,10,60,30\" />"
         L"<FakeText name=\"text\" pos=\"70,10,120,30\" />"
         L"<FakeButton name=\"button\" pos=\"130,10,180,30\" />"
         L"<FakeOption name=\"option\" pos=\"190,10,240,30\" />"
         L"<FakeSlider name=\"slider\" pos=\"250,10,290,30\" />"
         L"<Recording name=\"closebtn\" pos=\"10,60,40,80\" />"
         L"<Recording name=\"minbtn\" pos=\"50,60,80,80\" />"
         L"<Recording name=\"maxbtn\" pos=\"90,60,120,80\" />"
         L"<Recording name=\"restorebtn\" pos=\"130,60,160,80\" visible=\"false\" />"
         L"<Recording name=\"keys\" pos=\"10,100,290,190\" />"
         L"</Box></Window>";
}

}  // namespace ZorvikTest
