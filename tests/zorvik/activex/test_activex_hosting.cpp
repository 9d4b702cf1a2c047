// "ActiveX": objects made from a module or through COM at the first layout
// (or at once), painted, fed mouse and keys in their hit area, windowed in
// a child window that follows the control, and closed with the control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FormFolder.h"
#include "FreedMemoryWatch.h"
#include "HostedObjectTest.h"
#include "controls/CActiveXUI.h"
#include "core/CVerticalLayoutUI.h"
#include "core/CWindowManagerUI.h"

#include <cstring>
#include <memory>
#include <vector>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Zorvik::CActiveXUI;
using ZorvikTest::HostedObjectTest;
using ZorvikTest::IndexOf;
using ZorvikTest::kNoViewClass;
using ZorvikTest::kViewObject2Class;
using ZorvikTest::kViewObjectClass;
using ZorvikTest::kWindowedClass;
using ZorvikTest::kWindowlessClass;
using ZorvikTest::LinesStarting;
using ZorvikTest::TakeObjectLog;

namespace {

// The control of the form, at (20, 20)-(220, 140): the object's hit area is
// the left half.
const POINT kInHitArea = {60, 80};
const POINT kOutsideHitArea = {180, 80};

std::wstring Point(POINT p) { return std::to_wstring(p.x) + L"\t" + std::to_wstring(p.y); }
LPARAM PointParam(POINT p) { return MAKELPARAM(p.x, p.y); }

class ActiveXHosting : public HostedObjectTest {
 protected:
  CActiveXUI* Control() { return Find<CActiveXUI>(L"ax", L"ActiveX"); }

  // The form's root, set to keep what is taken out of it.
  Zorvik::CContainerUI* KeepingRoot() {
    auto* root = static_cast<Zorvik::CContainerUI*>(window().manager().GetRoot());
    root->SetAutoDestroy(false);
    return root;
  }

  // The window messages the object got, as "message\twParam\tlParam".
  static std::vector<std::wstring> Messages(const std::vector<std::wstring>& log, const wchar_t* kind) {
    std::vector<std::wstring> messages;
    std::wstring start = std::wstring(kind) + L"\tOnWindowMessage\t";
    for (const std::wstring& line : LinesStarting(log, start)) messages.push_back(line.substr(start.size()));
    return messages;
  }
};

struct CreationCase {
  const char* name;
  const wchar_t* attributes;  // after modulename
  bool createdWhileBuilt;
};

class ActiveXCreation : public ActiveXHosting, public testing::WithParamInterface<CreationCase> {};

}  // namespace

