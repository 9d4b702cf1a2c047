/*
 * Windows system queries for module folder and version, MAC address, parent process and time zone,
 * plus text conversion, URL encoding and argument quoting. Folder, version and MAC results go into
 * file-level caches. A later call returns a cached non-empty value without asking the system
 * again, while an empty result never counts as cached and is asked for again. The MAC comes from
 * the default route's adapter when GetBestInterface names one, otherwise from the adapter list by
 * lowest address; both read the list through ReadAdapters.
 */
#include "Utils/sysutil.h"

#include <iphlpapi.h>
#include <shlwapi.h>
#include <tlhelp32.h>
#include <ws2tcpip.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

namespace sysutil {

namespace {

// Caches for the executable's folder and version (null module only) and for the MAC; each counts
// as filled only when not empty.
std::wstring g_exe_dir;
std::wstring g_exe_version;
std::string g_mac;
// Set only once a matching adapter is found, so a failed lookup is tried again on the next call.
bool g_best_adapter_found = false;
std::string g_best_adapter_mac;

std::string FormatMac(const BYTE* address) {
  // Six two-digit groups and five dashes take 17 characters, plus the terminator.
  char text[18];
  std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", address[0], address[1],
                address[2], address[3], address[4], address[5]);
  return text;
}

// The adapter list, grown once when the system asks for a larger buffer; the
// first try fits one adapter record.
std::vector<unsigned char> ReadAdapters() {
  ULONG size = sizeof(IP_ADAPTER_INFO);
  std::vector<unsigned char> buffer(size);
  DWORD rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
  if (rc == ERROR_BUFFER_OVERFLOW) {
    buffer.assign(size, 0);
    rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
  }
  // An empty buffer stands for failure, which FirstAdapter turns into a null list.
  if (rc != NO_ERROR) {
    buffer.clear();
  }
  return buffer;
}

const IP_ADAPTER_INFO* FirstAdapter(const std::vector<unsigned char>& buffer) {
  return buffer.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data());
}

std::string BestAdapterMac() {
  if (g_best_adapter_found) {
    return g_best_adapter_mac;
  }
  in_addr any{};
  if (inet_pton(AF_INET, "0.0.0.0", &any) != 1) {
    return std::string();
  }
  DWORD index = 0;
  if (GetBestInterface(any.S_un.S_addr, &index) != NO_ERROR) {
    return std::string();
  }
  const std::vector<unsigned char> buffer = ReadAdapters();
  // The records form a linked list through Next, all inside buffer, which must stay alive for the
  // walk.
  for (const IP_ADAPTER_INFO* a = FirstAdapter(buffer); a; a = a->Next) {
    if (a->Index == index) {
      g_best_adapter_found = true;
      g_best_adapter_mac = FormatMac(a->Address);
      return g_best_adapter_mac;
    }
  }
  return std::string();
}

std::wstring ModuleFileName(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

}  // namespace

std::string LowestAddressMac(const IP_ADAPTER_INFO* adapters) {
  std::map<std::uint32_t, std::string> by_address;
  for (const IP_ADAPTER_INFO* a = adapters; a; a = a->Next) {
    in_addr address{};
    if (inet_pton(AF_INET, a->IpAddressList.IpAddress.String, &address) != 1 ||
        address.S_un.S_addr == 0) {
      continue;
    }
    by_address[address.S_un.S_addr] = FormatMac(a->Address);
  }
  // std::map keeps its keys ascending, so begin() gives the smallest address.
  return by_address.empty() ? std::string() : by_address.begin()->second;
}

std::wstring GetModuleDir(HMODULE module) {
  if (!module && !g_exe_dir.empty()) {
    return g_exe_dir;
  }
  wchar_t path[MAX_PATH] = {};
  if (!GetModuleFileNameW(module, path, MAX_PATH)) {
    return std::wstring();
  }
  // Strips the last path part: C:\Games\game.exe becomes C:\Games.
  PathRemoveFileSpecW(path);
  if (!module) {
    g_exe_dir = path;
  }
  return path;
}

