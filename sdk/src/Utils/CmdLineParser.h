// Splits a UTF-16 command line into ordered (key, value) switches. Never
// fails: any text gives a list, possibly empty.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CmdLineParser {
 public:
  using Pair = std::pair<std::wstring, std::wstring>;

  CmdLineParser() = default;
  explicit CmdLineParser(std::wstring command_line);

  // Replaces the text and rebuilds tokens and pairs; false when a double
  // quote was left open (the tokens and pairs are built all the same).
  bool Tokenize(const std::wstring& command_line);
  void BuildPairs();
  static std::vector<std::wstring> SplitPair(const std::wstring& token);

  // Number of pairs whose key is exactly key (no dashes are stripped here).
  std::size_t Has(const std::wstring& key) const;
  // Value of the first pair whose key equals key without its leading dashes.
  std::wstring GetValue(const std::wstring& key) const;

  const std::wstring& CommandLine() const { return command_line_; }
  const std::vector<std::wstring>& Tokens() const { return tokens_; }
  const std::vector<Pair>& Pairs() const { return pairs_; }

 private:
  std::wstring command_line_;
  std::vector<std::wstring> tokens_;
  std::vector<Pair> pairs_;
};
