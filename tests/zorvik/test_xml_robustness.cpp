/*
 * Feeds the XML loader damaged input, namely every truncation of the fixture files, thousands of
 * seeded mutations, random bytes and extreme nesting, and checks that each load ends cleanly in
 * one of two ways. Check performs one load: on success WalkTree visits the whole tree and reads
 * everything a consumer would, under fatal limits on count, depth and attributes, and on failure
 * it requires a message and no root. Mutate derives each input from a source with a seeded Random,
 * so every run produces the same sequence. Because the ASSERTs in the helpers only return from
 * those helpers, each test checks HasFatalFailure after every Check and then stops with the
 * failing input.
 */
#include "base/CXmlDoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "XmlForms.h"

using Zorvik::CXmlDoc;
using Zorvik::CXmlNode;

namespace {

// A fixed-seed generator, so that every run feeds the same mutations.
class Random {
 public:
  // The seed is the starting state; equal seeds give equal sequences.
  explicit Random(uint64_t seed) : m_state(seed) {}
  uint32_t Next() {
    // Each call advances the state by a fixed step and scrambles the sum with shifts and
    // multiplies; the top bits of the 64-bit result are returned as 32 bits.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
  }
  // Returns a value in [0, n); n of 0 gives 0 instead of dividing by zero.
  size_t Below(size_t n) { return n ? Next() % n : 0; }

 private:
  uint64_t m_state;
};

// Reads the raw bytes of a fixture file, including any byte-order mark, so the loader sees exactly
// what is on disk.
std::string ReadFixture(const char* name) {
  return ReadFileBytes(std::filesystem::path(ZORVIK_FIXTURE_DIR) / name);
}

// Visits every element and reads everything a builder would; a cycle or a
// runaway would show as more elements than the text could hold.
void WalkTree(CXmlNode node, size_t& visited, size_t limit, int depth) {
  // The recursion descends only through GetChild, so the depth assertion bounds it at kMaxDepth +
  // 1 levels.
  for (; node.IsValid(); node = node.GetSibling()) {
    ASSERT_LE(++visited, limit);
    ASSERT_LE(depth, CXmlDoc::kMaxDepth);
    ASSERT_NE(node.GetName(), nullptr);
    ASSERT_NE(node.GetValue(), nullptr);
    int count = node.GetAttributeCount();
    ASSERT_GE(count, 0);
    ASSERT_LE(count, CXmlNode::kMaxAttributes);
    for (int i = 0; i < count; ++i) {
      const wchar_t* name = node.GetAttributeName(i);
      ASSERT_NE(node.GetAttributeValue(name), nullptr);
      wchar_t buffer[CXmlNode::kValueBufferSize];
      // The buffer form of GetAttributeValue must find every attribute the index walk reports.
      ASSERT_TRUE(node.GetAttributeValue(name, buffer));
    }
    WalkTree(node.GetChild(), visited, limit, depth + 1);
  }
}

void Check(CXmlDoc& doc, const std::string& bytes, int& loaded) {
  if (doc.LoadFromMem(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) {
    ++loaded;
    size_t visited = 0;
    // A tree can hold no more elements than the text has bytes, so bytes.size() + 1 is a safe
    // ceiling; the root counts as depth 1.
    WalkTree(doc.GetRoot(), visited, bytes.size() + 1, 1);
  } else {
    ASSERT_NE(doc.GetLastErrorMessage()[0], 0);
    ASSERT_FALSE(doc.GetRoot().IsValid());
  }
}

// sizeof minus 1 drops only the array's terminator, so the NUL byte written inside the literal
// stays a possible choice.
const char kSpecials[] = "<>/\"'=&!?-; \t\n\0xa";

std::string Mutate(const std::string& source, Random& random) {
  std::string bytes = source;
  // Applies 1 to 3 edits; the loop ends early if an erase empties the string.
  int steps = 1 + static_cast<int>(random.Below(3));
  for (int s = 0; s < steps && !bytes.empty(); ++s) {
    size_t at = random.Below(bytes.size());
    switch (random.Below(6)) {
      case 0:
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << random.Below(8)));
        break;
      case 1:
        bytes[at] = kSpecials[random.Below(sizeof(kSpecials) - 1)];
        break;
      case 2:
        // erase clamps the count at the end of the string, so cutting up to 40 bytes near the end
        // is safe.
        bytes.erase(at, 1 + random.Below(40));
        break;
      case 3:
        // Copies up to 80 bytes from a random place in the same text into position at; substr
        // clamps at the end of the string.
        bytes.insert(at, bytes.substr(random.Below(bytes.size()), 1 + random.Below(80)));
        break;
      case 4:
        bytes.insert(at, 1, kSpecials[random.Below(sizeof(kSpecials) - 1)]);
        break;
      default:
        bytes[at] = static_cast<char>(random.Next());
        break;
    }
  }
  return bytes;
}

}  // namespace

