/*
 * Tests for TAnimTimer, which binds an owner, one of its member functions and a parameter to a
 * clock that advances by an interval toward a total. Also tests CAnimTimerList, which owns and
 * deletes the timers added to it. Clock is the owner: its Step records the time each tick reports
 * and the calling thread under a mutex, because started timers tick on another thread while the
 * test thread reads. Most timing tests call Tick directly, so clock sequences are deterministic.
 * Others start the system timer and poll the atomic tick count to show that stop, deletion,
 * copying and failed starts never race a tick.
 */
#include "base/CAnimTimerList.h"
#include "base/TAnimTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using Zorvik::CAnimTimerList;
using Zorvik::IAnimTimer;
using Zorvik::TAnimTimer;

namespace {

// Owner whose member records the clock at each tick.
class Clock {
 public:
  // The tag counter counts member calls separately from ticks, so tests can compare the two
  // counts.
  void Step(IAnimTimer* timer, int* tag) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_times.push_back(timer->GetCurrentTime());
    m_threads.push_back(GetCurrentThreadId());
    if (tag) ++*tag;
    ++ticks;
  }
  // The vectors are copied under the lock, so a tick arriving on the timer thread cannot change
  // them while they are read.
  std::vector<int> Times() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_times;
  }
  std::vector<DWORD> Threads() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads;
  }
  // The count is atomic so waiting loops can poll it without taking the mutex.
  std::atomic<int> ticks{0};

 private:
  std::mutex m_mutex;
  std::vector<int> m_times;
  std::vector<DWORD> m_threads;
};

// The owner and member class are both Clock, and the parameter is an int pointer passed through to
// Step.
typedef TAnimTimer<Clock, Clock, int*> ClockTimer;

// Counts the stops the tick asks for, and its own destruction.
class CountingTimer : public ClockTimer {
 public:
  CountingTimer(Clock* clock, int* tag, int interval, int total, bool autoStart, bool loop, bool reverse,
                int* destroyed = nullptr)
      : ClockTimer(clock, &Clock::Step, tag, interval, total, autoStart, loop, reverse), m_destroyed(destroyed) {}
  ~CountingTimer() override {
    if (m_destroyed) ++*m_destroyed;
  }
  // Counts every stop, including the one a tick asks for on reaching the end, then runs the real
  // stop.
  void Stop() override {
    ++stops;
    ClockTimer::Stop();
  }
  int stops = 0;

 private:
  int* m_destroyed;
};

struct ClockCase {
  int interval;
  int total;
  bool loop;
  bool reverse;
  std::vector<int> times;  // the clock the member sees, tick by tick
  // This is the 1-based tick after which the first stop was seen.
  int stopAfterTick;       // 0 = never within these ticks
};

}  // namespace

// With interval 30 and total 100, the clock reads 30, 60, 90, then is clamped to 100 and stops at
// tick 4. A total of 0 never stops. Looping wraps to 0 after the end. Reversing runs back down to
// 0 and stops, and a reversing loop bounces between the ends.
TEST(AnimTimer, TheClockAdvancesTickByTick) {
  const ClockCase cases[] = {
      {30, 100, false, false, {30, 60, 90, 100}, 4},
      {10, 50, false, false, {10, 20, 30, 40, 50}, 5},
      {25, 60, false, false, {25, 50, 60}, 3},
      {50, 0, false, false, {0, 50, 100, 150, 200, 250, 300}, 0},
      {30, 20, false, false, {20, 50, 80, 110}, 0},
      {10, 30, true, false, {10, 20, 30, 0, 10, 20, 30, 0}, 0},
      {10, 30, false, true, {10, 20, 30, 20, 10, 0}, 6},
      {10, 30, true, true, {10, 20, 30, 20, 10, 0, 10, 20, 30, 20}, 0},
      {20, 50, false, true, {20, 40, 50, 30, 10, 0}, 6},
  };
  for (const ClockCase& c : cases) {
    Clock clock;
    int tagged = 0;
    CountingTimer timer(&clock, &tagged, c.interval, c.total, false, c.loop, c.reverse);
    int stoppedAt = 0;
    for (size_t i = 0; i < c.times.size(); ++i) {
      timer.Tick();
      if (timer.stops > 0 && stoppedAt == 0) stoppedAt = static_cast<int>(i + 1);
    }
    std::string label = "interval " + std::to_string(c.interval) + " total " + std::to_string(c.total) +
                        (c.loop ? " loop" : "") + (c.reverse ? " reverse" : "");
    EXPECT_EQ(clock.Times(), c.times) << label;
    EXPECT_EQ(stoppedAt, c.stopAfterTick) << label;
    // Every tick calls the member once with the tag, so the tag counter equals the number of
    // ticks.
    EXPECT_EQ(tagged, static_cast<int>(c.times.size())) << label;
  }
}