// The object comes at the first layout, in place over the control; with
// "delaycreate" "false" it comes while the form is built, wherever its
// attributes stand, before the control has a place.
TEST_P(ActiveXCreation, ComesAtTheFirstLayoutUnlessAskedForAtOnce) {
  Build(std::wstring(L"<ActiveX name=\"ax\" modulename=\"") + ZorvikTest::TestObjectsDll() + L"\" " +
        GetParam().attributes + L"/>");
  std::vector<std::wstring> built = TakeObjectLog();
  EXPECT_EQ(IndexOf(built, L"Windowless\tCreated") >= 0, GetParam().createdWhileBuilt);
  if (GetParam().createdWhileBuilt) {
    EXPECT_THAT(built, Contains(L"Windowless\tDoVerb\t-5\t0,0,0,0"));
  }

  window().Settle();
  std::vector<std::wstring> laidOut = TakeObjectLog();
  if (!GetParam().createdWhileBuilt) {
    // Site first (the object asks for it), then InitNew, host names, and
    // activation over the control.
    std::vector<std::wstring> calls = {L"Windowless\tCreated", L"Windowless\tSetClientSite\tsite",
                                       L"Windowless\tInitNew", L"Windowless\tSetHostNames\tUIActiveX",
                                       L"Windowless\tDoVerb\t-5\t20,20,220,140", L"Windowless\tSetSite\tsite"};
    int last = -1;
    for (const std::wstring& call : calls) {
      int index = IndexOf(laidOut, call);
      EXPECT_GT(index, last) << testing::PrintToString(call);
      last = index;
    }
  }
  EXPECT_THAT(laidOut, Contains(L"Windowless\tSetObjectRects\t20,20,220,140"));
  EXPECT_TRUE(Control()->IsCreated());
  EXPECT_EQ(m_notifier.Count(L"showactivex"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ActiveX, ActiveXCreation,
    testing::Values(CreationCase{"Delayed", L"clsid=\"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}\"", false},
                    CreationCase{"DelayedTrue",
                                 L"delaycreate=\"true\" clsid=\"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}\"", false},
                    CreationCase{"AtOnceBeforeClsid",
                                 L"delaycreate=\"false\" clsid=\"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}\"", true},
                    CreationCase{"AtOnceAfterClsid",
                                 L"clsid=\"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}\" delaycreate=\"false\"", true}),
    [](const testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

TEST_F(ActiveXHosting, ShowActiveXComesFromTheControlBeforeWindowInit) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  ASSERT_EQ(m_notifier.Count(L"showactivex"), 1);
  auto show = std::find_if(m_notifier.notes.begin(), m_notifier.notes.end(),
                           [](const ZorvikTest::TRecordedNotify& n) { return n.type == L"showactivex"; });
  auto init = std::find_if(m_notifier.notes.begin(), m_notifier.notes.end(),
                           [](const ZorvikTest::TRecordedNotify& n) { return n.type == L"windowinit"; });
  EXPECT_EQ(show->sender, Control());
  EXPECT_LT(show - m_notifier.notes.begin(), init - m_notifier.notes.begin());
}

// 200 x 120 pixels in HIMETRIC at the screen's resolution.
TEST_F(ActiveXHosting, GetsItsExtentInHimetric) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  HDC screen = ::GetDC(nullptr);
  int cx = ::MulDiv(200, 2540, ::GetDeviceCaps(screen, LOGPIXELSX));
  int cy = ::MulDiv(120, 2540, ::GetDeviceCaps(screen, LOGPIXELSY));
  ::ReleaseDC(nullptr, screen);
  EXPECT_THAT(TakeObjectLog(), Contains(L"Windowless\tSetExtent\t1\t" + std::to_wstring(cx) + L"\t" +
                                        std::to_wstring(cy)));
}

struct PaintCase {
  const char* name;
  const wchar_t* clsid;
  COLORREF color;  // 0: nothing drawn, the form's white shows
};

class ActiveXPainting : public ActiveXHosting, public testing::WithParamInterface<PaintCase> {};

// A windowless object draws through its view object over the control and
// nowhere else; without a view object nothing is drawn.
TEST_P(ActiveXPainting, DrawsItsColourOverTheControl) {
  Open(Element(L"ActiveX", L"ax", GetParam().clsid));
  window().PaintAll();
  COLORREF color = GetParam().color ? GetParam().color : RGB(255, 255, 255);
  DWORD expected = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  for (POINT p : {POINT{20, 20}, POINT{120, 80}, POINT{219, 139}}) {
    EXPECT_EQ(window().PaintedPixel(p.x, p.y) & 0xFFFFFF, expected) << p.x << "," << p.y;
  }
  for (POINT p : {POINT{19, 80}, POINT{220, 80}, POINT{120, 19}, POINT{120, 140}}) {
    EXPECT_EQ(window().PaintedPixel(p.x, p.y) & 0xFFFFFF, 0xFFFFFFu) << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(ActiveX, ActiveXPainting,
                         testing::Values(PaintCase{"ViewObjectEx", kWindowlessClass, ZorvikTestObjects::kRed},
                                         PaintCase{"ViewObject2", kViewObject2Class, ZorvikTestObjects::kBlue},
                                         PaintCase{"ViewObject", kViewObjectClass, ZorvikTestObjects::kYellow},
                                         PaintCase{"NoViewObject", kNoViewClass, 0}),
                         [](const testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  const wchar_t* clsid;
  const wchar_t* kind;
  POINT point;
  bool reachesObject;
};

class ActiveXHitArea : public ActiveXHosting, public testing::WithParamInterface<HitCase> {};

// A click in the hit area goes to the object alone; anywhere else the
// framework takes it and focuses the control. An object that cannot answer
// hit tests covers the whole control; one without a view object is not hit.
TEST_P(ActiveXHitArea, ClicksReachTheObjectOnlyInItsHitArea) {
  Open(Element(L"ActiveX", L"ax", GetParam().clsid));
  TakeObjectLog();
  window().Mouse(WM_LBUTTONDOWN, GetParam().point.x, GetParam().point.y, MK_LBUTTON);
  window().Mouse(WM_LBUTTONUP, GetParam().point.x, GetParam().point.y);
  std::vector<std::wstring> messages = Messages(TakeObjectLog(), GetParam().kind);
  LPARAM where = PointParam(GetParam().point);
  if (GetParam().reachesObject) {
    EXPECT_THAT(messages, ElementsAre(L"513\t1\t" + std::to_wstring(where), L"514\t0\t" + std::to_wstring(where)));
    EXPECT_FALSE(Control()->IsFocused());
    EXPECT_EQ(m_notifier.Count(L"setfocus"), 0);
  } else {
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_TRUE(Control()->IsFocused());
    EXPECT_EQ(m_notifier.Count(L"setfocus"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ActiveX, ActiveXHitArea,
    testing::Values(HitCase{"InHitArea", kWindowlessClass, L"Windowless", kInHitArea, true},
                    HitCase{"OutsideHitArea", kWindowlessClass, L"Windowless", kOutsideHitArea, false},
                    HitCase{"ViewObject2Left", kViewObject2Class, L"ViewObject2", kInHitArea, true},
                    HitCase{"ViewObject2Right", kViewObject2Class, L"ViewObject2", kOutsideHitArea, true},
                    HitCase{"ViewObjectRight", kViewObjectClass, L"ViewObject", kOutsideHitArea, true},
                    HitCase{"NoViewObject", kNoViewClass, L"NoView", kInHitArea, false}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(ActiveXHosting, AControlWithTheMouseOffLeavesMouseMessagesToTheWindow) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass, L"mouse=\"false\""));
  TakeObjectLog();
  window().Mouse(WM_LBUTTONDOWN, kInHitArea.x, kInHitArea.y, MK_LBUTTON);
  window().Mouse(WM_LBUTTONUP, kInHitArea.x, kInHitArea.y);
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"), IsEmpty());
}

TEST_F(ActiveXHosting, AHiddenControlsObjectGetsNoMessages) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  Control()->SetVisible(false);
  TakeObjectLog();
  window().Mouse(WM_LBUTTONDOWN, kInHitArea.x, kInHitArea.y, MK_LBUTTON);
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"), IsEmpty());
}

// Keys go to the object only while the control has the focus.
TEST_F(ActiveXHosting, KeysReachTheObjectOnlyWhileTheControlIsFocused) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  TakeObjectLog();
  window().Send(WM_KEYDOWN, 'A', 1);
  window().Send(WM_CHAR, 'a', 1);
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"), IsEmpty());

  window().Mouse(WM_LBUTTONDOWN, kOutsideHitArea.x, kOutsideHitArea.y, MK_LBUTTON);
  window().Mouse(WM_LBUTTONUP, kOutsideHitArea.x, kOutsideHitArea.y);
  ASSERT_TRUE(Control()->IsFocused());
  TakeObjectLog();
  window().Send(WM_KEYDOWN, 'A', 1);
  window().Send(WM_CHAR, 'a', 1);
  window().Send(WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001));
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"),
              ElementsAre(L"256\t65\t1", L"258\t97\t1", L"257\t65\t-1073741823"));
}

// WM_SETCURSOR carries no point and the wheel a screen point: the hit test
// takes the cursor's and the wheel's point in client coordinates.
TEST_F(ActiveXHosting, HitTestsOfTheCursorAndTheWheelUseClientPoints) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  ::SetWindowPos(window().hwnd(), nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  POINT screen = {100 + kInHitArea.x, 50 + kInHitArea.y};
  ::SetCursorPos(screen.x, screen.y);
  TakeObjectLog();
  window().Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window().hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  std::vector<std::wstring> log = TakeObjectLog();
  EXPECT_THAT(log, ElementsAre(L"Windowless\tQueryHitPoint\t" + Point(kInHitArea),
                               L"Windowless\tOnWindowMessage\t32\t" +
                                   std::to_wstring(reinterpret_cast<UINT_PTR>(window().hwnd())) + L"\t" +
                                   std::to_wstring(MAKELPARAM(HTCLIENT, WM_MOUSEMOVE))));

  LPARAM wheelPoint = MAKELPARAM(100 + kOutsideHitArea.x, 50 + kOutsideHitArea.y);
  window().Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), wheelPoint);
  EXPECT_THAT(TakeObjectLog(), Contains(L"Windowless\tQueryHitPoint\t" + Point(kOutsideHitArea)));
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"), IsEmpty());
  window().Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(100 + kInHitArea.x, 50 + kInHitArea.y));
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"),
              ElementsAre(L"522\t" + std::to_wstring(MAKEWPARAM(0, WHEEL_DELTA)) + L"\t" +
                          std::to_wstring(MAKELPARAM(100 + kInHitArea.x, 50 + kInHitArea.y))));
  ZorvikTest::TestWindow::ParkCursor();
}

