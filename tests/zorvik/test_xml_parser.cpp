/*
 * Tests the XML loader: it must build an element tree from text, memory or resource files, or else
 * report an exact error message and the place in the text where it arose. Each test loads into a
 * CXmlDoc and then checks the result through CXmlNode handles, moving with GetChild and GetSibling
 * and reading names, values and attributes. After a failed load, GetRoot must be invalid and
 * GetLastErrorMessage and GetLastErrorLocation hold the error. File tests point CWindowManagerUI's
 * resource path at a fixture or temporary folder first, and the fixture class resets it
 * afterwards, because the path is process-wide state that LoadFromFile resolves names against.
 */
#include "base/CXmlDoc.h"
#include "core/CWindowManagerUI.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "XmlForms.h"
#include "XmlTreeDump.h"

using Zorvik::CWindowManagerUI;
using Zorvik::CXmlDoc;
using Zorvik::CXmlNode;

namespace {

// One malformed input, the error message it must produce, and the text starting where the error is
// reported; an empty location means the error was found at the end of the text.
struct ErrorCase {
  const wchar_t* xml;
  const wchar_t* message;
  const wchar_t* location;
};

// Builds depth opening tags and then as many closing ones, so Nested(2) is "<n><n></n></n>"; each
// opening tag takes 3 characters, which the depth test relies on when it computes the error
// location.
std::wstring Nested(int depth) {
  std::wstring xml;
  for (int i = 0; i < depth; ++i) xml += L"<n>";
  for (int i = 0; i < depth; ++i) xml += L"</n>";
  return xml;
}

}  // namespace

// Each input must fail with its message, its location and no root; every case uses a fresh
// document so no error state carries from one case into the next.
TEST(XmlParser, MalformedInputsGiveTheExactErrorAndWhereItHappened) {
  const ErrorCase cases[] = {
      {L"<a x='1' />", L"Expected attribute value", L"'1' />"},
      {L"<a x = 1>", L"Expected attribute value", L"1>"},
      {L"<a x>", L"Error while parsing attributes", L">"},
      {L"<a x=\"1\"y></a>", L"Error while parsing attributes", L"></a>"},
      {L"<a x=\"1", L"Error while parsing attribute string", L""},
      {L"<a x=\"1\"", L"Expected start-tag closing", L""},
      {L"<a b=\"1\" / >", L"Expected start-tag closing", L"/ >"},
      {L"<abc", L"Error parsing element name", L""},
      {L"text<a/>", L"Expected start tag", L"text<a/>"},
      {L"<Window><a /> stray <b /></Window>", L"Expected start tag", L"stray <b /></Window>"},
      {L"<a><b><c>text", L"Expected end-tag start", L""},
      {L"<a><b><c></c>", L"Expected start tag", L""},
      {L"<a></b>", L"Unmatched closing tag", L"b>"},
      {L"<a></a", L"Unmatched closing tag", L""},
      {L"<a></a x>", L"Unmatched closing tag", L"x>"},
      // Directly before "/>" the '/' only ends the name: the element stays open.
      {L"<Window><Label/></Window>", L"Unmatched closing tag", L"Window>"},
      {L"<a>\n  <b></b>\n  </c>", L"Unmatched closing tag", L"c>"},
      // The location is cut to 49 characters.
      {L"<a></b0123456789012345678901234567890123456789012345678901234567890>", L"Unmatched closing tag",
       L"b012345678901234567890123456789012345678901234567"},
  };
  for (const auto& c : cases) {
    CXmlDoc doc;
    EXPECT_FALSE(doc.LoadFromString(c.xml)) << Str(c.xml);
    EXPECT_EQ(Str(doc.GetLastErrorMessage()), c.message) << Str(c.xml);
    EXPECT_EQ(Str(doc.GetLastErrorLocation()), c.location) << Str(c.xml);
    EXPECT_FALSE(doc.GetRoot().IsValid()) << Str(c.xml);
  }
}

