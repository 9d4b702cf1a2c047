// Application handlers that end what called them, inside the call: a Flash
// handler that closes the form (whose window object deletes itself), removes
// the control, lets go of the object or uninstalls itself, and web browser
// handlers that close the form. The object fires holding a reference to
// itself and to the sink, as such objects do. Each call must end without
// touching what is gone: the handler lives until its own call returns, and
// nothing writes into the freed control afterwards. An application that
// deletes the control in its "showactivex" leaves the control's creation
// nothing to read of it, and one that deletes it in the "setfocus" a
// clicked object asked for leaves the object alive until its call returns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <olectl.h>

#include <string>
#include <vector>

#include "FreedMemoryWatch.h"
#include "HostedObjectTest.h"
#include "controls/CFlashEventHandler.h"
#include "controls/CFlashUI.h"
#include "controls/ShockwaveFlashIds.h"
#include "controls/CWebBrowserEventHandler.h"
#include "controls/CWebBrowserUI.h"
#include "core/CContainerUI.h"
#include "core/INotifyUI.h"
#include "forms/WindowImplBase.h"

using testing::Contains;
using testing::ElementsAre;
using Zorvik::CFlashEventHandler;
using Zorvik::CFlashUI;
using Zorvik::CWebBrowserEventHandler;
using Zorvik::CWebBrowserUI;
using ZorvikTest::HostedObjectTest;
using ZorvikTest::TakeObjectLog;

namespace {

const wchar_t kBrowserClass[] = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

// A field of the handler's own, read after what it did; the handler's
// destructor wipes it, so a read after the handler went shows.
const unsigned kMark = 0xC0FFEE;

// An application's form window: the window object deletes itself when its
// window ends, so closing the window deletes the form with its controls.
class SelfDeletingForm : public Zorvik::WindowImplBase {
 public:
  // A 240x160 window around the elements, laid out, so that its objects
  // are there.
  static SelfDeletingForm* Open(const std::wstring& elements) {
    auto* form = new SelfDeletingForm(L"<Window size=\"240,160\"><VerticalLayout name=\"root\">" + elements +
                                      L"<Button name=\"ok\" text=\"OK\" height=\"30\" /></VerticalLayout></Window>");
    HWND window = form->Create(nullptr, L"form", WS_OVERLAPPEDWINDOW, 0, 0, 0, 240, 160);
    if (window == nullptr) return nullptr;
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return form;
  }

  template <class T>
  T* Find(const wchar_t* name, const wchar_t* interfaceName) {
    Zorvik::CControlUI* control = m_manager.FindControlByName(name);
    return control ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
  }

  Zorvik::CWideString GetSkinFile() const override { return m_xml; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ZorvikTestSelfDeletingForm"; }
  void OnFinalMessage(HWND window) override {
    WindowImplBase::OnFinalMessage(window);
    delete this;
  }

 private:
  explicit SelfDeletingForm(const std::wstring& xml) : m_xml(xml.c_str()) {}

  Zorvik::CWideString m_xml;
};

// What a handler does inside its call.
enum class TDeed {
  kCloseForm,            // DestroyWindow on the form
  kRemoveControl,        // its container removes it (deleted from the queue)
  kRemoveControlAtOnce,  // its container removes and deletes it at once
  kReleaseControl,       // ReleaseControl on the control
  kUninstallHandler,     // SetFlashEventHandler(nullptr): the handler's last reference
};

// What the scene's handlers reach; kept outside the handlers, which may be
// gone when the test reads it.
struct TScene {
  HWND form = nullptr;
  CFlashUI* flash = nullptr;
  TDeed deed = TDeed::kCloseForm;
  std::vector<std::string> lines;
  unsigned markRead = 0;
};
TScene g_scene;

void DoDeed() {
  Zorvik::CControlUI* control = g_scene.flash;
  auto* parent = static_cast<Zorvik::CContainerUI*>(control->GetParent()->GetInterface(L"Container"));
  switch (g_scene.deed) {
    case TDeed::kCloseForm:
      ::DestroyWindow(g_scene.form);
      break;
    case TDeed::kRemoveControl:
      parent->Remove(control);
      break;
    case TDeed::kRemoveControlAtOnce:
      parent->SetDelayedDestroy(false);
      parent->Remove(control);
      break;
    case TDeed::kReleaseControl:
      g_scene.flash->ReleaseControl();
      break;
    case TDeed::kUninstallHandler:
      g_scene.flash->SetFlashEventHandler(nullptr);
      break;
  }
}

// Installed the documented way: made, installed, and its maker's reference
// released, so the control holds the only one.
class DeedFlashHandler : public CFlashEventHandler {
 public:
  HRESULT FSCommand(const wchar_t*, const wchar_t*) override {
    DoDeed();
    g_scene.markRead = m_mark;
    g_scene.lines.push_back("FSCommand returns");
    return S_OK;
  }

