// The tray icon of a form: made from the "Window" element, its tooltip, and
// its end with the window. The shell's answer to a change tells whether the
// icon is there.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include "MotionForm.h"
#include "core/CTrayIconUI.h"

using Zorvik::CTrayIconUI;
using ZorvikTest::MotionForm;

namespace {

const UINT kIconId = 7;  // the test program's icon resource

// True when the shell has an icon of this window and id.
bool ShellHasIcon(HWND window, UINT id) {
  // NIM_MODIFY succeeds only for an icon the shell already holds, so its result tells whether the
  // icon is there; a successful probe also replaces the icon's tip with "probe".
  NOTIFYICONDATAW data = {};
  data.cbSize = NOTIFYICONDATAW_V3_SIZE;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_TIP;
  wcscpy(data.szTip, L"probe");
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

}  // namespace

TEST(TrayIcon, TheWindowElementMakesItsIconAndTipAndItGoesWithTheWindow) {
  MotionForm* form = new MotionForm(
      L"<Window size=\"100,60\" traytiptext=\"before the icon\" trayiconid=\"7\"><Box name=\"root\" /></Window>");
  HWND window = form->Open();
  ASSERT_NE(nullptr, window);
  CTrayIconUI* tray = form->GetManager()->GetTrayIcon();
  ASSERT_TRUE(tray->IsCreated());
  EXPECT_NE(nullptr, tray->GetIcon());
  const NOTIFYICONDATAW& data = tray->GetData();
  EXPECT_EQ(952u, data.cbSize);
  EXPECT_EQ(window, data.hWnd);
  EXPECT_EQ(kIconId, data.uID);
  EXPECT_EQ(28u, data.uCallbackMessage);
  EXPECT_STREQ(L"before the icon", data.szTip);
  // The tip change goes through the shell, so its success here already shows the icon was added.
  EXPECT_TRUE(tray->SetTooltipText(L"a tip that the shell takes"));
  EXPECT_TRUE(ShellHasIcon(window, kIconId));

  ::DestroyWindow(window);
  // The icon is not removed explicitly; it must go when the window is destroyed and the form
  // deleted, which the probe on the old handle then shows.
  delete form;
  EXPECT_FALSE(ShellHasIcon(window, kIconId));
}

// An icon id of 0 means no icon is made, so tooltip changes are refused and the shell knows no
// icon with id 0.
TEST(TrayIcon, IdZeroOrNoWindowDoesNothing) {
  MotionForm form(L"<Window size=\"100,60\" trayiconid=\"0\" traytiptext=\"tip\"><Box name=\"root\" /></Window>");
  HWND window = form.Open();
  ASSERT_NE(nullptr, window);
  CTrayIconUI* tray = form.GetManager()->GetTrayIcon();
  EXPECT_FALSE(tray->IsCreated());
  EXPECT_FALSE(tray->SetTooltipText(L"no icon to take it"));
  EXPECT_FALSE(ShellHasIcon(window, 0));

  // A tray object with no window stays uncreated, even with a valid id.
  CTrayIconUI loose;
  loose.CreateTrayIcon(nullptr, kIconId);
  EXPECT_FALSE(loose.IsCreated());
  ::DestroyWindow(window);
}

TEST(TrayIcon, TipsAreCutTo127CharactersAndIconsCanBeSwapped) {
  MotionForm form(L"<Window size=\"100,60\"><Box name=\"root\" /></Window>");
  HWND window = form.Open();
  ASSERT_NE(nullptr, window);
  CTrayIconUI tray;
  tray.CreateTrayIcon(window, kIconId);
  ASSERT_TRUE(tray.IsCreated());
  // szTip holds 128 wide characters, so 300 are cut to 127 plus the terminator.
  std::wstring longTip(300, L'x');
  EXPECT_TRUE(tray.SetTooltipText(longTip.c_str()));
  EXPECT_EQ(127u, wcslen(tray.GetData().szTip));
  EXPECT_FALSE(tray.SetTooltipText(nullptr));
  EXPECT_FALSE(tray.SetIcon(nullptr));
  // A stock system icon, so the swap needs no resource of the test program.
  HICON other = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
  EXPECT_TRUE(tray.SetIcon(other));
  EXPECT_EQ(other, tray.GetIcon());
  // Deleting removes the shell's icon and the created state, after which tooltip changes fail.
  tray.DeleteTrayIcon();
  EXPECT_FALSE(tray.IsCreated());
  EXPECT_FALSE(ShellHasIcon(window, kIconId));
  EXPECT_FALSE(tray.SetTooltipText(L"gone"));
  ::DestroyWindow(window);
}
