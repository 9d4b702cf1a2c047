/*
 * Holds a control's four effect records (advanced, mouse-in, mouse-out and mouse-click), fills
 * them from effect texts and queues them as window animations. ApplyEffects first tries the text
 * as a named style through the manager, then runs ParseAdvEffects and then ParseEasyEffects over
 * the same text, so either key set can appear in it. ParseAdvEffects stores raw numbers.
 * ParseEasyEffects turns a named direction plus an offset into signed offsets, zoom and alpha.
 * TriggerEffects converts a record into a TAnimationJob for the manager. Both parsers mark the
 * record enabled even when no key in the text matched.
 */
#include <climits>
#include <cwchar>

#include "base/AttributeValues.h"
#include "base/QuotedPairs.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// Effect records: the effect texts that fill them and their playing as
// window transitions.

const CWideString& CControlUI::GetEffectsText() const { return m_effectsText; }
void CControlUI::SetAnimEffects(bool enabled) { m_animEffects = enabled; }
bool CControlUI::IsAnimEffects() const { return m_animEffects; }
// The single-value accessors here act on the advanced record only; the mouse records are reached
// through their reference getters.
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

namespace {

// Absolute value without overflow: INT_MIN has no positive int, so it maps to INT_MAX. For
// example, Magnitude(-5) is 5.
int Magnitude(int value) {
  if (value == INT_MIN) return INT_MAX;
  return value < 0 ? -value : value;
}

}  // namespace

// A named effects style stands for its text; any other text is the effect
// itself. Both forms are read into the same record.
// The control keeps the style's text (empty for plain effect text).
void CControlUI::ApplyEffects(const wchar_t* text, tagTEffectInfo* effects) {
  // The style is looked up only when both a manager and a text exist. An unknown name, or a style
  // whose text is empty, leaves the text itself as the effect.
  const CWideString style = m_manager && text ? m_manager->GetEffectsStyle(text) : CWideString();
  const wchar_t* effect = style.IsEmpty() ? text : style.GetData();
  // With a null text and no style nothing is parsed, yet the stored effects text is still reset
  // below.
  if (effect != nullptr) {
    // ParseEasyEffects runs second, so an anim key overrides zoom, offsets, alpha and rotation
    // that adv keys set in the same text. For example, zoom="3" anim="zoom-" ends with zoom 3 and
    // alpha 255.
    ParseAdvEffects(effect, effects);
    ParseEasyEffects(effect, effects);
  }
  // One field serves all four records, so it holds the style text of the most recent call,
  // whichever record that call filled.
  m_effectsText = style;
}

void CControlUI::ParseAdvEffects(const wchar_t* text, tagTEffectInfo* effects) {
  // A null record pointer means the advanced record.
  tagTEffectInfo& record = effects ? *effects : m_advEffects;
  // Keys not listed below are ignored. Rotation goes through wcstod, so a non-numeric value gives
  // 0.
  ReadQuotedPairs(text, TSpacesAroundEquals::kControlCharacters,
                  [&record](const CWideString& key, const CWideString& value) {
                    const wchar_t* v = value.GetData();
                    if (key == L"zoom") {
                      record.zoom = ReadIntValue(v);
                    } else if (key == L"offsetx") {
                      record.offsetX = ReadIntValue(v);
                    } else if (key == L"offsety") {
                      record.offsetY = ReadIntValue(v);
                    } else if (key == L"alpha") {
                      record.alpha = ReadIntValue(v);
                    } else if (key == L"needtimer") {
                      record.needTimer = ReadIntValue(v);
                    } else if (key == L"fillingbk") {
                      record.fillingBk = ReadColorValue(v);
                    } else if (key == L"rotation") {
                      record.rotation = static_cast<float>(wcstod(v, nullptr));
                    }
                  });
  // Set even when no key matched, including for an empty text.
  record.enabled = true;
}

