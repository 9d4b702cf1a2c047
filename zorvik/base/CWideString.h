#pragma once

#include <windows.h>

namespace Zorvik {

// Wide-character text with room for short texts inline, so that names,
// attribute values and notification types need no heap block.
class CWideString {
 public:
  // Texts shorter than this many characters stay in the inline buffer.
  static constexpr int kInlineLimit = 63;

  CWideString();
  CWideString(const wchar_t* text, int length = -1);
  CWideString(const CWideString& other);
  ~CWideString();

  CWideString& operator=(const CWideString& other);
  CWideString& operator=(const wchar_t* text);

  int GetLength() const;
  bool IsEmpty() const;
  void Empty();
  const wchar_t* GetData() const { return m_text; }
  bool IsInline() const { return m_text == m_inline; }

  void Assign(const wchar_t* text, int length = -1);
  void Assign(const CWideString& other);
  void Append(const CWideString& other);
  void Append(const wchar_t* text);
  void Append(wchar_t ch);

  bool operator==(const CWideString& other) const;
  bool operator==(const wchar_t* text) const;
  bool operator!=(const CWideString& other) const { return !(*this == other); }
  bool operator!=(const wchar_t* text) const { return !(*this == text); }
  int Compare(const wchar_t* text) const;

  void MakeLower();
  CWideString Left(int n) const;
  CWideString Mid(int position, int n = -1) const;
  CWideString Right(int n) const;

  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* text, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int Replace(const wchar_t* oldText, const wchar_t* newText);

  // Both return the length of the new text, or -1 when formatting failed
  // (the text is then left as it was).
  int Format(const wchar_t* format, ...);
  // Formats into a 64-character buffer: longer results are cut to 63 characters.
  int SmallFormat(const wchar_t* format, ...);

 private:
  bool AppendChars(const wchar_t* text, int length);

  wchar_t* m_text;
  wchar_t m_inline[kInlineLimit + 1];
};

}  // namespace Zorvik