namespace {

RECT ChildRect(HWND child) {
  RECT rect;
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring RectText(const RECT& r) {
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

}  // namespace

// A windowed object gets a child window "ActiveXWnd" titled "UIActiveX"
// over the control, makes its own window inside it, and both follow the
// control's place and visibility.
TEST_F(ActiveXHosting, AWindowedObjectLivesInAChildWindowThatFollowsTheControl) {
  Open(L"<VerticalLayout name=\"box\">" + Element(L"ActiveX", L"ax", kWindowedClass) + L"</VerticalLayout>");
  HWND host = ::FindWindowExW(window().hwnd(), nullptr, L"ActiveXWnd", L"UIActiveX");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(Control()->GetHostWindow(), host);
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(host, GWL_STYLE)), 0x56000000u);
  EXPECT_EQ(RectText(ChildRect(host)), L"20,20,220,140");
  HWND object = ::FindWindowExW(host, nullptr, L"ZorvikTestObjectWnd", nullptr);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(RectText(ChildRect(object)), L"0,0,200,120");
  std::vector<std::wstring> log = TakeObjectLog();
  EXPECT_THAT(log, Contains(L"Windowed\tWindowContext\t0,0,200,120"));
  EXPECT_THAT(log, Contains(L"Windowed\tSetObjectRects\t0,0,200,120"));
  EXPECT_THAT(LinesStarting(log, L"Windowed\tOnWindowMessage"), IsEmpty());

