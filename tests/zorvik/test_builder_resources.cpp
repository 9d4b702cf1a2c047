// The builder's root pass: what a document declares at its top reaches the
// window's manager, and a "Window" root's attributes set up the window.

#include <gtest/gtest.h>

#include <string>

#include "FormFolder.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CDialogBuilder;
using Zorvik::CStringPointerMap;
using Zorvik::CWideString;
using Zorvik::CWindowManagerUI;
using Zorvik::tagTActionGroup;
using Zorvik::tagTProperty;
using Zorvik::TFontEntry;

namespace {

// Maps null to "(null)" so EXPECT_EQ can compare the text and still tell a null result from an
// empty one.
std::wstring Text(const wchar_t* text) { return text ? text : L"(null)"; }

// The value of one key of a style in a group, or "(none)".
std::wstring StyleValue(CWindowManagerUI& manager, const wchar_t* group, const wchar_t* style, const wchar_t* key) {
  // The style name comes first and the group second. A null group or unknown style yields no map,
  // which falls through to "(none)".
  CStringPointerMap* map = manager.GetStyleMap(style, group);
  const CWideString* value = map ? static_cast<const CWideString*>(map->Find(key)) : nullptr;
  return value ? value->GetData() : L"(none)";
}

// A 24-bit BMP of one row of pixels given as 0xRRGGBB.
std::string OneRowBmp(std::initializer_list<unsigned> pixels) {
  int width = static_cast<int>(pixels.size());
  // Each BMP row is padded to a multiple of 4 bytes. For two pixels that is 6 bytes, and (6 + 3) &
  // ~3 = 8, so the file is 54 + 8 = 62 bytes.
  int rowBytes = (width * 3 + 3) & ~3;
  int size = 54 + rowBytes;
  std::string bmp(static_cast<size_t>(size), '\0');
  auto put32 = [&bmp](int at, unsigned value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  // These are the standard BMP header fields written little-endian: file size, pixel-data offset,
  // a 40-byte info header, width, height 1, one plane and 24 bits per pixel.
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, 1);
  bmp[26] = 1;
  bmp[28] = 24;
  int at = 54;
  for (unsigned pixel : pixels) {
    // BMP stores each pixel as blue, green, red, so the low byte of 0xRRGGBB goes first.
    bmp[at++] = static_cast<char>(pixel & 0xFF);
    bmp[at++] = static_cast<char>((pixel >> 8) & 0xFF);
    bmp[at++] = static_cast<char>((pixel >> 16) & 0xFF);
  }
  return bmp;
}

// Each test gets a fresh resource folder for the files it writes and a manager that has no window.
class RootPassTest : public ::testing::Test {
 protected:
  void WriteFile(const char* name, const std::string& bytes) { ASSERT_TRUE(m_forms.Write(name, bytes)); }
  // Builds XML text with the manager; the controls do not matter here.
  void Build(const wchar_t* xml) {
    CDialogBuilder builder;
    // The first argument is markup text, not a file name. Create hands back the root control to
    // its caller, and deleting it at once leaves only what the root pass gave the manager.
    // Deleting a null result does nothing.
    delete builder.Create(xml, nullptr, nullptr, &m_manager);
  }

  FormFolder m_forms;
  CWindowManagerUI m_manager;
};

}  // namespace