TEST(AnimTimer, ConstructionNormalisesTheTiming) {
  Clock clock;
  ClockTimer clamped(&clock, &Clock::Step, nullptr, -5, 100, false, false, false);
  // A negative interval is clamped to 0.
  EXPECT_EQ(clamped.GetInterval(), 0);
  EXPECT_EQ(clamped.GetTotalTime(), 100);
  ClockTimer shortTotal(&clock, &Clock::Step, nullptr, 40, 10, true, true, true);
  EXPECT_EQ(shortTotal.GetTotalTime(), 40);
  EXPECT_EQ(shortTotal.GetCurrentTime(), 10);
  EXPECT_TRUE(shortTotal.IsBackward());
  EXPECT_TRUE(shortTotal.IsAutoStart());
  EXPECT_TRUE(shortTotal.IsLoop());
  EXPECT_TRUE(shortTotal.IsReverse());
  ClockTimer noTotal(&clock, &Clock::Step, nullptr, 40, 0, false, false, false);
  EXPECT_EQ(noTotal.GetTotalTime(), 0);
  EXPECT_EQ(noTotal.GetCurrentTime(), 0);
}

TEST(AnimTimer, AStopRewindsTheClockToOneInterval) {
  Clock clock;
  int tag = 0;
  ClockTimer timer(&clock, &Clock::Step, &tag, 30, 100, false, false, false);
  timer.Tick();
  timer.Tick();
  // The member saw 30 and then 60. The current time already holds 90, the value the next tick
  // would report.
  EXPECT_EQ(timer.GetCurrentTime(), 90);
  timer.Stop();
  // A stop rewinds the clock to one interval, ready for the next start.
  EXPECT_EQ(timer.GetCurrentTime(), 30);
  EXPECT_EQ(timer.GetResolution(), 0u);
}

TEST(AnimTimer, ARealMultimediaTimerTicksAtThirtySixtyNinetyAndAHundredThenStops) {
  Clock clock;
  int tag = 0;
  ClockTimer timer(&clock, &Clock::Step, &tag, 30, 100, false, false, false);
  ASSERT_TRUE(timer.Start());
  EXPECT_TRUE(timer.IsRunning());
  // Generous: four ticks of 30 ms, on however slow a machine.
  for (int waited = 0; waited < 10000 && (clock.ticks < 4 || timer.IsRunning()); waited += 10) Sleep(10);
  EXPECT_FALSE(timer.IsRunning());
  // The extra wait shows that no fifth tick follows the stop.
  Sleep(150);
  EXPECT_EQ(clock.Times(), (std::vector<int>{30, 60, 90, 100}));
  // Started ticks run on a thread other than the test's own thread.
  for (DWORD thread : clock.Threads()) EXPECT_NE(thread, GetCurrentThreadId());
}