  Find<Zorvik::CControlUI>(L"root", L"Control")->SetAttribute(L"inset", L"40,30,40,30");
  window().Settle();
  EXPECT_EQ(RectText(ChildRect(host)), L"40,30,200,130");
  EXPECT_EQ(RectText(ChildRect(object)), L"0,0,160,100");
  EXPECT_THAT(TakeObjectLog(), Contains(L"Windowed\tSetObjectRects\t0,0,160,100"));

  Control()->SetVisible(false);
  EXPECT_FALSE(::IsWindowVisible(host));
  Control()->SetVisible(true);
  EXPECT_TRUE(::IsWindowVisible(host));
  Find<Zorvik::CControlUI>(L"box", L"Control")->SetVisible(false);
  EXPECT_FALSE(::IsWindowVisible(host));
  Find<Zorvik::CControlUI>(L"box", L"Control")->SetVisible(true);
  EXPECT_TRUE(::IsWindowVisible(host));
}

// An object made at once for a hidden control gets its child window
// hidden, and shows with the control.
TEST_F(ActiveXHosting, AHiddenControlsWindowedObjectStaysOutOfSight) {
  Open(Element(L"ActiveX", L"ax", kWindowedClass, L"visible=\"false\" delaycreate=\"false\""));
  HWND host = ::FindWindowExW(window().hwnd(), nullptr, L"ActiveXWnd", L"UIActiveX");
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(::IsWindowVisible(host));
  Control()->SetVisible(true);
  EXPECT_TRUE(::IsWindowVisible(host));
}

struct ReleaseCase {
  const char* name;
  const wchar_t* clsid;
  const wchar_t* kind;
};

class ActiveXRelease : public ActiveXHosting, public testing::WithParamInterface<ReleaseCase> {};

// Closing the form takes the site away and closes the object without
// saving; the object goes, and with it the child window of a windowed one.
// The object is kept running while it is in place, and no longer: an
// object whose running lock holds it would never go.
TEST_P(ActiveXRelease, ClosingTheFormClosesTheObject) {
  Open(Element(L"ActiveX", L"ax", GetParam().clsid));
  HWND host = Control()->GetHostWindow();
  std::wstring kind = GetParam().kind;
  EXPECT_THAT(LinesStarting(TakeObjectLog(), kind + L"\tLockRunning"), ElementsAre(kind + L"\tLockRunning\t1\t0"));
  CloseWindow();
  std::vector<std::wstring> log = TakeObjectLog();
  int siteGone = IndexOf(log, kind + L"\tSetSite\tnull");
  int closed = IndexOf(log, kind + L"\tClose\t1");
  int unlocked = IndexOf(log, kind + L"\tLockRunning\t0\t0");
  int clientSiteGone = IndexOf(log, kind + L"\tSetClientSite\tnull");
  int destroyed = IndexOf(log, kind + L"\tDestroyed\t0");
  EXPECT_GE(siteGone, 0);
  EXPECT_GT(closed, siteGone);
  EXPECT_GT(unlocked, closed);
  EXPECT_GT(clientSiteGone, unlocked);
  EXPECT_GT(destroyed, clientSiteGone);
  EXPECT_THAT(LinesStarting(log, kind + L"\tLockRunning"), ElementsAre(kind + L"\tLockRunning\t0\t0"));
  EXPECT_FALSE(::IsWindow(host));
}

INSTANTIATE_TEST_SUITE_P(ActiveX, ActiveXRelease,
                         testing::Values(ReleaseCase{"Windowless", kWindowlessClass, L"Windowless"},
                                         ReleaseCase{"Windowed", kWindowedClass, L"Windowed"}),
                         [](const testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// The site shows the object in its host window and lends that window's
// DC; an object that is no longer in place has no window, so it is not
// drawn and gets no DC (not the screen's).
TEST_F(ActiveXHosting, AnObjectOutOfPlaceIsNeitherShownNorLentADC) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  IUnknown* object = nullptr;
  ASSERT_EQ(Control()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  TakeObjectLog();
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidShowObject), S_OK);
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidSiteDC), S_OK);
  EXPECT_THAT(TakeObjectLog(),
              ElementsAre(L"Windowless\tShowObject\t0x00000000\t1", L"Windowless\tGetDC\t0x00000000\tdc"));

  IOleInPlaceObject* inPlace = nullptr;
  ASSERT_EQ(Control()->GetControl(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)), S_OK);
  inPlace->InPlaceDeactivate();
  inPlace->Release();
  EXPECT_EQ(Control()->GetHostWindow(), nullptr);
  TakeObjectLog();
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidShowObject), S_OK);
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidSiteDC), E_FAIL);
  EXPECT_THAT(TakeObjectLog(),
              ElementsAre(L"Windowless\tShowObject\t0x00000000\t0", L"Windowless\tGetDC\t0x80004005\tnull"));
  object->Release();
}

TEST_F(ActiveXHosting, ReleaseControlLetsTheObjectGoForGood) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  TakeObjectLog();
  Control()->ReleaseControl();
  EXPECT_THAT(TakeObjectLog(), Contains(L"Windowless\tDestroyed\t0"));
  IUnknown* object = nullptr;
  EXPECT_EQ(Control()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), E_PENDING);
  Control()->SetPos(Control()->GetPos());
  EXPECT_THAT(TakeObjectLog(), IsEmpty());
}

