/*
 * Covers how CDelegateList manages and invokes its delegates. Adding a delegate fails when one
 * with the same receiver, function and filter is already listed, even if the bound parameter
 * differs. Invoke calls the delegates in the order they were added and stops at the first one that
 * returns false. A string filter matches notification types and a number filter matches event
 * types; a delegate whose filter does not match is skipped and the list continues. Recorder logs
 * each call as name and bound parameter, along with the argument it received, so the tests can
 * check both order and payload.
 */
#include "base/CDelegate.h"
#include "base/CDelegateList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::CDelegate;
using Zorvik::CDelegateList;
using Zorvik::CFunctionDelegate;
using Zorvik::TEventRecord;
using Zorvik::TNotifyRecord;

namespace {

// Records each call as "<handler>:<bound parameter>".
class Recorder {
 public:
  // The three handlers differ only in their log name and answer. Decline returns false, which is
  // what stops a list.
  bool Accept(void* argument, long param) { return Record("accept", argument, param, true); }
  bool Decline(void* argument, long param) { return Record("decline", argument, param, false); }
  bool Other(void* argument, long param) { return Record("other", argument, param, true); }

  // calls and arguments are parallel: each call appends one entry to both.
  std::vector<std::string> calls;
  std::vector<void*> arguments;

 private:
  bool Record(const char* name, void* argument, long param, bool answer) {
    calls.push_back(std::string(name) + ":" + std::to_string(param));
    arguments.push_back(argument);
    return answer;
  }
};

typedef CDelegate<Recorder, Recorder, long> RecorderDelegate;

// A global record, because plain function handlers have no receiver object to record into.
std::vector<std::string> g_functionCalls;

bool PlainHandler(void*, const char* param) {
  g_functionCalls.push_back(param);
  return true;
}

}  // namespace

// Add returns false for a duplicate. The parameter does not count, so binding 2 instead of 1 still
// matches the first entry.
TEST(Delegates, TheSameDelegateIsListedOnceWhateverItsParameter) {
  Recorder recorder;
  CDelegateList list;
  EXPECT_TRUE(list.Add(RecorderDelegate(&recorder, &Recorder::Accept, nullptr, 1)));
  EXPECT_FALSE(list.Add(RecorderDelegate(&recorder, &Recorder::Accept, nullptr, 1)));
  EXPECT_FALSE(list.Add(RecorderDelegate(&recorder, &Recorder::Accept, nullptr, 2)));
  EXPECT_EQ(list.GetSize(), 1);

  // Another function, receiver or filter makes another delegate.
  Recorder second;
  EXPECT_TRUE(list.Add(RecorderDelegate(&recorder, &Recorder::Other, nullptr, 1)));
  EXPECT_TRUE(list.Add(RecorderDelegate(&second, &Recorder::Accept, nullptr, 1)));
  EXPECT_TRUE(list.Add(RecorderDelegate(&recorder, &Recorder::Accept, L"click", 1)));
  // The number 13 is an event-type filter and L"click" a notification filter. Each makes a
  // delegate distinct from the unfiltered one.
  EXPECT_TRUE(list.Add(RecorderDelegate(&recorder, &Recorder::Accept, 13, 1)));
  EXPECT_EQ(list.GetSize(), 5);

  list.Invoke(static_cast<Zorvik::CControlUI*>(nullptr));
  // The first one added keeps its own parameter.
  EXPECT_EQ(recorder.calls[0], "accept:1");
}

// Decline returns false, so Other never runs and Invoke returns false. This holds for both
// notification and event arguments. An empty list returns true.
TEST(Delegates, TheListStopsAtTheFirstHandlerThatDeclines) {
  Recorder recorder;
  CDelegateList list;
  list.Add(RecorderDelegate(&recorder, &Recorder::Accept, nullptr, 1));
  list.Add(RecorderDelegate(&recorder, &Recorder::Decline, nullptr, 2));
  list.Add(RecorderDelegate(&recorder, &Recorder::Other, nullptr, 3));

  TNotifyRecord notify;
  notify.type = L"click";
  EXPECT_FALSE(list.Invoke(&notify));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"accept:1", "decline:2"}));
  EXPECT_EQ(recorder.arguments[1], &notify);

  recorder.calls.clear();
  TEventRecord event{};
  EXPECT_FALSE(list.Invoke(&event));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"accept:1", "decline:2"}));

  CDelegateList empty;
  EXPECT_FALSE(empty.HasDelegates());
  EXPECT_TRUE(empty.Invoke(&notify));
  EXPECT_TRUE(empty.Invoke(&event));
}

