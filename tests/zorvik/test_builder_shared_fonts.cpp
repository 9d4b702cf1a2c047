// Fonts that many included copies of one file declare: every copy keeps its
// font entry and id, and entries alike share one GDI font.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "FormFolder.h"
#include "TestWindow.h"
#include "core/CContainerUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CContainerUI;
using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using Zorvik::CWindowManagerUI;
using Zorvik::TFontEntry;
using ZorvikTest::TestWindow;

namespace {

const int kCopies = 10000;

// GetObjectType returns OBJ_FONT only while the handle names a live GDI font, so the checks after
// RemoveAllFonts use it to tell whether a handle was freed.
bool IsFont(HFONT font) { return ::GetObjectType(font) == OBJ_FONT; }

// The height of the black ink that a control painted inside its rectangle.
int InkHeight(const TestWindow& window, const RECT& rect) {
  // Starting top at INT_MAX and bottom at -1 lets the first dark pixel set both; if bottom is
  // still -1 after the scan, no ink was found.
  int top = INT_MAX, bottom = -1;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      // Only the low 24 bits are compared, as one number against 0x404040: black 0x000000 counts
      // as ink and white 0xFFFFFF is skipped.
      if ((window.PaintedPixel(x, y) & 0x00FFFFFF) > 0x404040) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Ink on rows 10 through 25 gives 25 - 10 + 1 = 16, counting blank rows in between; a rectangle
  // with no ink gives 0.
  return bottom < 0 ? 0 : bottom - top + 1;
}

}  // namespace

TEST(SharedFonts, TenThousandIncludedCopiesKeepTheirEntriesAndShareOneFont) {
  FormFolder forms;
  // The form's own Font is declared first and so takes id 0, which the top label draws with; the
  // include then adds one Font per copy.
  ASSERT_TRUE(forms.Write("form.xml",
                          "<Window size=\"300,200\"><Font name=\"Arial\" size=\"12\" />"
                          "<VerticalLayout bkcolor=\"#FFFFFFFF\">"
                          "<Label text=\"W\" font=\"0\" height=\"60\" textcolor=\"#FF000000\" />"
                          "<Include source=\"copy.xml\" count=\"10000\" /></VerticalLayout></Window>"));
  // Each copy declares its font, the form's second, and draws with it.
  ASSERT_TRUE(forms.Write("copy.xml",
                          "<Copy><Font name=\"Arial\" size=\"40\" bold=\"true\" />"
                          "<Label text=\"W\" font=\"1\" height=\"60\" textcolor=\"#FF000000\" /></Copy>"));
  TestWindow window(300, 200);
  CWindowManagerUI& manager = window.manager();
  CDialogBuilder builder;
  // Passing the manager makes each Font element register with it while the form is built.
  CControlUI* root = builder.Create(L"form.xml", nullptr, nullptr, &manager);
  ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
  ASSERT_TRUE(manager.AttachRootControl(root));

  // 1 + 10000 = 10001 entries shows that no duplicate is folded into an earlier entry.
  ASSERT_EQ(manager.GetFontCount(), 1 + kCopies);
  std::set<HFONT> handles;
  std::set<TFontEntry*> entries;
  // Ids 1 to kCopies are the copies' fonts, since id 0 is taken by the form's own font.
  for (int id = 1; id <= kCopies; ++id) {
    TFontEntry* entry = manager.GetFontInfo(id);
    entries.insert(entry);
    handles.insert(manager.GetFont(id));
    ASSERT_TRUE(entry->faceName == L"Arial" && entry->size == 40 && entry->bold && !entry->italic &&
                !entry->underline)
        << "font id " << id;
  }
  EXPECT_EQ(entries.size(), static_cast<size_t>(kCopies));
  ASSERT_EQ(handles.size(), 1u);
  HFONT shared = *handles.begin();
  HFONT own = manager.GetFont(0);
  EXPECT_TRUE(IsFont(shared));
  EXPECT_TRUE(IsFont(own));
  EXPECT_NE(own, shared);
  // Different tmHeight values show that the form's 12-point font and the copies' 40-point font
  // were measured as separate fonts.
  EXPECT_NE(manager.GetFontInfo(0)->metrics.tmHeight, manager.GetFontInfo(kCopies)->metrics.tmHeight);

  // The copies draw with the copies' font, the form's own label with its own.
  window.PaintAll();
  CContainerUI* layout = static_cast<CContainerUI*>(root);
  ASSERT_EQ(layout->GetCount(), 1 + kCopies);
  // Each label is 60 high, so items 0, 1 and 2 lie at rows 0-60, 60-120 and 120-180, inside the
  // 200-pixel window; later copies fall below it.
  int small = InkHeight(window, layout->GetItemAt(0)->GetPos());
  int large = InkHeight(window, layout->GetItemAt(1)->GetPos());
  EXPECT_GT(small, 4);
  // The 40-point "W" must paint more than twice as tall as the 12-point one.
  EXPECT_GT(large, small * 2);
  // A second copy drawn with the shared handle must paint exactly as tall as the first.
  EXPECT_EQ(InkHeight(window, layout->GetItemAt(2)->GetPos()), large);

  // Removing the fonts frees the shared handle with the last entry, and
  // nothing else: the default font lives on.
  HFONT standard = manager.GetFont(-1);
  // Freeing the shared handle only once, together with the last entry, avoids deleting the same
  // GDI object 10000 times.
  manager.RemoveAllFonts();
  EXPECT_EQ(manager.GetFontCount(), 0);
  EXPECT_FALSE(IsFont(shared));
  EXPECT_FALSE(IsFont(own));
  EXPECT_TRUE(IsFont(standard));
  // Id 1 no longer exists, so GetFont falls back to the default handle, as it does for -1.
  EXPECT_EQ(manager.GetFont(1), standard);
}