TEST_F(RootPassTest, FontsTakeIdsInDocumentOrderAndOneMayBecomeTheDefault) {
  // Fonts get ids 0, 1, 2 in the order they are accepted. The second entry is skipped, so Tahoma
  // takes id 1.
  Build(
      L"<Window>"
      L"<Font name=\"Arial\" size=\"20\" bold=\"true\" />"
      L"<Font size=\"9\" />"  // no face: skipped, takes no id
      L"<Font name=\"Tahoma\" />"
      L"<Font name=\"Courier New\" size=\"14\" italic=\"true\" underline=\"True\" default=\"true\" />"
      L"</Window>");
  ASSERT_EQ(m_manager.GetFontCount(), 3);
  struct Expected {
    const wchar_t* face;
    int size;
    bool bold, underline, italic;
  } fonts[] = {{L"Arial", 20, true, false, false}, {L"Tahoma", 12, false, false, false},
               {L"Courier New", 14, false, false, true}};
  for (int id = 0; id < 3; ++id) {
    TFontEntry* font = m_manager.GetFontInfo(id);
    EXPECT_EQ(Text(font->faceName.GetData()), fonts[id].face) << id;
    EXPECT_EQ(font->size, fonts[id].size) << id;
    EXPECT_EQ(font->bold, fonts[id].bold) << id;
    EXPECT_EQ(font->underline, fonts[id].underline) << id;
    EXPECT_EQ(font->italic, fonts[id].italic) << id;
  }
  // default="true" makes that font the manager's default as well as giving it an id.
  TFontEntry* standard = m_manager.GetDefaultFontInfo();
  EXPECT_EQ(Text(standard->faceName.GetData()), L"Courier New");
  EXPECT_EQ(standard->size, 14);
  EXPECT_TRUE(standard->italic);
}

TEST_F(RootPassTest, ImagesAreLoadedIntoTheCacheWithTheirMask) {
  WriteFile("two.bmp", OneRowBmp({0xFF00FF, 0x00FF00}));
  // The second Image has no name and leaves nothing to look up. Only two.bmp is checked.
  Build(L"<Window><Image name=\"two.bmp\" mask=\"#FFFF00FF\" /><Image mask=\"#FF000000\" /></Window>");
  const Zorvik::TImageEntry* image = m_manager.GetImageEx(L"two.bmp");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  // The mask colour is stored as given. The magenta pixel matches it and becomes transparent,
  // which is why the image reports alpha.
  EXPECT_EQ(image->mask, 0xFFFF00FFu);
  // The magenta pixel became fully transparent.
  EXPECT_TRUE(image->hasAlpha);
}

TEST_F(RootPassTest, DefaultAttributeListsKeepTheFirstOneGivenForAName) {
  Build(
      L"<Window>"
      L"<Default name=\"Label\" value=\"textcolor=&quot;#FFFF0000&quot; height=&quot;20&quot;\" />"
      L"<Default name=\"Label\" value=\"height=&quot;99&quot;\" />"
      L"<Default value=\"height=&quot;1&quot;\" />"
      L"</Window>");
  // The second list for "Label" is ignored, and the &quot; escapes come back as plain quotes.
  EXPECT_EQ(Text(m_manager.GetDefaultAttributeList(L"Label")), L"textcolor=\"#FFFF0000\" height=\"20\"");
  // A Default without a name registers nothing, so the empty name finds no list.
  EXPECT_EQ(Text(m_manager.GetDefaultAttributeList(L"")), L"(null)");
}