// The limit is inclusive: 256 levels load and the 257th element is refused.
TEST(XmlParser, NestingIsLimitedTo256Levels) {
  CXmlDoc doc;
  // The message is streamed only to explain a failure; after a successful load it is expected to
  // be empty.
  EXPECT_TRUE(doc.LoadFromString(Nested(256).c_str())) << Str(doc.GetLastErrorMessage());

  std::wstring tooDeep = Nested(257);
  // The string is held in tooDeep so the expected location can be cut from the same text: 256
  // opening tags of 3 characters end at 768, and +1 skips the '<' of the 257th tag, so the
  // location starts at its name and is 49 characters long.
  EXPECT_FALSE(doc.LoadFromString(tooDeep.c_str()));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"Elements nested too deeply");
  // Located at the name of the first element too deep.
  EXPECT_EQ(Str(doc.GetLastErrorLocation()), tooDeep.substr(256 * 3 + 1, 49));

  // Far beyond the limit it is the same error, not a stack overflow.
  EXPECT_FALSE(doc.LoadFromString(Nested(200000).c_str()));
  // Nested(200000) is 1,200,000 characters, so the depth check has to stop the parse long before
  // the text ends.
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"Elements nested too deeply");
}

// An input with no element still succeeds, so callers must test GetRoot().IsValid() and not only
// the return value of LoadFromString.
TEST(XmlParser, DocumentsWithoutElementsLoadWithoutARoot) {
  for (const wchar_t* xml : {L"", L"  \r\n\t ", L"<!-- only a comment -->", L"<?xml version=\"1.0\"?>\n"}) {
    CXmlDoc doc;
    EXPECT_TRUE(doc.LoadFromString(xml)) << Str(xml);
    EXPECT_FALSE(doc.GetRoot().IsValid()) << Str(xml);
  }
}

// The missing end tag is accepted only when the text runs out; an end tag that does not match is
// still an error, as in the malformed cases.
TEST(XmlParser, TheRootMayLackItsEndTagAtTheEndOfTheText) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<Window size=\"10,10\"><Button name=\"a\" /><Label text=\"b\"></Label>"))
      << Str(doc.GetLastErrorMessage());
  CXmlNode root = doc.GetRoot();
  EXPECT_EQ(Str(root.GetName()), L"Window");
  CXmlNode button = root.GetChild();
  EXPECT_EQ(Str(button.GetName()), L"Button");
  EXPECT_EQ(Str(button.GetSibling().GetName()), L"Label");
  EXPECT_FALSE(button.GetSibling().GetSibling().IsValid());

  // Here two levels are left open and the text after the innermost start tag becomes that
  // element's value.
  ASSERT_TRUE(doc.LoadFromString(L"<Window><Label>text"));
  EXPECT_EQ(Str(doc.GetRoot().GetName()), L"Window");
  EXPECT_EQ(Str(doc.GetRoot().GetChild().GetName()), L"Label");
  EXPECT_EQ(Str(doc.GetRoot().GetChild().GetValue()), L"text");
}

// The load still succeeds, and the Button inside the open comment never becomes a child of Window.
TEST(XmlParser, AnUnclosedCommentSwallowsTheRest) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<Window><!-- never closed <Button /></Window>"));
  EXPECT_EQ(Str(doc.GetRoot().GetName()), L"Window");
  EXPECT_FALSE(doc.GetRoot().HasChildren());
}

// A blank before "/>", tab included, closes the element; "<Label/>" without it leaves the element
// open, as the "Unmatched closing tag" case above shows.
TEST(XmlParser, EmptyElementsNeedABlankBeforeTheSlash) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<Window><Label /><Button\t/></Window>"));
  CXmlNode label = doc.GetRoot().GetChild();
  EXPECT_EQ(Str(label.GetName()), L"Label");
  EXPECT_EQ(Str(label.GetValue()), L"");
  EXPECT_FALSE(label.HasChildren());
  EXPECT_EQ(Str(label.GetSibling().GetName()), L"Button");
}