namespace {

// One row per case: the second font's description, and whether it should get the same handle as
// plain Arial 20.
struct FontCase {
  const char* name;
  const wchar_t* face;
  int size;
  bool bold, underline, italic;
  bool shared;  // with Arial 20, plain
};

class FontHandles : public ::testing::TestWithParam<FontCase> {};

}  // namespace

TEST_P(FontHandles, AreSharedByEntriesOfTheSameFaceSizeAndStyleOnly) {
  const FontCase& other = GetParam();
  TestWindow window(60, 40);
  CWindowManagerUI& manager = window.manager();
  // Plain Arial 20, the font that every case compares its second font against.
  HFONT first = manager.AddFont(L"Arial", 20, false, false, false);
  HFONT second = manager.AddFont(other.face, other.size, other.bold, other.underline, other.italic);
  ASSERT_TRUE(IsFont(first) && IsFont(second));
  // Handles must be equal exactly when the case says shared; a difference in face, size or any one
  // style flag gives a new handle.
  EXPECT_EQ(first == second, other.shared);
  // Two entries even in the "Same" case: sharing a handle never merges the entries.
  ASSERT_EQ(manager.GetFontCount(), 2);
  EXPECT_EQ(manager.GetFont(0), first);
  EXPECT_EQ(manager.GetFont(1), second);
  TFontEntry* entry = manager.GetFontInfo(1);
  EXPECT_TRUE(entry->faceName == other.face);
  EXPECT_EQ(entry->size, other.size);
  EXPECT_EQ(entry->bold, other.bold);
  EXPECT_EQ(entry->underline, other.underline);
  EXPECT_EQ(entry->italic, other.italic);
  // A font of the same description added later still shares.
  EXPECT_EQ(manager.AddFont(other.face, other.size, other.bold, other.underline, other.italic), second);
  manager.RemoveAllFonts();
  EXPECT_FALSE(IsFont(first));
  // In the "Same" case first and second are one handle, and it must be freed as well.
  EXPECT_FALSE(IsFont(second));
}

INSTANTIATE_TEST_SUITE_P(
    Manager, FontHandles,
    ::testing::Values(FontCase{"Same", L"Arial", 20, false, false, false, true},
                      FontCase{"OtherFace", L"Tahoma", 20, false, false, false, false},
                      FontCase{"OtherSize", L"Arial", 21, false, false, false, false},
                      FontCase{"Bold", L"Arial", 20, true, false, false, false},
                      FontCase{"Underline", L"Arial", 20, false, true, false, false},
                      FontCase{"Italic", L"Arial", 20, false, false, true, false}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });
