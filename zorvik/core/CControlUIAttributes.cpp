/*
 * Maps markup attribute names onto the control's setters, and reads a subset of those properties
 * back as TPropertyValue records. SetAttribute finds a name in kAttributes by an exact,
 * case-sensitive compare and calls its setter; unknown names change nothing. SetAttributesFromText
 * splits a text of name="value" pairs and feeds each pair to SetAttribute in order. It follows the
 * control with a CControlWatch and stops as soon as a setter has removed it. GetPropertyValue
 * works the same way over its own table, kProperties, which covers fewer names than kAttributes
 * (there is no relativepos, shortcut or effects entry, for example).
 */
#include "base/AttributeValues.h"
#include "core/CControlUI.h"
#include "core/CControlWatch.h"

#include <climits>
#include <cstring>

namespace Zorvik {

namespace {

// Each setter receives a value that is never null, because SetAttribute replaces null with an
// empty string before calling it.
typedef void (*AttributeSetter)(CControlUI& control, const wchar_t* value);

// Pairs an attribute name with its setter; the name is matched with wcscmp, so case and any extra
// blanks must match exactly.
struct TAttributeEntry {
  const wchar_t* name;
  AttributeSetter apply;
};

// Reads the four numbers as left, top, right and bottom. For example, left 10, top 20, right 110
// and bottom 70 give an origin of (10, 20), a width of 100 and a height of 50. A negative left or
// top puts right or bottom into the origin instead.
void ApplyPos(CControlUI& control, const wchar_t* value) {
  RECT pos = ReadRectValue(value);
  // A negative left or top measures from the parent's right or bottom edge.
  SIZE origin = {pos.left >= 0 ? pos.left : pos.right, pos.top >= 0 ? pos.top : pos.bottom};
  control.SetFixedOrigin(origin);
  // Hostile values must not overflow: a width that does not fit is ignored
  // like any other negative one.
  long long width = static_cast<long long>(pos.right) - pos.left;
  long long height = static_cast<long long>(pos.bottom) - pos.top;
  // The difference is taken in 64 bits. With left -1 and right INT_MAX it is 2147483648, one past
  // INT_MAX, so -1 is stored.
  control.SetFixedWidth(width > INT_MAX ? -1 : static_cast<int>(width));
  control.SetFixedHeight(height > INT_MAX ? -1 : static_cast<int>(height));
}

// A comma selects the per-side form: "1,2,3,4" sets left 1, top 2, right 3 and bottom 4 through
// SetBorderSizes, which stores negatives as given. A plain "2" sets the uniform size through
// SetBorderSize.
void ApplyBorderSize(CControlUI& control, const wchar_t* value) {
  if (value && wcschr(value, L',')) {
    RECT sizes = ReadRectValue(value);
    control.SetBorderSizes(sizes.left, sizes.top, sizes.right, sizes.bottom);
  } else {
    control.SetBorderSize(ReadIntValue(value));
  }
}

// The base's attributes in the order they are tested; the first match
// applies.
const TAttributeEntry kAttributes[] = {
    {L"pos", ApplyPos},
    {L"relativepos",
     [](CControlUI& c, const wchar_t* v) {
       // The four numbers are passed to SetRelativePos as separate values rather than as a RECT.
       RECT r = ReadRectValue(v);
       c.SetRelativePos(r.left, r.top, r.right, r.bottom);
     }},
    {L"padding", [](CControlUI& c, const wchar_t* v) { c.SetPadding(ReadRectValue(v)); }},
    {L"bkcolor", [](CControlUI& c, const wchar_t* v) { c.SetBkColor(ReadColorValue(v)); }},
    {L"bkcolor1", [](CControlUI& c, const wchar_t* v) { c.SetBkColor(ReadColorValue(v)); }},
    {L"bkcolor2", [](CControlUI& c, const wchar_t* v) { c.SetBkColor2(ReadColorValue(v)); }},
    {L"bkcolor3", [](CControlUI& c, const wchar_t* v) { c.SetBkColor3(ReadColorValue(v)); }},
    {L"disabledbkcolor", [](CControlUI& c, const wchar_t* v) { c.SetDisabledBkColor(ReadColorValue(v)); }},
    {L"bordercolor", [](CControlUI& c, const wchar_t* v) { c.SetBorderColor(ReadColorValue(v)); }},
    {L"focusbordercolor", [](CControlUI& c, const wchar_t* v) { c.SetFocusBorderColor(ReadColorValue(v)); }},
    {L"colorhsl", [](CControlUI& c, const wchar_t* v) { c.SetColorHsl(ReadBoolValue(v)); }},
    {L"bordersize", ApplyBorderSize},
    {L"leftbordersize", [](CControlUI& c, const wchar_t* v) { c.SetLeftBorderSize(ReadIntValue(v)); }},
    {L"topbordersize", [](CControlUI& c, const wchar_t* v) { c.SetTopBorderSize(ReadIntValue(v)); }},
    {L"rightbordersize", [](CControlUI& c, const wchar_t* v) { c.SetRightBorderSize(ReadIntValue(v)); }},
    {L"bottombordersize", [](CControlUI& c, const wchar_t* v) { c.SetBottomBorderSize(ReadIntValue(v)); }},
    {L"borderstyle", [](CControlUI& c, const wchar_t* v) { c.SetBorderStyle(ReadIntValue(v)); }},
    {L"borderround",
     [](CControlUI& c, const wchar_t* v) {
       // Both corner extents are read as one size; SetBorderRound stores them as given, with no
       // range check.
       SIZE s = ReadSizeValue(v);
       c.SetBorderRound(s.cx, s.cy);
     }},
    {L"bkimage", [](CControlUI& c, const wchar_t* v) { c.SetBkImage(v); }},
    {L"width", [](CControlUI& c, const wchar_t* v) { c.SetFixedWidth(ReadIntValue(v)); }},
    {L"height", [](CControlUI& c, const wchar_t* v) { c.SetFixedHeight(ReadIntValue(v)); }},
    {L"minwidth", [](CControlUI& c, const wchar_t* v) { c.SetMinWidth(ReadIntValue(v)); }},
    {L"minheight", [](CControlUI& c, const wchar_t* v) { c.SetMinHeight(ReadIntValue(v)); }},
    {L"maxwidth", [](CControlUI& c, const wchar_t* v) { c.SetMaxWidth(ReadIntValue(v)); }},
    {L"maxheight", [](CControlUI& c, const wchar_t* v) { c.SetMaxHeight(ReadIntValue(v)); }},
    {L"name", [](CControlUI& c, const wchar_t* v) { c.SetName(v); }},
    {L"text", [](CControlUI& c, const wchar_t* v) { c.SetText(v); }},
    {L"tooltip", [](CControlUI& c, const wchar_t* v) { c.SetToolTip(v); }},
    {L"userdata", [](CControlUI& c, const wchar_t* v) { c.SetUserData(v); }},
    {L"enabled", [](CControlUI& c, const wchar_t* v) { c.SetEnabled(ReadBoolValue(v)); }},
    {L"mouse", [](CControlUI& c, const wchar_t* v) { c.SetMouseEnabled(ReadBoolValue(v)); }},
    {L"keyboard", [](CControlUI& c, const wchar_t* v) { c.SetKeyboardEnabled(ReadBoolValue(v)); }},
    {L"visible", [](CControlUI& c, const wchar_t* v) { c.SetVisible(ReadBoolValue(v)); }},
    {L"random", [](CControlUI& c, const wchar_t* v) { c.SetRandom(ReadBoolValue(v)); }},
    {L"float", [](CControlUI& c, const wchar_t* v) { c.SetFloat(ReadBoolValue(v)); }},
    {L"shortcut", [](CControlUI& c, const wchar_t* v) { c.SetShortcut(v[0]); }},
    {L"menu", [](CControlUI& c, const wchar_t* v) { c.SetMenuEnabled(ReadBoolValue(v)); }},
    {L"animeffects", [](CControlUI& c, const wchar_t* v) { c.SetAnimEffects(ReadBoolValue(v)); }},
    {L"adveffects", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetAdvEffects()); }},
    {L"easyeffects", [](CControlUI& c, const wchar_t* v) { c.ParseEasyEffects(v, &c.GetAdvEffects()); }},
    {L"mouseineffects", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetMouseInEffects()); }},
    {L"mouseouteffects", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetMouseOutEffects()); }},
    {L"mouseclickeffects", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetMouseClickEffects()); }},
    {L"effectstyle", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetAdvEffects()); }},
    {L"mouseinstyle", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetMouseInEffects()); }},
    {L"mouseoutstyle", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetMouseOutEffects()); }},
    {L"mouseclickstyle", [](CControlUI& c, const wchar_t* v) { c.ApplyEffects(v, &c.GetMouseClickEffects()); }},
    {L"style", [](CControlUI& c, const wchar_t* v) { c.SetStyle(v, nullptr); }},
    {L"action", [](CControlUI& c, const wchar_t* v) { c.SetAction(v, nullptr); }},
    {L"virtualwnd", [](CControlUI& c, const wchar_t* v) { c.SetVirtualWnd(v); }},
};

