#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/CControlUI.h"
#include "core/IWantsTabUI.h"

namespace ZorvikTest {

// One event as a control received it.
struct TRecordedEvent {
  int type;
  Zorvik::CControlUI* sender;
  POINT mousePoint;
  wchar_t key;
  WORD keyState;
  WPARAM wParam;
  LPARAM lParam;
};

// A control that records every event it gets, every attribute applied to it
// and its destruction; its flags, class name and Tab wish are set by the
// test. The base's handling still runs after recording.
class RecordingControlUI : public Zorvik::CControlUI, public Zorvik::IWantsTabUI {
 public:
  RecordingControlUI() = default;
  explicit RecordingControlUI(const wchar_t* name) { SetName(name); }
  ~RecordingControlUI() override;

  const wchar_t* GetClass() const override { return m_className.c_str(); }
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override { return m_controlFlags; }
  void DoEvent(Zorvik::TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  bool Activate() override;
  void DoPostPaint(HDC hdc, const RECT& paint) override;
  bool WantsTab() const override { return m_wantsTab; }

  // Number of events of this type received so far.
  int CountEvents(int type) const;
  // Event types in the order they came.
  std::vector<int> EventTypes() const;
  int CountAttribute(const wchar_t* name) const;

  std::vector<TRecordedEvent> events;
  std::vector<std::wstring> attributes;  // "name=value"
  int activations = 0;
  int postPaints = 0;
  // Set by the test: what the control answers.
  UINT m_controlFlags = 0;
  std::wstring m_className = L"RecordingControlUI";
  bool m_answersWantsTab = false;
  bool m_wantsTab = false;
  // When set, events are recorded but not handed to the base.
  bool m_swallowEvents = false;
  // Set to true when the control is destroyed (the flag outlives it).
  bool* m_destroyedFlag = nullptr;
};

}  // namespace ZorvikTest
