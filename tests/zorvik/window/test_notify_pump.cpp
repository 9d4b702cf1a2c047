/*
 * Tests how CNotifyPump routes a notification to a handler. Each test pump keeps a static table of
 * rows (type, sender name, signature, handler) chained to its base class's table, and overrides
 * GetMessageMap so dispatch starts from the most derived table. The parameterised cases check
 * which row DispatchToMaps picks for a type and sender. The RouteNotify tests check that a
 * notification naming a virtual window first goes to the pump registered under that name, matched
 * without regard to case, and reaches the window's own tables only when no such pump handles it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CControlUI.h"
#include "forms/CNotifyPump.h"

using namespace Zorvik;

namespace {

// A base pump that handles "timer" and a derived pump with its own rows; each
// handler records what it saw.
class BasePump : public CNotifyPump {
 public:
  // Every handler appends here, so a case expecting exactly one entry also fails if two rows fire.
  std::vector<std::string> calls;

  static const TNotifyMap* GetThisMessageMap() {
    static const TNotifyMapEntry entries[] = {
        {L"timer", L"", kNotifyRecord, static_cast<NotifyRecordHandler>(&BasePump::OnTimer), nullptr},
        {L"click", L"", kNotifyRecord, static_cast<NotifyRecordHandler>(&BasePump::OnBaseClick), nullptr},
        {},
    };
    // Linking to CNotifyPump's table lets a type not listed here be looked up there; the static
    // local is built once and shared by every instance.
    static const TNotifyMap map = {&CNotifyPump::GetThisMessageMap, entries};
    return &map;
  }

  void OnTimer(TNotifyRecord&) { calls.push_back("base timer"); }
  void OnBaseClick(TNotifyRecord&) { calls.push_back("base click"); }

 protected:
  // Without this override, dispatch would not start from this class's table.
  const TNotifyMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

class DerivedPump : public BasePump {
 public:
  void AddVirtualWindow(const wchar_t* name, CNotifyPump* pump) { m_virtualWindows.Insert(name, pump); }

  static const TNotifyMap* GetThisMessageMap() {
    // The two any-sender click rows sit on both sides of the named row. This lets the cases show
    // that the named row wins wherever it stands, and that the later any-sender row wins over the
    // earlier one.
    static const TNotifyMapEntry entries[] = {
        {L"click", L"", kNotifyRecord, static_cast<NotifyRecordHandler>(&DerivedPump::OnFirstAnyClick), nullptr},
        {L"click", L"ok", kNotifyRecord, static_cast<NotifyRecordHandler>(&DerivedPump::OnOkClick), nullptr},
        {L"click", L"", kNotifyRecord, static_cast<NotifyRecordHandler>(&DerivedPump::OnLastAnyClick), nullptr},
        {L"selectchanged", L"", kNotifyParams, nullptr, static_cast<NotifyParamHandler>(&DerivedPump::OnParams)},
        {},
    };
    // Chaining to BasePump makes "timer" reach OnTimer. BasePump's own click row is never reached
    // while these click rows match.
    static const TNotifyMap map = {&BasePump::GetThisMessageMap, entries};
    return &map;
  }

  void OnFirstAnyClick(TNotifyRecord&) { calls.push_back("first any click"); }
  void OnOkClick(TNotifyRecord& notify) { calls.push_back("ok click from " + Narrow(notify.sender->GetName())); }
  void OnLastAnyClick(TNotifyRecord&) { calls.push_back("last any click"); }
  void OnParams(WPARAM wParam, LPARAM lParam) {
    calls.push_back("params " + std::to_string(wParam) + " " + std::to_string(lParam));
  }

  // Keeps only the low byte of each character; this is enough for the ASCII sender names used
  // here.
  static std::string Narrow(const CWideString& text) {
    std::string out;
    for (const wchar_t* p = text.GetData(); *p; ++p) out += static_cast<char>(*p);
    return out;
  }

 protected:
  const TNotifyMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

struct NotifyCase {
  const wchar_t* type;
  const wchar_t* sender;
  const char* expected;  // the recorded call, or null when nothing handles it
};

class NotifyPumpRouting : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(NotifyPumpRouting, ReachesTheExpectedHandler) {
  const NotifyCase& c = GetParam();
  CControlUI sender;
  sender.SetName(c.sender);
  TNotifyRecord notify;
  notify.type = c.type;
  notify.sender = &sender;
  // These values appear in the expected "params 3 4" of the parameter-signature case.
  notify.wParam = 3;
  notify.lParam = 4;
  DerivedPump pump;
  // The result tells whether a row handled the notification. A null expectation requires false and
  // no recorded call.
  bool handled = pump.DispatchToMaps(notify);
  if (c.expected == nullptr) {
    EXPECT_FALSE(handled);
    EXPECT_TRUE(pump.calls.empty());
  } else {
    EXPECT_TRUE(handled);
    ASSERT_EQ(pump.calls.size(), 1u);
    EXPECT_EQ(pump.calls[0], c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, NotifyPumpRouting,
    ::testing::Values(
        // A row naming the sender wins over rows for any sender, wherever it stands.
        NotifyCase{L"click", L"ok", "ok click from ok"},
        // Of several rows for any sender the last one counts.
        NotifyCase{L"click", L"cancel", "last any click"},
        // Names and types are compared exactly.
        NotifyCase{L"click", L"OK", "last any click"}, NotifyCase{L"Click", L"ok", nullptr},
        // A type the class does not list goes on to its base class's map.
        NotifyCase{L"timer", L"", "base timer"},
        // The parameter signature gets wParam and lParam.
        NotifyCase{L"selectchanged", L"list", "params 3 4"},
        NotifyCase{L"itemselect", L"list", nullptr}));

TEST(NotifyPump, TheBaseMapAloneHandlesNothing) {
  CNotifyPump pump;
  CControlUI sender;
  TNotifyRecord notify;
  notify.type = L"click";
  notify.sender = &sender;
  EXPECT_FALSE(pump.DispatchToMaps(notify));
}

// The name differs from the registered one only in case. The page's any-sender click row handles
// it, so the window's own rows never run.
TEST(NotifyPump, AVirtualWindowNameRoutesToItsPumpIgnoringCase) {
  DerivedPump window;
  BasePump page;
  window.AddVirtualWindow(L"SettingsPage", &page);
  CControlUI sender;
  sender.SetName(L"ok");
  TNotifyRecord notify;
  notify.type = L"click";
  notify.sender = &sender;
  notify.virtualWindowName = L"settingspage";
  window.RouteNotify(notify);
  EXPECT_EQ(page.calls, std::vector<std::string>{"base click"});
  EXPECT_TRUE(window.calls.empty());
}

// The registered page has no rows, so the window's named "ok" row handles the click instead.
TEST(NotifyPump, AVirtualWindowThatDoesNotHandleFallsBackToTheWindowsOwnMaps) {
  DerivedPump window;
  CNotifyPump emptyPage;
  window.AddVirtualWindow(L"page", &emptyPage);
  CControlUI sender;
  sender.SetName(L"ok");
  TNotifyRecord notify;
  notify.type = L"click";
  notify.sender = &sender;
  notify.virtualWindowName = L"page";
  window.RouteNotify(notify);
  EXPECT_EQ(window.calls, std::vector<std::string>{"ok click from ok"});
}

// No pump is registered under "nowhere", so "timer" passes through DerivedPump's table to
// BasePump's.
TEST(NotifyPump, AnUnknownVirtualWindowNameUsesTheWindowsOwnMaps) {
  DerivedPump window;
  CControlUI sender;
  TNotifyRecord notify;
  notify.type = L"timer";
  notify.sender = &sender;
  notify.virtualWindowName = L"nowhere";
  window.RouteNotify(notify);
  EXPECT_EQ(window.calls, std::vector<std::string>{"base timer"});
}

}  // namespace
