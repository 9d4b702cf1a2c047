/*
 * Gives a test a private directory under the system temporary folder and deletes it when the
 * object goes; Write puts bytes into a named file there. Names join the process id and a
 * per-process counter, so parallel test processes and several folders in one process never share a
 * path.
 */
#pragma once

#include <windows.h>

#include <string>

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static int serial = 0;
    m_path = std::wstring(base) + L"zorvik-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(++serial) + L"\\";
    CreateDirectoryW(m_path.c_str(), nullptr);
  }
  ~TempFolder() {
    // Only plain files are deleted, so a subfolder left inside keeps RemoveDirectoryW from
    // removing the folder.
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((m_path + L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((m_path + found.cFileName).c_str());
      } while (FindNextFileW(find, &found));
      FindClose(find);
    }
    RemoveDirectoryW(m_path.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& Path() const { return m_path; }

  bool Write(const wchar_t* name, const std::string& bytes) const {
    HANDLE file = CreateFileW((m_path + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Empty data skips WriteFile; written stays 0, which equals the size.
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
  }

 private:
  std::wstring m_path;
};
