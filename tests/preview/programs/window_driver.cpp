// Drives the windows of other programs for the process tests: finds them by
// class and caption, reads message boxes, captures pixels off the display and
// sends messages and input. Commands come one JSON array per line on stdin;
// each gets one JSON object per line on stdout.
//
//   ["find", class|null, caption|null, timeout_ms, pid?]  first visible top-level match
//   ["info", hwnd]                                  rectangles, style, caption
//   ["children", hwnd]                              the direct child windows, placed in the parent's client area
//   ["gone", hwnd, timeout_ms]                      waits until the window is gone
//   ["box", hwnd]                                   a message box's text and buttons
//   ["capture", hwnd, path]                         client area as a 32-bit .bmp
//   ["send", hwnd, msg, wParam, lParam]             SendMessageW, gives the result
//   ["post", hwnd, msg, wParam, lParam]
//   ["hittest", hwnd, x, y]                         WM_NCHITTEST at a client point
//   ["click", hwnd, x, y]                           real mouse input at a client point
//   ["drag", hwnd, x0, y0, x1, y1, steps]           button held from one point to another
//   ["move"|"down"|"up", hwnd, x, y]                the mouse moved there, or the left button
//                                                   pressed or released there
//   ["userclick", hwnd, x, y]                       a click there as a user makes it on a window
//                                                   behind others: it is not brought forward first,
//                                                   so a window that holds the capture takes it
//   ["wheel", hwnd, x, y, delta, ctrl?]             with Ctrl held down when asked
//   ["key", hwnd, vk, alt?]                         a key pressed and released, e.g. ["key", h, 115, true]
//   ["park"]                                        the cursor to the screen's bottom-right corner
//   ["focus", hwnd]                                 the window with the keyboard focus in hwnd's thread
//   ["mousecapture", hwnd]                          the window holding the mouse capture in hwnd's thread
//   ["focuskey", hwnd, vk]                          a key posted to that focus window
//   ["type", hwnd, text]                            characters posted to that focus window
//   ["chord", hwnd, [vk, ...]]                      keys pressed in order and released in reverse on the
//                                                   real keyboard, e.g. Ctrl+V; the window comes forward first
//   ["clipboard", text]                             the clipboard holds that text (and nothing else)
//   ["remote", hwnd, msg, wParam, hex]              SendMessageW with lParam pointing at a copy of the
//                                                   bytes in the window's process; gives the bytes after
//   ["workarea", hwnd]                              work area of the window's monitor
//   ["start", command line]                         starts a program with exactly that command line
//   ["wait", pid, timeout_ms]                       exit code of a program started here
//   ["idle", pid, timeout_ms]                       waits until that program waits for input
#include <windows.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

std::wstring Widen(const std::string& text) {
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[4096] = {};
  // Cross-process WM_GETTEXT is marshalled, so this reads other programs' windows too.
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  return text;
}

json RectJson(const RECT& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

HWND HandleOf(const json& value) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(value.get<unsigned long long>())); }

struct FindQuery {
  const std::wstring* className;
  const std::wstring* caption;
  DWORD pid;  // 0 = any process
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto* query = reinterpret_cast<FindQuery*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (query->pid != 0 && pid != query->pid) return TRUE;
  if (query->className && ClassOf(window) != *query->className) return TRUE;
  if (query->caption && TextOf(window) != *query->caption) return TRUE;
  query->found = window;
  return FALSE;
}

json Info(HWND window) {
  if (!IsWindow(window)) return {{"hwnd", 0}};
  RECT windowRect, client;
  ::GetWindowRect(window, &windowRect);
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return {{"hwnd", reinterpret_cast<UINT_PTR>(window)},
          {"pid", pid},
          {"class", Narrow(ClassOf(window))},
          {"caption", Narrow(TextOf(window))},
          {"rect", RectJson(windowRect)},
          {"client", json::array({origin.x, origin.y, origin.x + client.right, origin.y + client.bottom})},
          {"style", static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE))},
          {"exstyle", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE))},
          {"visible", IsWindowVisible(window) != FALSE},
          {"zoomed", IsZoomed(window) != FALSE}};
}

json Find(const json& cmd) {
  std::wstring className, caption;
  FindQuery query = {nullptr, nullptr, 0, nullptr};
  if (cmd.size() > 4) query.pid = cmd.at(4).get<DWORD>();
  if (!cmd.at(1).is_null()) {
    className = Widen(cmd.at(1).get<std::string>());
    query.className = &className;
  }
  if (!cmd.at(2).is_null()) {
    caption = Widen(cmd.at(2).get<std::string>());
    query.caption = &caption;
  }
  DWORD deadline = GetTickCount() + cmd.at(3).get<DWORD>();
  for (;;) {
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
    if (query.found || static_cast<LONG>(GetTickCount() - deadline) >= 0) break;
    Sleep(20);
  }
  return Info(query.found);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
  return TRUE;
}

