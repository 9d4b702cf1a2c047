/*
 * Applies the item attributes that lists and combo boxes share to their appearance record through
 * one table. Each entry names an attribute, a writer into one field, and the effect for a list and
 * for a combo box. ApplyListInfoAttribute finds the entry by exact name, picks the owner's effect
 * and writes only when that owner accepts the attribute. The writer's answer can reduce the effect
 * to kNone.
 */
#include "controls/ListInfoAttributes.h"

#include <cwchar>

#include "base/AttributeValues.h"

namespace Zorvik {

namespace {

// Each writer answers whether the value changed what is drawn.
typedef bool (*ListInfoWriter)(tagTListInfo& info, const wchar_t* value);

// One table row; the effect chosen by the owner kind is also what the caller gets back after a
// write that changed something.
struct TListInfoAttribute {
  const wchar_t* name;
  ListInfoWriter write;
  EListInfoEffect listEffect;
  EListInfoEffect comboEffect;  // kUnknownName: not a combo box attribute
};

// Each template writer binds one record field, so a row needs only the member pointer; these
// writers always report a change.
template <DWORD tagTListInfo::*field>
bool WriteColor(tagTListInfo& info, const wchar_t* value) {
  info.*field = ReadColorValue(value);
  return true;
}

template <CWideString tagTListInfo::*field>
bool WriteImage(tagTListInfo& info, const wchar_t* value) {
  (info.*field).Assign(value);
  return true;
}

template <bool tagTListInfo::*field>
bool WriteFlag(tagTListInfo& info, const wchar_t* value) {
  info.*field = ReadBoolValue(value);
  return true;
}

template <SIZE tagTListInfo::*field>
bool WriteSize(tagTListInfo& info, const wchar_t* value) {
  info.*field = ReadSizeValue(value);
  return true;
}

// Reports a change only when the flag actually flips, so setting the same value yields kNone
// instead of a relayout.
bool WriteShowHtml(tagTListInfo& info, const wchar_t* value) {
  bool showHtml = ReadBoolValue(value);
  if (showHtml == info.showHtml) return false;
  info.showHtml = showHtml;
  return true;
}

const EListInfoEffect kNone = EListInfoEffect::kNone;
const EListInfoEffect kRepaint = EListInfoEffect::kRepaint;
const EListInfoEffect kRelayout = EListInfoEffect::kRelayout;
// Marks rows a combo box does not know; it reuses kUnknownName so the lookup can return it
// unchanged.
const EListInfoEffect kListOnly = EListInfoEffect::kUnknownName;

const TListInfoAttribute kAttributes[] = {
    {L"itemfont", [](tagTListInfo& i, const wchar_t* v) { i.font = ReadIntValue(v); return true; }, kNone, kNone},
    {L"itemalign", [](tagTListInfo& i, const wchar_t* v) { i.textStyle = ApplyAlignWords(i.textStyle, v); return true; },
     kNone, kNone},
    {L"itemendellipsis",
     [](tagTListInfo& i, const wchar_t* v) {
       // True adds DT_END_ELLIPSIS and anything else removes it, leaving the other style bits as
       // they were.
       i.textStyle = ReadBoolValue(v) ? i.textStyle | DT_END_ELLIPSIS : i.textStyle & ~DT_END_ELLIPSIS;
       return true;
     },
     kNone, kListOnly},
    {L"itemtextpadding", [](tagTListInfo& i, const wchar_t* v) { i.textPadding = ReadRectValue(v); return true; },
     kRelayout, kRepaint},
    {L"itemtextcolor", WriteColor<&tagTListInfo::textColor>, kRepaint, kRepaint},
    {L"itembkcolor", WriteColor<&tagTListInfo::bkColor>, kRepaint, kNone},
    {L"itembkimage", WriteImage<&tagTListInfo::bkImage>, kRepaint, kNone},
    {L"itemaltbk", WriteFlag<&tagTListInfo::alternateBk>, kRepaint, kNone},
    {L"itemselectedtextcolor", WriteColor<&tagTListInfo::selectedTextColor>, kRepaint, kNone},
    {L"itemselectedbkcolor", WriteColor<&tagTListInfo::selectedBkColor>, kRepaint, kNone},
    {L"itemselectedimage", WriteImage<&tagTListInfo::selectedImage>, kRepaint, kNone},
    {L"itemhottextcolor", WriteColor<&tagTListInfo::hotTextColor>, kRepaint, kNone},
    {L"itemhotbkcolor", WriteColor<&tagTListInfo::hotBkColor>, kRepaint, kNone},
    {L"itemhotimage", WriteImage<&tagTListInfo::hotImage>, kRepaint, kNone},
    {L"itemdisabledtextcolor", WriteColor<&tagTListInfo::disabledTextColor>, kRepaint, kNone},
    {L"itemdisabledbkcolor", WriteColor<&tagTListInfo::disabledBkColor>, kRepaint, kNone},
    {L"itemdisabledimage", WriteImage<&tagTListInfo::disabledImage>, kRepaint, kNone},
    {L"itemlinecolor", WriteColor<&tagTListInfo::lineColor>, kRepaint, kNone},
    {L"itemshowhtml", WriteShowHtml, kRelayout, kRepaint},
    {L"multiexpanding", WriteFlag<&tagTListInfo::multiExpandable>, kNone, kListOnly},
    {L"itemcheckimgsize", WriteSize<&tagTListInfo::checkImageSize>, kNone, kListOnly},
    {L"itemiconimgsize", WriteSize<&tagTListInfo::iconImageSize>, kNone, kListOnly},
    {L"showvline", WriteFlag<&tagTListInfo::showVLine>, kNone, kListOnly},
    {L"showhline", WriteFlag<&tagTListInfo::showHLine>, kNone, kListOnly},
};

}  // namespace

UINT ApplyAlignWords(UINT style, const wchar_t* value) {
  // Words are found as substrings anywhere in the value and applied in this order, so later ones
  // win: "left center" ends centred, and "center right" ends right-aligned.
  if (wcsstr(value, L"left")) style &= ~(DT_CENTER | DT_RIGHT);
  if (wcsstr(value, L"center")) style = (style & ~DT_RIGHT) | DT_CENTER;
  if (wcsstr(value, L"right")) style = (style & ~DT_CENTER) | DT_RIGHT;
  return style;
}

EListInfoEffect ApplyListInfoAttribute(tagTListInfo& info, const wchar_t* name, const wchar_t* value, bool forCombo) {
  if (name == nullptr) return EListInfoEffect::kUnknownName;
  // A missing value is written as an empty string rather than skipping the write.
  if (value == nullptr) value = L"";
  for (const TListInfoAttribute& attribute : kAttributes) {
    if (wcscmp(attribute.name, name) != 0) continue;
    EListInfoEffect effect = forCombo ? attribute.comboEffect : attribute.listEffect;
    // A combo box stops here without writing, so list-only attributes leave its record untouched.
    if (effect == EListInfoEffect::kUnknownName) return effect;
    return attribute.write(info, value) ? effect : EListInfoEffect::kNone;
  }
  return EListInfoEffect::kUnknownName;
}

}  // namespace Zorvik