void CControlUI::ParseEasyEffects(const wchar_t* text, tagTEffectInfo* effects) {
  // A null record pointer means the advanced record.
  tagTEffectInfo& record = effects ? *effects : m_advEffects;
  // Remembers the last anim value so that a later offset key knows its direction. An offset that
  // comes before any anim key in the text is ignored.
  CWideString anim;
  ReadQuotedPairs(text, TSpacesAroundEquals::kControlCharacters,
                  [&record, &anim](const CWideString& key, const CWideString& value) {
                    if (key == L"anim") {
                      anim = value;
                      // The zoom magnitude is kept, and 1 is used in place of 0. With zoom 0,
                      // "zoom+" gives zoom -1 and alpha -255, while "zoom-" gives 1 and 255.
                      // Offsets stay untouched here; only a later offset key clears them.
                      if (anim == L"zoom+" || anim == L"zoom-") {
                        int zoom = Magnitude(record.zoom);
                        if (zoom == 0) zoom = 1;
                        record.zoom = anim == L"zoom+" ? -zoom : zoom;
                        record.alpha = anim == L"zoom+" ? -255 : 255;
                        record.rotation = 0.0f;
                        return;
                      }
                      const bool horizontal = anim == L"left2right" || anim == L"right2left";
                      const bool vertical = anim == L"top2bottom" || anim == L"bottom2top";
                      // Any other anim value changes nothing, but it stays remembered, so a later
                      // offset key changes nothing either.
                      if (!horizontal && !vertical) return;
                      // left2right and top2bottom make the offset negative, while right2left and
                      // bottom2top make it positive, keeping the current magnitude. An offsetX of
                      // 30 becomes -30 under left2right.
                      if (anim == L"left2right") record.offsetX = -Magnitude(record.offsetX);
                      if (anim == L"right2left") record.offsetX = Magnitude(record.offsetX);
                      if (anim == L"top2bottom") record.offsetY = -Magnitude(record.offsetY);
                      if (anim == L"bottom2top") record.offsetY = Magnitude(record.offsetY);
                      // Only the moving axis keeps an offset; zoom, alpha and rotation return to a
                      // plain slide.
                      if (horizontal) record.offsetY = 0;
                      if (vertical) record.offsetX = 0;
                      record.zoom = 0;
                      record.alpha = 255;
                      record.rotation = 0.0f;
                    } else if (key == L"offset") {
                      // The sign of the value is dropped, and the anim decides the sign instead.
                      // anim="top2bottom" with offset="-40" gives offsetY -40 and offsetX 0.
                      const int n = Magnitude(ReadIntValue(value.GetData()));
                      if (anim == L"zoom+" || anim == L"zoom-") {
                        record.offsetX = 0;
                        record.offsetY = 0;
                      } else if (anim == L"left2right" || anim == L"right2left") {
                        record.offsetX = anim == L"left2right" ? -n : n;
                        record.offsetY = 0;
                      } else if (anim == L"top2bottom" || anim == L"bottom2top") {
                        record.offsetY = anim == L"top2bottom" ? -n : n;
                        record.offsetX = 0;
                      }
                    } else if (key == L"needtimer") {
                      // ParseAdvEffects reads the same key; when ApplyEffects runs both parsers
                      // over one text, both store the same value.
                      record.needTimer = ReadIntValue(value.GetData());
                    } else if (key == L"fillingbk") {
                      record.fillingBk = ReadColorValue(value.GetData());
                    }
                  });
  record.enabled = true;
}

// Hands the record to the window's transition engine as a job over the
// control's rectangle; pixels of the fill colour stay out of the picture.
void CControlUI::TriggerEffects(tagTEffectInfo* effects) {
  // A null record pointer means the advanced record.
  const tagTEffectInfo& record = effects ? *effects : m_advEffects;
  // Nothing is queued without a manager, while animation is switched off, or for a record that no
  // parser has enabled.
  if (m_manager == nullptr || !m_animEffects || !record.enabled) return;
  // The fill colour is ARGB; the key colour a GDI colour.
  const DWORD argb = record.fillingBk;
  // RGB expects red, green and blue and drops the alpha: 0xFF102030 becomes RGB(0x10, 0x20, 0x30).
  const COLORREF key = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  // The job is built from the control's current item rectangle at the moment of the trigger.
  TAnimationJob job(static_cast<DWORD>(record.needTimer), static_cast<int>(argb), key, m_itemRect, record.offsetX,
                    record.offsetY, record.zoom, record.alpha, record.rotation);
  m_manager->AddAnimationJob(job);
}

}  // namespace Zorvik
