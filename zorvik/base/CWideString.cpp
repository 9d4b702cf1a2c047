#include "base/CWideString.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace Zorvik {

namespace {

const wchar_t kEmpty[] = L"";

// Byte size of a heap block for `length` characters and the NUL, or 0 when
// that does not fit the address space.
size_t HeapBytes(int length) {
  if (length < 0 || length > (INT_MAX - 1) / 2) return 0;
  return static_cast<size_t>(length) * sizeof(wchar_t) + sizeof(wchar_t);
}

}  // namespace

CWideString::CWideString() : m_text(m_inline) { m_inline[0] = 0; }

CWideString::CWideString(const wchar_t* text, int length) : m_text(m_inline) {
  m_inline[0] = 0;
  Assign(text, length);
}

CWideString::CWideString(const CWideString& other) : m_text(m_inline) {
  m_inline[0] = 0;
  Assign(other.m_text);
}

CWideString::~CWideString() {
  if (m_text != m_inline) free(m_text);
}

CWideString& CWideString::operator=(const CWideString& other) {
  if (this != &other) Assign(other.m_text);
  return *this;
}

CWideString& CWideString::operator=(const wchar_t* text) {
  Assign(text);
  return *this;
}

int CWideString::GetLength() const { return static_cast<int>(wcslen(m_text)); }

bool CWideString::IsEmpty() const { return m_text[0] == 0; }

void CWideString::Empty() {
  if (m_text != m_inline) free(m_text);
  m_text = m_inline;
  m_inline[0] = 0;
}

void CWideString::Assign(const wchar_t* text, int length) {
  if (text == nullptr) text = kEmpty;
  // Never read past the text's own end, whatever length was asked for.
  length = length < 0 ? static_cast<int>(wcslen(text))
                      : static_cast<int>(wcsnlen(text, static_cast<size_t>(length)));

  if (length < kInlineLimit) {
    // The source may lie in our own heap block, so copy before freeing it.
    memmove(m_inline, text, length * sizeof(wchar_t));
    m_inline[length] = 0;
    if (m_text != m_inline) free(m_text);
    m_text = m_inline;
    return;
  }

  // A source inside our own text is never longer than it, so the block is
  // only reallocated for foreign sources.
  if (m_text == m_inline || GetLength() < length) {
    size_t bytes = HeapBytes(length);
    if (bytes == 0) return;
    void* block = m_text == m_inline ? malloc(bytes) : realloc(m_text, bytes);
    if (block == nullptr) return;
    m_text = static_cast<wchar_t*>(block);
  }
  memmove(m_text, text, length * sizeof(wchar_t));
  m_text[length] = 0;
}

void CWideString::Assign(const CWideString& other) {
  if (this != &other) Assign(other.m_text);
}

bool CWideString::AppendChars(const wchar_t* text, int length) {
  int current = GetLength();
  if (length <= 0) return true;
  if (length > INT_MAX - current) return false;
  int combined = current + length;
  if (combined >= kInlineLimit) {
    // The text may be a piece of ourselves: keep its offset across a realloc.
    bool ours = text >= m_text && text <= m_text + current;
    size_t offset = ours ? static_cast<size_t>(text - m_text) : 0;
    size_t bytes = HeapBytes(combined);
    if (bytes == 0) return false;
    if (m_text == m_inline) {
      wchar_t* block = static_cast<wchar_t*>(malloc(bytes));
      if (block == nullptr) return false;
      memcpy(block, m_inline, (current + 1) * sizeof(wchar_t));
      m_text = block;
    } else {
      void* block = realloc(m_text, bytes);
      if (block == nullptr) return false;
      m_text = static_cast<wchar_t*>(block);
    }
    if (ours) text = m_text + offset;
  }
  memmove(m_text + current, text, length * sizeof(wchar_t));
  m_text[combined] = 0;
  return true;
}

void CWideString::Append(const CWideString& other) {
  AppendChars(other.m_text, other.GetLength());
}

void CWideString::Append(const wchar_t* text) {
  if (text == nullptr) return;
  AppendChars(text, static_cast<int>(wcslen(text)));
}

void CWideString::Append(wchar_t ch) {
  if (ch == 0) return;
  wchar_t one[2] = {ch, 0};
  AppendChars(one, 1);
}