// Every prefix, from empty to whole, is loaded into one reused document, which also exercises
// reloading after a failure.
TEST(XmlRobustness, EveryTruncationOfTheFixturesEndsInAnErrorOrATree) {
  for (const char* name : {"form.xml", "form_bom.xml"}) {
    std::string bytes = ReadFixture(name);
    ASSERT_GT(bytes.size(), 500u) << name;
    CXmlDoc doc;
    int loaded = 0;
    for (size_t length = 0; length <= bytes.size(); ++length) {
      Check(doc, bytes.substr(0, length), loaded);
      // Check's ASSERTs leave only Check, so a fatal failure is caught here and the test stops
      // with the cut length that caused it.
      if (HasFatalFailure()) FAIL() << name << " cut at " << length;
    }
    // The root may lack its end tag, so a few cuts near the end still load.
    EXPECT_GT(loaded, 0) << name;
  }
}

TEST(XmlRobustness, ThousandsOfMutationsEndInAnErrorOrATree) {
  // Three kinds of source: a real form, a generated form of exactly 3000 bytes, and a short text
  // holding entities, a comment and a processing instruction.
  std::vector<std::string> sources = {ReadFixture("form.xml"), XmlForms::FormOfExactSize(3000),
                                      "<a b=\"&amp;&lt;\"><c /><!-- x --><?p?><d>t</d></a>"};
  Random random(20240611);
  CXmlDoc doc;
  int loaded = 0;
  int runs = 0;
  for (const std::string& source : sources) {
    for (int i = 0; i < 3000; ++i, ++runs) {
      std::string bytes = Mutate(source, random);
      Check(doc, bytes, loaded);
      if (HasFatalFailure()) FAIL() << "mutation " << i << ": " << bytes;
    }
  }
  // Both outcomes must have been exercised for the run to mean anything.
  EXPECT_GT(loaded, 100);
  // Under 100 successes would mean mutations seldom keep the text valid; runs successes would mean
  // none broke it.
  EXPECT_LT(loaded, runs);
}

TEST(XmlRobustness, RandomBytesAndHugeNestingAreRefusedCleanly) {
  Random random(7);
  CXmlDoc doc;
  int loaded = 0;
  for (int i = 0; i < 500; ++i) {
    std::string bytes(random.Below(300), '\0');
    for (char& b : bytes) b = static_cast<char>(random.Next());
    // The leading '<' makes the parser start on an element, so the random bytes reach the tag and
    // attribute code.
    bytes.insert(0, "<");
    Check(doc, bytes, loaded);
    if (HasFatalFailure()) FAIL() << "random input " << i;
  }
  std::string deep;
  // 100000 unclosed elements, each with an attribute, must stop at the depth limit like bare tags
  // do.
  for (int i = 0; i < 100000; ++i) deep += "<a x=\"1\">";
  Check(doc, deep, loaded);
  EXPECT_EQ(std::wstring(doc.GetLastErrorMessage()), L"Elements nested too deeply");
}