json Children(HWND window) {
  if (!IsWindow(window)) return {{"error", "no window"}};
  std::vector<HWND> descendants;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&descendants));
  json children = json::array();
  for (HWND child : descendants) {
    if (GetParent(child) != window) continue;
    RECT rect;
    ::GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    children.push_back({{"hwnd", reinterpret_cast<UINT_PTR>(child)},
                        {"class", Narrow(ClassOf(child))},
                        {"caption", Narrow(TextOf(child))},
                        {"rect", RectJson(rect)},
                        {"style", static_cast<unsigned long>(GetWindowLongW(child, GWL_STYLE))},
                        {"visible", IsWindowVisible(child) != FALSE}});
  }
  return {{"children", children}};
}

// A message box keeps its text in a static child and one button per choice.
json Box(HWND box) {
  std::vector<HWND> children;
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
  json texts = json::array(), buttons = json::array();
  bool hasIcon = false;
  for (HWND child : children) {
    std::wstring cls = ClassOf(child);
    LONG style = GetWindowLongW(child, GWL_STYLE);
    if (_wcsicmp(cls.c_str(), L"Button") == 0) {
      buttons.push_back({{"text", Narrow(TextOf(child))}, {"id", GetDlgCtrlID(child)}});
    } else if (_wcsicmp(cls.c_str(), L"Static") == 0) {
      if ((style & SS_TYPEMASK) == SS_ICON) {
        hasIcon = hasIcon || IsWindowVisible(child);
      } else {
        std::wstring text = TextOf(child);
        if (!text.empty()) texts.push_back(Narrow(text));
      }
    }
  }
  json info = Info(box);
  info["texts"] = texts;
  info["buttons"] = buttons;
  info["icon"] = hasIcon;
  return info;
}

bool SaveBitmap(const std::wstring& path, int width, int height, const void* bits) {
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  DWORD imageSize = static_cast<DWORD>(width) * height * 4;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + imageSize;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = -height;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  info.biSizeImage = imageSize;
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) && WriteFile(out, &info, sizeof info, &written, nullptr) &&
            WriteFile(out, bits, imageSize, &written, nullptr);
  CloseHandle(out);
  return ok;
}

// Reads the client area off the display. A program may still be pushing its
// first frame to the X server, so the capture is repeated until two in a row
// agree.
json Capture(const json& cmd) {
  HWND window = HandleOf(cmd.at(1));
  if (!IsWindow(window)) return {{"error", "no window"}};
  RECT client;
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return {{"error", "empty client area"}};

  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  size_t size = static_cast<size_t>(width) * height * 4;
  std::vector<char> previous;
  for (int attempt = 0; attempt < 40; ++attempt) {
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const char* now = static_cast<const char*>(bits);
    if (!previous.empty() && memcmp(previous.data(), now, size) == 0) break;
    previous.assign(now, now + size);
    Sleep(100);
  }
  bool saved = SaveBitmap(Widen(cmd.at(2).get<std::string>()), width, height, bits);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!saved) return {{"error", "cannot write the bitmap"}};
  return {{"width", width}, {"height", height}};
}

POINT ToScreen(HWND window, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(window, &p);
  return p;
}