// Entity references are decoded in a single pass, so "&amp;lt;" becomes "&lt;" and not "<";
// unknown names and numeric references such as "&#65;" stay as written, in attribute values and in
// text alike.
TEST(XmlParser, EntitiesAreDecodedOneLevelDeep) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(
      L"<a one=\"&amp;lt;\" two=\"&copy; &unknown\" three=\"&lt;&gt;&quot;&apos;&amp;\" four=\"4\">"
      L"x &lt; y &amp;&amp; &#65;</a>"));
  CXmlNode root = doc.GetRoot();
  EXPECT_EQ(Str(root.GetAttributeValue(L"one")), L"&lt;");
  EXPECT_EQ(Str(root.GetAttributeValue(L"two")), L"&copy; &unknown");
  EXPECT_EQ(Str(root.GetAttributeValue(L"three")), L"<>\"'&");
  // The gap a decoded value leaves must not hide the attributes after it.
  EXPECT_EQ(Str(root.GetAttributeValue(L"four")), L"4");
  // All four attributes still count after "three" shrinks from 26 characters to 5.
  EXPECT_EQ(root.GetAttributeCount(), 4);
  EXPECT_EQ(Str(root.GetValue()), L"x < y && &#65;");
}

// Neither attribute values nor element text are trimmed or normalised: tabs, CR LF and the leading
// and trailing blanks all survive.
TEST(XmlParser, WhitespaceInValuesAndTextIsKept) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<a v=\" two\tparts \r\n\"> lead\n\ttrail </a>"));
  EXPECT_EQ(Str(doc.GetRoot().GetAttributeValue(L"v")), L" two\tparts \r\n");
  EXPECT_EQ(Str(doc.GetRoot().GetValue()), L" lead\n\ttrail ");
}

TEST(XmlParser, OnlyTheFirst64AttributesAreVisible) {
  std::wstring xml = L"<a";
  // Builds 70 attributes n0="v0" to n69="v69" on one element.
  for (int i = 0; i < 70; ++i) xml += L" n" + std::to_wstring(i) + L"=\"v" + std::to_wstring(i) + L"\"";
  xml += L"/>";
  CXmlDoc doc;
  // The "/>" just appended is cut off again and " /></r>" put in its place, because an element
  // only closes with a blank before the slash; wrapping it in <r> makes a the root's child.
  ASSERT_TRUE(doc.LoadFromString((L"<r>" + xml.substr(0, xml.size() - 2) + L" /></r>").c_str()))
      << Str(doc.GetLastErrorMessage());
  CXmlNode a = doc.GetRoot().GetChild();
  EXPECT_EQ(a.GetAttributeCount(), 64);
  EXPECT_EQ(Str(a.GetAttributeName(63)), L"n63");
  EXPECT_EQ(Str(a.GetAttributeValue(63)), L"v63");
  // On a valid node an index past the 64 kept, or a negative one, gives an empty string, whereas
  // an invalid node gives nullptr.
  EXPECT_EQ(Str(a.GetAttributeName(64)), L"");
  EXPECT_EQ(Str(a.GetAttributeValue(64)), L"");
  EXPECT_EQ(Str(a.GetAttributeValue(-1)), L"");
  EXPECT_TRUE(a.HasAttribute(L"n63"));
  EXPECT_FALSE(a.HasAttribute(L"n64"));
  EXPECT_EQ(Str(a.GetAttributeValue(L"n64")), L"");
}

