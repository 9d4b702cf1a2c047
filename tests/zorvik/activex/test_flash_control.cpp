// "Flash": the Shockwave Flash object's events reach the application's
// handler through a connection point, checked before anything reads them,
// and keys reach the object only while its window has the focus.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <olectl.h>

#include "HostedObjectTest.h"
#include "controls/CFlashEventHandler.h"
#include "controls/CFlashUI.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Zorvik::CFlashEventHandler;
using Zorvik::CFlashUI;
using ZorvikTest::HostedObjectTest;
using ZorvikTest::IndexOf;
using ZorvikTest::LinesStarting;
using ZorvikTest::TakeObjectLog;

namespace {

const wchar_t kFlashEvents[] = L"{D27CDB6D-AE6D-11CF-96B8-444553540000}";

// Fixture for one hosted Flash element: OpenFlash loads its object from the test objects DLL,
// Flash() finds the control by its name, and Fire makes the object itself fire an event text at
// whatever sink it has advised.
class FlashControl : public HostedObjectTest {
 protected:
  void OpenFlash() { Open(L"<Flash name=\"flash\" modulename=\"" + ZorvikTest::TestObjectsDll() + L"\" />"); }
  CFlashUI* Flash() { return Find<CFlashUI>(L"flash", L"Flash"); }

  // Fire asks the control for the object's IUnknown so the event comes from the object, then
  // releases the reference it was handed; the HRESULT is whatever FireEvent returns.
  HRESULT Fire(const std::wstring& event) {
    IUnknown* object = nullptr;
    Flash()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object));
    HRESULT hr = FireEvent(object, event);
    if (object) object->Release();
    return hr;
  }
};

// Keeps every call it hears; answers with `answer`.
class RecordingFlashHandler : public CFlashEventHandler {
 public:
  // destroyed is optional; when it is given, the destructor sets it, so a test can see the moment
  // the control lets go of the last reference.
  explicit RecordingFlashHandler(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
  HRESULT OnReadyStateChange(long state) override { return Record(L"ReadyState " + std::to_wstring(state)); }
  HRESULT OnProgress(long percent) override { return Record(L"Progress " + std::to_wstring(percent)); }
  // The line records "FSCommand <command> <arguments>", so "FSCommand play now" in a test shows
  // the first fired argument arrived as the command.
  HRESULT FSCommand(const wchar_t* command, const wchar_t* arguments) override {
    return Record(std::wstring(L"FSCommand ") + command + L" " + arguments);
  }
  HRESULT FlashCall(const wchar_t* request) override { return Record(std::wstring(L"FlashCall ") + request); }

  std::vector<std::wstring> calls;
  // Every callback returns this value, and a test may change it between events to see the
  // handler's answer reach the firer.
  HRESULT answer = S_OK;

 protected:
  // Protected, so only the reference count ends the handler; the tests hand theirs back with
  // Release.
  ~RecordingFlashHandler() override {
    if (m_destroyed) *m_destroyed = true;
  }

 private:
  HRESULT Record(const std::wstring& call) {
    calls.push_back(call);
    return answer;
  }
  bool* m_destroyed;
};

// One parameterised case: name becomes the test's suffix, event is the text fired, and expected is
// the HRESULT the object must get back.
struct FlashEventCase {
  const char* name;
  const wchar_t* event;
  HRESULT expected;
};

class FlashEvents : public FlashControl, public testing::WithParamInterface<FlashEventCase> {};

}  // namespace

TEST_F(FlashControl, IsPresetToTheShockwaveFlashObject) {
  // Built without a modulename and so with no object: the CLSID and the ActiveX interface are
  // there from construction alone.
  Build(L"<Flash name=\"flash\" />");
  wchar_t text[64] = {};
  ::StringFromGUID2(Flash()->GetCLSID(), text, 64);
  EXPECT_STREQ(text, L"{D27CDB6E-AE6D-11CF-96B8-444553540000}");
  EXPECT_STREQ(Flash()->GetClass(), L"FlashUI");
  EXPECT_NE(Flash()->GetInterface(L"ActiveX"), nullptr);
}