void SendMouse(DWORD flags, LONG screenX, LONG screenY, DWORD data = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute coordinates are 0..65535 over the primary screen.
  input.mi.dx = MulDiv(screenX, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
  input.mi.dy = MulDiv(screenY, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void Settle() { Sleep(60); }

// A pop-up the window owns (a drop-down) keeps the focus it took: taking it
// back would close it between a press and its release.
void BringForward(HWND window) {
  HWND foreground = GetForegroundWindow();
  if (foreground != window && GetAncestor(foreground, GA_ROOTOWNER) != window) {
    SetForegroundWindow(window);
    Settle();
  }
}

// Real mouse input goes to whatever window is under the cursor, so the
// target must be the top window there.
bool Uncovered(HWND window, POINT screen) {
  return GetAncestor(WindowFromPoint(screen), GA_ROOT) == window;
}

// One step of mouse input at a client point: a move, then the left button
// pressed or released when asked, for tests that look between the steps.
json MouseStep(const json& cmd, DWORD button, bool forward = true) {
  HWND window = HandleOf(cmd.at(1));
  POINT p = ToScreen(window, cmd.at(2).get<int>(), cmd.at(3).get<int>());
  if (forward) BringForward(window);
  if (!Uncovered(window, p)) return {{"error", "another window covers the point"}};
  SendMouse(MOUSEEVENTF_MOVE, p.x, p.y);
  Settle();
  if (button != 0) {
    SendMouse(button, p.x, p.y);
    Settle();
  }
  return {{"ok", true}};
}

json Click(const json& cmd, bool forward = true) {
  json pressed = MouseStep(cmd, MOUSEEVENTF_LEFTDOWN, forward);
  if (pressed.contains("error")) return pressed;
  return MouseStep(cmd, MOUSEEVENTF_LEFTUP, forward);
}

json Drag(const json& cmd) {
  HWND window = HandleOf(cmd.at(1));
  POINT from = ToScreen(window, cmd.at(2).get<int>(), cmd.at(3).get<int>());
  POINT to = ToScreen(window, cmd.at(4).get<int>(), cmd.at(5).get<int>());
  int steps = cmd.size() > 6 ? cmd.at(6).get<int>() : 8;
  if (steps < 1) steps = 1;
  BringForward(window);
  if (!Uncovered(window, from)) return {{"error", "another window covers the point"}};
  SendMouse(MOUSEEVENTF_MOVE, from.x, from.y);
  Settle();
  SendMouse(MOUSEEVENTF_LEFTDOWN, from.x, from.y);
  Settle();
  for (int i = 1; i <= steps; ++i) {
    SendMouse(MOUSEEVENTF_MOVE, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    Settle();
  }
  SendMouse(MOUSEEVENTF_LEFTUP, to.x, to.y);
  Settle();
  return {{"ok", true}};
}

void SendKey(WORD vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// Two clicks at one client point within the double-click time.
json DoubleClick(const json& cmd) {
  for (int i = 0; i < 2; ++i) {
    json clicked = Click(cmd);
    if (clicked.contains("error")) return clicked;
  }
  return {{"ok", true}};
}

// Real keyboard input: the key goes down and up, and reaches whatever
// window of the foreground program has the keyboard focus.
json UserKey(const json& cmd) {
  BringForward(HandleOf(cmd.at(1)));
  WORD vk = cmd.at(2).get<WORD>();
  SendKey(vk, false);
  Settle();
  SendKey(vk, true);
  Settle();
  return {{"ok", true}};
}

// Real keyboard input of a text, one character at a time.
json UserType(const json& cmd) {
  BringForward(HandleOf(cmd.at(1)));
  for (wchar_t ch : Widen(cmd.at(2).get<std::string>())) {
    INPUT input[2] = {};
    for (int i = 0; i < 2; ++i) {
      input[i].type = INPUT_KEYBOARD;
      input[i].ki.wScan = ch;
      input[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, input, sizeof input[0]);
    Settle();
  }
  return {{"ok", true}};
}

json Wheel(const json& cmd) {
  HWND window = HandleOf(cmd.at(1));
  POINT p = ToScreen(window, cmd.at(2).get<int>(), cmd.at(3).get<int>());
  bool control = cmd.size() > 5 && cmd.at(5).get<bool>();
  BringForward(window);
  if (!Uncovered(window, p)) return {{"error", "another window covers the point"}};
  SendMouse(MOUSEEVENTF_MOVE, p.x, p.y);
  Settle();
  // Ctrl goes through the real keyboard so that the program's key state
  // sees it held, as it does for a wheel turned with Ctrl down.
  if (control) {
    SendKey(VK_CONTROL, false);
    Settle();
  }
  SendMouse(MOUSEEVENTF_WHEEL, p.x, p.y, static_cast<DWORD>(cmd.at(4).get<int>()));
  Settle();
  if (control) {
    SendKey(VK_CONTROL, true);
    Settle();
  }
  return {{"ok", true}};
}

// The window of hwnd's thread that has the keyboard focus (hwnd itself when
// none has): a native child of a form while it is being edited.
HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus) return info.hwndFocus;
  return window;
}

// The window of hwnd's thread that holds the mouse capture, or none.
HWND CaptureOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndCapture;
}

json FocusKey(const json& cmd) {
  HWND target = FocusOf(HandleOf(cmd.at(1)));
  WORD vk = cmd.at(2).get<WORD>();
  LPARAM down = 1 | static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  LPARAM up = down | (KF_REPEAT << 16) | (KF_UP << 16);
  bool posted = PostMessageW(target, WM_KEYDOWN, vk, down) && PostMessageW(target, WM_KEYUP, vk, up);
  return {{"ok", posted}};
}

json Type(const json& cmd) {
  HWND target = FocusOf(HandleOf(cmd.at(1)));
  std::wstring text = Widen(cmd.at(2).get<std::string>());
  for (wchar_t ch : text) {
    if (!PostMessageW(target, WM_CHAR, ch, 1)) return {{"error", "cannot post to the focus window"}};
  }
  return {{"ok", true}};
}

// A key combination goes through the real keyboard as one batch: the
// program sees the modifiers held in its key state exactly while the other
// keys go down, whatever it is busy with meanwhile.
json Chord(const json& cmd) {
  HWND window = HandleOf(cmd.at(1));
  std::vector<WORD> keys = cmd.at(2).get<std::vector<WORD>>();
  BringForward(window);
  if (GetForegroundWindow() != window) return {{"error", "the window is not in front"}};
  std::vector<INPUT> inputs;
  for (size_t i = 0; i < 2 * keys.size(); ++i) {
    bool up = i >= keys.size();
    WORD vk = up ? keys[2 * keys.size() - 1 - i] : keys[i];
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  }
  UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Settle();
  return {{"ok", sent == inputs.size()}};
}

json Clipboard(const json& cmd) {
  std::wstring text = Widen(cmd.at(1).get<std::string>());
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory == nullptr) return {{"error", "out of memory"}};
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return {{"error", "cannot open the clipboard"}};
  }
  EmptyClipboard();
  bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!set) {
    GlobalFree(memory);
    return {{"error", "cannot set the clipboard"}};
  }
  return {{"ok", true}};
}

