// The window manager's shared resources: resource path, fonts, colours up the
// resource-parent chain, images, default attribute lists, effects styles,
// style, option and action groups, and what a manager leaves behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ImageFixtures.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;

namespace {

class ManagerResources : public ::testing::Test {
 protected:
  void TearDown() override {
    CWindowManagerUI::SetResourceZip(L"");
    CWindowManagerUI::SetResourcePath(L"");
  }
  CWindowManagerUI manager;
};

struct PathCase {
  const wchar_t* given;
  const wchar_t* kept;
};

// Each case sets the process-wide path and reads it back: a missing backslash is appended, an
// existing backslash or forward slash at the end is kept as given, and an empty path stays empty.
// The path is reset afterwards so later tests start without one.
TEST(ResourcePath, EndsInOneSeparator) {
  const PathCase cases[] = {
      {L"C:\\skins", L"C:\\skins\\"},
      {L"C:\\skins\\", L"C:\\skins\\"},
      {L"C:/skins/", L"C:/skins/"},
      {L"skin", L"skin\\"},
      {L"", L""},
  };
  for (const PathCase& c : cases) {
    CWindowManagerUI::SetResourcePath(c.given);
    EXPECT_STREQ(CWindowManagerUI::GetResourcePath().GetData(), c.kept) << c.given;
  }
  CWindowManagerUI::SetResourcePath(L"");
}

// Expects the process-wide colour values GetHSL reports in a fresh process: hue 180, saturation
// 100 and lightness 100. The plugin list pointer is non-null even though nothing has been loaded.
TEST(ProcessValues, NeutralColourShiftAndNoModulePath) {
  short hue = 0, saturation = 0, lightness = 0;
  CWindowManagerUI::GetHSL(&hue, &saturation, &lightness);
  EXPECT_EQ(hue, 180);
  EXPECT_EQ(saturation, 100);
  EXPECT_EQ(lightness, 100);
  // No operation sets the module instance, so there is no instance path and
  // resources come from the program itself.
  EXPECT_TRUE(CWindowManagerUI::GetInstancePath().IsEmpty());
  EXPECT_EQ(CWindowManagerUI::GetResourceInstance(), nullptr);
  EXPECT_NE(CWindowManagerUI::GetPlugins(), nullptr);
}

// Any id outside [0, GetFontCount()) falls back to the default font. Before any AddFont the count
// is 0, so even id 0 is outside the list. After two fonts, ids 0 and 1 map to them in order, and
// -1, 2 and GetFontInfo(2) give the default entry.
TEST_F(ManagerResources, FontIdsOutsideTheListGiveTheDefaultFont) {
  HFONT defaultFont = manager.GetDefaultFontInfo()->font;
  ASSERT_NE(defaultFont, nullptr);
  EXPECT_EQ(manager.GetFont(-1), defaultFont);
  EXPECT_EQ(manager.GetFont(0), defaultFont);

  HFONT first = manager.AddFont(L"Arial", 14, false, false, false);
  HFONT second = manager.AddFont(L"Arial", 20, true, true, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(manager.GetFontCount(), 2);
  EXPECT_EQ(manager.GetFont(0), first);
  EXPECT_EQ(manager.GetFont(1), second);
  EXPECT_EQ(manager.GetFont(-1), defaultFont);
  EXPECT_EQ(manager.GetFont(manager.GetFontCount()), defaultFont);
  EXPECT_EQ(manager.GetFontInfo(2), manager.GetDefaultFontInfo());

  TFontEntry* entry = manager.GetFontInfo(1);
  EXPECT_STREQ(entry->faceName.GetData(), L"Arial");
  EXPECT_EQ(entry->size, 20);
  EXPECT_TRUE(entry->bold);
  EXPECT_TRUE(entry->underline);
  EXPECT_TRUE(entry->italic);
  // Metrics are there when asked for, window or not.
  EXPECT_GT(entry->metrics.tmHeight, 0);

  // GDI stores the size 20 as lfHeight -20, the negative form that requests character height. Bold
  // only has to reach FW_BOLD, so a heavier weight would also pass.
  LOGFONTW description = {};
  GetObjectW(second, sizeof(description), &description);
  EXPECT_EQ(description.lfHeight, -20);
  EXPECT_TRUE(description.lfUnderline);
  EXPECT_TRUE(description.lfItalic);
  EXPECT_GE(description.lfWeight, FW_BOLD);
}

// FindFont matches only when face, size and all three style flags agree, and the face name
// comparison is case-sensitive: "arial" misses an "Arial" font. GetFontInfoByHandle with a null
// handle gives the default entry.
TEST_F(ManagerResources, FindFontMatchesEveryField) {
  HFONT font = manager.AddFont(L"Arial", 14, true, false, false);
  EXPECT_EQ(manager.FindFont(L"Arial", 14, true, false, false), font);
  EXPECT_EQ(manager.FindFont(L"Arial", 15, true, false, false), nullptr);
  EXPECT_EQ(manager.FindFont(L"Arial", 14, false, false, false), nullptr);
  EXPECT_EQ(manager.FindFont(L"arial", 14, true, false, false), nullptr);
  EXPECT_EQ(manager.GetFontInfoByHandle(font)->font, font);
  EXPECT_EQ(manager.GetFontInfoByHandle(nullptr), manager.GetDefaultFontInfo());
}

// GetObjectType returns 0 for a deleted GDI handle, which shows the old default font is destroyed
// rather than left behind.
TEST_F(ManagerResources, SetDefaultFontReplacesAndDeletesTheOldFont) {
  HFONT old = manager.GetDefaultFontInfo()->font;
  manager.SetDefaultFont(L"Tahoma", 17, true, false, false);
  TFontEntry* entry = manager.GetDefaultFontInfo();
  EXPECT_NE(entry->font, old);
  EXPECT_EQ(GetObjectType(old), 0u);
  EXPECT_STREQ(entry->faceName.GetData(), L"Tahoma");
  EXPECT_EQ(entry->size, 17);
  EXPECT_TRUE(entry->bold);
  TEXTMETRICW metrics = {};
  // The stored metrics are checked against metrics measured fresh on the screen DC. The previous
  // font is selected back in before the DC is released, so the screen DC is not left holding the
  // manager's font.
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, entry->font);
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(entry->metrics.tmHeight, metrics.tmHeight);
}

// The child sets its own colours after it is attached, yet every getter still returns the parent's
// value, so colours and the default font come from the root of the chain. GetFont(5) is outside
// the child's empty list, so it gives the parent's default font.
TEST(ResourceParent, ColoursAndDefaultFontComeFromTheRoot) {
  CWindowManagerUI parent;
  CWindowManagerUI child;
  parent.SetDefaultFontColor(0xFF102030);
  parent.SetDefaultDisabledColor(0xFF111111);
  parent.SetDefaultLinkFontColor(0xFF222222);
  parent.SetDefaultLinkHoverFontColor(0xFF333333);
  parent.SetDefaultSelectedBkColor(0xFF444444);
  ASSERT_TRUE(child.SetResourceParent(&parent));
  child.SetDefaultFontColor(0xFFABCDEF);
  child.SetDefaultDisabledColor(0xFFABCDEF);
  child.SetDefaultLinkFontColor(0xFFABCDEF);
  child.SetDefaultLinkHoverFontColor(0xFFABCDEF);
  child.SetDefaultSelectedBkColor(0xFFABCDEF);
  EXPECT_EQ(child.GetDefaultFontColor(), 0xFF102030u);
  EXPECT_EQ(child.GetDefaultDisabledColor(), 0xFF111111u);
  EXPECT_EQ(child.GetDefaultLinkFontColor(), 0xFF222222u);
  EXPECT_EQ(child.GetDefaultLinkHoverFontColor(), 0xFF333333u);
  EXPECT_EQ(child.GetDefaultSelectedBkColor(), 0xFF444444u);
  EXPECT_EQ(child.GetDefaultFontInfo(), parent.GetDefaultFontInfo());
  EXPECT_EQ(child.GetFont(5), parent.GetDefaultFontInfo()->font);

  // Lookups search the child first, then the parent.
  HFONT parentFont = parent.AddFont(L"Arial", 30, false, false, false);
  EXPECT_EQ(child.FindFont(L"Arial", 30, false, false, false), parentFont);
  EXPECT_EQ(child.GetFontInfoByHandle(parentFont)->font, parentFont);
  // The attribute list exists only in the parent and is still found through the child. The effects
  // style exists in both managers, and the child's own copy wins.
  parent.AddDefaultAttributeList(L"Button", L"height=\"30\"");
  parent.AddEffectsStyle(L"fade", L"alpha='100'");
  child.AddEffectsStyle(L"fade", L"alpha='50'");
  EXPECT_STREQ(child.GetDefaultAttributeList(L"Button"), L"height=\"30\"");
  EXPECT_STREQ(child.GetEffectsStyle(L"fade").GetData(), L"alpha='50'");
}

// Setting itself as parent is refused, and so is a link that would close the loop a→b→c→a. That
// refused call leaves c with no parent. Because a's chain now ends at c, a reports c's default
// font colour. Passing nullptr detaches a and returns true.
TEST(ResourceParent, CyclesAreRefused) {
  CWindowManagerUI a, b, c;
  EXPECT_FALSE(a.SetResourceParent(&a));
  EXPECT_TRUE(a.SetResourceParent(&b));
  EXPECT_TRUE(b.SetResourceParent(&c));
  EXPECT_FALSE(c.SetResourceParent(&a));
  EXPECT_EQ(c.GetResourceParent(), nullptr);
  EXPECT_EQ(a.GetDefaultFontColor(), c.GetDefaultFontColor());
  EXPECT_TRUE(a.SetResourceParent(nullptr));
}

// A second AddImage under the same name returns null and leaves the first entry in place,
// including its mask 0xFF00FF00. GetImageEx returns that cached entry. On a name not yet cached,
// GetImageEx loads it from the resource path.
TEST_F(ManagerResources, ImagesLoadOnceAndKeepTheFirst) {
  CWindowManagerUI::SetResourcePath(IMAGE_FIXTURE_DIR);
  const TImageEntry* image = manager.AddImage(L"alpha.png", nullptr, 0xFF00FF00);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_TRUE(image->hasAlpha);
  EXPECT_EQ(image->mask, 0xFF00FF00u);
  EXPECT_TRUE(image->resourceType.IsEmpty());
  EXPECT_EQ(manager.AddImage(L"alpha.png"), nullptr);
  EXPECT_EQ(manager.GetImageEx(L"alpha.png"), image);
  // A miss loads.
  const TImageEntry* loaded = manager.GetImageEx(L"opaque.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->hasAlpha);
  // Missing files, empty names and null names all give null rather than an entry.
  EXPECT_EQ(manager.GetImageEx(L"missing.png"), nullptr);
  EXPECT_EQ(manager.GetImageEx(L""), nullptr);
  EXPECT_EQ(manager.GetImageEx(nullptr), nullptr);
}

// With a resource type given, the name must be a resource number. "logo" is not a number, so no
// image is made. 103 names no PNG resource of the test program, and the loaded entry keeps its
// type "PNG".
TEST_F(ManagerResources, ResourceImagesAreNamedByNumber) {
  const TImageEntry* image = manager.AddImage(L"101", L"PNG");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_STREQ(image->resourceType.GetData(), L"PNG");
  EXPECT_EQ(manager.AddImage(L"logo", L"PNG"), nullptr);
  EXPECT_EQ(manager.AddImage(L"103", L"PNG"), nullptr);
}

TEST_F(ManagerResources, ResourceNumbersAboveSixteenBitsNameNoResource) {
  // A number above 0xFFFF is no resource id. Taken as one it would be read
  // as the address of a resource name: here the address of "#101", which
  // would find resource 101.
  static const wchar_t kNameInMemory[] = L"#101";
  // This is the decimal text of the string's address, which the next line asserts is above 0xFFFF.
  std::wstring address = std::to_wstring(reinterpret_cast<uintptr_t>(kNameInMemory));
  ASSERT_GT(reinterpret_cast<uintptr_t>(kNameInMemory), 0xFFFFu);
  EXPECT_EQ(manager.AddImage(address.c_str(), L"PNG"), nullptr);
  // 65637 is 0x10065, whose low 16 bits are 0x65, which is 101. If the number were cut to 16 bits
  // it would find resource 101, so null here shows the full value is checked.
  EXPECT_EQ(manager.GetImageEx(L"65637", L"PNG"), nullptr);  // 0x10065: not resource 101 either
  // Resource 101 itself still loads, so the two nulls above come from the number check and not
  // from a missing resource.
  EXPECT_NE(manager.AddImage(L"101", L"PNG"), nullptr);
}

// Both maps keep the first value added under a name; a second add does not replace it. An unknown
// name gives null for attribute lists and an empty string for effects styles. The RemoveAll calls
// clear each map.
TEST_F(ManagerResources, DefaultAttributeListsAndEffectsStylesKeepTheFirst) {
  manager.AddDefaultAttributeList(L"Button", L"width=\"10\"");
  manager.AddDefaultAttributeList(L"Button", L"width=\"20\"");
  EXPECT_STREQ(manager.GetDefaultAttributeList(L"Button"), L"width=\"10\"");
  EXPECT_EQ(manager.GetDefaultAttributeList(L"Label"), nullptr);
  manager.RemoveAllDefaultAttributeList();
  EXPECT_EQ(manager.GetDefaultAttributeList(L"Button"), nullptr);

  manager.AddEffectsStyle(L"in", L"anim='zoom+'");
  manager.AddEffectsStyle(L"in", L"anim='zoom-'");
  EXPECT_STREQ(manager.GetEffectsStyle(L"in").GetData(), L"anim='zoom+'");
  EXPECT_TRUE(manager.GetEffectsStyle(L"out").IsEmpty());
  manager.RemoveAllEffectsStyles();
  EXPECT_TRUE(manager.GetEffectsStyle(L"in").IsEmpty());
}

// Looks up the style map in the current group when group is null, or in the named group otherwise.
// Returns the value text, or null when either the map or the key is missing.
const wchar_t* StyleValue(CWindowManagerUI& manager, const wchar_t* style, const wchar_t* key,
                          const wchar_t* group = nullptr) {
  CStringPointerMap* map = manager.GetStyleMap(style, group);
  if (map == nullptr) return nullptr;
  CWideString* value = static_cast<CWideString*>(map->Find(key));
  return value ? value->GetData() : nullptr;
}

// Unlike attribute lists, a second AddStyle to the same key replaces the value. Naming a group in
// AddStyle creates that group. GetStyleGroupCount counts only the named groups, so the result is
// 1.
TEST_F(ManagerResources, StylesGoToTheCurrentOrTheNamedGroup) {
  manager.AddStyle(L"title", L"textcolor", L"#FF000000");
  manager.AddStyle(L"title", L"textcolor", L"#FFFFFFFF");
  manager.AddStyle(L"title", L"textcolor", L"#FF101010", L"dark");
  EXPECT_STREQ(StyleValue(manager, L"title", L"textcolor"), L"#FFFFFFFF");
  EXPECT_STREQ(StyleValue(manager, L"title", L"textcolor", L"dark"), L"#FF101010");
  EXPECT_EQ(manager.GetStyleGroupCount(), 1);
  EXPECT_EQ(manager.GetStyleMap(L"title", L"light"), nullptr);

  // Selecting an unknown group fails. Selecting "dark" makes lookups without a group name read
  // from it, and the current group cannot be removed. Selecting nullptr goes back to the unnamed
  // group, after which "dark" can be removed.
  EXPECT_FALSE(manager.SelectStyleGroup(L"light", false));
  ASSERT_TRUE(manager.SelectStyleGroup(L"dark", false));
  EXPECT_STREQ(manager.GetCurrentStyleGroupName().GetData(), L"dark");
  EXPECT_STREQ(StyleValue(manager, L"title", L"textcolor"), L"#FF101010");
  EXPECT_FALSE(manager.RemoveStyleGroup(L"dark"));  // the current one

  ASSERT_TRUE(manager.SelectStyleGroup(nullptr, false));
  EXPECT_TRUE(manager.GetCurrentStyleGroupName().IsEmpty());
  EXPECT_STREQ(StyleValue(manager, L"title", L"textcolor"), L"#FFFFFFFF");
  EXPECT_TRUE(manager.RemoveStyleGroup(L"dark"));
  EXPECT_EQ(manager.GetStyleGroupCount(), 0);
  EXPECT_FALSE(manager.SelectStyleGroup(L"dark", false));

  manager.AddStyle(L"body", L"font", L"1");
  manager.RemoveStyle(L"title");
  EXPECT_EQ(manager.GetStyleMap(L"title"), nullptr);
  EXPECT_STREQ(StyleValue(manager, L"body", L"font"), L"1");
  // RemoveStyle with a null name also drops the remaining "body" style.
  manager.RemoveStyle(nullptr);
  EXPECT_EQ(manager.GetStyleMap(L"body"), nullptr);
}

// SelectFirstStyleGroup makes one of the named groups current. RemoveAllStyleGroups then leaves no
// named groups and an empty current name.
TEST_F(ManagerResources, RemovingAllStyleGroupsLeavesTheDefaultGroupCurrent) {
  manager.AddStyle(L"title", L"text", L"a", L"one");
  manager.AddStyle(L"title", L"text", L"b", L"two");
  ASSERT_TRUE(manager.SelectFirstStyleGroup());
  EXPECT_FALSE(manager.GetCurrentStyleGroupName().IsEmpty());
  manager.RemoveAllStyleGroups();
  EXPECT_EQ(manager.GetStyleGroupCount(), 0);
  EXPECT_TRUE(manager.GetCurrentStyleGroupName().IsEmpty());
  // The current group is a live map again: adding to it and reading it back
  // works.
  manager.AddStyle(L"title", L"text", L"c");
  EXPECT_STREQ(StyleValue(manager, L"title", L"text"), L"c");
}

TEST_F(ManagerResources, OptionGroupsHoldEachOptionOnce) {
  // The groups store and compare these pointer values; nothing here reaches a control through
  // them.
  CControlUI* first = reinterpret_cast<CControlUI*>(0x1000);
  CControlUI* second = reinterpret_cast<CControlUI*>(0x2000);
  EXPECT_TRUE(manager.AddOptionGroup(L"sex", first));
  // Adding the same control to a group twice is refused. Removing the last control drops the group
  // itself, so GetOptionGroup returns null, as it does for a name never added.
  EXPECT_FALSE(manager.AddOptionGroup(L"sex", first));
  EXPECT_TRUE(manager.AddOptionGroup(L"sex", second));
  ASSERT_NE(manager.GetOptionGroup(L"sex"), nullptr);
  EXPECT_EQ(manager.GetOptionGroup(L"sex")->GetSize(), 2);
  manager.RemoveOptionGroup(L"sex", first);
  EXPECT_EQ(manager.GetOptionGroup(L"sex")->GetSize(), 1);
  manager.RemoveOptionGroup(L"sex", second);
  EXPECT_EQ(manager.GetOptionGroup(L"sex"), nullptr);
  EXPECT_EQ(manager.GetOptionGroup(L"other"), nullptr);
}

// A group needs a non-empty name, a non-empty notify type, or a non-zero event value, and a name
// not already used. The bools are autoStart, loop and reverse in that order.
TEST_F(ManagerResources, ActionGroupsNeedANameAndATrigger) {
  EXPECT_FALSE(manager.AddNotifyActionGroup(L"", L"click", 10, 100, false, false, false));
  EXPECT_FALSE(manager.AddNotifyActionGroup(L"grow", L"", 10, 100, false, false, false));
  EXPECT_TRUE(manager.AddNotifyActionGroup(L"grow", L"click", -5, -1, true, false, true));
  EXPECT_FALSE(manager.AddNotifyActionGroup(L"grow", L"click", 10, 100, false, false, false));
  EXPECT_FALSE(manager.AddEventActionGroup(L"shrink", 0, 10, 100, false, false, false));
  EXPECT_TRUE(manager.AddEventActionGroup(L"shrink", 11, 50, 20, false, true, false));

  tagTActionGroup* grow = manager.GetActionGroup(L"grow");
  ASSERT_NE(grow, nullptr);
  EXPECT_STREQ(grow->messageType.GetData(), L"notify");
  EXPECT_STREQ(grow->notifyType.GetData(), L"click");
  // The negative interval and total time given for "grow" are stored as 0.
  EXPECT_EQ(grow->interval, 0);
  EXPECT_EQ(grow->totalTime, 0);
  EXPECT_TRUE(grow->autoStart);
  EXPECT_TRUE(grow->reverse);
  tagTActionGroup* shrink = manager.GetActionGroup(L"shrink");
  ASSERT_NE(shrink, nullptr);
  EXPECT_STREQ(shrink->messageType.GetData(), L"event");
  EXPECT_EQ(shrink->eventValue, 11);
  EXPECT_EQ(shrink->interval, 50);
  // For "shrink", the total of 20 was below the interval of 50, so the total is raised to 50.
  EXPECT_EQ(shrink->totalTime, 50);
  EXPECT_TRUE(shrink->loop);
  EXPECT_EQ(manager.GetActionGroup(L"none"), nullptr);
}

struct PropertyCase {
  const wchar_t* type;
  const wchar_t* text;
  int values[4];
};

TEST_F(ManagerResources, PropertyValuesAreReadByType) {
  // Colour and mask text is read as hex with or without '#'. The int and fade types read a single
  // number, and the rect, point, dest, source and corner types read up to four comma-separated
  // numbers. Missing numbers stay 0, and "none" reads as all zeros.
  const PropertyCase cases[] = {
      {L"color", L"#FF112233", {static_cast<int>(0xFF112233), 0, 0, 0}},
      {L"color", L"FF112233", {static_cast<int>(0xFF112233), 0, 0, 0}},
      {L"image.mask", L"#80FF00FF", {static_cast<int>(0x80FF00FF), 0, 0, 0}},
      {L"int", L"-42", {-42, 0, 0, 0}},
      {L"image.fade", L"128", {128, 0, 0, 0}},
      {L"rect", L"1,2,3,4", {1, 2, 3, 4}},
      {L"image.dest", L"10,20,30,40", {10, 20, 30, 40}},
      {L"image.source", L"0,0,5", {0, 0, 5, 0}},
      {L"image.corner", L"7", {7, 0, 0, 0}},
      {L"point", L"5,6", {5, 6, 0, 0}},
      {L"rect", L"none", {0, 0, 0, 0}},
  };
  ASSERT_TRUE(manager.AddNotifyActionGroup(L"g", L"click", 10, 100, false, false, false));
  int index = 0;
  for (const PropertyCase& c : cases) {
    // Each case gets its own name, p0, p1 and so on, so no property replaces an earlier one, and
    // case n sits at index n.
    std::wstring name = L"p" + std::to_wstring(index++);
    ASSERT_TRUE(manager.AddPropertyAction(L"g", name.c_str(), c.type, c.text, c.text, 10, 100, false, false, false))
        << c.type << L" " << c.text;
    // Start and end are given the same text, so both value arrays must match the same expected
    // numbers.
    tagTProperty* property = manager.GetActionGroup(L"g")->GetProperty(index - 1);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(property->startValue[i], c.values[i]) << c.type << L" " << c.text << L" #" << i;
      EXPECT_EQ(property->endValue[i], c.values[i]) << c.type << L" " << c.text << L" #" << i;
    }
    EXPECT_STREQ(property->startText.GetData(), c.text);
  }
}

TEST_F(ManagerResources, PropertyActionsNeedAGroupAndReplaceALeadingTwin) {
  // A property action needs an existing group, a non-empty name and a non-empty type. A null start
  // together with an empty end is refused; one of the two texts is enough.
  EXPECT_FALSE(manager.AddPropertyAction(L"g", L"bkcolor", L"color", L"#FF000000", L"#FFFFFFFF", 10, 100, false,
                                         false, false));
  ASSERT_TRUE(manager.AddNotifyActionGroup(L"g", L"click", 10, 100, false, false, false));
  EXPECT_FALSE(manager.AddPropertyAction(L"g", L"", L"color", L"#FF000000", nullptr, 10, 100, false, false, false));
  EXPECT_FALSE(manager.AddPropertyAction(L"g", L"bkcolor", L"", L"#FF000000", nullptr, 10, 100, false, false, false));
  EXPECT_FALSE(manager.AddPropertyAction(L"g", L"bkcolor", L"color", nullptr, L"", 10, 100, false, false, false));

  ASSERT_TRUE(manager.AddPropertyAction(L"g", L"bkcolor", L"color", L"#FF000000", nullptr, -3, -9, true, true, true));
  tagTProperty* first = manager.GetActionGroup(L"g")->GetProperty(0);
  // Negative interval and total time are stored as 0, and the current time starts at 0.
  EXPECT_EQ(first->interval, 0);
  EXPECT_EQ(first->totalTime, 0);
  EXPECT_EQ(first->currentTime, 0);
  EXPECT_TRUE(first->autoStart && first->loop && first->reverse);
  ASSERT_TRUE(manager.AddPropertyAction(L"g", L"pos", L"rect", L"0,0,1,1", L"2,2,3,3", 10, 100, false, false, false));
  // Same name and type as the first property: that one goes.
  ASSERT_TRUE(manager.AddPropertyAction(L"g", L"bkcolor", L"color", nullptr, L"#FFFFFFFF", 10, 100, false, false,
                                        false));
  tagTActionGroup* group = manager.GetActionGroup(L"g");
  // The replaced "bkcolor" leaves its place, and the new one is appended after "pos". Its end
  // value comes from the end text alone.
  ASSERT_EQ(group->properties.GetSize(), 2);
  EXPECT_STREQ(group->GetProperty(0)->name.GetData(), L"pos");
  EXPECT_STREQ(group->GetProperty(1)->name.GetData(), L"bkcolor");
  EXPECT_EQ(static_cast<DWORD>(group->GetProperty(1)->endValue[0]), 0xFFFFFFFFu);
}

// Collects four handles: the default font, an added font, a bitmap loaded from a file and a bitmap
// loaded from a resource. All four must be live while the manager exists and deleted once the
// unique_ptr destroys it. The process-wide path is set to reach the file image and is reset at the
// end.
TEST(ManagerLifetime, FontsAndBitmapsDieWithTheManager) {
  CWindowManagerUI::SetResourcePath(IMAGE_FIXTURE_DIR);
  HGDIOBJ handles[4] = {};
  {
    std::unique_ptr<CWindowManagerUI> manager(new CWindowManagerUI);
    manager->SetDefaultFont(L"Arial", 12, false, false, false);
    handles[0] = manager->GetDefaultFontInfo()->font;
    handles[1] = manager->AddFont(L"Arial", 16, true, false, false);
    const TImageEntry* image = manager->GetImageEx(L"opaque.png");
    ASSERT_NE(image, nullptr);
    handles[2] = image->bitmap;
    const TImageEntry* resource = manager->GetImageEx(L"102", L"PNG");
    ASSERT_NE(resource, nullptr);
    handles[3] = resource->bitmap;
    for (HGDIOBJ handle : handles) ASSERT_NE(GetObjectType(handle), 0u);
  }
  for (HGDIOBJ handle : handles) EXPECT_EQ(GetObjectType(handle), 0u);
  CWindowManagerUI::SetResourcePath(L"");
}

}  // namespace