// Names compare case-sensitively; blanks around '=' are allowed, and a repeated name is kept as a
// separate attribute.
TEST(XmlParser, AttributesAreFoundByExactName) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<a Name = \"upper\" name=\"lower\" empty=\"\" name=\"second\">text=\"no\"</a>"));
  CXmlNode a = doc.GetRoot();
  EXPECT_EQ(a.GetAttributeCount(), 4);
  EXPECT_EQ(Str(a.GetAttributeName(0)), L"Name");
  EXPECT_EQ(Str(a.GetAttributeValue(L"Name")), L"upper");
  // Both "name" attributes count toward the 4, and a lookup by name returns the first, "lower",
  // not "second".
  EXPECT_EQ(Str(a.GetAttributeValue(L"name")), L"lower");
  EXPECT_TRUE(a.HasAttribute(L"empty"));
  // An attribute with an empty value still exists, which HasAttribute tells apart from a missing
  // one, since GetAttributeValue gives "" in both cases.
  EXPECT_EQ(Str(a.GetAttributeValue(L"empty")), L"");
  EXPECT_FALSE(a.HasAttribute(L"NAME"));
  // Text that looks like an attribute is not one.
  EXPECT_FALSE(a.HasAttribute(L"text"));
  EXPECT_EQ(Str(a.GetValue()), L"text=\"no\"");

  CXmlDoc bare;
  ASSERT_TRUE(bare.LoadFromString(L"<a>b=\"c\"</a>"));
  CXmlNode plain = bare.GetRoot();
  EXPECT_FALSE(plain.HasAttributes());
  EXPECT_EQ(Str(plain.GetAttributeValue(L"b")), L"");
}

// The buffer form of GetAttributeValue copies at most 499 characters of a longer value, and
// returns false only when no attribute has that name.
TEST(XmlParser, AttributeValueIntoABufferIsCutTo499Characters) {
  std::wstring longValue(600, L'v');
  CXmlDoc doc;
  // The 600-character value comes first so the test also shows that a later attribute is still
  // read in full.
  ASSERT_TRUE(doc.LoadFromString((L"<a long=\"" + longValue + L"\" short=\"s\" />").c_str()));
  CXmlNode a = doc.GetRoot();
  wchar_t buffer[CXmlNode::kValueBufferSize];
  ASSERT_TRUE(a.GetAttributeValue(L"long", buffer));
  EXPECT_EQ(std::wstring(buffer), longValue.substr(0, 499));
  ASSERT_TRUE(a.GetAttributeValue(L"short", buffer));
  EXPECT_EQ(std::wstring(buffer), L"s");
  EXPECT_FALSE(a.GetAttributeValue(L"none", buffer));
}

// A default-constructed node is invalid: its pointer getters return nullptr rather than empty
// strings, and navigating from it gives further invalid nodes.
TEST(XmlParser, InvalidNodesAnswerNothing) {
  CXmlNode node;
  EXPECT_FALSE(node.IsValid());
  EXPECT_EQ(node.GetName(), nullptr);
  EXPECT_EQ(node.GetValue(), nullptr);
  EXPECT_FALSE(node.GetChild().IsValid());
  EXPECT_FALSE(node.GetSibling().IsValid());
  EXPECT_FALSE(node.HasChildren());
  EXPECT_EQ(node.GetAttributeCount(), 0);
  EXPECT_FALSE(node.HasAttributes());
  EXPECT_FALSE(node.HasAttribute(L"a"));
  EXPECT_EQ(node.GetAttributeName(0), nullptr);
  EXPECT_EQ(node.GetAttributeValue(0), nullptr);
  EXPECT_EQ(node.GetAttributeValue(L"a"), nullptr);
  wchar_t buffer[CXmlNode::kValueBufferSize];
  EXPECT_FALSE(node.GetAttributeValue(L"a", buffer));
}

// A failed load drops the tree of the previous successful one, and the next successful load clears
// both the message and the location.
TEST(XmlParser, AFailedLoadLeavesNothingAndTheNextLoadWorks) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<a><b /></a>"));
  EXPECT_FALSE(doc.LoadFromString(L"<a><b></a>"));
  EXPECT_FALSE(doc.GetRoot().IsValid());
  ASSERT_TRUE(doc.LoadFromString(L"<c d=\"e\" />"));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"");
  EXPECT_EQ(Str(doc.GetLastErrorLocation()), L"");
  EXPECT_EQ(Str(doc.GetRoot().GetAttributeValue(L"d")), L"e");
}

// The first element at top level becomes the root and later ones are its siblings, so a caller
// that reads only GetRoot ignores them.
TEST(XmlParser, SeveralTopLevelElementsAndTheFirstIsTheRoot) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<first /><second></second>"));
  EXPECT_EQ(Str(doc.GetRoot().GetName()), L"first");
  EXPECT_EQ(Str(doc.GetRoot().GetSibling().GetName()), L"second");
}