 protected:
  ~DeedFlashHandler() override {
    m_mark = 0;
    g_scene.lines.push_back("handler destroyed");
  }

 private:
  unsigned m_mark = kMark;
};

// Closes the form in the browser's events; the application keeps it.
class ClosingBrowserHandler : public CWebBrowserEventHandler {
 public:
  void BeforeNavigate2(IDispatch*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT_BOOL* cancel) override {
    ::DestroyWindow(g_scene.form);
    *cancel = VARIANT_TRUE;
    Heard("BeforeNavigate2");
  }
  void NavigateComplete2(IDispatch*, VARIANT*) override {
    ::DestroyWindow(g_scene.form);
    Heard("NavigateComplete2");
  }

 private:
  void Heard(const char* event) {
    g_scene.markRead = m_mark;
    g_scene.lines.push_back(std::string(event) + " returns");
  }

  unsigned m_mark = kMark;
};

class HandlersEndingTheirControl : public HostedObjectTest {
 protected:
  void SetUp() override {
    HostedObjectTest::SetUp();
    g_scene = TScene();
  }

  void TearDown() override {
    if (::IsWindow(g_scene.form)) ::DestroyWindow(g_scene.form);
    HostedObjectTest::TearDown();
  }

  SelfDeletingForm* OpenForm(const std::wstring& elements) {
    SelfDeletingForm* form = SelfDeletingForm::Open(elements);
    g_scene.form = form ? form->GetHWND() : nullptr;
    return form;
  }

  // Delivers what the manager queued, such as the deletion of removed
  // controls.
  static void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message != WM_QUIT) ::DispatchMessageW(&msg);
    }
  }
};

struct FlashDeedCase {
  const char* name;
  TDeed deed;
  bool handlerGoesWithTheEvent;  // its last reference goes inside the event
};

class FlashHandlerDeeds : public HandlersEndingTheirControl, public testing::WithParamInterface<FlashDeedCase> {};

struct BrowserDeedCase {
  const char* name;
  const wchar_t* attributes;
  const wchar_t* event;
  const char* heard;
};

class BrowserHandlerClosingTheForm : public HandlersEndingTheirControl,
                                     public testing::WithParamInterface<BrowserDeedCase> {};

// An application's notifier that, once armed, takes the sender of a
// notification ("showactivex" unless told otherwise) out of its container:
// deleted at once, or through the manager's queue.
class RemovingOnNotify : public Zorvik::INotifyUI {
 public:
  void Notify(Zorvik::TNotifyRecord& notify) override {
    if (!armed || notify.type != type || notify.sender == nullptr) return;
    armed = false;
    auto* parent = static_cast<Zorvik::CContainerUI*>(notify.sender->GetParent()->GetInterface(L"Container"));
    if (atOnce) parent->SetDelayedDestroy(false);
    removed = parent->Remove(notify.sender);
  }

  const wchar_t* type = L"showactivex";
  bool armed = false;
  bool atOnce = true;
  bool removed = false;
};

enum class TCreation {
  kFirstLayout,       // the object comes with the form's first layout
  kApplicationClass,  // the application gives the laid-out control its class
                      // again, which makes a new object at once ("delaycreate"
                      // "false")
};

struct ShowRemovalCase {
  const char* name;
  const wchar_t* element;
  const wchar_t* clsid;  // what the application gives
  const wchar_t* kind;   // the test object's kind in its log
  TCreation creation;
  bool atOnce;
};

class RemovedByTheApplication : public HostedObjectTest {
 protected:
  void TearDown() override {
    if (m_window) m_window->manager().RemoveNotifier(&m_removing);
    HostedObjectTest::TearDown();
  }

  RemovingOnNotify m_removing;
};

class RemovedInShowActiveX : public RemovedByTheApplication, public testing::WithParamInterface<ShowRemovalCase> {};

using RemovedWhileTheObjectCalls = RemovedByTheApplication;

}  // namespace

