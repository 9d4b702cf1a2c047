// Combo boxes: the pop-up's size and place, opening and closing it with the
// mouse and keys, the selection with its notices, keys and the wheel on a
// closed combo box, items that move and go, the arrow strip, and pop-ups
// whose form or combo box goes away while they are open.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ListTestKit.h"
#include "controls/CComboBoxUI.h"
#include "controls/CComboUI.h"
#include "controls/CLabelUI.h"
#include "controls/CListContainerElementUI.h"
#include "controls/CListLabelElementUI.h"
#include "controls/CListUI.h"
#include "core/CScrollBarUI.h"

#ifndef LIST_IMAGE_DIR
#error LIST_IMAGE_DIR must name the folder of the list images
#endif

using ListTest::FormWindow;
using ListTest::RectText;
using Zorvik::CComboBoxUI;
using Zorvik::CComboUI;
using Zorvik::CControlUI;
using Zorvik::CContainerUI;

namespace {

BOOL CALLBACK FindPopup(HWND window, LPARAM found) {
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  if (wcscmp(name, L"ComboWnd") != 0 || !::IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// This thread's open drop-down, or null.
HWND Popup() {
  HWND found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindPopup, reinterpret_cast<LPARAM>(&found));
  return found;
}

RECT ScreenRect(HWND window) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  return rect;
}

// A combo box 100 x 20 at (20, 10) with `count` items of height 20.
std::wstring ComboForm(int count, const wchar_t* comboAttributes = L"", const wchar_t* element = L"Combo") {
  std::wstring xml = L"<Window size=\"240,160\"><VerticalLayout><" + std::wstring(element) +
                     L" name=\"combo\" float=\"true\" pos=\"20,10,120,30\" " + comboAttributes + L">";
  for (int i = 0; i < count; ++i) {
    xml += L"<ListLabelElement name=\"item" + std::to_wstring(i) + L"\" text=\"Item " + std::to_wstring(i) +
           L"\" height=\"20\" />";
  }
  return xml + L"</" + element + L"></VerticalLayout></Window>";
}

struct ComboWindow : FormWindow {
  CComboUI* combo;
  explicit ComboWindow(int count, const wchar_t* attributes = L"", const wchar_t* element = L"Combo")
      : FormWindow(ComboForm(count, attributes, element).c_str()), combo(Find<CComboUI>(L"combo")) {}
  // Opens the drop-down by a click and lets it paint.
  HWND Open() {
    Click(60, 20);
    window.Pump();
    return Popup();
  }
  void PopupKey(WPARAM key) {
    ::SendMessageW(Popup(), WM_KEYDOWN, key, 1);
    window.Pump();
  }
  std::string Selects() {
    std::string text;
    for (const auto& note : Notes(L"itemselect")) {
      text += std::to_string(note.wParam) + "," + std::to_string(note.lParam) + " ";
    }
    return text;
  }
};

TEST(ComboPopup, IsAsHighAsTheItemsUpToTheDropBoxHeight) {
  ComboWindow few(3);
  HWND popup = few.Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(few.Count(L"dropdown"), 1);
  EXPECT_TRUE(few.combo->IsDroppedDown());
  RECT rect = ScreenRect(popup);
  EXPECT_EQ(rect.bottom - rect.top, 64);
  EXPECT_EQ(rect.right - rect.left, 100);
  EXPECT_EQ(rect.top, 30);  // under the combo box
  EXPECT_EQ(rect.left, 20);
  CControlUI* item = few.combo->GetItemAt(0);
  EXPECT_EQ(RectText(item->GetPos()), "1,1,99,21");  // inside the 1-pixel inset
  few.PopupKey(VK_RETURN);
  EXPECT_EQ(Popup(), nullptr);

  ComboWindow many(20);
  popup = many.Open();
  ASSERT_NE(popup, nullptr);
  rect = ScreenRect(popup);
  EXPECT_EQ(rect.bottom - rect.top, 150);
  CContainerUI* layout = static_cast<CContainerUI*>(many.combo->GetItemAt(0)->GetParent()->GetInterface(L"Container"));
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->GetVerticalScrollBar(), nullptr);
  EXPECT_TRUE(layout->GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(layout->GetScrollRange().cy, 20 * 20 - 148);
}

TEST(ComboPopup, OpensAboveTheComboNearTheBottomOfTheScreen) {
  ComboWindow f(3);
  RECT work;
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::SetWindowPos(f.window.hwnd(), nullptr, 0, work.bottom - 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND popup = f.Open();
  ASSERT_NE(popup, nullptr);
  RECT rect = ScreenRect(popup);
  EXPECT_EQ(rect.bottom, work.bottom - 50 + 10);
  EXPECT_EQ(rect.bottom - rect.top, 64);
}

TEST(ComboPopup, KeysMoveTheSelectionAndEscRestoresIt) {
  ComboWindow f(4);
  f.combo->SelectItem(1);
  f.notifier.notes.clear();
  ASSERT_NE(f.Open(), nullptr);
  f.PopupKey(VK_DOWN);
  f.PopupKey(VK_DOWN);
  EXPECT_EQ(f.combo->GetCurSel(), 3);
  f.PopupKey(VK_ESCAPE);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(f.combo->IsDroppedDown());
  EXPECT_EQ(f.combo->GetCurSel(), 1);
  EXPECT_EQ(f.Selects(), "2,1 3,2 1,3 ");
  EXPECT_EQ(f.combo->GetText(), Zorvik::CWideString(L"Item 1"));
  // Back in the form the items take no room.
  EXPECT_EQ(RectText(f.combo->GetItemAt(0)->GetPos()), "0,0,0,0");
  EXPECT_EQ(f.combo->GetItemAt(0)->GetManager(), &f.window.manager());
}

TEST(ComboPopup, AClickOnAnItemSelectsItAndCloses) {
  ComboWindow f(4);
  HWND popup = f.Open();
  ASSERT_NE(popup, nullptr);
  ::SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 52));
  ::SendMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(30, 52));
  f.window.Pump();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(f.combo->GetCurSel(), 2);
  EXPECT_EQ(f.Selects(), "2,-1 ");
  EXPECT_EQ(f.window.manager().GetFocus(), f.combo);
}