// For messages whose lParam points at a record (MCM_HITTEST and the like):
// the record is copied into the window's process, the message sent, and the
// record read back.
json Remote(const json& cmd) {
  HWND window = HandleOf(cmd.at(1));
  std::string hex = cmd.at(4).get<std::string>();
  std::vector<unsigned char> bytes(hex.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (process == nullptr) return {{"error", "cannot open the window's process"}};
  void* remote = VirtualAllocEx(process, nullptr, bytes.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  json answer;
  if (remote == nullptr || !WriteProcessMemory(process, remote, bytes.data(), bytes.size(), nullptr)) {
    answer = {{"error", "cannot write into the window's process"}};
  } else {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, cmd.at(2).get<UINT>(), static_cast<WPARAM>(cmd.at(3).get<long long>()),
                        reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 10000, &result);
    ReadProcessMemory(process, remote, bytes.data(), bytes.size(), nullptr);
    std::string out;
    char digits[3];
    for (unsigned char byte : bytes) {
      snprintf(digits, sizeof digits, "%02x", byte);
      out += digits;
    }
    answer = {{"result", static_cast<long long>(static_cast<LONG_PTR>(result))}, {"bytes", out}};
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return answer;
}

// Keys are posted to the window rather than typed: they reach its message
// loop like typed keys, but no other window on the shared display can take
// them away. With Alt they come as system keys, as Alt+F4 does.
json Key(const json& cmd) {
  HWND window = HandleOf(cmd.at(1));
  WORD vk = cmd.at(2).get<WORD>();
  bool alt = cmd.size() > 3 && cmd.at(3).get<bool>();
  LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  LPARAM down = 1 | scan | (alt ? KF_ALTDOWN << 16 : 0);
  LPARAM up = down | (KF_REPEAT << 16) | (KF_UP << 16);
  bool posted = PostMessageW(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down) &&
                PostMessageW(window, alt ? WM_SYSKEYUP : WM_KEYUP, vk, up);
  return {{"ok", posted}};
}

json Gone(const json& cmd) {
  HWND window = HandleOf(cmd.at(1));
  DWORD deadline = GetTickCount() + cmd.at(2).get<DWORD>();
  while (IsWindow(window) && static_cast<LONG>(GetTickCount() - deadline) < 0) Sleep(20);
  return {{"gone", !IsWindow(window)}};
}

json WorkArea(const json& cmd) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(HandleOf(cmd.at(1)), MONITOR_DEFAULTTONEAREST), &info);
  return {{"work", RectJson(info.rcWork)}, {"monitor", RectJson(info.rcMonitor)}};
}

// Processes started by "start", by id, until "wait" sees them end.
std::map<DWORD, HANDLE> g_started;