TEST_F(ActiveXHosting, ANewClassReplacesTheObjectAtTheNextLayout) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  ASSERT_TRUE(Control()->CreateControl(kWindowedClass));
  EXPECT_FALSE(Control()->IsCreated());
  TakeObjectLog();
  Control()->SetPos(Control()->GetPos());
  std::vector<std::wstring> log = TakeObjectLog();
  EXPECT_LT(IndexOf(log, L"Windowless\tDestroyed\t0"), IndexOf(log, L"Windowed\tCreated"));
  EXPECT_NE(::FindWindowExW(window().hwnd(), nullptr, L"ActiveXWnd", L"UIActiveX"), nullptr);
}

TEST_F(ActiveXHosting, GetControlAsksTheObject) {
  Build(Element(L"ActiveX", L"ax", kWindowlessClass));
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(Control()->GetControl(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(Control()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), E_PENDING);
  EXPECT_EQ(object, nullptr);
  window().Settle();
  IOleObject* oleObject = nullptr;
  ASSERT_EQ(Control()->GetControl(IID_IOleObject, reinterpret_cast<void**>(&oleObject)), S_OK);
  oleObject->Release();
  IPersistFile* file = reinterpret_cast<IPersistFile*>(1);
  EXPECT_EQ(Control()->GetControl(IID_IPersistFile, reinterpret_cast<void**>(&file)), E_NOINTERFACE);
  EXPECT_EQ(file, nullptr);
}

struct ClassTextCase {
  const char* name;
  const wchar_t* text;
  bool accepted;
};

class ActiveXClassText : public ActiveXHosting, public testing::WithParamInterface<ClassTextCase> {};

// "{...}" is a CLSID in any letter case; other texts are ProgIDs. A text
// that names no class leaves the control empty.
TEST_P(ActiveXClassText, NamesTheObjectOrLeavesTheControlEmpty) {
  Build(L"<ActiveX name=\"ax\" modulename=\"" + ZorvikTest::TestObjectsDll() + L"\" />");
  EXPECT_EQ(Control()->CreateControl(GetParam().text), GetParam().accepted);
  window().Settle();
  std::vector<std::wstring> log = TakeObjectLog();
  IUnknown* object = nullptr;
  HRESULT hr = Control()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object));
  if (object) object->Release();
  if (GetParam().accepted) {
    EXPECT_EQ(hr, S_OK);
    EXPECT_THAT(log, Contains(L"Windowless\tCreated"));
  } else {
    EXPECT_EQ(hr, E_PENDING);
    EXPECT_THAT(log, IsEmpty());
    window().PaintAll();
    EXPECT_EQ(window().PaintedPixel(120, 80) & 0xFFFFFF, 0xFFFFFFu);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ActiveX, ActiveXClassText,
    testing::Values(ClassTextCase{"Clsid", L"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}", true},
                    ClassTextCase{"LowerCaseClsid", L"{5a4e0001-7e2b-4c3d-9a11-5f6e7d8c9b0a}", true},
                    ClassTextCase{"UnknownProgId", L"Zorvik.NoSuchObject", false},
                    ClassTextCase{"BrokenClsid", L"{5A4E0001-7E2B}", false},
                    ClassTextCase{"Empty", L"", false},
                    ClassTextCase{"LongText", L"Zorvik.NoSuchObject.0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789", false}),
    [](const testing::TestParamInfo<ClassTextCase>& info) { return std::string(info.param.name); });

struct RefusedClassCase {
  const char* name;
  std::wstring clsidAttribute;  // the whole attribute, or nothing
  bool created;
};

class ActiveXModuleClass : public ActiveXHosting, public testing::WithParamInterface<RefusedClassCase> {};