TEST(ComboPopup, TheWheelInThePopupMovesTheSelection) {
  ComboWindow f(4);
  HWND popup = f.Open();
  ASSERT_NE(popup, nullptr);
  ::SendMessageW(popup, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  ::SendMessageW(popup, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(f.combo->GetCurSel(), 1);
  ::SendMessageW(popup, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(f.combo->GetCurSel(), 0);
}

TEST(ComboClosed, KeysAndTheWheelSelect) {
  ComboWindow f(5);
  f.combo->GetItemAt(2)->SetEnabled(false);
  f.combo->SetFocus();
  f.Key(VK_DOWN);
  EXPECT_EQ(f.combo->GetCurSel(), 0);
  f.Key(VK_DOWN);
  EXPECT_EQ(f.combo->GetCurSel(), 1);
  f.Key(VK_DOWN);  // past the disabled item
  EXPECT_EQ(f.combo->GetCurSel(), 3);
  f.Key(VK_END);
  EXPECT_EQ(f.combo->GetCurSel(), 4);
  f.Key(VK_HOME);
  EXPECT_EQ(f.combo->GetCurSel(), 0);
  f.Wheel(60, 20, true);
  EXPECT_EQ(f.combo->GetCurSel(), 1);
  f.Wheel(60, 20, false);
  EXPECT_EQ(f.combo->GetCurSel(), 0);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(f.Selects(), "0,-1 1,0 3,1 4,3 0,4 1,0 0,1 ");
}

// Past the last usable item there is nothing to go to: the keys and the
// wheel keep the selection rather than leave none.
TEST(ComboClosed, KeysAndTheWheelNeverEmptyTheSelection) {
  ComboWindow f(5);
  f.combo->GetItemAt(4)->SetEnabled(false);
  f.combo->SelectItem(3, false);
  f.combo->SetFocus();
  f.Key(VK_DOWN);
  EXPECT_EQ(f.combo->GetCurSel(), 3);
  f.Key(VK_END);
  EXPECT_EQ(f.combo->GetCurSel(), 3);
  f.Wheel(60, 20, true);
  EXPECT_EQ(f.combo->GetCurSel(), 3);
  f.Key(VK_UP);
  EXPECT_EQ(f.combo->GetCurSel(), 2);
  EXPECT_EQ(f.Selects(), "3,-1 2,3 ");
}

TEST(ComboSelection, AnIndexPastTheEndSelectsTheLast) {
  ComboWindow f(3);
  EXPECT_TRUE(f.combo->SelectItem(5));
  EXPECT_EQ(f.combo->GetCurSel(), 2);
  EXPECT_EQ(f.Selects(), "2,-1 ");
  EXPECT_TRUE(f.combo->SelectItem(2));
  EXPECT_EQ(f.Count(L"itemselect"), 1);
  EXPECT_FALSE(f.combo->SelectItem(-1));
  EXPECT_EQ(f.combo->GetCurSel(), -1);
}

TEST(ComboSelection, FollowsItsItemWhenItemsMoveOrGo) {
  ComboWindow f(5);
  f.combo->SelectItem(3);
  auto* added = new Zorvik::CListLabelElementUI;
  ASSERT_TRUE(f.combo->AddAt(added, 1));
  EXPECT_EQ(f.combo->GetCurSel(), 4);
  EXPECT_EQ(static_cast<Zorvik::IListItemUI*>(f.combo->GetItemAt(4)->GetInterface(L"ListItem"))->GetIndex(), 4);
  ASSERT_TRUE(f.combo->SetItemIndex(f.combo->GetItemAt(4), 0));
  EXPECT_EQ(f.combo->GetCurSel(), 0);
  ASSERT_TRUE(f.combo->RemoveAt(5));
  EXPECT_EQ(f.combo->GetCurSel(), 0);
  f.combo->SelectItem(3);
  f.notifier.notes.clear();
  // The selected item goes: the nearest usable one before it follows.
  f.combo->GetItemAt(2)->SetEnabled(false);
  ASSERT_TRUE(f.combo->RemoveAt(3));
  EXPECT_EQ(f.combo->GetCurSel(), 1);
  EXPECT_EQ(f.Selects(), "1,-1 ");
  f.combo->RemoveAll();
  EXPECT_EQ(f.combo->GetCurSel(), -1);
}

// ---- The arrow strip of a combo box with an arrow ----------------------------------

std::wstring ArrowAttributes(const wchar_t* source) {
  return std::wstring(L"bordersize=\"1\" bordercolor=\"#FF000000\" arrowimage=\"file='") + LIST_IMAGE_DIR +
         L"arrow.png' " + source + L"\"";
}

DWORD Rgb(FormWindow& f, int x, int y) { return f.window.PaintedPixel(x, y) & 0x00FFFFFF; }

TEST(ComboBoxArrow, DrawsThePartOfTheStateAtTheRightEndInsideTheBorder) {
  ComboWindow f(2, ArrowAttributes(L"source='0,0,100,20'").c_str(), L"ComboBox");
  auto* box = f.Find<CComboBoxUI>(L"combo");
  f.window.PaintAll();
  EXPECT_EQ(box->GetArrowWidth(), 20);
  EXPECT_EQ(Rgb(f, 110, 20), 0xFFFF00u);  // the window focused its first tab stop
  f.window.manager().SetFocus(nullptr);
  f.window.PaintAll();
  EXPECT_EQ(Rgb(f, 110, 20), 0xFF0000u);  // normal: the first part
  f.window.Mouse(WM_MOUSEMOVE, 60, 20);
  f.window.PaintAll();
  // Hot: the second part (20,0,40,20), between x 99 and 119 inside the border.
  EXPECT_EQ(Rgb(f, 100, 12), 0x00FF00u);
  EXPECT_EQ(Rgb(f, 118, 27), 0x00FF00u);
  EXPECT_EQ(Rgb(f, 98, 20) == 0x00FF00u, false);
  EXPECT_EQ(Rgb(f, 119, 20), 0x000000u);  // the border
  box->SetEnabled(false);
  f.window.PaintAll();
  EXPECT_EQ(Rgb(f, 110, 20), 0xFF00FFu);
}

TEST(ComboBoxArrow, NumbersMissingFromTheSourceReadAsZero) {
  ComboWindow f(2, ArrowAttributes(L"source='0,0,100").c_str(), L"ComboBox");
  auto* box = f.Find<CComboBoxUI>(L"combo");
  f.window.manager().SetFocus(nullptr);
  box->SetArrowImage((std::wstring(L"file='") + LIST_IMAGE_DIR + L"arrow.png' source='50'").c_str());
  f.window.PaintAll();
  EXPECT_EQ(box->GetArrowWidth(), -10);  // (0 - 50) / 5: an empty part, nothing drawn
  box->SetArrowImage((std::wstring(L"file='") + LIST_IMAGE_DIR + L"arrow.png' source='0,0,100,20'").c_str());
  f.window.PaintAll();
  EXPECT_EQ(Rgb(f, 110, 20), 0xFF0000u);
}

// ---- Pop-ups whose owners go ----------------------------------------------------

TEST(ComboPopupLife, TheFormDestroyedWithThePopupOpenTakesItsItemsBack) {
  ComboWindow f(3);
  ASSERT_NE(f.Open(), nullptr);
  CControlUI* item = f.combo->GetItemAt(1);
  ::DestroyWindow(f.window.hwnd());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(f.combo->IsDroppedDown());
  EXPECT_EQ(item->GetManager(), &f.window.manager());
  EXPECT_EQ(item->GetParent(), f.combo);
  f.window.Pump();
}

class ComboRemovedWhileOpen : public ::testing::TestWithParam<bool> {};

// Deleted at once, or queued for deletion while the pop-up still shows and
// takes the mouse: either way the pop-up goes before the items do.
TEST_P(ComboRemovedWhileOpen, ClosesItsPopupFirst) {
  bool delayed = GetParam();
  ComboWindow f(3);
  HWND popup = f.Open();
  ASSERT_NE(popup, nullptr);
  auto* parent = static_cast<CContainerUI*>(f.combo->GetParent()->GetInterface(L"Container"));
  parent->SetDelayedDestroy(delayed);
  ASSERT_TRUE(parent->Remove(f.combo));
  if (delayed) {
    ::SendMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    ::SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    ::SendMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  }
  f.window.Pump();
  EXPECT_EQ(Popup(), nullptr);
  f.window.Mouse(WM_MOUSEMOVE, 60, 50);
  f.window.PaintAll();
}

INSTANTIATE_TEST_SUITE_P(ComboPopupLife, ComboRemovedWhileOpen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Queued" : "AtOnce");
                         });

// A label that notes whether an event ever reached it after it was deleted.
class TrackedLabelUI : public Zorvik::CLabelUI {
 public:
  static std::set<const void*>& Live() {
    static std::set<const void*> live;
    return live;
  }
  static bool& EventAfterDeath() {
    static bool happened = false;
    return happened;
  }
  TrackedLabelUI() { Live().insert(this); }
  ~TrackedLabelUI() override { Live().erase(this); }
  void DoEvent(Zorvik::TEventRecord& event) override {
    if (Live().count(this) == 0) {
      EventAfterDeath() = true;
      return;
    }
    Zorvik::CLabelUI::DoEvent(event);
  }
};

// An item leaving the combo box while the pop-up shows it takes its whole
// row out of the pop-up's hands: a control in it under the mouse would be
// told the mouse left after the item was deleted.
TEST(ComboPopupLife, AnItemRemovedWhileOpenLeavesNothingOfItsRowBehind) {
  ComboWindow f(0);
  for (int i = 0; i < 3; ++i) {
    auto* row = new Zorvik::CListContainerElementUI;
    row->SetFixedHeight(20);
    row->Add(new TrackedLabelUI);
    ASSERT_TRUE(f.combo->Add(row));
  }
  HWND popup = f.Open();
  ASSERT_NE(popup, nullptr);
  // The second row lies at 21..41 inside the pop-up's 1-pixel inset.
  ::SendMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
  ASSERT_TRUE(f.combo->RemoveAt(1));
  f.window.Pump();  // the row is deleted now
  ::SendMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(30, 5));
  EXPECT_FALSE(TrackedLabelUI::EventAfterDeath());
  f.PopupKey(VK_ESCAPE);
  EXPECT_EQ(Popup(), nullptr);
}

// A combo box shows its selected row of controls by the row's own text, the
// text it also reports; in the drop-down the row shows its controls.
TEST(ComboText, ASelectedRowOfControlsShowsItsText) {
  FormWindow f(
      L"<Window size=\"240,160\"><VerticalLayout><Combo name=\"combo\" float=\"true\" pos=\"20,10,120,30\""
      L" itemselectedtextcolor=\"#FFFF0000\" bkcolor=\"#FFFFFFFF\">"
      L"<ListContainerElement text=\"Alpha\" height=\"20\"><Label text=\"a\"/></ListContainerElement>"
      L"<ListContainerElement text=\"WWWW\" height=\"20\"><Label text=\"b\"/></ListContainerElement>"
      L"</Combo></VerticalLayout></Window>");
  auto* combo = f.Find<CComboUI>(L"combo");
  ASSERT_TRUE(combo->SelectItem(1));
  f.window.manager().SetFocus(nullptr);
  f.window.PaintAll();
  EXPECT_EQ(combo->GetText(), Zorvik::CWideString(L"WWWW"));
  int red = 0;
  for (int y = 10; y < 30; ++y) {
    for (int x = 20; x < 120; ++x) red += Rgb(f, x, y) == 0xFF0000u ? 1 : 0;
  }
  EXPECT_GT(red, 10);
}

}  // namespace