TEST_F(RootPassTest, StyleGroupsFromElementsFilesAndInheritance) {
  WriteFile("styles.xml",
            "<Styles><Style stylename=\"title\" height=\"30\" /><Style height=\"1\" />"
            "<Other stylename=\"other\" height=\"2\" /></Styles>");
  // "light" inherits "dark", loads styles.xml and is marked default. In that file the nameless
  // Style and the non-Style element are both skipped.
  Build(
      L"<Window>"
      L"<Styles name=\"dark\"><Style stylename=\"title\" textcolor=\"#FFFFFFFF\" font=\"1\" /></Styles>"
      L"<Styles name=\"light\" inherit=\"dark\" stylefile=\"styles.xml\" default=\"true\">"
      L"  <Style stylename=\"body\" textcolor=\"#FF000000\" />"
      L"</Styles>"
      L"<Styles name=\"copy\" inherit=\"nobody\" stylefile=\"missing.xml\" />"
      L"</Window>");
  EXPECT_EQ(StyleValue(m_manager, L"dark", L"title", L"textcolor"), L"#FFFFFFFF");
  // "dark" never sees the height from styles.xml, since only "light" loads that file.
  EXPECT_EQ(StyleValue(m_manager, L"dark", L"title", L"height"), L"(none)");
  // Inherited first, then the file's styles over them, then its own.
  EXPECT_EQ(StyleValue(m_manager, L"light", L"title", L"textcolor"), L"#FFFFFFFF");
  EXPECT_EQ(StyleValue(m_manager, L"light", L"title", L"font"), L"1");
  EXPECT_EQ(StyleValue(m_manager, L"light", L"title", L"height"), L"30");
  EXPECT_EQ(StyleValue(m_manager, L"light", L"body", L"textcolor"), L"#FF000000");
  // The Other element in styles.xml was not read as a style even though it has a stylename.
  EXPECT_EQ(StyleValue(m_manager, L"light", L"other", L"height"), L"(none)");
  // This group names an unknown parent and a missing file and holds no styles, and it is not
  // created at all.
  EXPECT_EQ(m_manager.GetStyleGroup(L"copy"), nullptr);
  // "default" made its group current.
  EXPECT_EQ(Text(m_manager.GetCurrentStyleGroupName().GetData()), L"light");
}

TEST_F(RootPassTest, WithoutADefaultGroupTheFirstGroupBecomesCurrent) {
  Build(L"<Window><Styles name=\"only\"><Style stylename=\"a\" width=\"1\" /></Styles></Window>");
  EXPECT_EQ(Text(m_manager.GetCurrentStyleGroupName().GetData()), L"only");
  // Styles without a group name go to the current group.
  CWindowManagerUI plain;
  CDialogBuilder builder;
  delete builder.Create(L"<Window><Styles><Style stylename=\"a\" width=\"7\" /></Styles></Window>", nullptr, nullptr,
                        &plain);
  // With no groups, the nameless Styles block still stores its style, found here with a null
  // group, and the group count stays 0.
  EXPECT_EQ(StyleValue(plain, nullptr, L"a", L"width"), L"7");
  EXPECT_EQ(plain.GetStyleGroupCount(), 0);
}

TEST_F(RootPassTest, EffectsStylesNeedChildrenAndTakeOneStyleFile) {
  WriteFile("fx.xml", "<Fx><EffectsStyle name=\"fromfile\" value=\"anim='left2right'\" /></Fx>");
  WriteFile("fx2.xml", "<Fx><EffectsStyle name=\"second\" value=\"anim='zoom'\" /></Fx>");
  // The first stylefile attribute is used and the duplicate is not. The nameless EffectsStyle
  // child is skipped. The second EffectsStyles has no children and is skipped whole, its file
  // included.
  Build(
      L"<Window>"
      L"<EffectsStyles stylefile=\"fx.xml\" stylefile=\"fx2.xml\">"
      L"  <EffectsStyle name=\"own\" value=\"anim='fade'\" /><EffectsStyle value=\"anim='x'\" />"
      L"</EffectsStyles>"
      L"<EffectsStyles stylefile=\"fx2.xml\" />"
      L"</Window>");
  EXPECT_EQ(Text(m_manager.GetEffectsStyle(L"fromfile").GetData()), L"anim='left2right'");
  EXPECT_EQ(Text(m_manager.GetEffectsStyle(L"own").GetData()), L"anim='fade'");
  // Because that childless block was skipped, "second" is undefined and reads as empty text.
  EXPECT_EQ(Text(m_manager.GetEffectsStyle(L"second").GetData()), L"");
}

