#pragma once

#include <string>
#include <vector>

#include "core/INotifyUI.h"

namespace ZorvikTest {

// One notification as the window's notifier received it.
struct TRecordedNotify {
  std::wstring type;
  std::wstring virtualWindowName;
  Zorvik::CControlUI* sender;
  POINT mousePoint;
  WPARAM wParam;
  LPARAM lParam;
};

// A window notifier that keeps what it is told.
class RecordingNotifier : public Zorvik::INotifyUI {
 public:
  void Notify(Zorvik::TNotifyRecord& notify) override {
    notes.push_back({notify.type.GetData(), notify.virtualWindowName.GetData(), notify.sender, notify.mousePoint,
                     notify.wParam, notify.lParam});
  }
  int Count(const wchar_t* type) const {
    int count = 0;
    for (const TRecordedNotify& note : notes) count += note.type == type ? 1 : 0;
    return count;
  }
  std::vector<TRecordedNotify> notes;
};

}  // namespace ZorvikTest