// An item that one combo box holds is refused by another combo box and by a
// list, and stays the first one's: its owner and index are unchanged.
TEST(Combo, AnItemHeldByAnotherComboBoxIsRefused) {
  CComboUI first;
  CComboUI second;
  Zorvik::CListUI list;
  ASSERT_TRUE(first.Add(new Zorvik::CListLabelElementUI));
  auto* item = new Zorvik::CListLabelElementUI;
  ASSERT_TRUE(first.Add(item));
  EXPECT_FALSE(second.Add(item));
  EXPECT_FALSE(second.AddAt(item, 0));
  EXPECT_FALSE(list.Add(item));
  EXPECT_FALSE(list.AddAt(item, 0));
  EXPECT_FALSE(first.Add(item));
  EXPECT_EQ(second.GetCount(), 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(first.GetCount(), 2);
  EXPECT_EQ(item->GetOwner(), static_cast<Zorvik::IListOwnerUI*>(&first));
  EXPECT_EQ(item->GetIndex(), 1);
}

// An item kept out of its combo box or list (auto-destroy off) outlives
// it, whose memory goes to other allocations, and works in another
// container: it paints and clicks with no owner.
class KeptListItem : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(KeptListItem, OutlivesItsOwner) {
  const std::wstring owner = GetParam();
  const std::wstring xml = L"<Window size=\"240,160\"><VerticalLayout name=\"root\"><" + owner +
                           L" name=\"owner\" height=\"60\"><ListLabelElement name=\"item\" text=\"One\" height=\"20\"/>"
                           L"<ListLabelElement text=\"Two\" height=\"20\"/></" + owner +
                           L"><VerticalLayout name=\"other\" height=\"40\"/></VerticalLayout></Window>";
  FormWindow f(xml.c_str());
  auto* holder = f.Find<Zorvik::CContainerUI>(L"owner");
  auto* item = f.Find<Zorvik::CListLabelElementUI>(L"item");
  auto* root = f.Find<Zorvik::CContainerUI>(L"root");
  Zorvik::CListUI* list = owner == L"List" ? static_cast<Zorvik::CListUI*>(holder) : nullptr;
  (list ? list->GetList() : holder)->SetAutoDestroy(false);
  ASSERT_TRUE(holder->Remove(item));
  EXPECT_EQ(item->GetOwner(), nullptr);
  ASSERT_TRUE(root->Remove(holder));
  f.window.Pump();  // the owner is deleted now
  std::vector<std::unique_ptr<char[]>> reused;
  for (size_t size : {sizeof(CComboUI), sizeof(Zorvik::CListUI)}) {
    for (int i = 0; i < 16; ++i) {
      reused.emplace_back(new char[size]);
      memset(reused.back().get(), 0xFF, size);
    }
  }
  ASSERT_TRUE(f.Find<Zorvik::CContainerUI>(L"other")->Add(item));
  f.window.PaintAll();
  RECT pos = item->GetPos();
  f.Click((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
  EXPECT_EQ(f.Count(L"itemclick"), 1);
  EXPECT_TRUE(item->IsSelected());
}

INSTANTIATE_TEST_SUITE_P(Owners, KeptListItem, ::testing::Values(L"Combo", L"List"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                           return std::string(info.param[0] == L'C' ? "Combo" : "List");
                         });
