/*
 * Turns a command line into tokens, then into ordered (key, value) pairs. Tokenize splits on
 * blanks and tabs outside double quotes and always finishes by calling BuildPairs. BuildPairs
 * pairs each dash-led switch with its value and keeps bare words as pairs of their own.
 */
#include "Utils/CmdLineParser.h"

namespace {

// Leading dashes go, but a token made only of dashes stays whole so that it
// still names something.
std::wstring StripDashes(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L'-');
  if (first == std::wstring::npos) {
    return text;
  }
  return text.substr(first);
}

}  // namespace

CmdLineParser::CmdLineParser(std::wstring command_line) : command_line_(std::move(command_line)) {
  if (!command_line_.empty()) {
    Tokenize(command_line_);
  }
}

bool CmdLineParser::Tokenize(const std::wstring& command_line) {
  command_line_ = command_line;
  tokens_.clear();
  bool in_quotes = false;
  std::wstring token;
  // Quote marks only switch the mode and are never kept: a"b c"d gives the single token ab cd.
  for (wchar_t c : command_line_) {
    if (c == L'"') {
      in_quotes = !in_quotes;
    } else if ((c == L' ' || c == L'\t') && !in_quotes) {
      if (!token.empty()) {
        tokens_.push_back(token);
        token.clear();
      }
    } else {
      token += c;
    }
  }
  if (!token.empty()) {
    tokens_.push_back(token);
  }
  BuildPairs();
  return !in_quotes;
}

void CmdLineParser::BuildPairs() {
  pairs_.clear();
  Pair pending;
  auto is_pending = [&pending] { return !pending.first.empty() || !pending.second.empty(); };
  auto flush = [&] {
    pairs_.push_back(pending);
    pending = Pair();
  };

  for (const std::wstring& token : tokens_) {
    // Tokenize pushes only non-empty tokens, so token[0] exists.
    if (token[0] == L'-') {
      if (is_pending()) {
        flush();
      }
      const std::wstring stripped = StripDashes(token);
      const std::vector<std::wstring> pieces = SplitPair(stripped);
      // "-a=b" is complete at once; "-a=b=c" splits into three pieces, so its key is "a=b=c" and
      // it waits for a value.
      if (pieces.size() == 2) {
        pending = Pair(pieces[0], pieces[1]);
      } else {
        pending = Pair(stripped, std::wstring());
      }
      // A switch without a value waits for the next bare word as its value.
      if (!pending.second.empty()) {
        flush();
      }
    } else if (is_pending()) {
      pending.second = token;
      flush();
    } else {
      // A bare word after a complete pair stands alone: "k=v" gives (k, v), and "game.exe" gives
      // an empty key.
      const std::vector<std::wstring> pieces = SplitPair(token);
      if (pieces.size() == 2) {
        pairs_.emplace_back(pieces[0], pieces[1]);
      } else {
        pairs_.emplace_back(std::wstring(), token);
      }
    }
  }
  if (is_pending()) {
    flush();
  }
}

// Splits at every '=': "a=" gives "a" and an empty piece, and "a=b=c" gives three pieces.
std::vector<std::wstring> CmdLineParser::SplitPair(const std::wstring& token) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t eq = token.find(L'=', start);
    if (eq == std::wstring::npos) {
      pieces.push_back(token.substr(start));
      return pieces;
    }
    pieces.push_back(token.substr(start, eq - start));
    start = eq + 1;
  }
}

std::size_t CmdLineParser::Has(const std::wstring& key) const {
  // An empty key would count every bare word, so it counts none.
  if (key.empty()) {
    return 0;
  }
  std::size_t count = 0;
  for (const Pair& pair : pairs_) {
    if (pair.first == key) {
      ++count;
    }
  }
  return count;
}

std::wstring CmdLineParser::GetValue(const std::wstring& key) const {
  // "--lang" and "lang" find the same pair.
  const std::wstring wanted = StripDashes(key);
  if (wanted.empty()) {
    return std::wstring();
  }
  for (const Pair& pair : pairs_) {
    if (pair.first == wanted) {
      return pair.second;
    }
  }
  return std::wstring();
}
