#include "core/CActionStepRelay.h"

#include <mutex>
#include <new>
#include <unordered_map>

#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

struct TTicketTable {
  std::mutex lock;
  std::unordered_map<UINT, CActionStepRelay::IStep*> steps;
  UINT lastTicket = 0;
};

// Built on first use and never destroyed: timers of static controls may be
// forgotten during exit, after other statics are gone.
TTicketTable& Table() {
  static TTicketTable* table = new TTicketTable;
  return *table;
}

}  // namespace

UINT CActionStepRelay::Register(IStep* step) {
  TTicketTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  UINT ticket = table.lastTicket;
  do {
    ++ticket;
  } while (ticket == 0 || table.steps.count(ticket) != 0);
  try {
    table.steps[ticket] = step;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  table.lastTicket = ticket;
  return ticket;
}

void CActionStepRelay::Forget(UINT ticket) {
  if (ticket == 0) return;
  TTicketTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  table.steps.erase(ticket);
}

bool CActionStepRelay::Post(HWND window, UINT ticket, int currentTime) {
  if (window == nullptr || ticket == 0) return false;
  return ::PostMessageW(window, kMsgActionStep, ticket, static_cast<LPARAM>(currentTime)) != FALSE;
}

bool CActionStepRelay::Deliver(WPARAM ticket, LPARAM currentTime) {
  IStep* step = nullptr;
  {
    TTicketTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.steps.find(static_cast<UINT>(ticket));
    if (found == table.steps.end()) return false;
    step = found->second;
  }
  // Tickets are forgotten on this same thread, so the step stays alive
  // while it runs.
  step->RunStep(static_cast<int>(currentTime));
  return true;
}

int CActionStepRelay::GetLiveCount() {
  TTicketTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  return static_cast<int>(table.steps.size());
}

}  // namespace Zorvik
