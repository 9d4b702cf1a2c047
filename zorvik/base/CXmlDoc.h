#pragma once

#include <windows.h>

#include "base/CXmlNode.h"
#include "base/ZipReader.h"

namespace Zorvik {

// One interface document, parsed in place: names, values and texts are
// pointers into the document's own text, so nodes taken from it are valid only
// until the next load or the document's end. The first failure is kept as a
// message and the text where it happened; nothing is thrown.
class CXmlDoc {
 public:
  // Files and zip entries above this size are refused before they are read.
  static constexpr DWORD kMaxFileSize = 0x400000;
  // Deeper nesting is a parse error rather than a stack overflow.
  static constexpr int kMaxDepth = 256;
  static constexpr int kMaxErrorMessage = 99;
  static constexpr int kMaxErrorLocation = 49;

  CXmlDoc();
  ~CXmlDoc();
  CXmlDoc(const CXmlDoc&) = delete;
  CXmlDoc& operator=(const CXmlDoc&) = delete;

  bool LoadFromString(const wchar_t* text);
  // The bytes are UTF-8, with or without a byte-order mark, whatever the
  // encoding argument says.
  bool LoadFromMem(const BYTE* data, DWORD length, int encoding = 0);
  // Reads the file from the resource folder, or from the resource zip when
  // one is set.
  bool LoadFromFile(const wchar_t* fileName, int encoding = 0);
  // The same document as `other` holds, without reading or parsing it again.
  bool LoadCopyOf(const CXmlDoc& other);
  void Release();

  // The first top-level element; an invalid node when there is none.
  CXmlNode GetRoot() const;
  // UTF-16 units of the loaded text; 0 with nothing loaded.
  DWORD GetTextLength() const { return static_cast<DWORD>(m_end - m_text); }

  const wchar_t* GetLastErrorMessage() const { return m_errorMessage; }
  const wchar_t* GetLastErrorLocation() const { return m_errorLocation; }

 private:
  friend class CXmlNode;

  // Offsets count UTF-16 units from the text's start; child, sibling and
  // parent are element indices, 0 meaning none.
  struct TElement {
    DWORD name;
    DWORD child;
    DWORD next;
    DWORD parent;
    DWORD data;
  };

  static bool IsNameChar(wchar_t ch);
  bool LoadFromFolder(const wchar_t* fileName);
  bool LoadFromZip(const wchar_t* fileName);
  bool LoadZipEntry(TZipArchiveHandle* zip, const wchar_t* fileName);
  bool Parse();
  bool ParseLevel(wchar_t*& p, DWORD parent, int depth);
  bool DecodeUntil(wchar_t*& p, wchar_t stop);
  bool Reserve(DWORD capacity);
  DWORD NewElement();
  bool Fail(const wchar_t* message, const wchar_t* location);
  void ClearError();

  wchar_t* m_text;
  wchar_t* m_end;
  TElement* m_elements;
  DWORD m_count;
  DWORD m_capacity;
  wchar_t m_errorMessage[kMaxErrorMessage + 1];
  wchar_t m_errorLocation[kMaxErrorLocation + 1];
};

}  // namespace Zorvik