TEST_F(RootPassTest, ActionGroupsAndTheirProperties) {
  Build(
      L"<Window><ActionScript>"
      L"<AGroup name=\"grow\" msgtype=\"notify\" msgvalue=\"click\" defaultinterval=\"10\" defaulttimer=\"200\""
      L"        defaultloop=\"true\">"
      L"  <Property name=\"bkcolor\" type=\"color\" startvalue=\"#FF112233\" endvalue=\"#FFFFFFFF\" interval=\"-5\""
      L"            reverse=\"true\" loop=\"false\" />"
      L"  <Property name=\"width\" type=\"int\" startvalue=\"5\" endvalue=\"5\" />"
      L"  <Property name=\"height\" type=\"int\" startvalue=\"5\" />"
      L"  <Other name=\"x\" type=\"int\" startvalue=\"1\" endvalue=\"2\" />"
      L"</AGroup>"
      L"<AGroup name=\"press\" msgtype=\"event\" msgvalue=\"13\" defaultautostart=\"true\" />"
      L"<AGroup name=\"odd\" msgtype=\"message\" msgvalue=\"13\" />"
      L"<AGroup name=\"grow\" msgtype=\"notify\" msgvalue=\"other\">"
      L"  <Property name=\"pos\" type=\"rect\" startvalue=\"0,0,1,1\" endvalue=\"0,0,2,2\" />"
      L"</AGroup>"
      L"</ActionScript></Window>");
  // Of the grow properties, width has equal start and end values, height has no end value and
  // Other is no Property, so none of them qualifies.
  tagTActionGroup* grow = m_manager.GetActionGroup(L"grow");
  ASSERT_NE(grow, nullptr);
  EXPECT_EQ(Text(grow->messageType.GetData()), L"notify");
  EXPECT_EQ(Text(grow->notifyType.GetData()), L"click");
  // The group's interval, total time and loop come from its defaultinterval, defaulttimer and
  // defaultloop attributes.
  EXPECT_EQ(grow->interval, 10);
  EXPECT_EQ(grow->totalTime, 200);
  EXPECT_TRUE(grow->loop);
  // Only the first property qualifies; the second "grow" group was refused
  // and its property skipped.
  ASSERT_EQ(grow->properties.GetSize(), 1);
  tagTProperty* color = grow->GetProperty(0);
  EXPECT_EQ(Text(color->name.GetData()), L"bkcolor");
  // The property's negative interval comes out as 0, and its total time falls back to the group's
  // 200. Its own loop="false" overrides the group's defaultloop.
  EXPECT_EQ(color->interval, 0);
  EXPECT_EQ(color->totalTime, 200);
  EXPECT_TRUE(color->reverse);
  EXPECT_FALSE(color->loop);
  // A colour start value is kept as the ARGB number in the first slot.
  EXPECT_EQ(static_cast<DWORD>(color->startValue[0]), 0xFF112233u);

  tagTActionGroup* press = m_manager.GetActionGroup(L"press");
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(Text(press->messageType.GetData()), L"event");
  // For msgtype "event", msgvalue is read as a number.
  EXPECT_EQ(press->eventValue, 13);
  EXPECT_TRUE(press->autoStart);
  // "message" is not among the message types accepted here, so no group is made.
  EXPECT_EQ(m_manager.GetActionGroup(L"odd"), nullptr);
}

TEST_F(RootPassTest, ResourcesOfARootThatIsNoWindowStillReachTheManager) {
  // A root that is not "Window" still hands its fonts and default lists to the manager.
  Build(L"<Form size=\"300,200\"><Font name=\"Arial\" /><Default name=\"Text\" value=\"x\" /></Form>");
  EXPECT_EQ(m_manager.GetFontCount(), 1);
  EXPECT_EQ(Text(m_manager.GetDefaultAttributeList(L"Text")), L"x");
}

namespace {

// A window of its own for the manager, so that "Window" attributes apply.
class WindowRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A hidden 50 by 50 popup gives the manager a real window to apply size and other window
    // attributes to.
    m_window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    m_manager.Init(m_window);
  }
  void TearDown() override { ::DestroyWindow(m_window); }

  HWND m_window = nullptr;
  CWindowManagerUI m_manager;
};

}  // namespace