// Each helper starts from a zero-initialised value and fills one member, so the reader must use
// the member that matches the property's kind.
TPropertyValue RectProperty(const RECT& rect) {
  TPropertyValue value = {};
  value.rect = rect;
  return value;
}
TPropertyValue DwordProperty(DWORD number) {
  TPropertyValue value = {};
  value.value = number;
  return value;
}
TPropertyValue SizeProperty(SIZE size) {
  TPropertyValue value = {};
  value.size = size;
  return value;
}
// Stores the flag as exactly 1 or 0.
TPropertyValue FlagProperty(bool flag) {
  TPropertyValue value = {};
  value.flag = flag ? 1 : 0;
  return value;
}
// Keeps the string's buffer pointer, not a copy, so the string passed in must outlive every use of
// the returned value.
TPropertyValue TextProperty(const CWideString& text) {
  TPropertyValue value = {};
  value.text = text.GetData();
  return value;
}

}  // namespace

// Scans the whole table linearly on every call. A null name returns without effect, and so does a
// name that is in no entry.
void CControlUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  // With the empty string in place of null, setters that read v[0] (such as shortcut) and the
  // Read*Value helpers never see a null pointer.
  if (value == nullptr) value = L"";
  for (const TAttributeEntry& entry : kAttributes) {
    if (wcscmp(entry.name, name) == 0) {
      entry.apply(*this, value);
      return;
    }
  }
}

