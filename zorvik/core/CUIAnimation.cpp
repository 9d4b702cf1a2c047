/*
 * Keeps one heap record per running animation and drives each one from the owner's control timer
 * of the same id. StartAnimation sets the timer and adds the record. Each tick calls
 * OnAnimationElapse, which runs the start, step and stop hooks and advances the frame.
 * StopAnimation kills the timer and frees the record. Records are found by a linear search on the
 * id. After each hook the owner is checked with a CControlWatch and the record is looked up again.
 */
#include "core/CUIAnimation.h"

#include <new>

#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// currentFrame runs from 0 to totalFrames. firstLoop stays true until the start hook has run once.
struct CUIAnimation::TAnimationData {
  int id;
  int elapse;
  int totalFrames;
  int currentFrame;
  bool loop;
  bool firstLoop;
};

CUIAnimation::CUIAnimation(CControlUI* owner) : m_owner(owner) {}

CUIAnimation::~CUIAnimation() {
  // Only the records are freed here. Timers go through StopAnimation, which the owner calls before
  // it dies.
  for (int i = 0; i < m_animations.GetSize(); ++i) delete static_cast<TAnimationData*>(m_animations[i]);
}

int CUIAnimation::FindIndex(int animationId) const {
  for (int i = 0; i < m_animations.GetSize(); ++i) {
    if (static_cast<TAnimationData*>(m_animations[i])->id == animationId) return i;
  }
  return -1;
}

CUIAnimation::TAnimationData* CUIAnimation::FindAnimation(int animationId) const {
  int index = FindIndex(animationId);
  return index < 0 ? nullptr : static_cast<TAnimationData*>(m_animations[index]);
}

void CUIAnimation::KillOwnerTimer(int animationId) {
  CWindowManagerUI* manager = m_owner->GetManager();
  if (manager) manager->KillTimer(m_owner, animationId);
}

bool CUIAnimation::StartAnimation(int elapse, int totalFrames, int animationId, bool loop) {
  // A running id is refused, so each id appears at most once and FindIndex finds a single record.
  if (FindAnimation(animationId) || elapse <= 0 || totalFrames <= 0 || m_owner == nullptr) return false;
  CWindowManagerUI* manager = m_owner->GetManager();
  if (manager == nullptr) return false;
  TAnimationData* data = new (std::nothrow) TAnimationData{animationId, elapse, totalFrames, 0, loop, true};
  if (data == nullptr) return false;
  // A refused timer may be the owner's own under this id: it stays.
  if (!manager->SetTimer(m_owner, animationId, static_cast<UINT>(elapse))) {
    delete data;
    return false;
  }
  // When the array refuses the record, the timer just set is killed again, so no tick arrives for
  // an id without a record.
  if (!m_animations.Add(data)) {
    manager->KillTimer(m_owner, animationId);
    delete data;
    return false;
  }
  return true;
}

void CUIAnimation::StopAnimation(int animationId) {
  if (m_owner == nullptr) return;
  if (animationId != 0) {
    int index = FindIndex(animationId);
    if (index < 0) return;
    KillOwnerTimer(animationId);
    delete static_cast<TAnimationData*>(m_animations[index]);
    m_animations.Remove(index);
    return;
  }
  // Id 0 stops every record, including one started with the default id 0.
  for (int i = 0; i < m_animations.GetSize(); ++i) {
    TAnimationData* data = static_cast<TAnimationData*>(m_animations[i]);
    KillOwnerTimer(data->id);
    delete data;
  }
  m_animations.Empty();
}

void CUIAnimation::ResumeAnimations() {
  CWindowManagerUI* manager = m_owner ? m_owner->GetManager() : nullptr;
  if (manager == nullptr) return;
  for (int i = 0; i < m_animations.GetSize(); ++i) {
    TAnimationData* data = static_cast<TAnimationData*>(m_animations[i]);
    // Records keep their currentFrame, so resumed timers go on from the frame reached.
    manager->SetTimer(m_owner, data->id, static_cast<UINT>(data->elapse));
  }
}

bool CUIAnimation::IsAnimationRunning(int animationId) { return FindAnimation(animationId) != nullptr; }

int CUIAnimation::GetCurrentFrame(int animationId) {
  TAnimationData* data = FindAnimation(animationId);
  return data ? data->currentFrame : -1;
}

bool CUIAnimation::SetCurrentFrame(int frame, int animationId) {
  TAnimationData* data = FindAnimation(animationId);
  // frame may equal totalFrames. The next tick then steps that frame and runs the stop hook.
  if (data == nullptr || frame < 0 || frame > data->totalFrames) return false;
  data->currentFrame = frame;
  return true;
}

void CUIAnimation::OnAnimationElapse(int animationId) {
  if (m_owner == nullptr) return;
  TAnimationData* data = FindAnimation(animationId);
  if (data == nullptr) return;
  // A hook may move the owner (a slide's SetPos runs OnSize handlers), and
  // those may remove or delete it, this base with it, or end the form.
  CControlWatch owner(m_owner);
  // On the first tick the frame is 0, so the start hook runs before the first step.
  if (data->currentFrame == 0) {
    OnAnimationStart(animationId, data->firstLoop);
    if (owner.Gone()) return;
    // A hook may have stopped the animation.
    data = FindAnimation(animationId);
    if (data == nullptr) return;
    data->firstLoop = false;
  }
  OnAnimationStep(data->totalFrames, data->currentFrame, animationId);
  if (owner.Gone()) return;
  data = FindAnimation(animationId);
  if (data == nullptr) return;
  // Example: with totalFrames 3 the ticks step frames 0, 1, 2 and 3, and the stop hook follows the
  // step of frame 3.
  if (data->currentFrame >= data->totalFrames) {
    OnAnimationStop(animationId);
    if (owner.Gone()) return;
    data = FindAnimation(animationId);
    if (data == nullptr) return;
    if (!data->loop) {
      // A non-looping animation ends here: its timer is killed and its record freed, so the
      // increment below must not run.
      StopAnimation(animationId);
      return;
    }
    data->currentFrame = 0;
  }
  ++data->currentFrame;
}

}  // namespace Zorvik
