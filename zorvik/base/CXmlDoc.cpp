#include "base/CXmlDoc.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/CWideString.h"
#include "base/Utf8ToWide.h"

namespace Zorvik {

namespace {

const DWORD kFirstCapacity = 500;
// Interface files spend 50 to 100 characters on an element; fewer than 32
// is rare, and then the array just grows.
const DWORD kCharactersPerElement = 32;

// Every character from U+0001 to U+0020 is a blank. Ahead of the parse
// position the text holds no NUL but its terminator (the parser writes NULs
// only behind it), so the terminator alone ends every scan.
inline bool IsBlank(wchar_t ch) { return static_cast<unsigned>(ch) - 1u < 0x20u; }

inline void SkipBlanks(wchar_t*& p) {
  while (IsBlank(*p)) ++p;
}

// ASCII letters, digits, '_' and ':'.
struct TAsciiNameChars {
  bool table[0x80];
  constexpr TAsciiNameChars() : table() {
    for (int ch = 0; ch < 0x80; ++ch) {
      table[ch] = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                  ch == ':';
    }
  }
};
constexpr TAsciiNameChars kAsciiNameChars;

struct TEntity {
  const wchar_t* name;  // between '&' and ';', ';' included
  int length;
  wchar_t value;
};

const TEntity kEntities[] = {
    {L"amp;", 4, L'&'}, {L"lt;", 3, L'<'}, {L"gt;", 3, L'>'}, {L"quot;", 5, L'"'}, {L"apos;", 5, L'\''},
};

// The character that the entity behind an '&' stands for, with the length
// of its name and ';'; 0 when p starts none of the five. A mismatch ends
// each comparison, so nothing past the text's terminator is read.
wchar_t MatchEntity(const wchar_t* p, int* length) {
  for (const TEntity& entity : kEntities) {
    int matched = 0;
    while (matched < entity.length && p[matched] == entity.name[matched]) ++matched;
    if (matched == entity.length) {
      *length = entity.length;
      return entity.value;
    }
  }
  return 0;
}

}  // namespace

// Letters and digits of any script, '_' and ':'.
bool CXmlDoc::IsNameChar(wchar_t ch) {
  if (ch < 0x80) return kAsciiNameChars.table[ch];
  return iswalnum(ch) != 0;
}

CXmlDoc::CXmlDoc() : m_text(nullptr), m_end(nullptr), m_elements(nullptr), m_count(0), m_capacity(0) {
  ClearError();
}

CXmlDoc::~CXmlDoc() { Release(); }

void CXmlDoc::Release() {
  free(m_text);
  free(m_elements);
  m_text = m_end = nullptr;
  m_elements = nullptr;
  m_count = m_capacity = 0;
}

void CXmlDoc::ClearError() {
  m_errorMessage[0] = 0;
  m_errorLocation[0] = 0;
}

bool CXmlDoc::Fail(const wchar_t* message, const wchar_t* location) {
  wcsncpy(m_errorMessage, message, kMaxErrorMessage);
  m_errorMessage[kMaxErrorMessage] = 0;
  int n = 0;
  if (location) {
    // The location may lie in the parsed text, which ends at m_end.
    for (; n < kMaxErrorLocation && (m_end == nullptr || location + n < m_end) && location[n]; ++n) {
      m_errorLocation[n] = location[n];
    }
  }
  m_errorLocation[n] = 0;
  return false;
}

CXmlNode CXmlDoc::GetRoot() const {
  if (m_count < 2) return CXmlNode();
  return CXmlNode(this, 1);
}

bool CXmlDoc::LoadFromString(const wchar_t* text) {
  Release();
  ClearError();
  if (text == nullptr) text = L"";
  size_t length = wcslen(text);
  if (length >= SIZE_MAX / sizeof(wchar_t)) return Fail(L"Out of memory", nullptr);
  m_text = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
  if (m_text == nullptr) return Fail(L"Out of memory", nullptr);
  memcpy(m_text, text, (length + 1) * sizeof(wchar_t));
  m_end = m_text + length;
  return Parse();
}

bool CXmlDoc::LoadCopyOf(const CXmlDoc& other) {
  if (&other == this) return true;
  Release();
  ClearError();
  if (other.m_text == nullptr) return Fail(L"Nothing loaded", nullptr);
  // Elements hold offsets into the text, so both copy as they are.
  size_t units = static_cast<size_t>(other.m_end - other.m_text) + 1;
  m_text = static_cast<wchar_t*>(malloc(units * sizeof(wchar_t)));
  m_elements = static_cast<TElement*>(malloc((other.m_count ? other.m_count : 1) * sizeof(TElement)));
  if (m_text == nullptr || m_elements == nullptr) {
    Release();
    return Fail(L"Out of memory", nullptr);
  }
  memcpy(m_text, other.m_text, units * sizeof(wchar_t));
  memcpy(m_elements, other.m_elements, other.m_count * sizeof(TElement));
  m_end = m_text + (units - 1);
  m_count = m_capacity = other.m_count;
  return true;
}

bool CXmlDoc::LoadFromMem(const BYTE* data, DWORD length, int) {
  Release();
  ClearError();
  if (data == nullptr) length = 0;
  if (length > 2 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
    data += 3;
    length -= 3;
  }
  // No input converts to more UTF-16 units than it has bytes.
  if (length > static_cast<DWORD>(INT_MAX) || length >= SIZE_MAX / sizeof(wchar_t)) {
    return Fail(L"Out of memory", nullptr);
  }
  m_text = static_cast<wchar_t*>(malloc((static_cast<size_t>(length) + 1) * sizeof(wchar_t)));
  if (m_text == nullptr) return Fail(L"Out of memory", nullptr);
  // The document is a NUL-terminated text, so a NUL among the bytes ends it
  // just as it ends a string given to LoadFromString.
  int wide = Utf8ToWide(data, static_cast<int>(length), m_text, true);
  if (wide < 0) {
    Release();
    return Fail(L"Could not convert text", nullptr);
  }
  m_text[wide] = 0;
  m_end = m_text + wide;
  return Parse();
}

bool CXmlDoc::LoadZipEntry(TZipArchiveHandle* zip, const wchar_t* fileName) {
  int index = -1;
  TZipEntryInfo info;
  int found = FindZipEntry(zip, fileName, &index, &info);
  if (found != kZipOk || index < 0) {
    // The reader refuses an entry above its size cap as inconsistent, yet
    // still describes it: to the user that is a file too large.
    bool aboveCap = found == kZipBadLocalHeader && index >= 0 && info.uncompressedSize > kZipMaxEntrySize;
    return Fail(aboveCap ? L"File too large" : L"Could not find ziped file", nullptr);
  }
  DWORD size = info.uncompressedSize;
  if (size == 0) return Fail(L"File is empty", nullptr);
  if (size > kMaxFileSize) return Fail(L"File too large", nullptr);
  BYTE* bytes = static_cast<BYTE*>(malloc(size));
  if (bytes == nullptr) return Fail(L"Out of memory", nullptr);
  int result = UnzipEntry(zip, index, bytes, size);
  if (result != kZipOk && result != kZipMoreData) {
    free(bytes);
    return Fail(L"Could not unzip file", nullptr);
  }
  bool loaded = LoadFromMem(bytes, size);
  free(bytes);
  return loaded;
}

bool CXmlDoc::Reserve(DWORD capacity) {
  if (capacity > SIZE_MAX / sizeof(TElement)) return false;
  void* elements = realloc(m_elements, capacity * sizeof(TElement));
  if (elements == nullptr) return false;
  m_elements = static_cast<TElement*>(elements);
  m_capacity = capacity;
  return true;
}

DWORD CXmlDoc::NewElement() {
  if (m_count == m_capacity) {
    DWORD capacity = m_capacity + m_capacity / 2 + kFirstCapacity;
    if (capacity < m_capacity || !Reserve(capacity)) return 0;
  }
  TElement& element = m_elements[m_count];
  element.name = element.child = element.next = element.parent = element.data = 0;
  return m_count++;
}

bool CXmlDoc::Parse() {
  m_count = 0;
  m_capacity = 0;
  // Each growth of a large array copies it into fresh memory, which costs
  // more than parsing: a large text starts with room for the elements that
  // interface files usually hold. Rooms never used are never touched.
  DWORD expected = static_cast<DWORD>((m_end - m_text) / kCharactersPerElement);
  if (!Reserve(expected > kFirstCapacity ? expected : kFirstCapacity)) {
    Release();
    return Fail(L"Out of memory", nullptr);
  }
  // Element 0 is reserved so that index 0 can mean "none".
  if (NewElement() != 0) {
    Release();
    return Fail(L"Out of memory", nullptr);
  }
  wchar_t* p = m_text;
  SkipBlanks(p);
  if (ParseLevel(p, 0, 1)) return true;
  Release();
  return false;
}

// Decodes the five entities in place up to `stop` or the end of the text and
// leaves p there; false at the end. A shorter result is NUL-terminated with
// the gap behind it filled with blanks, so the text after it still reads as
// before.
bool CXmlDoc::DecodeUntil(wchar_t*& p, wchar_t stop) {
  // Most runs hold no entity: nothing moves until the first '&'.
  wchar_t ch;
  while ((ch = *p) != stop && ch != L'&' && ch != 0) ++p;
  if (ch != L'&') return ch != 0;
  wchar_t* out = p;
  while ((ch = *p) != stop && ch != 0) {
    int length = 0;
    wchar_t decoded = ch == L'&' ? MatchEntity(p + 1, &length) : 0;
    if (decoded) {
      *out++ = decoded;
      p += 1 + length;
    } else {
      *out++ = *p++;
    }
  }
  if (out < p) {
    *out++ = 0;
    while (out < p) *out++ = L' ';
  }
  return ch != 0;
}

// Only the terminator of the text is a NUL at or ahead of p (see IsBlank),
// so `*p == 0` is the end of the text everywhere below.
bool CXmlDoc::ParseLevel(wchar_t*& p, DWORD parent, int depth) {
  DWORD previous = 0;
  for (;;) {
    if (*p == 0) {
      // Only the first top-level element may stop short of its end tag.
      if (parent <= 1) return true;
      return Fail(L"Expected start tag", p);
    }
    SkipBlanks(p);
    if (*p != L'<') return Fail(L"Expected start tag", p);
    if (p[1] == L'/') return true;
    *p++ = 0;
    SkipBlanks(p);

    // Comments and declarations are dropped whole.
    if (*p == L'!' || *p == L'?') {
      wchar_t closer = *p == L'!' ? L'-' : L'?';
      while (*p != 0 && !(p[0] == closer && p[1] == L'>')) ++p;
      if (*p != 0) p += 2;
      SkipBlanks(p);
      continue;
    }

    if (depth > kMaxDepth) return Fail(L"Elements nested too deeply", p);
    DWORD element = NewElement();
    if (element == 0) return Fail(L"Out of memory", p);
    m_elements[element].name = static_cast<DWORD>(p - m_text);
    m_elements[element].parent = parent;
    if (previous == 0) {
      m_elements[parent].child = element;
    } else {
      m_elements[previous].next = element;
    }
    previous = element;

    const wchar_t* name = p;
    while (IsNameChar(*p)) ++p;
    if (*p == 0) return Fail(L"Error parsing element name", p);
    wchar_t* nameEnd = p;

    if (*p != L'>') {
      // Whatever follows the name separates it from the attributes, even a
      // '/': so an empty element needs a blank before its "/>".
      *p++ = 0;
      SkipBlanks(p);
      while (*p != 0 && *p != L'/' && *p != L'>') {
        while (IsNameChar(*p)) ++p;
        wchar_t* attributeNameEnd = p;
        SkipBlanks(p);
        if (*p != L'=') return Fail(L"Error while parsing attributes", p);
        *attributeNameEnd = 0;
        *p++ = 0;
        SkipBlanks(p);
        if (*p != L'"') return Fail(L"Expected attribute value", p);
        ++p;
        if (!DecodeUntil(p, L'"')) return Fail(L"Error while parsing attribute string", p);
        *p++ = 0;
        SkipBlanks(p);
      }
    }

    SkipBlanks(p);
    if (p[0] == L'/' && p[1] == L'>') {
      m_elements[element].data = static_cast<DWORD>(p - m_text);
      *p = 0;
      p += 2;
    } else {
      if (*p != L'>') return Fail(L"Expected start-tag closing", p);
      ++p;
      // The tag is read: the name can end here, before any way out below.
      *nameEnd = 0;
      m_elements[element].data = static_cast<DWORD>(p - m_text);
      DecodeUntil(p, L'<');
      if (*p == 0) {
        if (parent <= 1) return true;
        return Fail(L"Expected end-tag start", p);
      }
      if (p[1] != L'/') {
        if (!ParseLevel(p, element, depth + 1)) return false;
        // The text ended inside the root, which may lack its end tag.
        if (*p == 0) return true;
      }
      *p = 0;
      p += 2;
      SkipBlanks(p);
      size_t nameLength = static_cast<size_t>(nameEnd - name);
      if (wcsncmp(p, name, nameLength) != 0) return Fail(L"Unmatched closing tag", p);
      p += nameLength;
      SkipBlanks(p);
      if (*p != L'>') return Fail(L"Unmatched closing tag", p);
      ++p;
    }
    SkipBlanks(p);
  }
}

}  // namespace Zorvik