// Texts point at the control's own strings, never at a getter's temporary
// copy, so they stay valid while the property is unchanged.
TPropertyValue CControlUI::GetPropertyValue(const wchar_t* name) {
  typedef TPropertyValue (*Reader)(CControlUI& control);
  // The table is a function-local static, built once and shared by every control.
  static const struct {
    const wchar_t* name;
    Reader read;
  } kProperties[] = {
      {L"pos", [](CControlUI& c) { return RectProperty(c.GetPos()); }},
      {L"padding", [](CControlUI& c) { return RectProperty(c.GetPadding()); }},
      {L"bkcolor", [](CControlUI& c) { return DwordProperty(c.GetBkColor()); }},
      {L"bkcolor1", [](CControlUI& c) { return DwordProperty(c.GetBkColor()); }},
      {L"bkcolor2", [](CControlUI& c) { return DwordProperty(c.GetBkColor2()); }},
      {L"bkcolor3", [](CControlUI& c) { return DwordProperty(c.GetBkColor3()); }},
      {L"disabledbkcolor", [](CControlUI& c) { return DwordProperty(c.GetDisabledBkColor()); }},
      {L"bordercolor", [](CControlUI& c) { return DwordProperty(c.GetBorderColor()); }},
      {L"focusbordercolor", [](CControlUI& c) { return DwordProperty(c.GetFocusBorderColor()); }},
      {L"bordersize", [](CControlUI& c) { return DwordProperty(c.GetBorderSize()); }},
      {L"leftbordersize", [](CControlUI& c) { return DwordProperty(c.GetLeftBorderSize()); }},
      {L"topbordersize", [](CControlUI& c) { return DwordProperty(c.GetTopBorderSize()); }},
      {L"rightbordersize", [](CControlUI& c) { return DwordProperty(c.GetRightBorderSize()); }},
      {L"bottombordersize", [](CControlUI& c) { return DwordProperty(c.GetBottomBorderSize()); }},
      {L"borderstyle", [](CControlUI& c) { return DwordProperty(c.GetBorderStyle()); }},
      {L"width", [](CControlUI& c) { return DwordProperty(c.GetFixedWidth()); }},
      {L"height", [](CControlUI& c) { return DwordProperty(c.GetFixedHeight()); }},
      {L"minwidth", [](CControlUI& c) { return DwordProperty(c.GetMinWidth()); }},
      {L"minheight", [](CControlUI& c) { return DwordProperty(c.GetMinHeight()); }},
      {L"maxwidth", [](CControlUI& c) { return DwordProperty(c.GetMaxWidth()); }},
      {L"maxheight", [](CControlUI& c) { return DwordProperty(c.GetMaxHeight()); }},
      {L"borderround", [](CControlUI& c) { return SizeProperty(c.GetBorderRound()); }},
      {L"colorhsl", [](CControlUI& c) { return FlagProperty(c.IsColorHsl()); }},
      {L"enabled", [](CControlUI& c) { return FlagProperty(c.IsEnabled()); }},
      {L"mouse", [](CControlUI& c) { return FlagProperty(c.IsMouseEnabled()); }},
      {L"keyboard", [](CControlUI& c) { return FlagProperty(c.IsKeyboardEnabled()); }},
      {L"visible", [](CControlUI& c) { return FlagProperty(c.IsVisible()); }},
      {L"random", [](CControlUI& c) { return FlagProperty(c.IsRandom()); }},
      {L"float", [](CControlUI& c) { return FlagProperty(c.IsFloat()); }},
      {L"menu", [](CControlUI& c) { return FlagProperty(c.IsMenuEnabled()); }},
      {L"bkimage", [](CControlUI& c) { return TextProperty(c.m_bkImage); }},
      {L"name", [](CControlUI& c) { return TextProperty(c.m_name); }},
      {L"text", [](CControlUI& c) { return TextProperty(c.m_text); }},
      {L"tooltip", [](CControlUI& c) { return TextProperty(c.m_toolTip); }},
      {L"userdata", [](CControlUI& c) { return TextProperty(c.m_userData); }},
      {L"style", [](CControlUI& c) { return TextProperty(c.m_styleName); }},
  };
  // A null name, or a name missing from kProperties, falls through to the zeroed record below,
  // which is indistinguishable from a property whose value really is zero.
  if (name) {
    for (const auto& property : kProperties) {
      if (wcscmp(property.name, name) == 0) return property.read(*this);
    }
  }
  TPropertyValue none = {};
  return none;
}