// Advised when the object comes, unadvised before it is closed.
TEST_F(FlashControl, ListensFromCreationToRelease) {
  OpenFlash();
  std::vector<std::wstring> created = TakeObjectLog();
  EXPECT_THAT(created, Contains(std::wstring(L"Flash\tFindConnectionPoint\t") + kFlashEvents));
  EXPECT_THAT(created, Contains(std::wstring(L"Flash\tAdvise\t") + kFlashEvents + L"\t1"));
  CloseWindow();
  std::vector<std::wstring> released = TakeObjectLog();
  // Unadvise must be logged, with the cookie 1 that Advise returned, and must come before Close,
  // so no event reaches an object already closing.
  int unadvised = IndexOf(released, L"Flash\tUnadvise\t1");
  EXPECT_GE(unadvised, 0);
  EXPECT_GT(IndexOf(released, L"Flash\tClose\t1"), unadvised);
  EXPECT_THAT(released, Contains(L"Flash\tDestroyed\t0"));
}

// Without a handler events are acknowledged, but only once their arguments
// are what the event declares.
TEST_P(FlashEvents, AreAnsweredAfterTheirArgumentsAreChecked) {
  // No handler is installed here, so only the control's own argument check decides the answer.
  OpenFlash();
  EXPECT_EQ(Fire(GetParam().event), GetParam().expected);
}

// The cases vary the argument count, by-value against by-reference, and argument types; the 42
// cases show an event the control does not check is acknowledged with S_OK whatever its arguments.
INSTANTIATE_TEST_SUITE_P(
    Flash, FlashEvents,
    testing::Values(FlashEventCase{"FSCommand", L"150|s:play|s:now", S_OK},
                    FlashEventCase{"FSCommandByReference", L"150|rs:play|rs:now", S_OK},
                    FlashEventCase{"FSCommandOneArgument", L"150|s:play", DISP_E_BADPARAMCOUNT},
                    FlashEventCase{"FSCommandNoArguments", L"150", DISP_E_BADPARAMCOUNT},
                    FlashEventCase{"FSCommandThreeArguments", L"150|s:a|s:b|s:c", DISP_E_BADPARAMCOUNT},
                    FlashEventCase{"FSCommandNumber", L"150|s:play|i:5", DISP_E_TYPEMISMATCH},
                    FlashEventCase{"FSCommandNullReference", L"150|rbnull|s:now", DISP_E_TYPEMISMATCH},
                    FlashEventCase{"FlashCall", L"197|s:<invoke name=\"f\"/>", S_OK},
                    FlashEventCase{"FlashCallNoArgument", L"197", E_INVALIDARG},
                    FlashEventCase{"FlashCallNumber", L"197|i:1", E_INVALIDARG},
                    FlashEventCase{"FlashCallTwoStrings", L"197|s:a|s:b", E_INVALIDARG},
                    FlashEventCase{"Progress", L"1958|i:50", S_OK},
                    FlashEventCase{"ProgressByReference", L"1958|ri:50", S_OK},
                    FlashEventCase{"ProgressNoArgument", L"1958", DISP_E_BADPARAMCOUNT},
                    FlashEventCase{"ProgressText", L"1958|s:50", DISP_E_TYPEMISMATCH},
                    FlashEventCase{"ReadyState", L"-609|i:4", S_OK},
                    FlashEventCase{"ReadyStateNoArgument", L"-609", DISP_E_BADPARAMCOUNT},
                    FlashEventCase{"ReadyStateEmpty", L"-609|n", DISP_E_TYPEMISMATCH},
                    FlashEventCase{"OtherEvent", L"42|s:x", S_OK},
                    FlashEventCase{"OtherEventNoArguments", L"42", S_OK}),
    [](const testing::TestParamInfo<FlashEventCase>& info) { return std::string(info.param.name); });