// A module that serves an object whatever class it is asked for gets a
// class the control accepted, or is not asked at all: a refused or missing
// "clsid" leaves the control empty, as a missing module does.
TEST_P(ActiveXModuleClass, IsAskedOnlyForAClassTheControlAccepted) {
  TakeObjectLog(ZorvikTest::AnyClassObjectsDll());
  Open(L"<ActiveX name=\"ax\" modulename=\"" + ZorvikTest::AnyClassObjectsDll() + L"\" " +
       GetParam().clsidAttribute + L" />");
  std::vector<std::wstring> log = TakeObjectLog(ZorvikTest::AnyClassObjectsDll());
  IUnknown* object = nullptr;
  HRESULT hr = Control()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object));
  if (object) object->Release();
  window().PaintAll();
  if (GetParam().created) {
    EXPECT_EQ(hr, S_OK);
    EXPECT_THAT(log, Contains(L"Windowless\tCreated"));
    EXPECT_EQ(window().PaintedPixel(120, 80) & 0xFFFFFF, 0xE61414u);
  } else {
    EXPECT_EQ(hr, E_PENDING);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(window().PaintedPixel(120, 80) & 0xFFFFFF, 0xFFFFFFu);
  }
  EXPECT_TRUE(Control()->IsCreated());
}

INSTANTIATE_TEST_SUITE_P(
    ActiveX, ActiveXModuleClass,
    testing::Values(RefusedClassCase{"Accepted", L"clsid=\"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}\"", true},
                    RefusedClassCase{"Malformed", L"clsid=\"{1111-bad\"", false},
                    RefusedClassCase{"ThreeHundredCharacters",
                                     L"clsid=\"{5A4E0001-7E2B-4C3D-9A11-5F6E7D8C9B0A}" + std::wstring(262, L'0') +
                                         L"\"",
                                     false},
                    RefusedClassCase{"AllZero", L"clsid=\"{00000000-0000-0000-0000-000000000000}\"", false},
                    RefusedClassCase{"Missing", L"", false}),
    [](const testing::TestParamInfo<RefusedClassCase>& info) { return std::string(info.param.name); });

// A child layout builds its form before it has a manager: its object,
// asked for at once, waits for its first layout instead of reaching for a
// window that is not there.
TEST_F(ActiveXHosting, AChildLayoutsObjectAskedForAtOnceComesAtTheFirstLayout) {
  FormFolder forms;
  std::wstring child = L"<Window>" + Element(L"ActiveX", L"ax", kWindowlessClass, L"delaycreate=\"false\"") +
                       L"</Window>";
  ASSERT_TRUE(forms.Write("child.xml", std::string(child.begin(), child.end())));
  Build(L"<ChildLayout xmlfile=\"child.xml\" />");
  EXPECT_THAT(TakeObjectLog(), IsEmpty());
  window().Settle();
  std::vector<std::wstring> log = TakeObjectLog();
  EXPECT_THAT(log, Contains(L"Windowless\tDoVerb\t-5\t20,20,220,140"));
  EXPECT_THAT(log, Not(Contains(L"Windowless\tDoVerb\t-5\t0,0,0,0")));
  window().PaintAll();
  EXPECT_EQ(window().PaintedPixel(120, 80) & 0xFFFFFF, 0xE61414u);
}

// Taken out of its form (auto-destroy off) and added to another form, the
// control's object is the new window's: it hears clicks there and no longer
// in the old window, and the control outlives the old form.
TEST_F(ActiveXHosting, AMovedControlsObjectHearsItsNewWindowOnly) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  CActiveXUI* ax = Control();
  auto* root = KeepingRoot();
  ASSERT_TRUE(root->Remove(ax));
  ZorvikTest::TestWindow other;
  auto* otherRoot = new Zorvik::CVerticalLayoutUI;
  otherRoot->SetInset({20, 20, 20, 20});
  ASSERT_TRUE(other.manager().AttachRootControl(otherRoot));
  ASSERT_TRUE(otherRoot->Add(ax));
  other.Settle();
  window().Settle();
  TakeObjectLog();
  window().Mouse(WM_LBUTTONDOWN, kInHitArea.x, kInHitArea.y, MK_LBUTTON);
  window().Mouse(WM_LBUTTONUP, kInHitArea.x, kInHitArea.y);
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"), IsEmpty());
  other.Mouse(WM_LBUTTONDOWN, kInHitArea.x, kInHitArea.y, MK_LBUTTON);
  other.Mouse(WM_LBUTTONUP, kInHitArea.x, kInHitArea.y);
  const std::wstring where = std::to_wstring(PointParam(kInHitArea));
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"), ElementsAre(L"513\t1\t" + where, L"514\t0\t" + where));
  EXPECT_EQ(ax->GetHostWindow(), other.manager().GetWindowHandle());
  // The old form goes first; then the control, deleted in the new one.
  CloseWindow();
  ASSERT_TRUE(otherRoot->Remove(ax));
  other.Pump();
  EXPECT_THAT(TakeObjectLog(), Contains(L"Windowless\tDestroyed\t0"));
}

