// Every element the builder makes, with each of its own attributes set to
// hostile values (empty, out of range, malformed lists, huge texts, colours
// without '#', unknown keys), built into a real manager on a test window,
// laid out at sane, empty and tiny sizes, painted on screen, off-screen and
// layered, fed mouse, keys, wheel and timers, and destroyed. Nothing may
// crash, hang or take an absurd amount of memory.

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DibCanvas.h"
#include "TestWindow.h"
#include "base/EventTypes.h"
#include "base/TEventRecord.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using namespace Zorvik;
using ZorvikTest::DibCanvas;
using ZorvikTest::TestWindow;

namespace {

typedef std::chrono::steady_clock Clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The attribute names each class reads, as in its own attribute table.
typedef std::vector<const wchar_t*> Names;

const Names kControlNames = {
    L"pos", L"relativepos", L"padding", L"bkcolor", L"bkcolor1", L"bkcolor2", L"bkcolor3", L"disabledbkcolor",
    L"bordercolor", L"focusbordercolor", L"colorhsl", L"bordersize", L"leftbordersize", L"topbordersize",
    L"rightbordersize", L"bottombordersize", L"borderstyle", L"borderround", L"bkimage", L"width", L"height",
    L"minwidth", L"minheight", L"maxwidth", L"maxheight", L"name", L"text", L"tooltip", L"userdata", L"enabled",
    L"mouse", L"keyboard", L"visible", L"random", L"float", L"shortcut", L"menu", L"animeffects", L"adveffects",
    L"easyeffects", L"mouseineffects", L"mouseouteffects", L"mouseclickeffects", L"effectstyle", L"mouseinstyle",
    L"mouseoutstyle", L"mouseclickstyle", L"style", L"action", L"virtualwnd"};
// The base's attributes that every class lays out and paints by; the rest
// of the base's table is the base's own and is covered once, on "Control".
const Names kPlacementNames = {L"pos",      L"relativepos", L"padding",   L"width",     L"height",
                               L"minwidth", L"minheight",   L"maxwidth",  L"maxheight", L"bordersize",
                               L"borderround", L"bkimage",  L"text",      L"float"};
const Names kContainerNames = {L"childpadding", L"hscrollbar", L"hscrollbarstyle", L"inset",
                               L"mousechild", L"scrollstepsize", L"vscrollbar", L"vscrollbarstyle"};
const Names kStackNames = {L"sepimm"};
const Names kVerticalNames = {L"sepheight"};
const Names kHorizontalNames = {L"sepwidth"};
const Names kTileNames = {L"columns", L"itemsize"};
const Names kTabNames = {L"selectedid"};
const Names kAnimationTabNames = {L"animation_direction", L"vertical"};
const Names kChildLayoutNames = {L"xmlfile"};
const Names kLabelNames = {
    L"align", L"autocalcwidth", L"disabledtextcolor", L"enabledeffect", L"enabledshadow", L"enabledstroke",
    L"endellipsis", L"font", L"gradientangle", L"gradientlength", L"shadowoffset", L"showhtml", L"strokecolor",
    L"textcolor", L"textcolor1", L"textpadding", L"textshadowcolora", L"textshadowcolorb", L"transshadow",
    L"transshadow1", L"transstroke", L"transtext", L"transtext1", L"valign"};
const Names kButtonNames = {L"bindtabindex", L"bindtablayoutname", L"disabledimage", L"focusedimage",
                            L"focusedtextcolor", L"foreimage", L"hotbkcolor", L"hotforeimage", L"hotimage",
                            L"hottextcolor", L"multiline", L"normalimage", L"pushedimage", L"pushedtextcolor"};
const Names kOptionNames = {L"foreimage", L"group", L"selected", L"selectedbkcolor", L"selectedforeimage",
                            L"selectedhotimage", L"selectedimage", L"selectedpushedimage", L"selectedtextcolor"};
const Names kProgressNames = {L"foreimage", L"hor", L"isstretchfore", L"max", L"min", L"value"};
const Names kSliderNames = {L"sendmove", L"step", L"thumbhotimage", L"thumbimage", L"thumbpushedimage", L"thumbsize"};
const Names kEditNames = {L"disabledimage", L"enabletimer", L"focusedimage", L"hotimage", L"maxchar",
                          L"nativebkcolor", L"nativetextcolor", L"normalimage", L"numberonly", L"password",
                          L"readonly", L"regularcheck", L"regulartip", L"timerdelay", L"tipvalue", L"tipvaluecolor"};
const Names kRichEditNames = {L"align", L"autohscroll", L"autovscroll", L"disabledimage", L"focusedimage",
                              L"font", L"hotimage", L"hscrollbar", L"maxchar", L"multiline", L"normalimage",
                              L"password", L"readonly", L"rich", L"textcolor", L"textpadding", L"tipvalue",
                              L"tipvaluecolor", L"vscrollbar", L"wantctrlreturn", L"wantreturn", L"wanttab"};
const Names kScrollBarNames = {
    L"bkdisabledimage", L"bkhotimage", L"bknormalimage", L"bkpushedimage", L"button1disabledimage",
    L"button1hotimage", L"button1normalimage", L"button1pushedimage", L"button2disabledimage", L"button2hotimage",
    L"button2normalimage", L"button2pushedimage", L"hor", L"linesize", L"raildisabledimage", L"railhotimage",
    L"railnormalimage", L"railpushedimage", L"range", L"showbutton1", L"showbutton2", L"thumbdisabledimage",
    L"thumbhotimage", L"thumbnormalimage", L"thumbpushedimage", L"value"};
const Names kGifAnimNames = {L"autoplay", L"autosize", L"bkimage"};
const Names kActiveXNames = {L"clsid", L"delaycreate", L"modulename"};
const Names kBrowserNames = {L"autonavi", L"homepage"};
const Names kComboNames = {L"disabledimage", L"dropbox", L"dropboxsize", L"focusedimage",
                           L"hotimage", L"normalimage", L"pushedimage", L"textpadding"};
const Names kComboBoxNames = {L"arrowimage"};
const Names kListInfoNames = {
    L"itemalign", L"itemaltbk", L"itembkcolor", L"itembkimage", L"itemcheckimgsize", L"itemdisabledbkcolor",
    L"itemdisabledimage", L"itemdisabledtextcolor", L"itemendellipsis", L"itemfont", L"itemhotbkcolor",
    L"itemhotimage", L"itemhottextcolor", L"itemiconimgsize", L"itemlinecolor", L"itemselectedbkcolor",
    L"itemselectedimage", L"itemselectedtextcolor", L"itemshowhtml", L"itemtextcolor", L"itemtextpadding",
    L"multiexpanding", L"showhline", L"showvline"};
const Names kListNames = {L"header", L"headerbkimage", L"hscrollbar", L"hscrollbarstyle", L"multipleitem",
                          L"scrollselect", L"vscrollbar", L"vscrollbarstyle"};
const Names kListHeaderNames = {L"scaleheader"};
const Names kListHeaderItemNames = {L"align", L"dragable", L"endellipsis", L"focusedimage", L"font",
                                    L"hotimage", L"normalimage", L"pushedimage", L"scale", L"sepimage",
                                    L"sepwidth", L"showhtml", L"textcolor", L"textpadding"};
const Names kListItemNames = {L"selected"};
const Names kTreeNodeNames = {L"checkboxattr", L"defaultexpand", L"dotlineattr", L"folderattr",
                              L"horizattr", L"itemattr", L"itemhottextcolor", L"itemtextcolor",
                              L"selitemhottextcolor", L"selitemtextcolor"};
const Names kTreeViewNames = {L"itemhottextcolor", L"itemminwidth", L"itemtextcolor", L"selitemhottextcolor",
                              L"selitemtextcolor", L"visiblecheckbtn", L"visiblefolderbtn"};
// Names no class reads.
const Names kUnknownNames = {L"zorvik", L"Width", L"TEXT", L"x_y", L"_"};

const wchar_t kTwoChildren[] = L"<Label text=\"a\"/><Button text=\"b\" width=\"30\"/>";
const wchar_t kListContent[] =
    L"<ListHeader><ListHeaderItem text=\"h\" width=\"40\"/><ListHeaderItem text=\"i\"/></ListHeader>"
    L"<ListTextElement text=\"a\"/><ListLabelElement text=\"b\"/>";
const wchar_t kTreeContent[] = L"<TreeNode text=\"a\"><TreeNode text=\"b\"/></TreeNode><TreeNode text=\"c\"/>";
const wchar_t kComboContent[] = L"<ListLabelElement text=\"a\"/><ListLabelElement text=\"b\"/>";

struct TElement {
  const wchar_t* name;
  std::vector<const Names*> names;
  const wchar_t* content;  // its children
  const wchar_t* hostOpen;  // where it lives: its usual parent
  const wchar_t* hostClose;
};

const wchar_t kLayoutOpen[] = L"<VerticalLayout>";
const wchar_t kLayoutClose[] = L"</VerticalLayout>";

const std::vector<TElement>& Elements() {
  static const std::vector<TElement> elements = {
      {L"Control", {&kControlNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Container", {&kPlacementNames, &kContainerNames}, kTwoChildren, kLayoutOpen, kLayoutClose},
      {L"VerticalLayout", {&kPlacementNames, &kContainerNames, &kStackNames, &kVerticalNames}, kTwoChildren,
       kLayoutOpen, kLayoutClose},
      {L"HorizontalLayout", {&kPlacementNames, &kContainerNames, &kStackNames, &kHorizontalNames}, kTwoChildren,
       kLayoutOpen, kLayoutClose},
      {L"TileLayout", {&kPlacementNames, &kContainerNames, &kTileNames}, kTwoChildren, kLayoutOpen, kLayoutClose},
      {L"TabLayout", {&kPlacementNames, &kContainerNames, &kTabNames}, kTwoChildren, kLayoutOpen, kLayoutClose},
      {L"AnimationTabLayout", {&kPlacementNames, &kContainerNames, &kTabNames, &kAnimationTabNames}, kTwoChildren,
       kLayoutOpen, kLayoutClose},
      {L"ChildLayout", {&kPlacementNames, &kContainerNames, &kChildLayoutNames}, L"", kLayoutOpen, kLayoutClose},
      {L"ScrollBar", {&kPlacementNames, &kScrollBarNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Label", {&kPlacementNames, &kLabelNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Text", {&kPlacementNames, &kLabelNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Button", {&kPlacementNames, &kLabelNames, &kButtonNames}, L"", kLayoutOpen, kLayoutClose},
      {L"FadeButton", {&kPlacementNames, &kLabelNames, &kButtonNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Option", {&kPlacementNames, &kLabelNames, &kButtonNames, &kOptionNames}, L"", kLayoutOpen, kLayoutClose},
      {L"CheckBox", {&kPlacementNames, &kLabelNames, &kButtonNames, &kOptionNames}, L"", kLayoutOpen, kLayoutClose},
      {L"RadioButton", {&kPlacementNames, &kLabelNames, &kButtonNames, &kOptionNames}, L"", kLayoutOpen,
       kLayoutClose},
      {L"Progress", {&kPlacementNames, &kLabelNames, &kProgressNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Slider", {&kPlacementNames, &kLabelNames, &kProgressNames, &kSliderNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Edit", {&kPlacementNames, &kLabelNames, &kEditNames}, L"", kLayoutOpen, kLayoutClose},
      {L"DateTime", {&kPlacementNames, &kLabelNames}, L"", kLayoutOpen, kLayoutClose},
      {L"RichEdit", {&kPlacementNames, &kContainerNames, &kRichEditNames}, L"", kLayoutOpen, kLayoutClose},
      {L"GifAnim", {&kPlacementNames, &kGifAnimNames}, L"", kLayoutOpen, kLayoutClose},
      {L"ChartView", {&kPlacementNames, &kContainerNames, &kStackNames, &kHorizontalNames}, L"", kLayoutOpen,
       kLayoutClose},
      {L"ActiveX", {&kPlacementNames, &kActiveXNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Flash", {&kPlacementNames, &kActiveXNames, &kBrowserNames}, L"", kLayoutOpen, kLayoutClose},
      {L"WebBrowser", {&kPlacementNames, &kActiveXNames, &kBrowserNames}, L"", kLayoutOpen, kLayoutClose},
      {L"Combo", {&kPlacementNames, &kContainerNames, &kComboNames, &kListInfoNames}, kComboContent, kLayoutOpen,
       kLayoutClose},
      {L"ComboBox", {&kPlacementNames, &kContainerNames, &kComboNames, &kComboBoxNames, &kListInfoNames},
       kComboContent, kLayoutOpen, kLayoutClose},
      {L"List", {&kPlacementNames, &kContainerNames, &kListNames, &kListInfoNames}, kListContent, kLayoutOpen,
       kLayoutClose},
      {L"ListHeader", {&kPlacementNames, &kContainerNames, &kHorizontalNames, &kListHeaderNames},
       L"<ListHeaderItem text=\"h\"/>", L"<List>", L"</List>"},
      {L"ListHeaderItem", {&kPlacementNames, &kListHeaderItemNames}, L"", L"<List><ListHeader>",
       L"</ListHeader></List>"},
      {L"ListLabelElement", {&kPlacementNames, &kListItemNames}, L"", L"<List>", L"</List>"},
      {L"ListTextElement", {&kPlacementNames, &kListItemNames}, L"", L"<List>", L"</List>"},
      {L"ListImageTextElement", {&kPlacementNames, &kListItemNames}, L"", L"<List>", L"</List>"},
      {L"ListContainerElement", {&kPlacementNames, &kContainerNames, &kHorizontalNames, &kListItemNames},
       kTwoChildren, L"<List>", L"</List>"},
      {L"TreeView", {&kPlacementNames, &kContainerNames, &kListNames, &kListInfoNames, &kTreeViewNames},
       kTreeContent, kLayoutOpen, kLayoutClose},
      {L"TreeNode", {&kPlacementNames, &kContainerNames, &kHorizontalNames, &kListItemNames, &kTreeNodeNames},
       L"<TreeNode text=\"child\"/>", L"<TreeView>", L"</TreeView>"},
  };
  return elements;
}

// The hostile values every attribute is given in turn.
// (A multiple of kValuesPerForm long.)
const std::vector<std::wstring>& HostileValues() {
  static const std::vector<std::wstring> values = {
      L"",
      L" ",
      L"0",
      L"-5",
      L"2147483647",
      L"-2147483648",
      L"99999999999",
      L"-99999999999",
      L"2147483647,2147483647,2147483647,2147483647",
      L"-2147483648,-2147483648,-2147483648,-2147483648",
      L"-2147483648,0,2147483647,1",
      L"-5,-5,-5,-5",
      L"1,,",
      L",,,,,,,,,,,,,,,,,,,,",
      L"1,2,3,4,5,6,7,8,9",
      L"abc",
      L"true",
      L"FF00FF00",
      L"#",
      L"#FFFFFFFFFFFFFFFF",
      std::wstring(100000, L'x'),
      L"<b>{c #FF0000}x</b><a>y</a><i red.png 99999999><f 2147483647>",
      L"file='red.png' dest='-2147483648,0,2147483647,99999999' corner='99999,99999,99999,99999' "
      L"source='0,0,99999,-5' xtiled='true' ytiled='true'",
      L"anim.gif",
      L"width=\"2147483647\" height=\"-5\" pos=\"-2147483648,0,2147483647,1\" text=\"x\" max=\"-1\" "
      L"columns=\"2147483647\" itemsize=\"0,0\" range=\"-2147483648\"",
  };
  return values;
}

std::wstring XmlEscaped(const std::wstring& text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (wchar_t c : text) {
    switch (c) {
      case L'&': escaped += L"&amp;"; break;
      case L'<': escaped += L"&lt;"; break;
      case L'>': escaped += L"&gt;"; break;
      case L'"': escaped += L"&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Names the case it was on when the process crashes, and ends the process
// when one case runs far longer than any should: a crash or a hang shows
// which form did it.
class Watchdog {
 public:
  Watchdog() : m_thread([this] { Watch(); }) {
    s_current = this;
    m_previousFilter = ::SetUnhandledExceptionFilter(&Watchdog::OnCrash);
  }
  ~Watchdog() {
    ::SetUnhandledExceptionFilter(m_previousFilter);
    s_current = nullptr;
    m_done = true;
    m_thread.join();
  }
  void Enter(const std::string& label) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_label = label;
    ++m_progress;
  }

 private:
  void Watch() {
    unsigned seen = m_progress;
    Clock::time_point since = Clock::now();
    while (!m_done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (m_progress != seen) {
        seen = m_progress;
        since = Clock::now();
      } else if (SecondsSince(since) > 60) {
        std::lock_guard<std::mutex> lock(m_mutex);
        fprintf(stderr, "HANG: no progress for 60 s in case %s\n", m_label.c_str());
        fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), 3);
      }
    }
  }

  static LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
    if (s_current) {
      HMODULE module = nullptr;
      char moduleName[MAX_PATH] = "?";
      if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCSTR>(exception->ExceptionRecord->ExceptionAddress), &module)) {
        ::GetModuleFileNameA(module, moduleName, MAX_PATH);
      }
      fprintf(stderr, "CRASH: exception %08lX at %p (%s) in case %s\n", exception->ExceptionRecord->ExceptionCode,
              exception->ExceptionRecord->ExceptionAddress, moduleName, s_current->m_label.c_str());
      fflush(stderr);
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }

  static Watchdog* s_current;
  LPTOP_LEVEL_EXCEPTION_FILTER m_previousFilter = nullptr;
  std::atomic<bool> m_done{false};
  std::atomic<unsigned> m_progress{0};
  std::mutex m_mutex;
  std::string m_label;
  std::thread m_thread;
};

Watchdog* Watchdog::s_current = nullptr;

std::string Narrow(const std::wstring& text, size_t longest = 120) {
  std::string narrow;
  for (wchar_t c : text.substr(0, longest)) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
  if (text.size() > longest) narrow += "...(" + std::to_string(text.size()) + " chars)";
  return narrow;
}

// Dismisses any dialog box that opens on this thread (an edit's pattern tip
// is a message box with a loop of its own), so that no case waits on a user.
LRESULT CALLBACK DismissDialogs(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    wchar_t className[16] = {};
    ::GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16);
    if (wcscmp(className, L"#32770") == 0) ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_CLOSE, 0, 0);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class HostileForms : public ::testing::Test {
 protected:
  void SetUp() override {
    CWindowManagerUI::SetResourcePath(CONTROL_FIXTURE_DIR);
    m_hook = ::SetWindowsHookExW(WH_CBT, DismissDialogs, nullptr, ::GetCurrentThreadId());
  }
  void TearDown() override {
    if (m_hook) ::UnhookWindowsHookEx(m_hook);
    CWindowManagerUI::SetResourcePath(L"");
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ASSERT_TRUE(::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters)));
    // Forms of a few hundred small controls never need this much; a size
    // read from an attribute and trusted would.
    EXPECT_LT(counters.PeakPagefileUsage, 512u << 20) << "peak commit of " << (counters.PeakPagefileUsage >> 20)
                                                       << " MB";
  }

  // Builds the document into the window's manager (the form before it is
  // destroyed), lays it out at several sizes, paints it on screen, layered
  // or off-screen, and drives input and timers over it.
  void Exercise(TestWindow& window, const std::wstring& xml, bool allSizes, const wchar_t* aloneClass = nullptr) {
    CWindowManagerUI& manager = window.manager();
    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 240, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CDialogBuilder builder;
    CControlUI* root = builder.Create(xml.c_str(), nullptr, nullptr, &manager);
    ASSERT_NE(root, nullptr) << Narrow(builder.GetLastErrorMessage());
    ASSERT_TRUE(manager.AttachRootControl(root));
    window.Pump();
    window.PaintAll();

    static const SIZE kSizes[] = {{0, 0}, {1, 1}, {3, 2}, {37, 5}, {700, 12}, {9, 400}, {240, 160}};
    for (const SIZE& size : kSizes) {
      if (!allSizes && size.cx != 0 && size.cx != 240) continue;
      ::SetWindowPos(window.hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      window.PaintAll();
    }
    // Laid out straight into empty and inverted areas, and painted into a
    // bitmap of the control's own.
    static const RECT kAreas[] = {{0, 0, 0, 0}, {50, 50, 10, 10}, {-30000, -30000, 30000, 30000}, {0, 0, 240, 160}};
    DibCanvas canvas(64, 48);
    for (const RECT& area : kAreas) {
      root->SetPos(area);
      root->DoPaint(canvas.dc(), RECT{0, 0, 64, 48});
    }

    static const POINT kPoints[] = {{3, 2}, {120, 10}, {40, 90}, {200, 140}};
    static const WPARAM kKeys[] = {VK_DOWN, VK_END, VK_NEXT, VK_SPACE, VK_RETURN, VK_TAB};
    for (const POINT& point : kPoints) {
      window.Mouse(WM_MOUSEMOVE, point.x, point.y);
      window.Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
      window.Mouse(WM_MOUSEMOVE, point.x + 7, point.y + 3, MK_LBUTTON);
      window.Mouse(WM_LBUTTONUP, point.x + 7, point.y + 3);
      window.Mouse(WM_LBUTTONDBLCLK, point.x, point.y, MK_LBUTTON);
      window.Mouse(WM_LBUTTONUP, point.x, point.y);
      window.Mouse(WM_RBUTTONDOWN, point.x, point.y, MK_RBUTTON);
      window.Mouse(WM_RBUTTONUP, point.x, point.y);
      window.Mouse(WM_CONTEXTMENU, point.x, point.y);
      POINT screen = point;
      ::ClientToScreen(window.hwnd(), &screen);
      window.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
      window.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * 3), MAKELPARAM(screen.x, screen.y));
      for (WPARAM key : kKeys) {
        window.Send(WM_KEYDOWN, key);
        window.Send(WM_KEYUP, key);
      }
      window.Send(WM_CHAR, L'7');
    }
    window.Send(WM_MOUSELEAVE);
    window.Send(WM_KILLFOCUS);
    window.Send(WM_SETFOCUS);
    window.Pump();

    for (int round = 0; round < 3; ++round) {
      std::vector<UINT_PTR> timers;
      for (int i = 0; i < manager.GetTimerCount(); ++i) {
        if (!manager.GetTimerAt(i)->killed) timers.push_back(manager.GetTimerAt(i)->windowTimerId);
      }
      for (UINT_PTR id : timers) window.Send(WM_TIMER, id);
    }
    window.Pump();
    window.PaintAll();
    EachControlAlone(window, aloneClass);
  }

  // A form of many copies gives most of them no room in the window; so each
  // control is also laid out on its own at a tiny, an inverted and a sane
  // size, painted into a bitmap and given events straight: every control,
  // or those of one class. (Events change states and visibility, never the
  // tree, so the controls are listed once.)
  void EachControlAlone(TestWindow& window, const wchar_t* onlyClass) {
    std::vector<CControlUI*> controls;
    CControlUI* root = window.manager().GetRoot();
    if (root) root->FindControl(Collect, &controls, 0);
    if (onlyClass) {
      controls.erase(std::remove_if(controls.begin(), controls.end(),
                                    [onlyClass](CControlUI* c) { return wcscmp(c->GetClass(), onlyClass) != 0; }),
                     controls.end());
    }
    DibCanvas canvas(240, 160);
    static const RECT kAreas[] = {{0, 0, 3, 2}, {60, 30, 10, 10}, {0, 0, 200, 40}};
    static const int kEvents[] = {kEventMouseEnter, kEventButtonDown,  kEventMouseMove, kEventButtonUp,
                                  kEventScrollWheel, kEventKeyDown, kEventTimer, kEventMouseLeave};
    for (CControlUI* control : controls) {
      for (const RECT& area : kAreas) {
        control->SetPos(area);
        control->DoPaint(canvas.dc(), RECT{0, 0, 240, 160});
      }
      // Native text boxes and drop-downs are opened by the clicks through
      // the window, not for every copy.
      bool opensWindows = control->GetInterface(L"Edit") || control->GetInterface(L"DateTime") ||
                          control->GetInterface(L"RichEdit") || control->GetInterface(L"Combo");
      bool fades = control->GetInterface(L"FadeButton") != nullptr;
      for (size_t e = 0; e < sizeof(kEvents) / sizeof(kEvents[0]); ++e) {
        int type = kEvents[e];
        if (opensWindows && (type == kEventButtonDown || type == kEventDoubleClick)) continue;
        // A fade button's enter and leave start timed fades, which the
        // clicks through the window start for a few copies.
        if (fades && (type == kEventMouseEnter || type == kEventMouseLeave)) continue;
        TEventRecord event = {};
        event.type = type;
        event.sender = control;
        event.timestamp = ::GetTickCount();
        event.mousePoint = POINT{type == kEventMouseMove ? 190 : 100, 20};
        event.key = VK_END;
        event.wParam = type == kEventScrollWheel ? SB_LINEDOWN : (type == kEventTimer ? e : 0);
        control->DoEvent(event);
      }
      control->DoPaint(canvas.dc(), RECT{0, 0, 240, 160});
    }
    // No pumping here: hundreds of fade buttons just entered would animate
    // for a long while; their timers end with the form.
    window.PaintAll();
  }

  static CControlUI* CALLBACK Collect(CControlUI* control, LPVOID data) {
    static_cast<std::vector<CControlUI*>*>(data)->push_back(control);
    return nullptr;
  }

  HHOOK m_hook = nullptr;
  Watchdog m_watchdog;
};

// Wine's rich edit text services wrap one long word at a width of a pixel
// or two in quadratic time (4,000 characters take seconds in a bare
// RICHEDIT50W window), which says nothing about this framework; the rich
// edit gets a shorter long text.
std::wstring ForElement(const TElement& element, const std::wstring& value) {
  if (wcscmp(element.name, L"RichEdit") == 0 && value.size() > 300) return value.substr(0, 300);
  return value;
}

const int kValuesPerForm = 5;

// Copies of the element under its usual parent, each with one attribute of
// its own set to one value: per attribute, the values `first` to
// `first + kValuesPerForm - 1` of the table, so that a few forms give every
// attribute every value.
std::wstring CopiesWithOneAttributeEach(const TElement& element, size_t first) {
  const std::vector<std::wstring>& values = HostileValues();
  std::wstring xml = std::wstring(L"<Window>") + element.hostOpen;
  for (size_t v = first; v < first + kValuesPerForm && v < values.size(); ++v) {
    std::wstring escaped = XmlEscaped(ForElement(element, values[v]));
    for (const Names* names : element.names) {
      for (const wchar_t* name : *names) {
        xml += std::wstring(L"<") + element.name + L" " + name + L"=\"" + escaped + L"\">" + element.content +
               L"</" + element.name + L">";
      }
    }
    xml += std::wstring(L"<") + element.name + L" " + kUnknownNames[v % kUnknownNames.size()] + L"=\"" + escaped +
           L"\"/>";
  }
  return xml + element.hostClose + L"</Window>";
}

// Each element of a group, with each of its attributes given every value of
// the table.
class HostileAttributes : public HostileForms, public ::testing::WithParamInterface<std::vector<const wchar_t*>> {};

TEST_P(HostileAttributes, EachOfItsAttributesHostile) {
  Clock::time_point start = Clock::now();
  const std::vector<std::wstring>& values = HostileValues();
  int forms = 0;
  for (const wchar_t* name : GetParam()) {
    const TElement* found = nullptr;
    for (const TElement& element : Elements()) {
      if (wcscmp(element.name, name) == 0) found = &element;
    }
    ASSERT_NE(found, nullptr) << Narrow(name);
    const TElement& element = *found;
    TestWindow plain(240, 160);
    TestWindow layered(240, 160, WS_EX_LAYERED);
    layered.manager().SetBackgroundTransparent(true);
    for (size_t first = 0; first < values.size(); first += kValuesPerForm) {
      std::string label = Narrow(element.name) + " with values " + std::to_string(first) + " to " +
                          std::to_string(first + kValuesPerForm - 1) + " of the table";
      m_watchdog.Enter(label);
      SCOPED_TRACE(label);
      size_t form = first / kValuesPerForm;
      Exercise(form % 2 == 1 ? layered : plain, CopiesWithOneAttributeEach(element, first), form % 2 == 0,
               (std::wstring(element.name) + L"UI").c_str());
      ++forms;
    }
  }
  printf("  %d forms of %zu elements in %.1f s\n", forms, GetParam().size(), SecondsSince(start));
}

// Groups of about equal run time (each one its own test run); together they
// hold every element of the table.
INSTANTIATE_TEST_SUITE_P(Layouts, HostileAttributes,
                         ::testing::Values(std::vector<const wchar_t*>{
                             L"Control", L"Container", L"VerticalLayout", L"HorizontalLayout", L"TileLayout",
                             L"TabLayout", L"AnimationTabLayout", L"ChildLayout", L"ScrollBar"}));
INSTANTIATE_TEST_SUITE_P(Controls, HostileAttributes,
                         ::testing::Values(std::vector<const wchar_t*>{
                             L"Label", L"Text", L"Button", L"FadeButton", L"Option", L"CheckBox", L"RadioButton",
                             L"Progress", L"Slider", L"GifAnim", L"ChartView"}));
INSTANTIATE_TEST_SUITE_P(HostedWindows, HostileAttributes,
                         ::testing::Values(std::vector<const wchar_t*>{L"Edit", L"DateTime", L"RichEdit",
                                                                       L"ActiveX", L"Flash", L"WebBrowser",
                                                                       L"Combo", L"ComboBox"}));
INSTANTIATE_TEST_SUITE_P(Lists, HostileAttributes,
                         ::testing::Values(std::vector<const wchar_t*>{
                             L"List", L"ListHeader", L"ListHeaderItem", L"ListLabelElement", L"ListTextElement",
                             L"ListImageTextElement", L"ListContainerElement", L"TreeView", L"TreeNode"}));

// The smallest forms that showed each fault found by the tests above, on a
// plain and on a layered window.
TEST_F(HostileForms, FormsThatOnceFailed) {
  const std::wstring cases[] = {
      // A long input pattern overflowed the stack when the edit lost the focus.
      L"<Edit regularcheck=\"" + std::wstring(30000, L'x') + L"\"/>",
      // A text padding that puts the text near the 32-bit limits crashed
      // GDI+ when a layered window drew it.
      L"<DateTime textpadding=\"2147483647,2147483647,2147483647,2147483647\"/>",
      L"<Label text=\"abc\" textpadding=\"2147483647,2147483647,2147483647,2147483647\"/>",
  };
  for (const std::wstring& form : cases) {
    for (bool layered : {false, true}) {
      std::string label = Narrow(form) + (layered ? " (layered)" : "");
      m_watchdog.Enter(label);
      SCOPED_TRACE(label);
      TestWindow window(240, 160, layered ? WS_EX_LAYERED : 0);
      window.manager().SetBackgroundTransparent(layered);
      Exercise(window, L"<Window><VerticalLayout>" + form + L"</VerticalLayout></Window>", true);
    }
  }
}

// The element alone under its usual parent, named "subject", built and
// painted in the window.
CControlUI* BuildSubject(TestWindow& window, const TElement& element) {
  std::wstring xml = std::wstring(L"<Window>") + element.hostOpen + L"<" + element.name + L" name=\"subject\">" +
                     element.content + L"</" + element.name + L">" + element.hostClose + L"</Window>";
  CDialogBuilder builder;
  CControlUI* root = builder.Create(xml.c_str(), nullptr, nullptr, &window.manager());
  if (root == nullptr || !window.manager().AttachRootControl(root)) return nullptr;
  window.PaintAll();
  return window.manager().FindControlByName(L"subject");
}

// What code and the user can tell of a control: its common state and every
// pixel of its window, painted afresh.
std::string StateOf(TestWindow& window, CControlUI* control) {
  window.PaintAll();
  RECT pos = control->GetPos();
  std::string state = Narrow(control->GetClass()) + " name=" + Narrow(control->GetName().GetData()) +
                      " text=" + Narrow(control->GetText().GetData()) + " pos=" + std::to_string(pos.left) + "," +
                      std::to_string(pos.top) + "," + std::to_string(pos.right) + "," + std::to_string(pos.bottom) +
                      " visible=" + std::to_string(control->IsVisible()) +
                      " enabled=" + std::to_string(control->IsEnabled());
  DIBSECTION section = {};
  HBITMAP bitmap = window.manager().GetOffscreenBitmap();
  if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(section), &section) != sizeof(section)) {
    return state + " no picture";
  }
  const BYTE* bits = static_cast<const BYTE*>(section.dsBm.bmBits);
  size_t size = static_cast<size_t>(section.dsBm.bmWidthBytes) * section.dsBm.bmHeight;
  return state + " picture=" + std::to_string(std::hash<std::string>()(std::string(bits, bits + size)));
}

// Code may hand SetAttribute a null name, which is ignored, or a null
// value, which reads as the empty text, as the control base does.
TEST_F(HostileForms, NullNamesAndValuesOnEveryElement) {
  for (const TElement& element : Elements()) {
    std::string label = Narrow(element.name) + " given null names and values";
    m_watchdog.Enter(label);
    SCOPED_TRACE(label);
    TestWindow nulls(240, 160);
    TestWindow empties(240, 160);
    CControlUI* withNulls = BuildSubject(nulls, element);
    CControlUI* withEmpties = BuildSubject(empties, element);
    ASSERT_NE(withNulls, nullptr);
    ASSERT_NE(withEmpties, nullptr);

    std::string before = StateOf(nulls, withNulls);
    withNulls->SetAttribute(nullptr, L"x");
    withNulls->SetAttribute(nullptr, nullptr);
    EXPECT_EQ(StateOf(nulls, withNulls), before);

    for (const Names* names : element.names) {
      for (const wchar_t* name : *names) {
        withNulls->SetAttribute(name, nullptr);
        withEmpties->SetAttribute(name, L"");
      }
    }
    EXPECT_EQ(StateOf(nulls, withNulls), StateOf(empties, withEmpties));
  }
}

// A value made of the pieces numbers, lists and colours are read from.
std::wstring RandomValue(std::mt19937& random) {
  const std::vector<std::wstring>& table = HostileValues();
  if (random() % 2 == 0) return table[random() % table.size()];
  static const wchar_t* const kPieces[] = {L"",   L"-", L"0",     L"1",     L"7",    L"2147483647", L"-2147483648",
                                           L"99999999999", L"4294967296", L",", L",", L" ",  L"#", L"FF",
                                           L"true", L"x", L"'", L"=", L"red.png", L"anim.gif"};
  std::wstring value;
  int count = 1 + random() % 8;
  for (int i = 0; i < count; ++i) value += kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))];
  return value;
}