// Element and attribute names may be made of letters from scripts other than Latin, and may
// contain ':', '_' and digits.
TEST(XmlParser, NamesTakeLettersAndDigitsOfAnyScript) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFromString(L"<界面 名称=\"确定\" ns:x_1=\"2\"></界面>")) << Str(doc.GetLastErrorMessage());
  EXPECT_EQ(Str(doc.GetRoot().GetName()), L"界面");
  EXPECT_EQ(Str(doc.GetRoot().GetAttributeValue(L"名称")), L"确定");
  EXPECT_EQ(Str(doc.GetRoot().GetAttributeValue(L"ns:x_1")), L"2");
}

// LoadFromMem decodes the bytes as UTF-8; the three-byte UTF-8 mark in front of the second buffer
// is skipped, so both buffers give the same attribute value.
TEST(XmlParser, MemoryIsReadAsUtf8WithOrWithoutAByteOrderMark) {
  const char plain[] = "<a t=\"\xe9\xa2\x84\xe8\xa7\x88\" />";
  const char marked[] = "\xef\xbb\xbf<a t=\"\xe9\xa2\x84\xe8\xa7\x88\" />";
  for (const char* bytes : {plain, marked}) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadFromMem(reinterpret_cast<const BYTE*>(bytes), static_cast<DWORD>(strlen(bytes))));
    EXPECT_EQ(Str(doc.GetRoot().GetAttributeValue(L"t")), L"预览");
  }
  CXmlDoc doc;
  // A buffer holding nothing but the mark counts as an empty document: success and no root.
  EXPECT_TRUE(doc.LoadFromMem(reinterpret_cast<const BYTE*>("\xef\xbb\xbf"), 3));
  EXPECT_FALSE(doc.GetRoot().IsValid());
  // Only the UTF-8 mark is skipped: a UTF-16 mark is text before the root.
  EXPECT_FALSE(doc.LoadFromMem(reinterpret_cast<const BYTE*>("\xff\xfe<\0a\0/\0>\0"), 10));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"Expected start tag");
}

// LoadFromMem stops at the first NUL byte even when the given size runs past it, so the bytes
// after it are never parsed.
TEST(XmlParser, BytesEndAtTheirFirstNulAsATextDoes) {
  const struct {
    std::string bytes;
    const wchar_t* message;
  } cases[] = {
      {std::string("<a />\0<b", 8), L""},
      {std::string("<a x=\"1\0\" />", 12), L"Error while parsing attribute string"},
  };
  for (const auto& c : cases) {
    CXmlDoc doc;
    // Success is expected exactly when the case expects an empty message; the second case fails
    // because its NUL cuts the attribute string short, leaving the location empty.
    EXPECT_EQ(doc.LoadFromMem(reinterpret_cast<const BYTE*>(c.bytes.data()), static_cast<DWORD>(c.bytes.size())),
              c.message[0] == 0);
    EXPECT_EQ(Str(doc.GetLastErrorMessage()), c.message);
    EXPECT_EQ(Str(doc.GetLastErrorLocation()), L"");
  }
  CXmlDoc doc;
  // The length of 8 includes "<b" after the NUL, yet the root has no sibling.
  ASSERT_TRUE(doc.LoadFromMem(reinterpret_cast<const BYTE*>(cases[0].bytes.data()), 8));
  EXPECT_EQ(Str(doc.GetRoot().GetName()), L"a");
  EXPECT_FALSE(doc.GetRoot().GetSibling().IsValid());
}

// Points the resource path at the fixture folder so LoadFromFile finds form.xml by bare name;
// TearDown empties the path again because it is shared by every later test.
class XmlFiles : public ::testing::Test {
 protected:
  void SetUp() override { CWindowManagerUI::SetResourcePath(ZORVIK_FIXTURE_DIR); }
  void TearDown() override { CWindowManagerUI::SetResourcePath(L""); }
};

