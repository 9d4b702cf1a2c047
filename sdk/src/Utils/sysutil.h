// Small system helpers over Windows services. None of them throws or logs:
// a failed system call gives an empty or fixed text and the caller decides.
// The caches below are filled once, normally on the loading thread, and read
// without a lock afterwards.
#pragma once

#include <windows.h>

#include <string>

struct _IP_ADAPTER_INFO;

namespace sysutil {

// Folder of the module's file without a trailing backslash (a drive root keeps
// it); a null module means the process's executable, whose folder is cached.
std::wstring GetModuleDir(HMODULE module);
// "a.b.c.d" of the file version; 1.0.0.0 for a file without a version
// resource, empty when the resource can't be read. Cached for a null module.
std::wstring GetModuleVersion(HMODULE module);
// "00-1A-2B-3C-4D-5E" of the default route's adapter, else of the adapter
// with the lowest IPv4 address counted last octet first; empty when none.
std::string GetMacAddress();
// Without a default route: the MAC of the listed adapter whose first IPv4
// address, its network-order bytes read as a little-endian number (so the
// last octet weighs most), is the smallest; 0.0.0.0 doesn't count, and of
// two adapters with one address the later wins. Empty when none qualifies.
std::string LowestAddressMac(const _IP_ADAPTER_INFO* adapters);
// Full path of the parent process's executable; empty when it has exited or
// can't be opened.
std::wstring GetParentProcessPath();
// Offset of local standard time from UTC, as "GMT+08:00" or "GMT-00:30".
std::string GetTimeZone();

std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);
// A-Z as a-z; every other byte, UTF-8 included, as it is.
std::string LowerAscii(std::string text);
// Letters, digits and "-_.~" stay, a blank becomes "+", every other byte %XX.
std::string UrlEncode(const std::string& text);
// One command-line argument that the Windows argument rules read back whole:
// text without a blank, tab or double quote stays as it is, other text is
// put in double quotes with its quotes and the backslashes before them
// escaped.
std::wstring QuoteArgument(const std::wstring& text);

}  // namespace sysutil