// Taken out of its form and kept, a windowless object hears nothing of the
// form; added back, it hears clicks there again.
TEST_F(ActiveXHosting, AKeptWindowlessObjectHearsItsFormOnlyWhileBackInIt) {
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  CActiveXUI* ax = Control();
  auto* root = KeepingRoot();
  ASSERT_TRUE(root->Remove(ax));
  window().Settle();
  TakeObjectLog();
  window().Mouse(WM_LBUTTONDOWN, kInHitArea.x, kInHitArea.y, MK_LBUTTON);
  window().Mouse(WM_LBUTTONUP, kInHitArea.x, kInHitArea.y);
  EXPECT_THAT(Messages(TakeObjectLog(), L"Windowless"), IsEmpty());
  ASSERT_TRUE(root->Add(ax));
  window().Settle();
  TakeObjectLog();
  window().Mouse(WM_LBUTTONDOWN, kInHitArea.x, kInHitArea.y, MK_LBUTTON);
  window().Mouse(WM_LBUTTONUP, kInHitArea.x, kInHitArea.y);
  EXPECT_EQ(Messages(TakeObjectLog(), L"Windowless").size(), 2u);
}

// Taken out of its form and kept, the control leaves nothing there: its
// object's window does not stay in sight over what takes its place.
TEST_F(ActiveXHosting, AKeptControlsWindowedObjectLeavesItsOldWindow) {
  Open(Element(L"ActiveX", L"ax", kWindowedClass));
  std::unique_ptr<CActiveXUI> ax(Control());
  HWND host = ::FindWindowExW(window().hwnd(), nullptr, L"ActiveXWnd", L"UIActiveX");
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(::IsWindowVisible(host));
  auto* root = KeepingRoot();
  ASSERT_TRUE(root->Remove(ax.get()));
  window().Settle();
  EXPECT_FALSE(::IsWindow(host) && ::IsWindowVisible(host));
}

// Kept past the end of its form, the control is added to another form: its
// object is made again there and hears clicks, touching nothing of the old
// form (the guard closes the old form's memory once it is freed).
TEST_F(ActiveXHosting, AControlKeptPastItsFormWorksInAnother) {
  FreedMemoryGuard guard;
  Open(Element(L"ActiveX", L"ax", kWindowlessClass));
  ASSERT_TRUE(guard.Guards(&window().manager()));
  CActiveXUI* ax = Control();
  auto* root = KeepingRoot();
  ASSERT_TRUE(root->Remove(ax));
  CloseWindow();
  ZorvikTest::TestWindow other;
  auto* otherRoot = new Zorvik::CVerticalLayoutUI;
  otherRoot->SetInset({20, 20, 20, 20});
  ASSERT_TRUE(other.manager().AttachRootControl(otherRoot));
  ASSERT_TRUE(otherRoot->Add(ax));
  other.Settle();
  TakeObjectLog();
  other.Mouse(WM_LBUTTONDOWN, kInHitArea.x, kInHitArea.y, MK_LBUTTON);
  other.Mouse(WM_LBUTTONUP, kInHitArea.x, kInHitArea.y);
  EXPECT_EQ(Messages(TakeObjectLog(), L"Windowless").size(), 2u);
  EXPECT_EQ(guard.BlocksTouchedAfterFree(), 0);
}