bool CWideString::operator==(const CWideString& other) const {
  return wcscmp(m_text, other.m_text) == 0;
}

bool CWideString::operator==(const wchar_t* text) const {
  return wcscmp(m_text, text ? text : kEmpty) == 0;
}

int CWideString::Compare(const wchar_t* text) const {
  int result = wcscmp(m_text, text ? text : kEmpty);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void CWideString::MakeLower() { _wcslwr(m_text); }

CWideString CWideString::Left(int n) const {
  int length = GetLength();
  if (n < 0) n = 0;
  if (n > length) n = length;
  return CWideString(m_text, n);
}

CWideString CWideString::Mid(int position, int n) const {
  int length = GetLength();
  if (position < 0 || position > length) return CWideString();
  if (n < 0 || n > length - position) n = length - position;
  if (n <= 0) return CWideString();
  return CWideString(m_text + position, n);
}

CWideString CWideString::Right(int n) const {
  int length = GetLength();
  if (n < 0) n = 0;
  if (n > length) n = length;
  return CWideString(m_text + length - n, n);
}

int CWideString::Find(wchar_t ch, int start) const {
  if (ch == 0 || start < 0 || start > GetLength()) return -1;
  const wchar_t* hit = wcschr(m_text + start, ch);
  return hit ? static_cast<int>(hit - m_text) : -1;
}

int CWideString::Find(const wchar_t* text, int start) const {
  if (text == nullptr || start < 0 || start > GetLength()) return -1;
  if (text[0] == 0) return start;
  const wchar_t* hit = wcsstr(m_text + start, text);
  return hit ? static_cast<int>(hit - m_text) : -1;
}

int CWideString::ReverseFind(wchar_t ch) const {
  if (ch == 0) return -1;
  const wchar_t* hit = wcsrchr(m_text, ch);
  return hit ? static_cast<int>(hit - m_text) : -1;
}

int CWideString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  // An empty pattern would match forever.
  if (oldText == nullptr || oldText[0] == 0) return 0;
  if (newText == nullptr) newText = kEmpty;
  // Searching on after each inserted text is the same as searching the
  // original text on after each replaced occurrence, so one pass will do.
  CWideString result;
  int count = 0;
  size_t oldLength = wcslen(oldText);
  const wchar_t* rest = m_text;
  for (const wchar_t* hit = wcsstr(rest, oldText); hit; hit = wcsstr(rest, oldText)) {
    if (!result.AppendChars(rest, static_cast<int>(hit - rest))) return 0;
    result.Append(newText);
    rest = hit + oldLength;
    ++count;
  }
  if (count == 0) return 0;
  result.Append(rest);
  Assign(result.m_text);
  return count;
}

int CWideString::Format(const wchar_t* format, ...) {
  if (format == nullptr) return -1;
  va_list args;
  va_start(args, format);
  va_list counting;
  va_copy(counting, args);
  int length = _vscwprintf(format, counting);
  va_end(counting);
  if (length < 0 || HeapBytes(length) == 0) {
    va_end(args);
    return -1;
  }
  wchar_t* buffer = static_cast<wchar_t*>(calloc(length + 1, sizeof(wchar_t)));
  if (buffer == nullptr) {
    va_end(args);
    return -1;
  }
  _vsnwprintf(buffer, length + 1, format, args);
  va_end(args);
  Assign(buffer, length);
  free(buffer);
  return GetLength();
}

int CWideString::SmallFormat(const wchar_t* format, ...) {
  if (format == nullptr) return -1;
  wchar_t buffer[kInlineLimit + 1] = {0};
  va_list args;
  va_start(args, format);
  // Bounded: a longer result is cut rather than written past the buffer.
  _vsnwprintf(buffer, kInlineLimit, format, args);
  va_end(args);
  buffer[kInlineLimit] = 0;
  int length = static_cast<int>(wcslen(buffer));
  // Don't leave half of a surrogate pair at the cut.
  if (length == kInlineLimit && IS_HIGH_SURROGATE(buffer[length - 1])) buffer[--length] = 0;
  Assign(buffer, length);
  return length;
}

}  // namespace Zorvik
