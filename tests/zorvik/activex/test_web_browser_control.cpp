// "WebBrowser": navigation to the home page, the browser's events (checked
// before anything reads them), the document's UI handler, script errors,
// the download-manager service, key translation and release.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <docobj.h>
#include <downloadmgr.h>
#include <mshtmhst.h>
#include <olectl.h>

#include "HostedObjectTest.h"
#include "controls/CWebBrowserEventHandler.h"
#include "controls/CWebBrowserUI.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Zorvik::CWebBrowserEventHandler;
using Zorvik::CWebBrowserUI;
using ZorvikTest::HostedObjectTest;
using ZorvikTest::IndexOf;
using ZorvikTest::LinesStarting;
using ZorvikTest::TakeObjectLog;
using ZorvikTestObjects::kCGID_DocHostCommandHandler;
using ZorvikTestObjects::kIID_IDownloadManager;

namespace {

// The home page the navigated browser is given; the Navigate2 log line and the completion events
// below are compared against this same text.
const wchar_t kHome[] = L"http://example.test/home";

// Each test hosts a WebBrowser named "web" in the fixture's window, loaded from the test-objects
// module, and reads the browser object's activity back through TakeObjectLog as tab-separated
// lines.
class WebBrowserControl : public HostedObjectTest {
 protected:
  // The attributes go after modulename. With the default empty text the browser has no home page,
  // so opening it logs no Navigate2.
  void OpenBrowser(const std::wstring& attributes = L"") {
    Open(L"<WebBrowser name=\"web\" modulename=\"" + ZorvikTest::TestObjectsDll() + L"\" " + attributes + L" />");
  }
  // Both attributes are needed, and "true" must be lower case. The WebBrowserHomePage cases show
  // that either attribute alone, or "True", gives no navigation.
  void OpenNavigatedBrowser() { OpenBrowser(std::wstring(L"homepage=\"") + kHome + L"\" autonavi=\"true\""); }
  CWebBrowserUI* Web() { return Find<CWebBrowserUI>(L"web", L"WebBrowser"); }
  // The control itself is converted to IDocHostUIHandler, so these calls reach the control's own
  // handler answers rather than anything the browser holds.
  IDocHostUIHandler* UIHandler() { return Web(); }

  // This asks the control for the browser object's IUnknown and fires the encoded event through
  // it, so the event reaches the control as the browser's event sink. The reference is released
  // only if GetControl gave one.
  HRESULT Fire(const std::wstring& event) {
    IUnknown* object = nullptr;
    Web()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object));
    HRESULT hr = FireEvent(object, event);
    if (object) object->Release();
    return hr;
  }
};

// Keeps what the events carry.
class RecordingBrowserHandler : public CWebBrowserEventHandler {
 public:
  // This writes through the cancel pointer. The NullCancel and CancelByValue cases show the
  // control refuses those calls with DISP_E_TYPEMISMATCH before any handler runs, so this write is
  // never handed a by-value or null argument.
  void BeforeNavigate2(IDispatch*, VARIANT* url, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                       VARIANT_BOOL* cancel) override {
    calls.push_back(L"BeforeNavigate2 " + Text(url));
    *cancel = VARIANT_TRUE;
  }
  // Only the url and the status are kept, and the cancel flag is left as it came. The fired events
  // give "404" as BSTR text, so the status is recorded as "404".
  void NavigateError(IDispatch*, VARIANT* url, VARIANT*, VARIANT* status, VARIANT_BOOL*) override {
    calls.push_back(L"NavigateError " + Text(url) + L" " + Text(status));
  }
  void NavigateComplete2(IDispatch*, VARIANT* url) override { calls.push_back(L"NavigateComplete2 " + Text(url)); }
  void CommandStateChange(long command, VARIANT_BOOL enable) override {
    calls.push_back(L"CommandStateChange " + std::to_wstring(command) + (enable ? L" on" : L" off"));
  }
  // This writes null through the dispatch reference ("rd"), which the DispatchByValue case shows
  // is checked first. The flags print in decimal, so u:6 is recorded as "6".
  void NewWindow3(IDispatch** dispatch, VARIANT_BOOL*, DWORD flags, BSTR context, BSTR url) override {
    calls.push_back(L"NewWindow3 " + std::to_wstring(flags) + L" " + context + L" " + url);
    *dispatch = nullptr;
  }
  void ProgressChange(long progress, long progressMax) override {
    calls.push_back(L"ProgressChange " + std::to_wstring(progress) + L"/" + std::to_wstring(progressMax));
  }
  // S_FALSE is what the download test sees back from the browser once this handler is set, which
  // shows the handler's answer is passed through unchanged.
  HRESULT Download(IMoniker*, IBindCtx*, DWORD, LONG, BINDINFO*, LPCOLESTR, LPCOLESTR, UINT) override {
    calls.push_back(L"Download");
    return S_FALSE;
  }

  // Holds one line per hook, in the order the events arrived; the tests compare it whole with
  // ElementsAre.
  std::vector<std::wstring> calls;

 private:
  // A VARIANT holding a non-null BSTR gives its text. Anything else gives its type number, so a
  // VT_I4 value prints "(vt 3)" and a VT_BSTR with a null BSTR prints "(vt 8)".
  static std::wstring Text(VARIANT* value) {
    return V_VT(value) == VT_BSTR && V_BSTR(value) ? V_BSTR(value) : L"(vt " + std::to_wstring(V_VT(value)) + L")";
  }
};

// The name becomes the test's suffix. navigates says whether exactly one Navigate2 to kHome is
// expected or none at all.
struct NavigationCase {
  const char* name;
  const wchar_t* attributes;
  bool navigates;
};

class WebBrowserHomePage : public WebBrowserControl, public testing::WithParamInterface<NavigationCase> {};

// The event is an encoded string for FireEvent: the dispatch id, then the arguments separated by
// "|". The expected field is the HRESULT the sink's Invoke must return.
struct BrowserEventCase {
  const char* name;
  const wchar_t* event;
  HRESULT expected;
};

class WebBrowserEvents : public WebBrowserControl, public testing::WithParamInterface<BrowserEventCase> {};

}  // namespace

// Build without a modulename is enough here: the CLSID is preset by the control itself, and
// GetInterface(L"ActiveX") shows the control also answers as its ActiveX base.
TEST_F(WebBrowserControl, IsPresetToThePlatformsWebBrowser) {
  Build(L"<WebBrowser name=\"web\" />");
  // StringFromGUID2 needs 39 wide characters including the terminator, so 64 is enough.
  wchar_t text[64] = {};
  ::StringFromGUID2(Web()->GetCLSID(), text, 64);
  EXPECT_STREQ(text, L"{8856F961-340A-11D0-A96B-00C04FD705A2}");
  EXPECT_STREQ(Web()->GetClass(), L"WebBrowserUI");
  EXPECT_NE(Web()->GetInterface(L"ActiveX"), nullptr);
}

// Only "autonavi" "true" with a home page navigates, once, when the
// browser comes.
TEST_P(WebBrowserHomePage, NavigatesOnlyWhenAskedTo) {
  OpenBrowser(GetParam().attributes);
  // Only the Navigate2 lines count. The log also holds the browser's creation and setup lines,
  // which vary with the attributes.
  std::vector<std::wstring> navigations = LinesStarting(TakeObjectLog(), L"Browser\tNavigate2");
  if (GetParam().navigates) {
    // ElementsAre with a single line means the navigation happened exactly once, with the url
    // after a tab.
    EXPECT_THAT(navigations, ElementsAre(std::wstring(L"Browser\tNavigate2\t") + kHome));
  } else {
    EXPECT_THAT(navigations, IsEmpty());
  }
}

// Attribute order does not matter. The capitalised "True" and a missing attribute of either kind
// both leave the browser where it was.
INSTANTIATE_TEST_SUITE_P(
    WebBrowser, WebBrowserHomePage,
    testing::Values(NavigationCase{"AutoNavigation", L"homepage=\"http://example.test/home\" autonavi=\"true\"", true},
                    NavigationCase{"AutoNavigationFirst", L"autonavi=\"true\" homepage=\"http://example.test/home\"",
                                   true},
                    NavigationCase{"CapitalTrue", L"homepage=\"http://example.test/home\" autonavi=\"True\"", false},
                    NavigationCase{"NoAutoNavigation", L"homepage=\"http://example.test/home\"", false},
                    NavigationCase{"NoHomePage", L"autonavi=\"true\"", false}),
    [](const testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.name); });

// Each event's arguments are counted and typed (the pointers a handler
// writes through included) before the handler hears of it.
TEST_P(WebBrowserEvents, AreAnsweredAfterTheirArgumentsAreChecked) {
  OpenBrowser();
  // Only the default handler is in place, so these results come from the control's own checks and
  // not from a recording handler.
  EXPECT_EQ(Fire(GetParam().event), GetParam().expected);
}

// The case names give the encoding: "rb" passes the cancel flag by reference, while "b:0" passes
// it by value and "rbnull" as a null reference. Too few arguments give DISP_E_BADPARAMCOUNT, and a
// wrong type gives DISP_E_TYPEMISMATCH, including a url given as a string reference or a first
// argument that is not a dispatch. StatusTextChange (102) is accepted with no hook, while 259 gets
// DISP_E_MEMBERNOTFOUND.
INSTANTIATE_TEST_SUITE_P(
    WebBrowser, WebBrowserEvents,
    testing::Values(
        BrowserEventCase{"BeforeNavigate2", L"250|d|v:http://a.test/|v:0|v:|v:|v:|rb", S_OK},
        BrowserEventCase{"BeforeNavigate2PlainValues", L"250|d|s:http://a.test/|i:0|n|n|n|rb", S_OK},
        BrowserEventCase{"BeforeNavigate2TooFew", L"250|d|v:http://a.test/", DISP_E_BADPARAMCOUNT},
        BrowserEventCase{"BeforeNavigate2None", L"250", DISP_E_BADPARAMCOUNT},
        BrowserEventCase{"BeforeNavigate2CancelByValue", L"250|d|v:u|v:0|v:|v:|v:|b:0", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"BeforeNavigate2NullCancel", L"250|d|v:u|v:0|v:|v:|v:|rbnull", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"BeforeNavigate2UrlAsStringReference", L"250|d|rs:u|v:0|v:|v:|v:|rb", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"BeforeNavigate2NoDispatch", L"250|s:x|v:u|v:0|v:|v:|v:|rb", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"NavigateError", L"271|d|v:http://a.test/|v:|v:404|rb", S_OK},
        BrowserEventCase{"NavigateErrorTooFew", L"271|d|v:u|v:|v:404", DISP_E_BADPARAMCOUNT},
        BrowserEventCase{"NavigateErrorCancelByValue", L"271|d|v:u|v:|v:404|i:0", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"NavigateComplete2", L"252|d|v:http://a.test/", S_OK},
        BrowserEventCase{"NavigateComplete2None", L"252", DISP_E_BADPARAMCOUNT},
        BrowserEventCase{"NewWindow3", L"273|rd|rb|u:6|s:http://a.test/|s:http://b.test/", S_OK},
        BrowserEventCase{"NewWindow3TooFew", L"273|rd|rb|u:6|s:http://a.test/", DISP_E_BADPARAMCOUNT},
        BrowserEventCase{"NewWindow3DispatchByValue", L"273|d|rb|u:6|s:a|s:b", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"NewWindow3FlagsText", L"273|rd|rb|s:6|s:a|s:b", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"ProgressChange", L"108|i:5|i:10", S_OK},
        BrowserEventCase{"ProgressChangeOne", L"108|i:5", DISP_E_BADPARAMCOUNT},
        BrowserEventCase{"ProgressChangeText", L"108|s:5|i:10", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"CommandStateChange", L"105|i:2|b:1", S_OK},
        BrowserEventCase{"CommandStateChangeOne", L"105|i:2", DISP_E_BADPARAMCOUNT},
        BrowserEventCase{"CommandStateChangeNoBool", L"105|i:2|s:x", DISP_E_TYPEMISMATCH},
        BrowserEventCase{"StatusTextChange", L"102|s:Done", S_OK},
        BrowserEventCase{"OtherEvent", L"259|d|v:u", DISP_E_MEMBERNOTFOUND}),
    [](const testing::TestParamInfo<BrowserEventCase>& info) { return std::string(info.param.name); });