// Expects the form name="value" name="value". For width="40" text="Hi": the first pass takes
// "width" and "40"; the blank and the 't' after the closing quote move the cursor to text=; the
// second pass applies "Hi" and stops at the terminator. Any malformed pair ends parsing, but pairs
// already applied stay applied.
void CControlUI::SetAttributesFromText(const wchar_t* text) {
  if (text == nullptr) return;
  const wchar_t* cursor = text;
  // A setter may notify the application ("visible" takes the focus away),
  // which may delete or remove this control: the pairs after it are not
  // applied then.
  CControlWatch self(this);
  while (*cursor) {
    const wchar_t* equals = wcschr(cursor, L'=');
    // There is no skipping of blanks around '=': a missing '=' or one not followed directly by a
    // quote ends the whole text.
    if (equals == nullptr || equals[1] != L'"') return;
    const wchar_t* valueStart = equals + 2;
    // The value ends at the next quote, with no escaping, so a value cannot itself contain a
    // quote.
    const wchar_t* valueEnd = wcschr(valueStart, L'"');
    if (valueEnd == nullptr) return;
    // The name is everything from the cursor up to '=', so width ="4" yields the name "width ",
    // which no entry matches.
    CWideString name(cursor, static_cast<int>(equals - cursor));
    CWideString value(valueStart, static_cast<int>(valueEnd - valueStart));
    SetAttribute(name.GetData(), value.GetData());
    if (self.Gone()) return;
    // Pairs are separated by exactly one blank.
    if (valueEnd[1] != L' ' || valueEnd[2] == 0) return;
    // Skips the closing quote and the single blank. A trailing blank with nothing after it has
    // already ended the loop above.
    cursor = valueEnd + 2;
  }
}

}  // namespace Zorvik
