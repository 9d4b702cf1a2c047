/*
 * A test control that logs each event, attribute and activation into public vectors and counters,
 * then forwards to CControlUI unless told to swallow events; the counting helpers read those logs
 * back.
 */
#include "RecordingControlUI.h"

namespace ZorvikTest {

RecordingControlUI::~RecordingControlUI() {
  if (m_destroyedFlag) *m_destroyedFlag = true;
}

LPVOID RecordingControlUI::GetInterface(const wchar_t* name) {
  // Answers the WantsTab query only when the test asked it to, so by default the base's answer
  // stands.
  if (m_answersWantsTab && name && wcscmp(name, L"WantsTab") == 0) {
    return static_cast<Zorvik::IWantsTabUI*>(this);
  }
  return CControlUI::GetInterface(name);
}

void RecordingControlUI::DoEvent(Zorvik::TEventRecord& event) {
  // Recording happens before the swallow check, so swallowed events still show up in the log.
  events.push_back({event.type, event.sender, event.mousePoint, event.key, event.keyState, event.wParam,
                    event.lParam});
  if (!m_swallowEvents) CControlUI::DoEvent(event);
}

void RecordingControlUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  attributes.push_back(std::wstring(name ? name : L"") + L"=" + (value ? value : L""));
  CControlUI::SetAttribute(name, value);
}

bool RecordingControlUI::Activate() {
  ++activations;
  return CControlUI::Activate();
}

void RecordingControlUI::DoPostPaint(HDC, const RECT&) { ++postPaints; }

int RecordingControlUI::CountEvents(int type) const {
  int count = 0;
  for (const TRecordedEvent& event : events) count += event.type == type ? 1 : 0;
  return count;
}

std::vector<int> RecordingControlUI::EventTypes() const {
  std::vector<int> types;
  for (const TRecordedEvent& event : events) types.push_back(event.type);
  return types;
}

int RecordingControlUI::CountAttribute(const wchar_t* name) const {
  std::wstring prefix = std::wstring(name) + L"=";
  int count = 0;
  // The prefix includes the '=', so counting "pos" matches "pos=1,2" but not "position=1".
  for (const std::wstring& attribute : attributes) count += attribute.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return count;
}

}  // namespace ZorvikTest