// The command line is passed on untouched: quotes and runs of blanks are
// part of what the tests check.
json Start(const json& cmd) {
  std::wstring commandLine = Widen(cmd.at(1).get<std::string>());
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return {{"error", "CreateProcess failed"}, {"code", GetLastError()}};
  }
  CloseHandle(process.hThread);
  g_started[process.dwProcessId] = process.hProcess;
  return {{"pid", process.dwProcessId}};
}

json Wait(const json& cmd) {
  auto found = g_started.find(cmd.at(1).get<DWORD>());
  if (found == g_started.end()) return {{"error", "not started here"}};
  if (WaitForSingleObject(found->second, cmd.at(2).get<DWORD>()) != WAIT_OBJECT_0) return {{"running", true}};
  DWORD code = 0;
  GetExitCodeProcess(found->second, &code);
  CloseHandle(found->second);
  g_started.erase(found);
  return {{"running", false}, {"exitcode", code}};
}

json Idle(const json& cmd) {
  auto found = g_started.find(cmd.at(1).get<DWORD>());
  if (found == g_started.end()) return {{"error", "not started here"}};
  return {{"idle", WaitForInputIdle(found->second, cmd.at(2).get<DWORD>()) == 0}};
}

json Run(const json& cmd) {
  const std::string name = cmd.at(0).get<std::string>();
  if (name == "find") return Find(cmd);
  if (name == "info") return Info(HandleOf(cmd.at(1)));
  if (name == "children") return Children(HandleOf(cmd.at(1)));
  if (name == "gone") return Gone(cmd);
  if (name == "box") return Box(HandleOf(cmd.at(1)));
  if (name == "capture") return Capture(cmd);
  if (name == "send" || name == "post") {
    HWND window = HandleOf(cmd.at(1));
    UINT msg = cmd.at(2).get<UINT>();
    WPARAM wParam = static_cast<WPARAM>(cmd.at(3).get<long long>());
    LPARAM lParam = static_cast<LPARAM>(cmd.at(4).get<long long>());
    if (name == "post") return {{"ok", PostMessageW(window, msg, wParam, lParam) != FALSE}};
    DWORD_PTR result = 0;
    BOOL ok = SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_NORMAL, 10000, &result) != 0;
    return {{"ok", ok != FALSE}, {"result", static_cast<long long>(static_cast<LONG_PTR>(result))}};
  }
  if (name == "hittest") {
    HWND window = HandleOf(cmd.at(1));
    POINT p = ToScreen(window, cmd.at(2).get<int>(), cmd.at(3).get<int>());
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y), SMTO_NORMAL, 10000, &result);
    return {{"result", static_cast<long long>(static_cast<LONG_PTR>(result))}};
  }
  if (name == "click") return Click(cmd);
  if (name == "doubleclick") return DoubleClick(cmd);
  if (name == "userkey") return UserKey(cmd);
  if (name == "usertype") return UserType(cmd);
  if (name == "show") {
    HWND window = HandleOf(cmd.at(1));
    ShowWindow(window, cmd.at(2).get<int>());
    return {{"ok", true}};
  }
  if (name == "userclick") return Click(cmd, false);
  if (name == "move") return MouseStep(cmd, 0);
  if (name == "down") return MouseStep(cmd, MOUSEEVENTF_LEFTDOWN);
  if (name == "up") return MouseStep(cmd, MOUSEEVENTF_LEFTUP);
  if (name == "drag") return Drag(cmd);
  if (name == "wheel") return Wheel(cmd);
  if (name == "key") return Key(cmd);
  if (name == "focus") return Info(FocusOf(HandleOf(cmd.at(1))));
  if (name == "mousecapture") return Info(CaptureOf(HandleOf(cmd.at(1))));
  if (name == "focuskey") return FocusKey(cmd);
  if (name == "type") return Type(cmd);
  if (name == "chord") return Chord(cmd);
  if (name == "clipboard") return Clipboard(cmd);
  if (name == "remote") return Remote(cmd);
  if (name == "workarea") return WorkArea(cmd);
  if (name == "park") {
    // Out of the way of forms (centred) and of other tests' windows (top-left).
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    return {{"ok", true}};
  }
  if (name == "start") return Start(cmd);
  if (name == "wait") return Wait(cmd);
  if (name == "idle") return Idle(cmd);
  return {{"error", "unknown command " + name}};
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    json reply;
    try {
      reply = Run(json::parse(line));
    } catch (const std::exception& error) {
      reply = {{"error", error.what()}};
    }
    std::cout << reply.dump() << std::endl;
  }
  // A program that a failed test left running must not outlive the test.
  for (auto& started : g_started) {
    TerminateProcess(started.second, 255);
    CloseHandle(started.second);
  }
  return 0;
}