// One element with a few attributes: mostly its own, some of other classes,
// now and then a name no class reads; containers may hold another such
// element instead of their usual children.
std::wstring RandomElement(std::mt19937& random, int depth) {
  const std::vector<TElement>& elements = Elements();
  const TElement& element = elements[random() % elements.size()];
  std::wstring xml = std::wstring(L"<") + element.name;
  int attributes = 1 + random() % 6;
  std::vector<std::wstring> used;
  for (int i = 0; i < attributes; ++i) {
    const Names* names = element.names[random() % element.names.size()];
    int pick = random() % 20;
    if (pick == 0) names = &kUnknownNames;
    if (pick == 1 || pick == 2) names = elements[random() % elements.size()].names.back();
    std::wstring name = (*names)[random() % names->size()];
    std::wstring value = ForElement(element, RandomValue(random));
    // A name given twice is an XML error, refused before any control.
    if (std::find(used.begin(), used.end(), name) != used.end()) continue;
    used.push_back(name);
    xml += L" " + name + L"=\"" + XmlEscaped(value) + L"\"";
  }
  xml += L">";
  if (depth < 2 && *element.content && random() % 3 == 0) {
    xml += RandomElement(random, depth + 1);
  } else {
    xml += element.content;
  }
  xml += std::wstring(L"</") + element.name + L">";
  // Mostly under its usual parent; list items and tree nodes also alone.
  if (random() % 4 == 0) return xml;
  return element.hostOpen + xml + element.hostClose;
}

TEST_F(HostileForms, RandomFormsOfMixedElementsAndValues) {
  std::mt19937 random(20261213);
  Clock::time_point start = Clock::now();
  TestWindow plain(240, 160);
  TestWindow layered(240, 160, WS_EX_LAYERED);
  layered.manager().SetBackgroundTransparent(true);
  const int kForms = 150;
  for (int i = 0; i < kForms; ++i) {
    std::wstring xml = L"<Window><VerticalLayout>";
    int count = 1 + random() % 6;
    for (int j = 0; j < count; ++j) xml += RandomElement(random, 0);
    xml += L"</VerticalLayout></Window>";
    std::string label = "random form #" + std::to_string(i) + ": " + Narrow(xml, 3000);
    m_watchdog.Enter(label);
    SCOPED_TRACE(label);
    Exercise(i % 3 == 0 ? layered : plain, xml, i % 4 == 0);
  }
  printf("  %d random forms in %.1f s\n", kForms, SecondsSince(start));
}

}  // namespace
