#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// Effect records and action groups. The records are filled and kept here;
// playing them and running action groups belong to the animation engine,
// which is not part of the framework yet: these entry points are its seams.

const CWideString& CControlUI::GetEffectsText() const { return m_effectsText; }
void CControlUI::SetAnimEffects(bool enabled) { m_animEffects = enabled; }
bool CControlUI::IsAnimEffects() const { return m_animEffects; }
void CControlUI::SetEffectZoom(int zoom) { m_advEffects.zoom = zoom; }
int CControlUI::GetEffectZoom() const { return m_advEffects.zoom; }
void CControlUI::SetEffectFillingBk(DWORD color) { m_advEffects.fillingBk = color; }
DWORD CControlUI::GetEffectFillingBk() const { return m_advEffects.fillingBk; }
void CControlUI::SetEffectOffsetX(int offset) { m_advEffects.offsetX = offset; }
int CControlUI::GetEffectOffsetX() const { return m_advEffects.offsetX; }
void CControlUI::SetEffectOffsetY(int offset) { m_advEffects.offsetY = offset; }
int CControlUI::GetEffectOffsetY() const { return m_advEffects.offsetY; }
void CControlUI::SetEffectAlpha(int alpha) { m_advEffects.alpha = alpha; }
int CControlUI::GetEffectAlpha() const { return m_advEffects.alpha; }
void CControlUI::SetEffectRotation(float rotation) { m_advEffects.rotation = rotation; }
float CControlUI::GetEffectRotation() const { return m_advEffects.rotation; }
void CControlUI::SetEffectNeedTimer(int duration) { m_advEffects.needTimer = duration; }
int CControlUI::GetEffectNeedTimer() const { return m_advEffects.needTimer; }
tagTEffectInfo& CControlUI::GetAdvEffects() { return m_advEffects; }
tagTEffectInfo& CControlUI::GetMouseInEffects() { return m_mouseInEffects; }
tagTEffectInfo& CControlUI::GetMouseOutEffects() { return m_mouseOutEffects; }
tagTEffectInfo& CControlUI::GetMouseClickEffects() { return m_mouseClickEffects; }

// Keeps the effect text, a named effects style resolved to its text; the
// animation engine will parse it into the record.
void CControlUI::ApplyEffects(const wchar_t* text, tagTEffectInfo*) {
  CWideString style;
  if (m_manager && text) style = m_manager->GetEffectsStyle(text);
  if (!style.IsEmpty()) {
    m_effectsText = style;
  } else {
    m_effectsText.Assign(text);
  }
}

// Seams of the animation engine: nothing plays yet.
void CControlUI::TriggerEffects(tagTEffectInfo*) {}
void CControlUI::ParseAdvEffects(const wchar_t*, tagTEffectInfo*) {}
void CControlUI::ParseEasyEffects(const wchar_t*, tagTEffectInfo*) {}
void CControlUI::SetAction(const wchar_t*, CWindowManagerUI*) {}
void CControlUI::StepProperty(IAnimTimer*, tagTProperty*) {}
void CControlUI::StepActionGroup(IAnimTimer*, tagTActionGroup*) {}
bool CControlUI::OnActionNotify(void*, tagTActionGroup*) { return true; }
bool CControlUI::OnActionEvent(void*, tagTActionGroup*) { return true; }

}  // namespace Zorvik