TEST_F(WindowRootTest, WindowAttributesSetUpTheManager) {
  CDialogBuilder builder;
  delete builder.Create(
      L"<Window size=\"320 240\" sizebox=\"4,5,6,7\" caption=\"0,0,0,30\" roundcorner=\"5,6\" mininfo=\"100,50\""
      L" maxinfo=\"900\" alpha=\"200\" bktrans=\"true\" disabledfontcolor=\"#FF010203\" defaultfontcolor=\"FF112233\""
      L" linkfontcolor=\"#FF0000FE\" linkhoverfontcolor=\"#FFFE0000\" selectedcolor=\"#FF00FE00\""
      L" gdiplustext=\"true\" showshadow=\"true\" shadowsize=\"6\" trayiconid=\"5\" unknown=\"1\" />",
      nullptr, nullptr, &m_manager);
  // The size attribute parses with a space as well as a comma between its numbers.
  EXPECT_EQ(m_manager.GetInitSize().cx, 320);
  EXPECT_EQ(m_manager.GetInitSize().cy, 240);
  RECT box = m_manager.GetSizeBox();
  // Each edge is weighted by a different power of ten, so one check covers all four: 4 + 5*10 +
  // 6*100 + 7*1000 = 7654.
  EXPECT_EQ(box.left + box.top * 10 + box.right * 100 + box.bottom * 1000, 4 + 50 + 600 + 7000);
  EXPECT_EQ(m_manager.GetCaptionRect().bottom, 30);
  EXPECT_EQ(m_manager.GetRoundCorner().cx, 5);
  EXPECT_EQ(m_manager.GetRoundCorner().cy, 6);
  EXPECT_EQ(m_manager.GetMinInfo().cx, 100);
  EXPECT_EQ(m_manager.GetMinInfo().cy, 50);
  EXPECT_EQ(m_manager.GetMaxInfo().cx, 900);
  // maxinfo gives only one number, so the height stays 0.
  EXPECT_EQ(m_manager.GetMaxInfo().cy, 0);
  // The "unknown" attribute sets nothing and does not stop the others from applying.
  EXPECT_EQ(m_manager.GetOpacity(), 200);
  EXPECT_TRUE(m_manager.IsBackgroundTransparent());
  EXPECT_TRUE(m_manager.IsUseGdiplusText());
  EXPECT_EQ(m_manager.GetDefaultDisabledColor(), 0xFF010203u);
  // defaultfontcolor has no leading '#' and still parses to the same value.
  EXPECT_EQ(m_manager.GetDefaultFontColor(), 0xFF112233u);
  EXPECT_EQ(m_manager.GetDefaultLinkFontColor(), 0xFF0000FEu);
  EXPECT_EQ(m_manager.GetDefaultLinkHoverFontColor(), 0xFFFE0000u);
  EXPECT_EQ(m_manager.GetDefaultSelectedBkColor(), 0xFF00FE00u);
  // "size" sized the window while no root is attached.
  RECT client;
  ::GetClientRect(m_window, &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 240);
}

TEST_F(WindowRootTest, OnlyAWindowRootSetsUpTheWindow) {
  CDialogBuilder builder;
  // A "Form" root leaves the init size at 0 and the opacity at its full 255.
  delete builder.Create(L"<Form size=\"320,240\" alpha=\"10\" />", nullptr, nullptr, &m_manager);
  EXPECT_EQ(m_manager.GetInitSize().cx, 0);
  EXPECT_EQ(m_manager.GetOpacity(), 255);
  // A manager without a window takes no window settings either.
  CWindowManagerUI windowless;
  CDialogBuilder again;
  // This manager was never given a window, so even a Window root's size does not apply.
  delete again.Create(L"<Window size=\"320,240\" />", nullptr, nullptr, &windowless);
  EXPECT_EQ(windowless.GetInitSize().cx, 0);
}