TEST_F(WebBrowserControl, EventsComeOnlyWithoutAnInterfaceId) {
  OpenBrowser();
  IDispatch* sink = Web();
  // A non-null interface id is refused with E_INVALIDARG before the arguments are looked at, even
  // though they are null here.
  EXPECT_EQ(sink->Invoke(102, IID_IDispatch, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  // With IID_NULL the same null DISPPARAMS is read as no arguments at all, so BeforeNavigate2
  // fails its count rather than its pointer.
  EXPECT_EQ(sink->Invoke(250, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
}

// The handler hears each event with its values; CommandStateChange (105)
// and ProgressChange (108) reach their own hooks.
TEST_F(WebBrowserControl, TheHandlerHearsTheEvents) {
  OpenBrowser();
  RecordingBrowserHandler handler;
  // The handler is a local, so it is unset again before the test ends and leaves nothing pointing
  // at the destroyed object.
  Web()->SetWebBrowserEventHandler(&handler);
  EXPECT_EQ(Fire(L"250|d|v:http://a.test/|v:0|v:|v:|v:|rb"), S_OK);
  EXPECT_EQ(Fire(L"271|d|v:http://b.test/|v:|v:404|rb"), S_OK);
  EXPECT_EQ(Fire(L"252|d|v:http://c.test/"), S_OK);
  EXPECT_EQ(Fire(L"273|rd|rb|u:6|s:http://ctx.test/|s:http://new.test/"), S_OK);
  EXPECT_EQ(Fire(L"108|i:5|i:10"), S_OK);
  EXPECT_EQ(Fire(L"105|i:2|b:1"), S_OK);
  // A ProgressChange with a string first argument is refused, and the recorded list below shows it
  // never reached the hook.
  EXPECT_EQ(Fire(L"108|s:5|i:10"), DISP_E_TYPEMISMATCH);
  EXPECT_THAT(handler.calls,
              ElementsAre(L"BeforeNavigate2 http://a.test/", L"NavigateError http://b.test/ 404",
                          L"NavigateComplete2 http://c.test/", L"NewWindow3 6 http://ctx.test/ http://new.test/",
                          L"ProgressChange 5/10", L"CommandStateChange 2 on"));
  Web()->SetWebBrowserEventHandler(nullptr);
  // With no handler the event is still answered S_OK, and the count staying at six shows nothing
  // was recorded.
  EXPECT_EQ(Fire(L"108|i:5|i:10"), S_OK);
  EXPECT_EQ(handler.calls.size(), 6u);
}

// The completed document gets the control as its UI handler: it then
// finds the host's flags and its answer to script errors.
TEST_F(WebBrowserControl, ACompletedDocumentGetsTheControlAsItsUIHandler) {
  OpenNavigatedBrowser();
  // This drops the creation and navigation lines, so the next take holds only what the completion
  // brings.
  TakeObjectLog();
  EXPECT_EQ(Fire(std::wstring(L"252|d|v:") + kHome), S_OK);
  // The order is the handler being set, then the browser asking for host info (cbSize 20, flags
  // 0x00240007, the same values as the Defaults host-info case), then the script-error answer, and
  // only then the fired event's own line.
  EXPECT_THAT(TakeObjectLog(), ElementsAre(L"Browser\tSetUIHandler\tset", L"Browser\tHostInfo\t0x00000000\t20\t0x00240007\t0",
                                           L"Browser\tShowScriptError\t0x00000000\ttrue",
                                           L"Browser\tFire\t252\t0x00000000"));
  // The same document again keeps it; nothing is taken back.
  EXPECT_EQ(Fire(std::wstring(L"252|d|v:") + kHome), S_OK);
  // A second completion of the same document must not clear the UI handler.
  EXPECT_THAT(TakeObjectLog(), Not(Contains(L"Browser\tSetUIHandler\tnull")));
}

// Wine's browser completes navigations without a document: the handler
// still hears of it.
TEST_F(WebBrowserControl, NavigationWithoutADocumentStillReachesTheHandler) {
  OpenBrowser();
  RecordingBrowserHandler handler;
  Web()->SetWebBrowserEventHandler(&handler);
  TakeObjectLog();
  EXPECT_EQ(Fire(L"252|d|v:http://a.test/"), S_OK);
  // No SetUIHandler line is logged at all, because there is no document to give one to.
  EXPECT_THAT(LinesStarting(TakeObjectLog(), L"Browser\tSetUIHandler"), IsEmpty());
  EXPECT_THAT(handler.calls, ElementsAre(L"NavigateComplete2 http://a.test/"));
}

struct HostInfoCase {
  const char* name;
  bool nativeLook;
  bool scrollBars;
  // These are the flags expected on top of DOCHOSTUIFLAG_OPENNEWWIN, which the test presets and
  // which must survive.
  DWORD flags;
};

class WebBrowserHostInfo : public WebBrowserControl, public testing::WithParamInterface<HostInfoCase> {};

// The handler's two switches decide the flags; flags already set stay.
TEST_P(WebBrowserHostInfo, FollowsTheHandlersSwitches) {
  Build(L"<WebBrowser name=\"web\" />");
  // Build gives the control a default handler, and its switches are what GetHostInfo reads.
  CWebBrowserEventHandler* handler = Web()->GetWebBrowserEventHandler();
  ASSERT_NE(handler, nullptr);
  handler->SetNativeLook(GetParam().nativeLook);
  handler->SetScrollBars(GetParam().scrollBars);
  DOCHOSTUIINFO info = {};
  // Preset values show which fields the answer writes: the flag is kept and ORed with the new
  // ones, the double-click value 7 is reset to 0, and cbSize is set to 20.
  info.dwFlags = DOCHOSTUIFLAG_OPENNEWWIN;
  info.dwDoubleClick = 7;
  EXPECT_EQ(UIHandler()->GetHostInfo(&info), S_OK);
  EXPECT_EQ(info.cbSize, 20u);
  EXPECT_EQ(info.dwDoubleClick, 0u);
  EXPECT_EQ(info.dwFlags, GetParam().flags | DOCHOSTUIFLAG_OPENNEWWIN);
  // A null pointer is still answered S_OK, so the answer returns without writing anything when it
  // is given no structure.
  EXPECT_EQ(UIHandler()->GetHostInfo(nullptr), S_OK);
}

// The defaults give 0x240007. Turning scroll bars off adds 0x8 (0x24000F), and native look drops
// the 0x240007 part, leaving 0 or just 0x8.
INSTANTIATE_TEST_SUITE_P(WebBrowser, WebBrowserHostInfo,
                         testing::Values(HostInfoCase{"Defaults", false, true, 0x240007},
                                         HostInfoCase{"NoScrollBars", false, false, 0x24000F},
                                         HostInfoCase{"NativeLook", true, true, 0},
                                         HostInfoCase{"NativeLookNoScrollBars", true, false, 0x8}),
                         [](const testing::TestParamInfo<HostInfoCase>& info) { return std::string(info.param.name); });

struct ExecCase {
  const char* name;
  const GUID* group;
  DWORD command;
  HRESULT expected;
  // When set, Exec must write VARIANT_TRUE as a VT_BOOL into the output. Otherwise the output must
  // stay untouched.
  bool setsTrue;
};

class WebBrowserCommands : public WebBrowserControl, public testing::WithParamInterface<ExecCase> {};

// Script errors (command 40 of the document host's group) are answered
// "go on running"; everything else is refused by group or command.
TEST_P(WebBrowserCommands, AnswerOnlyScriptErrors) {
  Build(L"<WebBrowser name=\"web\" />");
  IOleCommandTarget* commands = Web();
  VARIANT out;
  ::VariantInit(&out);
  EXPECT_EQ(commands->Exec(GetParam().group, GetParam().command, 0, nullptr, &out), GetParam().expected);
  if (GetParam().setsTrue) {
    EXPECT_EQ(V_VT(&out), VT_BOOL);
    EXPECT_EQ(V_BOOL(&out), VARIANT_TRUE);
  } else {
    EXPECT_EQ(V_VT(&out), VT_EMPTY);
  }
}

const GUID kOtherGroup = {0xDE4BA900, 0x59CA, 0x11CF, {0x95, 0x92, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// The group is checked before the command. Command 40 under a null or foreign group gives
// OLECMDERR_E_UNKNOWNGROUP, not S_OK, and any other command in the right group gives
// OLECMDERR_E_NOTSUPPORTED.
INSTANTIATE_TEST_SUITE_P(
    WebBrowser, WebBrowserCommands,
    testing::Values(ExecCase{"ScriptError", &kCGID_DocHostCommandHandler, 40, S_OK, true},
                    ExecCase{"OtherCommand", &kCGID_DocHostCommandHandler, 41, OLECMDERR_E_NOTSUPPORTED, false},
                    ExecCase{"CommandZero", &kCGID_DocHostCommandHandler, 0, OLECMDERR_E_NOTSUPPORTED, false},
                    ExecCase{"NoGroup", nullptr, 40, OLECMDERR_E_UNKNOWNGROUP, false},
                    ExecCase{"OtherGroup", &kOtherGroup, 40, OLECMDERR_E_UNKNOWNGROUP, false}),
    [](const testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

TEST_F(WebBrowserControl, CommandsHaveNoStatusAndScriptErrorsNeedNoOutput) {
  Build(L"<WebBrowser name=\"web\" />");
  IOleCommandTarget* commands = Web();
  OLECMD command = {40, 0};
  // QueryStatus refuses even command 40, so the browser can only learn the answer by calling Exec.
  EXPECT_EQ(commands->QueryStatus(&kCGID_DocHostCommandHandler, 1, &command, nullptr), OLECMDERR_E_NOTSUPPORTED);
  // With a null output Exec still returns S_OK, so the answer is written only when there is
  // somewhere to put it.
  EXPECT_EQ(commands->Exec(&kCGID_DocHostCommandHandler, 40, 0, nullptr, nullptr), S_OK);
}

struct ServiceCase {
  const char* name;
  const GUID* service;
  const IID* iid;
  HRESULT expected;
};

class WebBrowserServices : public WebBrowserControl, public testing::WithParamInterface<ServiceCase> {};

TEST_P(WebBrowserServices, OfferOnlyTheDownloadManager) {
  Build(L"<WebBrowser name=\"web\" />");
  IServiceProvider* services = Web();
  // The preset non-null value makes a refused query prove it writes null to the output.
  IUnknown* service = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(services->QueryService(*GetParam().service, *GetParam().iid, reinterpret_cast<void**>(&service)),
            GetParam().expected);
  // A pointer must come back exactly when the call succeeds, and that one reference is released
  // here.
  EXPECT_EQ(service != nullptr, GetParam().expected == S_OK);
  if (service) service->Release();
}

// Both the service id and the interface must be the download manager. Asking for the download
// manager as IUnknown, or for any other service, gives E_NOINTERFACE.
INSTANTIATE_TEST_SUITE_P(
    WebBrowser, WebBrowserServices,
    testing::Values(ServiceCase{"DownloadManager", &kIID_IDownloadManager, &kIID_IDownloadManager, S_OK},
                    ServiceCase{"DownloadManagerAsUnknown", &kIID_IDownloadManager, &IID_IUnknown, E_NOINTERFACE},
                    ServiceCase{"OtherService", &IID_IOleCommandTarget, &kIID_IDownloadManager, E_NOINTERFACE},
                    ServiceCase{"OtherPair", &IID_IOleCommandTarget, &IID_IOleCommandTarget, E_NOINTERFACE}),
    [](const testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

// The browser finds the download manager through its site; downloads go to
// the handler (which takes them by default), and are left to the browser
// without one.
TEST_F(WebBrowserControl, TheBrowserReachesTheDownloadManagerThroughItsSite) {
  OpenBrowser();
  IUnknown* object = nullptr;
  ASSERT_EQ(Web()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  // The test method makes the browser ask its site for the download manager and call Download on
  // it. With the default handler the result is S_OK.
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidDownload), S_OK);
  RecordingBrowserHandler handler;
  Web()->SetWebBrowserEventHandler(&handler);
  // The recording handler's S_FALSE comes back as the result, and its single "Download" line shows
  // it was reached once.
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidDownload), S_FALSE);
  EXPECT_THAT(handler.calls, ElementsAre(L"Download"));
  Web()->SetWebBrowserEventHandler(nullptr);
  // With no handler the manager answers E_NOTIMPL, which leaves the download to the browser.
  EXPECT_EQ(CallTestMethod(object, ZorvikTestObjects::kDispidDownload), E_NOTIMPL);
  object->Release();
}

// Outputs that the answers leave unfilled are null, with or without a
// handler.
TEST_F(WebBrowserControl, UIHandlerAnswersLeaveNoOutputUnset) {
  Build(L"<WebBrowser name=\"web\" />");
  // The first pass uses the default handler from Build. The second removes it and leaves it
  // removed, since it is the last pass.
  for (bool withHandler : {true, false}) {
    if (!withHandler) Web()->SetWebBrowserEventHandler(nullptr);
    SCOPED_TRACE(withHandler ? "default handler" : "no handler");
    // Each output is preset to 1, so the checks below prove every answer writes null even when it
    // fills nothing.
    IDropTarget* target = reinterpret_cast<IDropTarget*>(1);
    IDispatch* external = reinterpret_cast<IDispatch*>(1);
    LPWSTR url = reinterpret_cast<LPWSTR>(1);
    IDataObject* data = reinterpret_cast<IDataObject*>(1);
    LPOLESTR key = reinterpret_cast<LPOLESTR>(1);
    wchar_t in[] = L"http://a.test/";
    EXPECT_EQ(UIHandler()->GetDropTarget(nullptr, &target), withHandler ? S_OK : S_FALSE);
    EXPECT_EQ(UIHandler()->GetExternal(&external), withHandler ? S_OK : S_FALSE);
    EXPECT_EQ(UIHandler()->TranslateUrl(0, in, &url), withHandler ? S_OK : E_NOTIMPL);
    EXPECT_EQ(UIHandler()->FilterDataObject(nullptr, &data), withHandler ? S_OK : E_NOTIMPL);
    EXPECT_EQ(UIHandler()->GetOptionKeyPath(&key, 0), withHandler ? S_OK : E_NOTIMPL);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(external, nullptr);
    EXPECT_EQ(url, nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(key, nullptr);
    // ShowContextMenu and ShowUI answer in opposite ways: the handler gives S_OK and S_FALSE, and
    // no handler gives S_FALSE and S_OK.
    EXPECT_EQ(UIHandler()->ShowContextMenu(CONTEXT_MENU_DEFAULT, nullptr, nullptr, nullptr),
              withHandler ? S_OK : S_FALSE);
    EXPECT_EQ(UIHandler()->ShowUI(DOCHOSTUITYPE_BROWSE, nullptr, nullptr, nullptr, nullptr),
              withHandler ? S_FALSE : S_OK);
    // Without a handler GetHostInfo gives E_NOTIMPL, unlike the S_OK with a null pointer in the
    // host-info test.
    EXPECT_EQ(UIHandler()->GetHostInfo(nullptr), withHandler ? S_OK : E_NOTIMPL);
  }
}

TEST_F(WebBrowserControl, ItsCOMPartsAnswerForEachOther) {
  Build(L"<WebBrowser name=\"web\" />");
  IUnknown* unknown = nullptr;
  // This is the control's identity, which every interface below must give back.
  ASSERT_EQ(Web()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  for (const IID* iid : {&IID_IDispatch, &IID_IDocHostUIHandler, &IID_IServiceProvider, &IID_IOleCommandTarget,
                         &DIID_DWebBrowserEvents2}) {
    IUnknown* part = nullptr;
    EXPECT_EQ(Web()->QueryInterface(*iid, reinterpret_cast<void**>(&part)), S_OK);
    IUnknown* back = nullptr;
    // Each interface must answer IUnknown with the same pointer, so the browser can treat them as
    // one object.
    part->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back));
    EXPECT_EQ(back, unknown);
  }
  IUnknown* none = reinterpret_cast<IUnknown*>(1);
  // IOleObject is not offered, and the refusal nulls the preset output.
  EXPECT_EQ(Web()->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
}

// The browser's key translation is registered while the browser is there:
// keys go to it while the focus is in its window.
TEST_F(WebBrowserControl, KeysReachTheBrowserThroughTheManagerWhileItsWindowHasTheFocus) {
  OpenBrowser();
  // ObjectWindow finds the browser's own window inside the control's host window; the focus checks
  // below depend on it.
  HWND object = ObjectWindow(Web()->GetHostWindow());
  ASSERT_NE(object, nullptr);
  // A WM_KEYDOWN for 'A' is used, so the log line reads 256 (WM_KEYDOWN) and 65 ('A').
  MSG key = {object, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
  TakeObjectLog();
  ::SetFocus(window().hwnd());
  // With the focus on the test window the manager does not pass the key on.
  EXPECT_FALSE(window().manager().TranslateAccelerator(&key));
  ::SetFocus(object);
  EXPECT_TRUE(window().manager().TranslateAccelerator(&key));
  EXPECT_THAT(LinesStarting(TakeObjectLog(), L"Browser\tTranslateAccelerator"),
              ElementsAre(L"Browser\tTranslateAccelerator\t256\t65"));
  MSG move = {object, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  // Only key messages are passed; a mouse move with the same window and focus is not handled.
  EXPECT_FALSE(window().manager().TranslateAccelerator(&move));

  // Releasing the control removes its key translation, so the same key with the focus unchanged
  // goes nowhere and logs nothing.
  Web()->ReleaseControl();
  EXPECT_FALSE(window().manager().TranslateAccelerator(&key));
  EXPECT_THAT(LinesStarting(TakeObjectLog(), L"Browser\tTranslateAccelerator"), IsEmpty());
  ::SetFocus(window().hwnd());
}

// ReleaseControl disconnects and marks the control for a new browser, but
// keeps the one it has until then.
TEST_F(WebBrowserControl, ReleaseControlKeepsTheBrowserUntilTheNextLayout) {
  OpenNavigatedBrowser();
  Fire(std::wstring(L"252|d|v:") + kHome);
  TakeObjectLog();
  Web()->ReleaseControl();
  std::vector<std::wstring> released = TakeObjectLog();
  // Unadvise must come before the UI handler is taken back.
  EXPECT_LT(IndexOf(released, L"Browser\tUnadvise\t1"), IndexOf(released, L"Browser\tSetUIHandler\tnull"));
  // The browser is not closed yet, and GetControl still returns it.
  EXPECT_THAT(released, Not(Contains(L"Browser\tClose\t1")));
  EXPECT_FALSE(Web()->IsCreated());
  IUnknown* object = nullptr;
  ASSERT_EQ(Web()->GetControl(IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  object->Release();

  // Setting the same position makes a new layout, which closes the kept browser and only then
  // creates the new one. The old object is destroyed, and the new one is advised with cookie 1.
  Web()->SetPos(Web()->GetPos());
  std::vector<std::wstring> log = TakeObjectLog();
  int closed = IndexOf(log, L"Browser\tClose\t1");
  EXPECT_GE(closed, 0);
  EXPECT_GT(IndexOf(log, L"Browser\tCreated"), closed);
  EXPECT_THAT(log, Contains(L"Browser\tDestroyed\t0"));
  EXPECT_THAT(log, Contains(L"Browser\tAdvise\t{34A715A0-6587-11D0-924A-0020AFC7AC4D}\t1"));
  EXPECT_TRUE(Web()->IsCreated());
}

// Going, the control unadvises and takes its UI handler back before the
// browser is closed and loses its site; nothing is left holding it.
TEST_F(WebBrowserControl, DestructionDisconnectsBeforeTheBrowserCloses) {
  OpenNavigatedBrowser();
  Fire(std::wstring(L"252|d|v:") + kHome);
  TakeObjectLog();
  // Closing the window destroys the control with a live, completed document, so every step of the
  // teardown is logged.
  CloseWindow();
  std::vector<std::wstring> log = TakeObjectLog();
  std::vector<std::wstring> order = {L"Browser\tUnadvise\t1", L"Browser\tSetUIHandler\tnull",
                                     L"Browser\tSetSite\tnull", L"Browser\tClose\t1",
                                     L"Browser\tSetClientSite\tnull", L"Browser\tDestroyed\t0"};
  // Each line must come later than the one before. Starting at -1 requires the first one to be
  // found at index 0 or later.
  int last = -1;
  for (const std::wstring& line : order) {
    int index = IndexOf(log, line);
    EXPECT_GT(index, last) << testing::PrintToString(line);
    last = index;
  }
}
