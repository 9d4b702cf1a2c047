#include "core/CActionStepRelay.h"

#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// After a delivery the window gets at least this long (in whole
// milliseconds of the clock, so one at the least) to take its other
// messages before the next step message is posted.
const DWORD kDeliveryGapMs = 2;
// A step message that has waited this long is posted again: a message loop
// may drop messages it does not know, and a step may run a modal loop of
// its own, and neither may stop the window's groups for good.
const DWORD kRepostMs = 1000;

struct TEntry {
  CActionStepRelay::IStep* step;
  const void* owner;
  HWND window;
  DWORD due;
  int interval;
  bool running;  // its step runs now; a nested delivery passes it by
};

struct TWindowState {
  int steps = 0;          // entries in the window
  bool posted = false;    // a step message waits, or its delivery runs
  bool resting = false;   // the steps wait for the window's own timer
  bool delivered = false;
  DWORD lastDelivery = 0;  // when the last delivery ended
  DWORD postedAt = 0;
};

struct TRelay {
  // The entries and windows; the timer's callback takes it too.
  std::mutex lock;
  std::unordered_map<UINT, TEntry> entries;
  std::unordered_map<HWND, TWindowState> windows;
  UINT lastTicket = 0;

  // The shared timer; never taken by its callback, so that a synchronous
  // kill under it cannot wait on a callback that waits on it.
  std::mutex timerLock;
  std::atomic<UINT> timerId{0};
  UINT period = 0;
  UINT resolution = 0;
};

// Built on first use and never destroyed: steps of static controls may be
// forgotten during exit, after other statics are gone.
TRelay& Relay() {
  static TRelay* relay = new TRelay;
  return *relay;
}

bool IsDue(DWORD due, DWORD now) { return static_cast<LONG>(now - due) >= 0; }