std::wstring GetModuleVersion(HMODULE module) {
  if (!module && !g_exe_version.empty()) {
    return g_exe_version;
  }
  const std::wstring path = ModuleFileName(module);
  std::wstring version;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) {
    version = L"1.0.0.0";
  } else {
    std::vector<unsigned char> block(2 * static_cast<std::size_t>(size), 0);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT info_size = 0;
    if (GetFileVersionInfoW(path.c_str(), 0, size, block.data()) &&
        VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &info_size) &&
        info && info_size >= sizeof(VS_FIXEDFILEINFO)) {
      wchar_t text[64];
      // Each DWORD holds two parts, high word first: dwFileVersionMS 0x00010002 and
      // dwFileVersionLS 0x00030004 give 1.2.3.4.
      std::swprintf(text, 64, L"%d.%d.%d.%d", HIWORD(info->dwFileVersionMS),
                    LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                    LOWORD(info->dwFileVersionLS));
      version = text;
    }
  }
  // An empty version is stored too, but it fails the cache check above, so it is read again next
  // time.
  if (!module) {
    g_exe_version = version;
  }
  return version;
}

std::string GetMacAddress() {
  if (!g_mac.empty()) {
    return g_mac;
  }
  g_mac = BestAdapterMac();
  // No default-route adapter: fall back to the lowest-address rule over a fresh adapter list.
  if (g_mac.empty()) {
    const std::vector<unsigned char> adapters = ReadAdapters();
    g_mac = LowestAddressMac(FirstAdapter(adapters));
  }
  return g_mac;
}

std::wstring GetParentProcessPath() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return std::wstring();
  }
  const DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  bool found = false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // Finds this process's own entry, which carries the parent's id; a parent id of 0 or no entry
  // gives empty text.
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      found = true;
      break;
    }
  }
  CloseHandle(snapshot);
  if (!found || parent == 0) {
    return std::wstring();
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, parent);
  if (!process) {
    return std::wstring();
  }
  wchar_t path[MAX_PATH] = {};
  // A null module handle asks for the main executable of the parent process.
  const DWORD length = K32GetModuleFileNameExW(process, nullptr, path, MAX_PATH);
  CloseHandle(process);
  return length ? std::wstring(path, length) : std::wstring();
}

std::string GetTimeZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local = *std::localtime(&now);
  std::tm utc = *std::gmtime(&now);
  // mktime reads both broken-down times as local time, so their difference is the offset in
  // seconds: 28800 gives 8 hours and 0 minutes, GMT+08:00; -16200 gives GMT-04:30.
  const long long d =
      static_cast<long long>(std::difftime(std::mktime(&local), std::mktime(&utc)));
  // The sign comes from the whole offset: minus half an hour is GMT-00:30,
  // which formatting the hours alone as a signed number would lose.
  const long long magnitude = d < 0 ? -d : d;
  char text[32];
  std::snprintf(text, sizeof text, "GMT%c%02lld:%02lld", d < 0 ? '-' : '+', magnitude / 3600,
                magnitude % 3600 / 60);
  return text;
}

std::string WideToUtf8(const std::wstring& text) {
  // With length -1 the size counts the terminating null: "abc" gives 4, and the resize below drops
  // it to 3.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    return std::string();
  }
  std::string utf8(static_cast<std::size_t>(size), '\0');
  if (!WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &utf8[0], size, nullptr, nullptr)) {
    return std::string();
  }
  utf8.resize(static_cast<std::size_t>(size) - 1);
  return utf8;
}

std::wstring Utf8ToWide(const std::string& text) {
  // The same two-pass scheme as WideToUtf8, with the terminator counted and then trimmed.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 0) {
    return std::wstring();
  }
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  if (!MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], size)) {
    return std::wstring();
  }
  wide.resize(static_cast<std::size_t>(size) - 1);
  return wide;
}

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string UrlEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Example: "a b/é" becomes "a+b%2F%C3%A9", with the é written as its two UTF-8 bytes.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~') {
      encoded += c;
    } else if (byte == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      // High nibble first, in upper-case hex.
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0f];
    }
  }
  return encoded;
}

std::wstring QuoteArgument(const std::wstring& text) {
  if (text.find_first_of(L" \t\"") == std::wstring::npos) {
    return text;
  }
  // Backslashes are literal except in a run that ends at a double quote,
  // where each one must be doubled; the closing quote counts as such an end.
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : text) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // A quote needs its preceding backslashes doubled, plus one to escape itself: a "b" becomes
      // "a \"b\"".
      quoted.append(2 * backslashes + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, L'\\');
  quoted += L'"';
  return quoted;
}

}  // namespace sysutil
