#include "controls/TextPattern.h"

#include <wchar.h>

#include <regex>

namespace Zorvik {

namespace {

// libstdc++'s default engine recurses once per character matched: a few
// thousand characters overflow a 32-bit thread's stack. Its polynomial mode
// walks the text in a loop instead, but refuses back-references.
const std::regex_constants::syntax_option_type kLoopingEngine =
    std::regex_constants::ECMAScript | std::regex_constants::__polynomial;

}  // namespace

bool MatchesWholeText(const wchar_t* pattern, const wchar_t* text) {
  if (pattern == nullptr) pattern = L"";
  if (text == nullptr) text = L"";
  // The compiler's recursion is bounded by the pattern's length, checked
  // before it starts; no field needs a pattern anywhere near this long.
  if (wcslen(pattern) > kLongestPattern) return false;
  try {
    std::wregex expression;
    try {
      expression.assign(pattern, kLoopingEngine);
    } catch (const std::regex_error& error) {
      if (error.code() != std::regex_constants::error_complexity) return false;
      if (wcslen(text) > kBackReferenceTextLimit) return false;
      expression.assign(pattern, std::regex_constants::ECMAScript);
    }
    return std::regex_match(text, expression);
  } catch (const std::exception&) {
    // A bad pattern, or an engine that gave up (complexity, memory).
    return false;
  }
}

}  // namespace Zorvik