UINT Gcd(UINT a, UINT b) {
  while (b != 0) {
    UINT rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// The lock is held by the callers of the helpers below.

bool HasDueStep(const TRelay& relay, HWND window, DWORD now) {
  for (const auto& item : relay.entries) {
    if (item.second.window == window && IsDue(item.second.due, now)) return true;
  }
  return false;
}

void Post(HWND window, TWindowState& state, DWORD now) {
  if (!::PostMessageW(window, kMsgActionStep, 0, 0)) return;
  state.posted = true;
  state.postedAt = now;
}

TWindowState* JoinWindow(TRelay& relay, HWND window) {
  try {
    TWindowState& state = relay.windows[window];
    ++state.steps;
    return &state;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void LeaveWindow(TRelay& relay, HWND window) {
  if (window == nullptr) return;
  auto found = relay.windows.find(window);
  if (found == relay.windows.end()) return;
  TWindowState& state = found->second;
  --state.steps;
  // A waiting message or rest still comes to Deliver, which lets go then.
  if (state.steps <= 0 && !state.posted && !state.resting) relay.windows.erase(found);
}

// A step of the window is due at once (a start without interval, a step
// that came back to a window overdue): the window hears of it now.
void PostDueSteps(TRelay& relay, HWND window, DWORD now) {
  auto found = relay.windows.find(window);
  if (found == relay.windows.end() || found->second.posted || found->second.resting) return;
  if (HasDueStep(relay, window, now)) Post(window, found->second, now);
}

void CALLBACK OnTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
  TRelay& relay = Relay();
  std::lock_guard<std::mutex> guard(relay.lock);
  const DWORD now = CActionStepRelay::Now();
  for (const auto& item : relay.entries) {
    const TEntry& entry = item.second;
    if (entry.window == nullptr || !IsDue(entry.due, now)) continue;
    auto found = relay.windows.find(entry.window);
    if (found == relay.windows.end()) continue;
    TWindowState& state = found->second;
    if (state.resting) continue;
    if (state.posted) {
      if (now - state.postedAt >= kRepostMs) Post(entry.window, state, now);
      continue;
    }
    if (state.delivered && now - state.lastDelivery < kDeliveryGapMs) continue;
    Post(entry.window, state, now);
  }
}

// The timerLock is held by the callers of the timer helpers.

void StopTimer(TRelay& relay) {
  if (UINT id = relay.timerId.exchange(0)) timeKillEvent(id);
  if (relay.resolution) timeEndPeriod(relay.resolution);
  relay.resolution = 0;
  relay.period = 0;
}

// A timer of that period, in place of one of another period. When none can
// be had, one that runs goes on (coarser); false without any.
bool SetPeriod(TRelay& relay, UINT period) {
  if (relay.timerId != 0 && relay.period == period) return true;
  if (relay.resolution == 0) {
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR) {
      UINT resolution = std::min(std::max<UINT>(caps.wPeriodMin, 1), caps.wPeriodMax);
      if (timeBeginPeriod(resolution) == TIMERR_NOERROR) relay.resolution = resolution;
    }
  }
  // Killed synchronously: once the kill returns, no tick runs.
  UINT id = timeSetEvent(period, relay.resolution, OnTick, 0,
                         TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
  if (id == 0) {
    if (relay.timerId != 0) return true;
    StopTimer(relay);
    return false;
  }
  UINT old = relay.timerId.exchange(id);
  relay.period = period;
  if (old) timeKillEvent(old);
  return true;
}

// The timer ticks at the greatest common divisor of the intervals of the
// steps that have a window, and stops when there is none. False when one
// is needed and none can be had.
bool RefreshTimer(TRelay& relay) {
  std::lock_guard<std::mutex> timerGuard(relay.timerLock);
  UINT period = 0;
  {
    std::lock_guard<std::mutex> guard(relay.lock);
    for (const auto& item : relay.entries) {
      if (item.second.window) period = Gcd(period, static_cast<UINT>(std::max(item.second.interval, 1)));
    }
  }
  if (period == 0) {
    StopTimer(relay);
    return true;
  }
  return SetPeriod(relay, period);
}

// Marks the entry's step as running and returns it; null when it is gone,
// runs already or went to another window.
CActionStepRelay::IStep* Claim(TRelay& relay, UINT ticket, HWND window) {
  std::lock_guard<std::mutex> guard(relay.lock);
  auto found = relay.entries.find(ticket);
  if (found == relay.entries.end() || found->second.running || found->second.window != window) return nullptr;
  found->second.running = true;
  return found->second.step;
}

void Unclaim(TRelay& relay, UINT ticket) {
  std::lock_guard<std::mutex> guard(relay.lock);
  auto found = relay.entries.find(ticket);
  if (found != relay.entries.end()) found->second.running = false;
}

}  // namespace

DWORD CActionStepRelay::Now() { return timeGetTime(); }

UINT CActionStepRelay::Add(IStep* step, const void* owner, HWND window, DWORD due, int interval) {
  if (step == nullptr) return 0;
  TRelay& relay = Relay();
  UINT ticket = 0;
  {
    std::lock_guard<std::mutex> guard(relay.lock);
    ticket = relay.lastTicket;
    do {
      ++ticket;
    } while (ticket == 0 || relay.entries.count(ticket) != 0);
    try {
      relay.entries[ticket] = TEntry{step, owner, nullptr, due, interval, false};
    } catch (const std::bad_alloc&) {
      return 0;
    }
    relay.lastTicket = ticket;
    if (window && JoinWindow(relay, window)) relay.entries[ticket].window = window;
  }
  if (!RefreshTimer(relay)) {
    Forget(ticket);
    return 0;
  }
  std::lock_guard<std::mutex> guard(relay.lock);
  if (window) PostDueSteps(relay, window, Now());
  return ticket;
}

void CActionStepRelay::Forget(UINT ticket) {
  if (ticket == 0) return;
  TRelay& relay = Relay();
  {
    std::lock_guard<std::mutex> guard(relay.lock);
    auto found = relay.entries.find(ticket);
    if (found == relay.entries.end()) return;
    HWND window = found->second.window;
    relay.entries.erase(found);
    if (window == nullptr) return;
    LeaveWindow(relay, window);
  }
  RefreshTimer(relay);
}

void CActionStepRelay::SetDue(UINT ticket, DWORD due) {
  TRelay& relay = Relay();
  std::lock_guard<std::mutex> guard(relay.lock);
  auto found = relay.entries.find(ticket);
  if (found != relay.entries.end()) found->second.due = due;
}

void CActionStepRelay::MoveOwner(const void* owner, HWND window) {
  if (owner == nullptr) return;
  TRelay& relay = Relay();
  bool moved = false;
  {
    std::lock_guard<std::mutex> guard(relay.lock);
    for (auto& item : relay.entries) {
      TEntry& entry = item.second;
      if (entry.owner != owner || entry.window == window) continue;
      LeaveWindow(relay, entry.window);
      entry.window = window && JoinWindow(relay, window) ? window : nullptr;
      moved = true;
    }
  }
  if (!moved) return;
  RefreshTimer(relay);
  if (window == nullptr) return;
  std::lock_guard<std::mutex> guard(relay.lock);
  PostDueSteps(relay, window, Now());
}

void CActionStepRelay::HaltWindow(HWND window) {
  if (window == nullptr) return;
  TRelay& relay = Relay();
  std::vector<UINT> tickets;
  bool resting = false;
  {
    std::lock_guard<std::mutex> guard(relay.lock);
    for (const auto& item : relay.entries) {
      if (item.second.window == window) tickets.push_back(item.first);
    }
    auto found = relay.windows.find(window);
    if (found != relay.windows.end()) {
      resting = found->second.resting;
      relay.windows.erase(found);
    }
  }
  if (resting) ::KillTimer(window, kActionStepTimerId);
  std::sort(tickets.begin(), tickets.end());
  for (UINT ticket : tickets) {
    IStep* step = nullptr;
    {
      std::lock_guard<std::mutex> guard(relay.lock);
      auto found = relay.entries.find(ticket);
      if (found != relay.entries.end() && found->second.window == window) step = found->second.step;
    }
    // Halting forgets the step; halting runs no application code.
    if (step) step->Halt();
  }
  RefreshTimer(relay);
}

void CActionStepRelay::Deliver(HWND window) {
  TRelay& relay = Relay();
  const DWORD now = Now();
  std::vector<UINT> due;
  bool rested = false;
  {
    std::lock_guard<std::mutex> guard(relay.lock);
    auto found = relay.windows.find(window);
    if (found == relay.windows.end()) return;
    rested = found->second.resting;
    found->second.resting = false;
    // `posted` stays set while the steps run: nothing more is posted to the
    // window before they are done (or a modal loop has kept them long).
    found->second.posted = true;
    found->second.postedAt = now;
    for (const auto& item : relay.entries) {
      if (item.second.window == window && !item.second.running && IsDue(item.second.due, now)) {
        due.push_back(item.first);
      }
    }
  }
  if (rested) ::KillTimer(window, kActionStepTimerId);
  // In the order the steps began: a group's own step before its properties'.
  std::sort(due.begin(), due.end());
  for (UINT ticket : due) {
    IStep* step = Claim(relay, ticket, window);
    if (step == nullptr) continue;
    // The step may end its control, this window and every other step here:
    // only the table is asked again afterwards.
    step->RunStep(now);
    Unclaim(relay, ticket);
  }

  bool rest = false;
  {
    std::lock_guard<std::mutex> guard(relay.lock);
    auto found = relay.windows.find(window);
    if (found == relay.windows.end()) return;
    TWindowState& state = found->second;
    state.posted = false;
    state.delivered = true;
    state.lastDelivery = Now();
    if (state.steps <= 0) {
      relay.windows.erase(found);
      return;
    }
    // Input or a window timer waiting: the steps rest until a window timer
    // of their own, which comes after both.
    rest = HIWORD(::GetQueueStatus(QS_INPUT | QS_TIMER)) != 0;
    state.resting = rest;
  }
  if (!rest || ::SetTimer(window, kActionStepTimerId, USER_TIMER_MINIMUM, nullptr)) return;
  std::lock_guard<std::mutex> guard(relay.lock);
  auto found = relay.windows.find(window);
  if (found != relay.windows.end()) found->second.resting = false;
}

int CActionStepRelay::GetLiveCount() {
  TRelay& relay = Relay();
  std::lock_guard<std::mutex> guard(relay.lock);
  return static_cast<int>(relay.entries.size());
}

bool CActionStepRelay::IsTimerRunning() { return Relay().timerId != 0; }

}  // namespace Zorvik
