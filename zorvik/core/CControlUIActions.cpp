/*
 * Gives the control its action groups and runs their animations through step timers. SetAction
 * copies each named group into a record that m_actions owns and adds an observer delegate on
 * OnNotify or OnEvent. The handlers check that the group still belongs to a record, then call
 * StartAction, which builds the record's timers on first use and makes it the running record. The
 * group's timer steps every property that shares the group's timing, and a property with other
 * timing gets its own timer. StepProperty maps a property's type and name onto the control's
 * getters and setters; "image.*" types go through StepImageString.
 */
#include <cwchar>
#include <new>

#include "base/CDelegate.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "core/TActionStepTimer.h"

namespace Zorvik {

// Action groups on a control: subscribing to groups by name, starting a
// group when its notification or event arrives, and one step of a property.
// Steps run on the UI thread (see TActionStepTimer).

namespace {

typedef CDelegate<CControlUI, CControlUI, tagTActionGroup*> TActionDelegate;
typedef TActionStepTimer<tagTActionGroup*> TGroupTimer;
typedef TActionStepTimer<tagTProperty*> TPropertyTimer;

// Any difference in interval, total time, auto start, loop or reverse gives the property a timer
// of its own instead of the group's.
bool SameTiming(const tagTProperty& property, const tagTActionGroup& group) {
  return property.interval == group.interval && property.totalTime == group.totalTime &&
         property.autoStart == group.autoStart && property.loop == group.loop && property.reverse == group.reverse;
}

// A start or end text of "none" reaches the property's step functions as a flag, not as a value.
bool IsNone(const CWideString& text) { return text == L"none"; }

// A binding outlives its record while the control goes: its group is then
// gone with the record.
bool HoldsGroup(const CStringPointerMap& actions, const tagTActionGroup* group) {
  for (int i = 0; i < actions.GetSize(); ++i) {
    // Compares pointers, so only the clone owned by a record still in the map matches.
    const TActionRecord* record = static_cast<const TActionRecord*>(actions.Find(actions.GetKeyAt(i), false));
    if (record && record->group == group) return true;
  }
  return false;
}

// Where a timer's run stands: its number of steps and the present one. An
// interval of 0 has one step, straight to the end; steps past the last hold
// the end value.
void StepsOfRun(IAnimTimer* timer, int* steps, int* step) {
  // Example: interval 50 and total 500 give 10 steps; at time 120 the step is 2, and at time 700
  // it is clamped to 10. A total of 30 gives 0 steps, raised to 1.
  const int interval = timer->GetInterval();
  *steps = 1;
  *step = 1;
  if (interval <= 0) return;
  *steps = timer->GetTotalTime() / interval;
  if (*steps < 1) *steps = 1;
  *step = timer->GetCurrentTime() / interval;
  if (*step > *steps) *step = *steps;
  if (*step < 0) *step = 0;
}

}  // namespace

void CControlUI::RemoveAllActions() {
  // Cleared before the records are freed, so it never points at a deleted record.
  m_runningAction = nullptr;
  for (int i = 0; i < m_actions.GetSize(); ++i) {
    // Each key is looked up once to reach its record, and the map is emptied only after the whole
    // loop.
    delete static_cast<TActionRecord*>(m_actions.Find(m_actions.GetKeyAt(i), false));
  }
  m_actions.RemoveAll();
}

void CControlUI::SetAction(const wchar_t* text, CWindowManagerUI* manager) {
  // The control's own manager wins; the argument is used only while the control has none.
  CWindowManagerUI* used = m_manager ? m_manager : manager;
  if (used == nullptr || text == nullptr) return;
  const wchar_t* p = text;
  // Names are separated by '|', and runs of bars are skipped: "a||b|" yields "a" and "b".
  while (*p != 0) {
    while (*p == L'|') ++p;
    const wchar_t* start = p;
    while (*p != 0 && *p != L'|') ++p;
    // Only the end of the text leaves an empty name here, since the bars before it were skipped.
    if (p == start) break;
    CWideString name(start, static_cast<int>(p - start));
    tagTActionGroup* group = used->GetActionGroup(name.GetData());
    // An unknown group or one with no properties gets no record, so a later SetAction may still
    // add it.
    if (group == nullptr || group->properties.GetSize() == 0) continue;
    // Styles are applied again while a form loads: the record made first
    // stays, with whatever timers it runs.
    if (m_actions.Find(name.GetData(), false)) continue;
    TActionRecord* record = new (std::nothrow) TActionRecord;
    if (record == nullptr) continue;
    record->name = name;
    // The record owns the clone through bound, and the delegates and timers use only that clone.
    record->bound.reset(group->Clone());
    record->group = record->bound.get();
    if (record->group == nullptr) {
      delete record;
      continue;
    }
    group = record->group;
    // When the insert fails, the record is freed before any delegate points at its group.
    if (!m_actions.Insert(name.GetData(), record)) {
      delete record;
      continue;
    }
    // The bindings only watch: the window must still hear a notification
    // that starts an animation.
    if (group->messageType == L"notify" && !group->notifyType.IsEmpty()) {
      TActionDelegate binding(this, &CControlUI::OnActionNotify, group->notifyType.GetData(), group);
      binding.SetObserver(true);
      OnNotify.Add(binding);
    } else if (group->messageType == L"event" && group->eventValue >= 1) {
      TActionDelegate binding(this, &CControlUI::OnActionEvent, group->eventValue, group);
      binding.SetObserver(true);
      OnEvent.Add(binding);
    }
  }
}

bool CControlUI::OnActionNotify(void* notify, tagTActionGroup* group) {
  if (notify == nullptr || group == nullptr || !HoldsGroup(m_actions, group)) return true;
  // The notification's type must equal the group's notify type; other notifications are ignored.
  if (static_cast<TNotifyRecord*>(notify)->type != group->notifyType) return true;
  StartAction(group);
  return true;
}

bool CControlUI::OnActionEvent(void* event, tagTActionGroup* group) {
  if (event == nullptr || group == nullptr || !HoldsGroup(m_actions, group)) return true;
  StartAction(group);
  return true;
}

void CControlUI::StartAction(tagTActionGroup* group) {
  TActionRecord* record = static_cast<TActionRecord*>(m_actions.Find(group->name.GetData(), false));
  if (record == nullptr) return;
  // A record that is already running is left alone until all its timers have stopped; after that
  // it starts over.
  if (record == m_runningAction && !record->timers.AllStopped()) return;
  // Only one record runs per control, so the previous record's timers stop first.
  if (m_runningAction) m_runningAction->timers.StopAll();
  // Timers are made on the first start and reused by later starts.
  if (record->timers.GetSize() == 0) {
    tagTActionGroup* played = record->group;
    record->timers.Add(new (std::nothrow) TGroupTimer(this, &CControlUI::StepActionGroup, played, played->interval,
                                                      played->totalTime, played->autoStart, played->loop,
                                                      played->reverse));
    for (int i = 0; i < played->properties.GetSize(); ++i) {
      tagTProperty* property = played->GetProperty(i);
      if (SameTiming(*property, *played)) continue;
      record->timers.Add(new (std::nothrow) TPropertyTimer(this, &CControlUI::StepProperty, property,
                                                           property->interval, property->totalTime, property->autoStart,
                                                           property->loop, property->reverse));
    }
  }
  record->timers.StartAll();
  m_runningAction = record;
}

void CControlUI::StepActionGroup(IAnimTimer* timer, tagTActionGroup* group) {
  if (timer == nullptr || group == nullptr) return;
  // A "pos" step runs the OnSize handlers, which may remove the control or
  // delete it with its group, or end the form.
  CControlWatch watch(this);
  for (int i = 0; i < group->properties.GetSize(); ++i) {
    tagTProperty* property = group->GetProperty(i);
    // Properties with their own timing are skipped here because their own timers step them.
    if (SameTiming(*property, *group)) StepProperty(timer, property);
    if (watch.Gone()) return;
  }
}

void CControlUI::StepProperty(IAnimTimer* timer, tagTProperty* property) {
  if (timer == nullptr || property == nullptr) return;
  int steps;
  int step;
  StepsOfRun(timer, &steps, &step);
  const bool takeStart = IsNone(property->startText);
  const bool takeEnd = IsNone(property->endText);
  const CWideString& type = property->type;
  const CWideString& name = property->name;

  if (type == L"int") {
    if (name == L"width") {
      // Each type handles only the names listed; any other name leaves the control unchanged.
      SetFixedWidth(property->StepInt(GetFixedWidth(), steps, step, takeStart, takeEnd));
    } else if (name == L"height") {
      SetFixedHeight(property->StepInt(GetFixedHeight(), steps, step, takeStart, takeEnd));
    }
  } else if (type == L"color") {
    if (name == L"bkcolor" || name == L"bkcolor1") {
      SetBkColor(property->StepColor(GetBkColor(), steps, step, takeStart, takeEnd));
    } else if (name == L"bkcolor2") {
      SetBkColor2(property->StepColor(GetBkColor2(), steps, step, takeStart, takeEnd));
    } else if (name == L"bkcolor3") {
      SetBkColor3(property->StepColor(GetBkColor3(), steps, step, takeStart, takeEnd));
    } else if (name == L"disabledbkcolor") {
      SetDisabledBkColor(property->StepColor(GetDisabledBkColor(), steps, step, takeStart, takeEnd));
    } else if (name == L"bordercolor") {
      SetBorderColor(property->StepColor(GetBorderColor(), steps, step, takeStart, takeEnd));
    } else if (name == L"focusbordercolor") {
      SetFocusBorderColor(property->StepColor(GetFocusBorderColor(), steps, step, takeStart, takeEnd));
    }
  } else if (type == L"rect") {
    if (name == L"pos") {
      // Goes through SetPos, which runs the OnSize handlers that StepActionGroup watches for.
      SetPos(property->StepRect(GetPos(), steps, step, takeStart, takeEnd));
    } else if (name == L"padding") {
      SetPadding(property->StepRect(GetPadding(), steps, step, takeStart, takeEnd));
    }
  } else if (type == L"point" || type == L"size") {
    if (name == L"borderround") {
      // Border round is stored as a SIZE but stepped as a POINT, so it is converted both ways.
      POINT round = {GetBorderRound().cx, GetBorderRound().cy};
      round = property->StepPoint(round, steps, step, takeStart, takeEnd);
      SetBorderRound(round.x, round.y);
    }
  } else if (name == L"bkimage") {
    CWideString stepped;
    if (StepImageString(timer, property, GetBkImage().GetData(), stepped)) SetBkImage(stepped.GetData());
  }
}

bool CControlUI::StepImageString(IAnimTimer* timer, tagTProperty* property, const wchar_t* image,
                                 CWideString& stepped) {
  if (timer == nullptr || property == nullptr) return false;
  int steps;
  int step;
  StepsOfRun(timer, &steps, &step);
  const bool takeStart = IsNone(property->startText);
  const bool takeEnd = IsNone(property->endText);
  // Each table row pairs an "image." type with the tagTProperty member that rewrites the string
  // for that type.
  typedef CWideString (tagTProperty::*Rewriter)(const wchar_t*, int, int, bool, bool);
  static const struct {
    const wchar_t* type;
    Rewriter rewrite;
  } kRewriters[] = {
      {L"image.source", &tagTProperty::StepImageSource}, {L"image.mask", &tagTProperty::StepImageMask},
      {L"image.corner", &tagTProperty::StepImageCorner}, {L"image.fade", &tagTProperty::StepImageFade},
      {L"image.dest", &tagTProperty::StepImageDest},
  };
  for (const auto& row : kRewriters) {
    if (property->type != row.type) continue;
    // Each run rewrites around the image string the control has as it
    // starts: the texts kept from an earlier run may be of an older one.
    if (step <= 1) {
      // Steps 0 and 1 both clear the saved texts. With an interval of 0 every step is 1, so each
      // call rewrites from the present string.
      property->prefix.Empty();
      property->suffix.Empty();
    }
    stepped = (property->*row.rewrite)(image, steps, step, takeStart, takeEnd);
    return true;
  }
  return false;
}

}  // namespace Zorvik
