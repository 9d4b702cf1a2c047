#pragma once

#include <stddef.h>

namespace Zorvik {

// Whether the whole text matches a regular expression (ECMAScript syntax),
// both read as UTF-16, so that any script's characters count one each.
//
// Matching never recurses per character of the text, so long texts are safe
// on the UI thread's stack. Patterns with back-references need the
// recursive engine; they are matched only against texts of at most
// kBackReferenceTextLimit characters, and longer texts fail. A pattern that
// does not compile fails too, and so does one longer than kLongestPattern
// characters: compiling recurses once per piece of the pattern.
bool MatchesWholeText(const wchar_t* pattern, const wchar_t* text);

const size_t kBackReferenceTextLimit = 512;
const size_t kLongestPattern = 1000;

}  // namespace Zorvik