TEST(AnimTimer, NoTickArrivesAfterStopOrDestruction) {
  Clock clock;
  int tag = 0;
  // A total of 0 ticks until it is stopped.
  ClockTimer timer(&clock, &Clock::Step, &tag, 5, 0, false, false, false);
  ASSERT_TRUE(timer.Start());
  for (int waited = 0; waited < 10000 && clock.ticks < 3; waited += 5) Sleep(5);
  timer.Stop();
  int afterStop = clock.ticks;
  Sleep(100);
  // Once Stop returns, no further tick reaches the owner.
  EXPECT_EQ(clock.ticks, afterStop);
  EXPECT_GE(afterStop, 3);

  Clock other;
  auto* doomed = new ClockTimer(&other, &Clock::Step, &tag, 5, 0, false, false, false);
  ASSERT_TRUE(doomed->Start());
  for (int waited = 0; waited < 10000 && other.ticks < 3; waited += 5) Sleep(5);
  // Deleting a running timer stops it as well.
  delete doomed;
  int afterDelete = other.ticks;
  Sleep(100);
  EXPECT_EQ(other.ticks, afterDelete);
}

namespace {

// Lingers on the timer thread in the stop that its last tick asks for, after
// the system timer is already ended, the way a slow thread would.
class LingeringTimer : public ClockTimer {
 public:
  // With interval 10 and total 20, the second tick reaches the end and asks for the stop from the
  // timer thread. m_owner records the constructing thread so the two callers can be told apart.
  LingeringTimer(Clock* clock, HANDLE stopped, std::atomic<bool>* lingerDone)
      : ClockTimer(clock, &Clock::Step, nullptr, 10, 20, false, false, false),
        m_owner(GetCurrentThreadId()), m_stopped(stopped), m_lingerDone(lingerDone) {}
  void Stop() override {
    ClockTimer::Stop();
    // A stop on the test thread, such as the one deletion runs, returns at once without lingering.
    if (GetCurrentThreadId() == m_owner) return;
    // The members are copied first, so nothing is read from the timer once the event lets the test
    // go on to delete it.
    HANDLE stopped = m_stopped;
    std::atomic<bool>* lingerDone = m_lingerDone;
    SetEvent(stopped);
    // The 200 ms sleep holds the timer thread inside the tick. lingerDone being true right after
    // delete shows that deletion waited for it.
    Sleep(200);
    lingerDone->store(true);
  }

 private:
  DWORD m_owner;
  HANDLE m_stopped;
  std::atomic<bool>* m_lingerDone;
};

}  // namespace

// A timer deleted while its last tick is still on its way out of it waits
// for that tick instead of freeing the timer under it.
TEST(AnimTimer, DeletionWaitsForATickThatEndedItsOwnTimer) {
  Clock clock;
  // A manual-reset event, initially not signalled, is set by the lingering stop.
  HANDLE stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> lingerDone{false};
  auto* timer = new LingeringTimer(&clock, stopped, &lingerDone);
  ASSERT_TRUE(timer->Start());
  ASSERT_EQ(WaitForSingleObject(stopped, 10000), WAIT_OBJECT_0);
  // The timer already reports not running while its last tick is still lingering.
  EXPECT_FALSE(timer->IsRunning());
  delete timer;
  EXPECT_TRUE(lingerDone.load());
  CloseHandle(stopped);
}

// Only a timer bound to an owner, a member and a parameter calls the member.
TEST(AnimTimer, WithoutAParameterTheMemberIsNotCalled) {
  Clock clock;
  ClockTimer timer(&clock, &Clock::Step, nullptr, 10, 100, false, false, false);
  timer.Tick();
  EXPECT_EQ(clock.ticks, 0);
  // Without a parameter the member is skipped, but the clock still advances from 10 to 20.
  EXPECT_EQ(timer.GetCurrentTime(), 20);
}

// A refused start never ticks: the owner stays bound, and a later start
// that the system grants plays.
TEST(AnimTimer, AFailedStartLeavesTheTimerAbleToStartLater) {
  Clock clock;
  int tag = 0;
  // The system refuses a period of 0 ms.
  ClockTimer timer(&clock, &Clock::Step, &tag, 0, 100, false, false, false);
  EXPECT_FALSE(timer.Start());
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(clock.ticks, 0);
  // A restart with a 10 ms interval that the system grants plays, and the owner bound at
  // construction receives the ticks.
  ASSERT_TRUE(timer.Restart(10, 100, false, false));
  for (int waited = 0; waited < 10000 && clock.ticks < 2; waited += 5) Sleep(5);
  timer.Stop();
  EXPECT_GE(clock.ticks, 2);
  // Every tick reached the member with the tag, so the two counts match.
  EXPECT_EQ(tag, clock.ticks);
}