TEST_F(XmlFiles, AFileWithAndWithoutAByteOrderMarkGivesTheSameTree) {
  CXmlDoc plain;
  ASSERT_TRUE(plain.LoadFromFile(L"form.xml")) << Str(plain.GetLastErrorMessage());
  CXmlDoc marked;
  ASSERT_TRUE(marked.LoadFromFile(L"form_bom.xml")) << Str(marked.GetLastErrorMessage());
  // Dump turns the whole tree into one string, so a single comparison covers every node, attribute
  // and value of both files.
  std::wstring tree = Dump(plain.GetRoot());
  EXPECT_EQ(tree, Dump(marked.GetRoot()));

  CXmlNode root = plain.GetRoot();
  EXPECT_EQ(Str(root.GetName()), L"Window");
  EXPECT_EQ(Str(root.GetAttributeValue(L"size")), L"400,300");
  CXmlNode font = root.GetChild();
  EXPECT_EQ(Str(font.GetAttributeValue(L"name")), L"微软雅黑");
  // The second sibling of the font node is the defaults element, whose value attribute holds
  // decoded quotes.
  CXmlNode defaults = font.GetSibling().GetSibling();
  EXPECT_EQ(Str(defaults.GetAttributeValue(L"value")), L"height=\"24\" textcolor=\"#FF000000\"");
  CXmlNode layout = defaults.GetSibling();
  CXmlNode title = layout.GetChild();
  // Entity references in file attributes are decoded to '&', '<' and '>'.
  EXPECT_EQ(Str(title.GetAttributeValue(L"text")), L"预览窗口 & 设置");
  EXPECT_EQ(Str(title.GetAttributeValue(L"tooltip")), L"a < b > c");
  CXmlNode row = title.GetSibling();
  EXPECT_EQ(Str(row.GetChild().GetSibling().GetAttributeValue(L"text")), L"取消");
  CXmlNode note = row.GetSibling();
  EXPECT_EQ(Str(note.GetValue()), L"Line one\n\ttabbed 'two'");
}

// Errors in reading the file have an empty location, because no text was parsed.
TEST_F(XmlFiles, FileErrorsHaveNoLocation) {
  CXmlDoc doc;
  EXPECT_FALSE(doc.LoadFromFile(L"missing.xml"));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"Error opening file");
  EXPECT_EQ(Str(doc.GetLastErrorLocation()), L"");

  TempFolder folder;
  ASSERT_TRUE(WriteFileBytes(folder.Path() / L"empty.xml", ""));
  // The path is switched to the temporary folder for the empty file; TearDown resets it
  // afterwards.
  CWindowManagerUI::SetResourcePath(folder.Path().c_str());
  EXPECT_FALSE(doc.LoadFromFile(L"empty.xml"));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"File is empty");
  EXPECT_EQ(Str(doc.GetLastErrorLocation()), L"");
}

TEST_F(XmlFiles, FilesUpToFourMebibytesAreReadAndOneByteMoreIsRefused) {
  // 4194304 is 4 × 1024 × 1024 bytes; a file of exactly that size is accepted and one byte more is
  // refused.
  const size_t limit = 4194304;
  TempFolder folder;
  ASSERT_TRUE(WriteFileBytes(folder.Path() / L"fits.xml", XmlForms::FormOfExactSize(limit)));
  ASSERT_TRUE(WriteFileBytes(folder.Path() / L"too_large.xml", XmlForms::FormOfExactSize(limit + 1)));
  CWindowManagerUI::SetResourcePath(folder.Path().c_str());
  CXmlDoc doc;
  EXPECT_TRUE(doc.LoadFromFile(L"fits.xml")) << Str(doc.GetLastErrorMessage());
  EXPECT_EQ(Str(doc.GetRoot().GetName()), L"Window");

  // The oversized file is refused before any parsing, so there is no location, and the tree from
  // the previous load is gone.
  EXPECT_FALSE(doc.LoadFromFile(L"too_large.xml"));
  EXPECT_EQ(Str(doc.GetLastErrorMessage()), L"File too large");
  EXPECT_EQ(Str(doc.GetLastErrorLocation()), L"");
  EXPECT_FALSE(doc.GetRoot().IsValid());
}
