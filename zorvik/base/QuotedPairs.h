#pragma once

#include "base/CWideString.h"

namespace Zorvik {

// Reads the key='value' pairs of an image string or an effect text and hands
// each pair with a non-empty value to `apply` (key, value). Pairs are
// separated by exactly one blank; any other break in the grammar ends the
// text, keeping the pairs read so far. Around the '=' the image strings allow
// blanks only, effect texts every character up to code 32.
enum class TSpacesAroundEquals { kBlanks, kControlCharacters };

template <class Apply>
void ReadQuotedPairs(const wchar_t* text, TSpacesAroundEquals spaces, Apply apply) {
  if (text == nullptr) return;
  auto isSpace = [spaces](wchar_t c) {
    return spaces == TSpacesAroundEquals::kBlanks ? c == L' ' : (c != 0 && c <= L' ');
  };
  const wchar_t* p = text;
  for (;;) {
    while (*p != 0 && *p <= L' ') ++p;
    const wchar_t* keyStart = p;
    while (*p != 0 && *p != L'=' && *p > L' ') ++p;
    CWideString key(keyStart, static_cast<int>(p - keyStart));
    while (isSpace(*p)) ++p;
    if (*p != L'=') return;
    ++p;
    while (isSpace(*p)) ++p;
    if (*p != L'\'') return;
    const wchar_t* valueStart = ++p;
    while (*p != 0 && *p != L'\'') ++p;
    if (*p != L'\'') return;
    CWideString value(valueStart, static_cast<int>(p - valueStart));
    ++p;
    if (!value.IsEmpty()) apply(key, value);
    if (p[0] != L' ' || p[1] <= L' ') return;
    ++p;
  }
}

}  // namespace Zorvik
