/*
 * Shares GDI font handles between equal font descriptions, with a count of users per handle.
 * Acquire looks the description up by a string key and either counts one more user or creates the
 * font. Release counts down and deletes the handle when its last user gives it back.
 */
#include "core/CFontHandlePool.h"

namespace Zorvik {

CFontHandlePool::~CFontHandlePool() {
  // Deletes each pooled handle once, whatever its count of users.
  for (auto& shared : m_byHandle) ::DeleteObject(shared.first);
}

std::wstring CFontHandlePool::KeyOf(const wchar_t* face, int size, bool bold, bool underline, bool italic) {
  std::wstring key = face ? face : L"";
  // The face cannot hold a NUL, so the style after it cannot be mistaken
  // for part of another face.
  key.push_back(L'\0');
  key += std::to_wstring(size);
  key.push_back(bold ? L'b' : L'-');
  key.push_back(underline ? L'u' : L'-');
  key.push_back(italic ? L'i' : L'-');
  return key;
}

HFONT CFontHandlePool::Acquire(const wchar_t* face, int size, bool bold, bool underline, bool italic,
                               const LOGFONTW& description) {
  std::wstring key = KeyOf(face, size, bold, underline, italic);
  auto found = m_byKey.find(key);
  if (found != m_byKey.end()) {
    // No new GDI object is made; the caller's `description` is not used on a hit.
    ++m_byHandle[found->second].users;
    return found->second;
  }
  HFONT font = ::CreateFontIndirectW(&description);
  if (font == nullptr) return nullptr;
  m_byKey.emplace(key, font);
  m_byHandle.emplace(font, TShared{key, 1});
  return font;
}

void CFontHandlePool::Release(HFONT font) {
  if (font == nullptr) return;
  auto found = m_byHandle.find(font);
  if (found == m_byHandle.end()) {
    ::DeleteObject(font);
    return;
  }
  // The key goes with the handle, so a later Acquire of the same description creates a fresh font.
  if (--found->second.users > 0) return;
  m_byKey.erase(found->second.key);
  m_byHandle.erase(found);
  ::DeleteObject(font);
}

}  // namespace Zorvik
