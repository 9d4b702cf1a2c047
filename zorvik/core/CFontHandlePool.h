#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

namespace Zorvik {

// The GDI fonts behind one manager's font entries. Entries with the same
// face, size and style share one handle, made by the first and deleted with
// the last: a form that includes the same file thousands of times declares
// the same font thousands of times, and each handle counts against the
// process's GDI quota.
//
// Threads: the UI thread of the owning manager.
class CFontHandlePool {
 public:
  CFontHandlePool() = default;
  ~CFontHandlePool();
  CFontHandlePool(const CFontHandlePool&) = delete;
  CFontHandlePool& operator=(const CFontHandlePool&) = delete;

  // The handle for this description, made from `description` when no entry
  // holds one yet; null when the font cannot be made. Every handle given
  // out is given back once with Release.
  HFONT Acquire(const wchar_t* face, int size, bool bold, bool underline, bool italic,
                const LOGFONTW& description);
  // One user less; the last one deletes the handle. Handles the pool did
  // not make are deleted at once.
  void Release(HFONT font);

 private:
  struct TShared {
    std::wstring key;
    int users;
  };

  static std::wstring KeyOf(const wchar_t* face, int size, bool bold, bool underline, bool italic);

  std::unordered_map<std::wstring, HFONT> m_byKey;
  std::unordered_map<HFONT, TShared> m_byHandle;
};

}  // namespace Zorvik