// The handler outlives its own call whatever it did there: "handler
// destroyed" comes after "FSCommand returns", its field still reads as it
// was, and no freed block of the form was written into afterwards.
TEST_P(FlashHandlerDeeds, EndWithoutTouchingWhatIsGone) {
  SelfDeletingForm* form = OpenForm(L"<Flash name=\"ax\" modulename=\"" + ZorvikTest::TestObjectsDll() + L"\" />");
  ASSERT_NE(form, nullptr);
  g_scene.flash = form->Find<CFlashUI>(L"ax", L"Flash");
  ASSERT_NE(g_scene.flash, nullptr);
  IUnknown* object = nullptr;
  ASSERT_EQ(g_scene.flash->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  auto* handler = new DeedFlashHandler;
  g_scene.flash->SetFlashEventHandler(handler);
  handler->Release();
  g_scene.deed = GetParam().deed;

  {
    FreedMemoryWatch watch;
    EXPECT_EQ(FireEvent(object, L"150|s:play|s:now"), S_OK);
    EXPECT_EQ(watch.BlocksWrittenAfterFree(), 0) << "of " << watch.BlocksFreed() << " freed";
  }
  EXPECT_EQ(g_scene.markRead, kMark);
  if (GetParam().handlerGoesWithTheEvent) {
    EXPECT_THAT(g_scene.lines, ElementsAre("FSCommand returns", "handler destroyed"));
  } else {
    EXPECT_THAT(g_scene.lines, ElementsAre("FSCommand returns"));
  }
  object->Release();

  Pump();
  if (::IsWindow(g_scene.form)) ::DestroyWindow(g_scene.form);
  EXPECT_THAT(g_scene.lines, ElementsAre("FSCommand returns", "handler destroyed"));
}

INSTANTIATE_TEST_SUITE_P(
    Flash, FlashHandlerDeeds,
    testing::Values(FlashDeedCase{"ClosesTheForm", TDeed::kCloseForm, true},
                    FlashDeedCase{"RemovesTheControl", TDeed::kRemoveControl, false},
                    FlashDeedCase{"RemovesTheControlAtOnce", TDeed::kRemoveControlAtOnce, true},
                    FlashDeedCase{"ReleasesTheControl", TDeed::kReleaseControl, false},
                    FlashDeedCase{"UninstallsItself", TDeed::kUninstallHandler, true}),
    [](const testing::TestParamInfo<FlashDeedCase>& info) { return std::string(info.param.name); });

// The browser's events reach the handler through the sink the browser
// holds while it fires; the form closed inside one leaves nothing of the
// control for the browser to touch.
TEST_P(BrowserHandlerClosingTheForm, LeavesNothingOfTheControlTouched) {
  SelfDeletingForm* form = OpenForm(L"<WebBrowser name=\"web\" modulename=\"" + ZorvikTest::TestObjectsDll() +
                                    L"\" " + GetParam().attributes + L" />");
  ASSERT_NE(form, nullptr);
  CWebBrowserUI* web = form->Find<CWebBrowserUI>(L"web", L"WebBrowser");
  ASSERT_NE(web, nullptr);
  IUnknown* object = nullptr;
  ASSERT_EQ(web->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  ClosingBrowserHandler handler;
  web->SetWebBrowserEventHandler(&handler);

  {
    FreedMemoryWatch watch;
    EXPECT_EQ(FireEvent(object, GetParam().event), S_OK);
    EXPECT_EQ(watch.BlocksWrittenAfterFree(), 0) << "of " << watch.BlocksFreed() << " freed";
  }
  EXPECT_FALSE(::IsWindow(g_scene.form));
  EXPECT_EQ(g_scene.markRead, kMark);
  EXPECT_THAT(g_scene.lines, ElementsAre(std::string(GetParam().heard) + " returns"));
  // Nothing listens any more.
  EXPECT_EQ(FireEvent(object, GetParam().event), CONNECT_E_NOCONNECTION);
  object->Release();
}

INSTANTIATE_TEST_SUITE_P(
    WebBrowser, BrowserHandlerClosingTheForm,
    testing::Values(BrowserDeedCase{"BeforeNavigate2", L"", L"250|d|v:http://a.test/|v:0|v:|v:|v:|rb",
                                    "BeforeNavigate2"},
                    BrowserDeedCase{"NavigateComplete2OfADocument", L"homepage=\"http://a.test/\" autonavi=\"true\"",
                                    L"252|d|v:http://a.test/", "NavigateComplete2"}),
    [](const testing::TestParamInfo<BrowserDeedCase>& info) { return std::string(info.param.name); });

// The handler of "showactivex" removes the control that is creating its
// object; the creation ends there. Guarded pages catch every read of the
// freed control, which the bytes alone would not show: the creation and
// its callers only read what the destructor left (null), or write it again.
TEST_P(RemovedInShowActiveX, CreationEndsWithoutReadingTheControl) {
  const ShowRemovalCase& param = GetParam();
  FreedMemoryGuard guard;
  Build(std::wstring(L"<") + param.element + L" name=\"ax\" modulename=\"" + ZorvikTest::TestObjectsDll() +
        L"\" clsid=\"" + param.clsid + L"\" " +
        (param.creation == TCreation::kApplicationClass ? L"delaycreate=\"false\" " : L"") + L"/>");
  m_window->manager().AddNotifier(&m_removing);
  m_removing.atOnce = param.atOnce;
  Zorvik::CActiveXUI* control = Find<Zorvik::CActiveXUI>(L"ax", L"ActiveX");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(guard.Guards(control));
  if (param.creation == TCreation::kApplicationClass) {
    window().Settle();
    ASSERT_TRUE(control->IsCreated());
    m_removing.armed = true;
    // Nothing was created that the application could use.
    EXPECT_FALSE(control->CreateControl(param.clsid));
  } else {
    m_removing.armed = true;
    window().Settle();
  }
  EXPECT_TRUE(m_removing.removed);
  EXPECT_EQ(guard.BlocksTouchedAfterFree(), 0) << "of " << guard.BlocksFreed() << " freed";
  EXPECT_EQ(Find<Zorvik::CActiveXUI>(L"ax", L"ActiveX"), nullptr);

  // The rest of the form goes on, and the object goes with the control.
  window().Pump();
  window().PaintAll();
  EXPECT_EQ(guard.BlocksTouchedAfterFree(), 0) << "of " << guard.BlocksFreed() << " freed";
  EXPECT_THAT(TakeObjectLog(), Contains(std::wstring(param.kind) + L"\tDestroyed\t0"));
}

INSTANTIATE_TEST_SUITE_P(
    ShowActiveX, RemovedInShowActiveX,
    testing::Values(
        ShowRemovalCase{"ActiveXAtTheFirstLayout", L"ActiveX", ZorvikTest::kWindowlessClass, L"Windowless",
                        TCreation::kFirstLayout, true},
        ShowRemovalCase{"ActiveXGivenItsClass", L"ActiveX", ZorvikTest::kWindowlessClass, L"Windowless",
                        TCreation::kApplicationClass, true},
        ShowRemovalCase{"FlashAtTheFirstLayout", L"Flash", Zorvik::kShockwaveFlashClassText, L"Flash",
                        TCreation::kFirstLayout, true},
        ShowRemovalCase{"FlashGivenItsClass", L"Flash", Zorvik::kShockwaveFlashClassText, L"Flash",
                        TCreation::kApplicationClass, true},
        ShowRemovalCase{"WebBrowserAtTheFirstLayout", L"WebBrowser", kBrowserClass, L"Browser",
                        TCreation::kFirstLayout, true},
        ShowRemovalCase{"WebBrowserGivenItsClass", L"WebBrowser", kBrowserClass, L"Browser",
                        TCreation::kApplicationClass, true},
        // Removed through the queue: the control lives on, detached, until
        // the queue deletes it.
        ShowRemovalCase{"WebBrowserRemovedThroughTheQueue", L"WebBrowser", kBrowserClass, L"Browser",
                        TCreation::kFirstLayout, false}),
    [](const testing::TestParamInfo<ShowRemovalCase>& info) { return std::string(info.param.name); });

// A windowless object asks its site for the focus when clicked, and the
// application's "setfocus" handler deletes the control. The object was fed
// the click by the control, which held it only through what the deletion
// lets go of: it must live until its own call returns, and nothing of the
// freed control is read afterwards.
TEST_F(RemovedWhileTheObjectCalls, TheClickedObjectOutlivesItsCall) {
  FreedMemoryGuard guard;
  Open(Element(L"ActiveX", L"ax", ZorvikTest::kWindowlessClass));
  Zorvik::CActiveXUI* control = Find<Zorvik::CActiveXUI>(L"ax", L"ActiveX");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(guard.Guards(control));
  IUnknown* object = nullptr;
  ASSERT_EQ(control->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidFocusOnClick), S_OK);
  object->Release();
  m_window->manager().AddNotifier(&m_removing);
  m_removing.type = L"setfocus";
  m_removing.armed = true;
  TakeObjectLog();

  // In the object's hit area, the left half of the control.
  ::SendMessageW(window().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 80));
  EXPECT_TRUE(m_removing.removed);
  EXPECT_EQ(guard.BlocksTouchedAfterFree(), 0) << "of " << guard.BlocksFreed() << " freed";
  EXPECT_EQ(Find<Zorvik::CActiveXUI>(L"ax", L"ActiveX"), nullptr);
  std::vector<std::wstring> log = TakeObjectLog();
  EXPECT_THAT(log, Contains(L"Windowless\tClicked\t0x00000000"));
  EXPECT_LT(ZorvikTest::IndexOf(log, L"Windowless\tClicked\t0x00000000"),
            ZorvikTest::IndexOf(log, L"Windowless\tDestroyed\t0"))
      << testing::PrintToString(log);

  ::SendMessageW(window().hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(60, 80));
  window().Pump();
  window().PaintAll();
  EXPECT_EQ(guard.BlocksTouchedAfterFree(), 0) << "of " << guard.BlocksFreed() << " freed";
}
