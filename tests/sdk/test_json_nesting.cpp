// Texts from the game or the platform are refused when nested deeper than
// the SDK can copy and write without running out of stack.
#include "Utils/jsonutil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string Nested(int levels, const std::string& inner = "1") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += i % 2 ? "{\"k\":" : "[";
  text += inner;
  for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
  return text;
}

TEST(JsonNesting, TextsUpToTheLimitParseAsTheLibraryParsesThem) {
  for (const std::string& text :
       {std::string(R"({"a":[1,{"b":"[[[{{{"}],"c":null})"), Nested(1), Nested(jsonutil::kMaxNesting),
        // Brackets inside strings are text, not nesting.
        Nested(jsonutil::kMaxNesting, "\"" + std::string(1000, '[') + "\"")}) {
    EXPECT_EQ(jsonutil::Parse(text), nlohmann::json::parse(text)) << text.substr(0, 40);
  }
}

TEST(JsonNesting, ADeeperTextIsRefused) {
  for (int levels : {jsonutil::kMaxNesting + 1, 100000}) {
    try {
      jsonutil::Parse(Nested(levels));
      FAIL() << levels << " levels were taken";
    } catch (const std::length_error& e) {
      EXPECT_STREQ(e.what(), "JSON nested deeper than 256 levels");
    }
  }
}

TEST(JsonNesting, MalformedTextStillGetsTheLibrarysParseError) {
  EXPECT_THROW(jsonutil::Parse("{\"a\":"), nlohmann::json::parse_error);
}

}  // namespace