TEST_F(FlashControl, EventsWithoutAParameterBlockAreCheckedToo) {
  OpenFlash();
  // The control is itself the IDispatch sink, so Invoke is called on it directly.
  IDispatch* sink = Flash();
  // A null DISPPARAMS counts as no arguments: each event fails as its no-argument case does above,
  // and 42 still answers S_OK.
  EXPECT_EQ(sink->Invoke(150, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(sink->Invoke(1958, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(sink->Invoke(197, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(sink->Invoke(42, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), S_OK);
}

// The handler hears each event with its values (FSCommand's command is the
// first declared argument) and its answer goes back to the object.
TEST_F(FlashControl, TheHandlerHearsTheEventsAndAnswersThem) {
  OpenFlash();
  bool destroyed = false;
  // The handler is made and installed, then the test's reference is released, so the control holds
  // the only one. The raw pointer stays usable until CloseWindow.
  auto* handler = new RecordingFlashHandler(&destroyed);
  Flash()->SetFlashEventHandler(handler);
  handler->Release();
  EXPECT_EQ(Fire(L"150|s:play|s:now"), S_OK);
  // By-reference strings and integers reach the handler as their values.
  EXPECT_EQ(Fire(L"197|rs:<invoke/>"), S_OK);
  EXPECT_EQ(Fire(L"1958|i:75"), S_OK);
  EXPECT_EQ(Fire(L"-609|ri:4"), S_OK);
  // The count is checked before the handler is called, so this failed FSCommand adds no line to
  // calls.
  EXPECT_EQ(Fire(L"150|s:play"), DISP_E_BADPARAMCOUNT);
  handler->answer = S_FALSE;
  // The handler's S_FALSE comes back unchanged to the firer.
  EXPECT_EQ(Fire(L"1958|i:100"), S_FALSE);
  EXPECT_THAT(handler->calls, ElementsAre(L"FSCommand play now", L"FlashCall <invoke/>", L"Progress 75",
                                          L"ReadyState 4", L"Progress 100"));
  EXPECT_FALSE(destroyed);
  CloseWindow();
  EXPECT_TRUE(destroyed);
}

TEST_F(FlashControl, AnotherHandlerReplacesTheFirst) {
  OpenFlash();
  bool firstDestroyed = false;
  auto* first = new RecordingFlashHandler(&firstDestroyed);
  auto* second = new RecordingFlashHandler;
  Flash()->SetFlashEventHandler(first);
  first->Release();
  // Installing second releases first, whose only reference the control held, so firstDestroyed is
  // true at once.
  Flash()->SetFlashEventHandler(second);
  EXPECT_TRUE(firstDestroyed);
  Fire(L"1958|i:10");
  EXPECT_THAT(second->calls, ElementsAre(L"Progress 10"));
  // second survives being uninstalled because the test kept its own reference, released at the
  // end.
  Flash()->SetFlashEventHandler(nullptr);
  // With no handler the event is answered S_OK and second hears nothing more.
  EXPECT_EQ(Fire(L"1958|i:20"), S_OK);
  EXPECT_THAT(second->calls, ElementsAre(L"Progress 10"));
  second->Release();
}

// Keys go to the object's own translation while the focus is in its
// window, and are left alone otherwise.
TEST_F(FlashControl, TranslatesKeysOnlyWhileTheObjectsWindowHasTheFocus) {
  OpenFlash();
  HWND object = ObjectWindow(Flash()->GetHostWindow());
  ASSERT_NE(object, nullptr);
  // A WM_KEYDOWN for 'A' sent to the object's window; the object logs it as 256 and 65, the values
  // of WM_KEYDOWN and 'A'.
  MSG key = {object, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
  // Drops the log lines from creation so the checks below see only what translation did.
  TakeObjectLog();

  ::SetFocus(window().hwnd());
  // With the focus on the form, the key is refused with S_FALSE and never reaches the object.
  EXPECT_EQ(Flash()->TranslateAccelerator(&key), S_FALSE);
  EXPECT_THAT(TakeObjectLog(), IsEmpty());

  ::SetFocus(object);
  ASSERT_EQ(::GetFocus(), object);
  EXPECT_EQ(Flash()->TranslateAccelerator(&key), S_OK);
  EXPECT_THAT(LinesStarting(TakeObjectLog(), L"Flash\tTranslateAccelerator"),
              ElementsAre(L"Flash\tTranslateAccelerator\t256\t65"));
  MSG move = {object, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  // A mouse message is no key, so it is refused even while the object has the focus.
  EXPECT_EQ(Flash()->TranslateAccelerator(&move), S_FALSE);

  Flash()->ReleaseControl();
  // Once the object is released there is nothing to translate with, and E_NOTIMPL comes back.
  EXPECT_EQ(Flash()->TranslateAccelerator(&key), E_NOTIMPL);
  ::SetFocus(window().hwnd());
}

TEST_F(FlashControl, ReleaseControlDisconnectsTheEvents) {
  OpenFlash();
  TakeObjectLog();
  Flash()->ReleaseControl();
  std::vector<std::wstring> log = TakeObjectLog();
  EXPECT_THAT(log, Contains(L"Flash\tUnadvise\t1"));
  EXPECT_THAT(log, Not(Contains(L"Flash\tClose\t1")));
  // The object is alive but has no sink advised, so its firing fails with CONNECT_E_NOCONNECTION.
  EXPECT_EQ(Fire(L"1958|i:1"), CONNECT_E_NOCONNECTION);
}