// The "selectchanged" filter skips Decline for a click, so Accept runs and the list returns true.
// For selectchanged itself, Decline runs and stops the list before Accept.
TEST(Delegates, ANotificationFilterSkipsOtherTypesAndLetsTheListGoOn) {
  Recorder recorder;
  CDelegateList list;
  list.Add(RecorderDelegate(&recorder, &Recorder::Decline, L"selectchanged", 1));
  list.Add(RecorderDelegate(&recorder, &Recorder::Accept, nullptr, 2));

  TNotifyRecord click;
  click.type = L"click";
  EXPECT_TRUE(list.Invoke(&click));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"accept:2"}));

  recorder.calls.clear();
  TNotifyRecord select;
  select.type = L"selectchanged";
  EXPECT_FALSE(list.Invoke(&select));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"decline:1"}));
}

// Event type 14 misses the filter of 15 and falls through to Accept. Type 15 hits Decline, which
// stops the list and receives the event's address.
TEST(Delegates, AnEventTypeFilterSkipsOtherEventsAndLetsTheListGoOn) {
  Recorder recorder;
  CDelegateList list;
  list.Add(RecorderDelegate(&recorder, &Recorder::Decline, 15, 1));
  list.Add(RecorderDelegate(&recorder, &Recorder::Accept, nullptr, 2));

  TEventRecord buttonUp{};
  buttonUp.type = 14;
  EXPECT_TRUE(list.Invoke(&buttonUp));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"accept:2"}));

  recorder.calls.clear();
  TEventRecord rightDown{};
  rightDown.type = 15;
  EXPECT_FALSE(list.Invoke(&rightDown));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"decline:1"}));
  EXPECT_EQ(recorder.arguments.back(), &rightDown);
}

TEST(Delegates, PlainFunctionsAndRemoveAll) {
  g_functionCalls.clear();
  CDelegateList list;
  EXPECT_TRUE(list.Add(CFunctionDelegate<const char*>(&PlainHandler, nullptr, "first")));
  // The same function with the same filter is a duplicate even with the bound string "again".
  EXPECT_FALSE(list.Add(CFunctionDelegate<const char*>(&PlainHandler, nullptr, "again")));
  EXPECT_TRUE(list.HasDelegates());
  EXPECT_TRUE(list.Invoke(static_cast<Zorvik::CControlUI*>(nullptr)));
  EXPECT_EQ(g_functionCalls, (std::vector<std::string>{"first"}));

  list.RemoveAll();
  EXPECT_FALSE(list.HasDelegates());
  // After RemoveAll, Invoke calls nothing and still returns true.
  EXPECT_TRUE(list.Invoke(static_cast<Zorvik::CControlUI*>(nullptr)));
  EXPECT_EQ(g_functionCalls.size(), 1u);
}

namespace {

// Its handler empties the very list that is invoking it.
class SelfClearing {
 public:
  explicit SelfClearing(CDelegateList* list) : m_list(list) {}
  bool Clear(void*, int) {
    ++calls;
    m_list->RemoveAll();
    return true;
  }
  int calls = 0;

 private:
  CDelegateList* m_list;
};

}  // namespace

// The first handler clears the list, so the second is never called. Invoke still returns true and
// the list ends up empty.
TEST(Delegates, AHandlerMayEmptyItsOwnList) {
  CDelegateList list;
  SelfClearing first(&list);
  SelfClearing second(&list);
  list.Add(CDelegate<SelfClearing, SelfClearing, int>(&first, &SelfClearing::Clear, nullptr, 0));
  list.Add(CDelegate<SelfClearing, SelfClearing, int>(&second, &SelfClearing::Clear, nullptr, 0));
  EXPECT_TRUE(list.Invoke(static_cast<Zorvik::CControlUI*>(nullptr)));
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  EXPECT_FALSE(list.HasDelegates());
}