TEST(AnimTimer, ACopyIsIdleAndLeavesTheOriginalRunning) {
  Clock clock;
  int tag = 0;
  ClockTimer timer(&clock, &Clock::Step, &tag, 5, 0, false, false, false);
  ASSERT_TRUE(timer.Start());
  {
    // The copy is a separate heap timer that starts idle and compares equal to the original.
    // Deleting it leaves the original ticking.
    IAnimTimer* copy = timer.Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(static_cast<ClockTimer*>(copy)->IsRunning());
    EXPECT_TRUE(static_cast<ClockTimer*>(copy)->Equals(timer));
    delete copy;
  }
  EXPECT_TRUE(timer.IsRunning());
  int before = clock.ticks;
  for (int waited = 0; waited < 10000 && clock.ticks < before + 2; waited += 5) Sleep(5);
  EXPECT_GE(clock.ticks, before + 2);
  timer.Stop();
}

TEST(AnimTimer, TheMessageFormPostsWmTimerToItsWindow) {
  // A message-only window is enough to receive posted messages.
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // The message form takes a window, an id and a parameter instead of an owner. Each tick posts
  // WM_TIMER with the id as wParam and the parameter as lParam.
  ClockTimer timer(window, 77, 99, 10, 30, false, false, false);
  timer.Tick();
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 77u);
  EXPECT_EQ(msg.lParam, 99);
  EXPECT_EQ(timer.GetMsgTarget(), window);
  EXPECT_EQ(timer.GetMsgId(), 77u);
  EXPECT_EQ(timer.GetMsgParam(), 99);
  EXPECT_EQ(timer.GetOwner(), nullptr);
  DestroyWindow(window);
}

TEST(AnimTimerList, AnEqualTimerReplacesTheListedOne) {
  Clock clock;
  int tag = 0;
  int destroyed = 0;
  CAnimTimerList list;
  auto* first = new CountingTimer(&clock, &tag, 30, 100, false, false, false, &destroyed);
  // Adding the same pointer again or a null pointer is refused.
  EXPECT_TRUE(list.Add(first));
  EXPECT_FALSE(list.Add(first));
  EXPECT_FALSE(list.Add(nullptr));
  // Equal despite other switches: owner, member, parameter and timing match.
  auto* second = new CountingTimer(&clock, &tag, 30, 100, false, true, true, &destroyed);
  // The equal newcomer replaces the listed timer, and the list deletes the old one, so the
  // destroyed count is 1.
  EXPECT_TRUE(list.Add(second));
  EXPECT_EQ(destroyed, 1);
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0), second);

  auto* other = new CountingTimer(&clock, &tag, 40, 100, false, false, false, &destroyed);
  EXPECT_TRUE(list.Add(other));
  EXPECT_EQ(list.GetSize(), 2);
  list.RemoveAll();
  // RemoveAll deletes both listed timers, bringing the count to 3 together with the one replaced
  // earlier.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(AnimTimerList, AutoStartTimersStartOnAddAndStopAllStopsThem) {
  Clock clock;
  CAnimTimerList list;
  auto* automatic = new ClockTimer(&clock, &Clock::Step, nullptr, 10, 0, true, false, false);
  auto* manual = new ClockTimer(&clock, &Clock::Step, nullptr, 20, 0, false, false, false);
  // Adding an auto-start timer starts it. A manual timer waits for StartAll.
  list.Add(automatic);
  list.Add(manual);
  EXPECT_TRUE(automatic->IsRunning());
  EXPECT_FALSE(manual->IsRunning());
  EXPECT_FALSE(list.AllStopped());
  list.StopAll();
  EXPECT_TRUE(list.AllStopped());
  list.StartAll();
  EXPECT_TRUE(manual->IsRunning());
  EXPECT_TRUE(automatic->IsRunning());
  // Destroying the list stops what still runs.
}
