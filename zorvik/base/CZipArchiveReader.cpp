#include "CZipArchiveReader.h"

#include <cstring>
#include <vector>

namespace Zorvik {

namespace {

constexpr DWORD kEndRecordSignature = 0x06054B50;
constexpr DWORD kCentralHeaderSignature = 0x02014B50;
constexpr DWORD kLocalHeaderSignature = 0x04034B50;
constexpr DWORD kEndRecordSize = 22;
constexpr DWORD kCentralHeaderSize = 46;
constexpr DWORD kLocalHeaderSize = 30;
// Only this many bytes at the end are searched, so an archive comment close
// to its 65,535-byte limit hides the end record.
constexpr uint64_t kEndRecordSearchSpan = 65535;
constexpr DWORD kSearchWindow = 1028;
constexpr DWORD kSearchStep = 1024;
constexpr WORD kExtendedTimestampId = 0x5455;  // "UT"
constexpr WORD kFlagDataDescriptor = 0x0008;
constexpr WORD kMethodStored = 0;
constexpr WORD kMethodDeflated = 8;
// Searched names are limited like Windows paths.
constexpr size_t kMaxSearchName = 256;

WORD Le16(const uint8_t* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD Le32(const uint8_t* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

char FoldAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Stored names of any length are compared whole, never cut to a buffer.
bool SameNameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

FILETIME UnixTimeToFileTime(int32_t seconds) {
  // FILETIME counts 100 ns steps since 1601-01-01 UTC.
  const int64_t kUnixEpochAsFileTime = 116444736000000000LL;
  uint64_t ticks = static_cast<uint64_t>(kUnixEpochAsFileTime + int64_t{seconds} * 10000000);
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(ticks);
  ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return ft;
}

DWORD FileAttributesFromExternal(DWORD external) {
  const DWORD kUnixDirectory = 1u << 30;
  const DWORD kUnixOwnerWrite = 1u << 23;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if ((external & kUnixDirectory) || (external & FILE_ATTRIBUTE_DIRECTORY)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  }
  attributes |= external & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  if ((external & FILE_ATTRIBUTE_READONLY) || !(external & kUnixOwnerWrite)) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  return attributes;
}

// The search name in the ANSI code page with "\" as "/"; false for a name
// too long or not convertible, which no entry can match.
// The slashes are turned before the conversion: in double-byte code pages a
// character's second byte may be 0x5C, and that byte must stay as it is.
bool SearchKeyFromWide(const WCHAR* name, std::string* key) {
  size_t length = wcsnlen(name, kMaxSearchName);
  if (length >= kMaxSearchName) return false;
  key->clear();
  if (length == 0) return true;
  std::wstring forward(name, length);
  for (WCHAR& c : forward) {
    if (c == L'\\') c = L'/';
  }
  int wide = static_cast<int>(length);
  int bytes = WideCharToMultiByte(CP_ACP, 0, forward.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  key->resize(bytes);
  bytes = WideCharToMultiByte(CP_ACP, 0, forward.data(), wide, &(*key)[0], bytes, nullptr, nullptr);
  if (bytes <= 0) return false;
  key->resize(bytes);
  return true;
}

// Names longer than the description holds are cut.
void WideNameFromAnsi(const std::string& name, WCHAR (&out)[MAX_PATH]) {
  out[0] = 0;
  if (name.empty()) return;
  int length = static_cast<int>(name.size());
  int wide = MultiByteToWideChar(CP_ACP, 0, name.data(), length, nullptr, 0);
  if (wide <= 0) return;
  std::vector<WCHAR> converted(wide);
  wide = MultiByteToWideChar(CP_ACP, 0, name.data(), length, converted.data(), wide);
  if (wide <= 0) return;
  size_t keep = static_cast<size_t>(wide) < MAX_PATH - 1 ? wide : MAX_PATH - 1;
  memcpy(out, converted.data(), keep * sizeof(WCHAR));
  out[keep] = 0;
}

void ClearInfo(TZipEntryInfo* info) {
  if (!info) return;
  memset(info, 0, sizeof(*info));
  info->index = -1;
}

}  // namespace

CZipArchiveReader::CZipArchiveReader() {
  ClearInfo(&m_cachedInfo);
}

int CZipArchiveReader::Open(const void* source, DWORD length, DWORD mode) {
  if (m_opened) return kZipAlreadyOpen;
  int rc;
  switch (mode) {
    case kZipFromHandle:
      rc = m_source.OpenHandle(const_cast<HANDLE>(source));
      break;
    case kZipFromFileName:
      rc = m_source.OpenFileName(static_cast<const WCHAR*>(source));
      break;
    case kZipFromMemory:
      rc = m_source.OpenMemory(source, length);
      break;
    default:
      return kZipBadArgument;
  }
  if (rc != kZipOk) return rc;
  uint64_t endPos = 0;
  if ((rc = FindEndRecord(&endPos)) != kZipOk) return rc;
  if ((rc = ReadEndRecord(endPos)) != kZipOk) return rc;
  if ((rc = GoToFirstEntry()) != kZipOk) return rc;
  m_opened = true;
  return kZipOk;
}

int CZipArchiveReader::FindEndRecord(uint64_t* pos) {
  uint64_t size = m_source.GetSize();
  uint64_t span = size < kEndRecordSearchSpan ? size : kEndRecordSearchSpan;
  uint8_t window[kSearchWindow];
  // Windows overlap by 4 bytes so that a signature across two is still seen.
  for (uint64_t back = 4; back < span;) {
    back = back + kSearchStep < span ? back + kSearchStep : span;
    uint64_t start = size - back;
    DWORD length = static_cast<DWORD>(back < kSearchWindow ? back : kSearchWindow);
    if (!m_source.ReadAt(start, window, length)) return kZipReadFailed;
    for (DWORD i = length - 4 + 1; i-- > 0;) {
      if (Le32(window + i) != kEndRecordSignature) continue;
      // An archive with nothing in front of its end record holds no entry.
      if (start + i == 0) return kZipReadFailed;
      *pos = start + i;
      return kZipOk;
    }
  }
  return kZipReadFailed;
}

int CZipArchiveReader::ReadEndRecord(uint64_t pos) {
  uint8_t record[kEndRecordSize];
  if (!m_source.ReadAt(pos, record, sizeof(record))) return kZipReadFailed;
  WORD thisDisk = Le16(record + 4);
  WORD centralDisk = Le16(record + 6);
  WORD entriesHere = Le16(record + 8);
  WORD entriesTotal = Le16(record + 10);
  uint64_t centralSize = Le32(record + 12);
  uint64_t centralOffset = Le32(record + 16);
  if (thisDisk != 0 || centralDisk != 0 || entriesHere != entriesTotal) return kZipMalformed;
  // The central directory ends where the end record starts; anything more in
  // front of it than its offset says is data prepended to the archive.
  if (pos < centralOffset + centralSize) return kZipMalformed;
  m_entryCount = entriesTotal;
  m_correction = pos - (centralOffset + centralSize);
  m_centralStart = centralOffset + m_correction;
  return kZipOk;
}

int CZipArchiveReader::GoToFirstEntry() {
  m_cursor.entry = 0;
  m_cursor.headerPos = m_centralStart;
  if (m_entryCount == 0) return kZipOk;
  return ReadCurrentHeader();
}

int CZipArchiveReader::GoToNextEntry() {
  if (m_cursor.entry >= m_entryCount) return kZipEntryNotFound;
  const TCentralHeader& h = m_cursor.header;
  m_cursor.headerPos += uint64_t{kCentralHeaderSize} + h.nameLength + h.extraLength + h.commentLength;
  ++m_cursor.entry;
  if (m_cursor.entry == m_entryCount) return kZipEntryNotFound;
  return ReadCurrentHeader();
}

int CZipArchiveReader::GoToEntry(DWORD index) {
  if (index >= m_entryCount) return kZipBadArgument;
  int rc = kZipOk;
  if (index < m_cursor.entry || m_cursor.entry >= m_entryCount) rc = GoToFirstEntry();
  while (rc == kZipOk && m_cursor.entry < index) rc = GoToNextEntry();
  return rc;
}

int CZipArchiveReader::ReadCurrentHeader() {
  uint8_t raw[kCentralHeaderSize];
  if (!m_source.ReadAt(m_cursor.headerPos, raw, sizeof(raw))) return kZipReadFailed;
  if (Le32(raw) != kCentralHeaderSignature) return kZipMalformed;
  TCentralHeader& h = m_cursor.header;
  h.versionMadeBy = Le16(raw + 4);
  h.versionNeeded = Le16(raw + 6);
  h.flags = Le16(raw + 8);
  h.method = Le16(raw + 10);
  h.dosTime = Le16(raw + 12);
  h.dosDate = Le16(raw + 14);
  h.crc = Le32(raw + 16);
  h.compressedSize = Le32(raw + 20);
  h.uncompressedSize = Le32(raw + 24);
  h.nameLength = Le16(raw + 28);
  h.extraLength = Le16(raw + 30);
  h.commentLength = Le16(raw + 32);
  h.firstDisk = Le16(raw + 34);
  h.internalAttributes = Le16(raw + 36);
  h.externalAttributes = Le32(raw + 38);
  h.localHeaderOffset = Le32(raw + 42);
  return kZipOk;
}

bool CZipArchiveReader::ReadCurrentName(std::string* name) {
  name->resize(m_cursor.header.nameLength);
  if (name->empty()) return true;
  return m_source.ReadAt(m_cursor.headerPos + kCentralHeaderSize, &(*name)[0],
                         m_cursor.header.nameLength);
}

// Checks the current entry's local header against its central one and tells
// where its extra field lies; the entry's data follows that field.
bool CZipArchiveReader::CheckLocalHeader(uint64_t* extraPos, WORD* extraLength) {
  const TCentralHeader& h = m_cursor.header;
  uint64_t localPos = uint64_t{h.localHeaderOffset} + m_correction;
  uint8_t raw[kLocalHeaderSize];
  if (!m_source.ReadAt(localPos, raw, sizeof(raw))) return false;
  if (Le32(raw) != kLocalHeaderSignature) return false;
  WORD flags = Le16(raw + 6);
  WORD method = Le16(raw + 8);
  if (method != h.method || (method != kMethodStored && method != kMethodDeflated)) return false;
  if (!(flags & kFlagDataDescriptor) &&
      (Le32(raw + 14) != h.crc || Le32(raw + 18) != h.compressedSize ||
       Le32(raw + 22) != h.uncompressedSize)) {
    return false;
  }
  WORD nameLength = Le16(raw + 26);
  if (nameLength != h.nameLength) return false;
  *extraLength = Le16(raw + 28);
  *extraPos = localPos + kLocalHeaderSize + nameLength;
  return true;
}

// Whether the current entry's data lies inside the archive and its size is
// one a caller may allocate.
bool CZipArchiveReader::EntryDataFits(uint64_t dataPos) {
  const TCentralHeader& h = m_cursor.header;
  if (h.uncompressedSize > kZipMaxEntrySize) return false;
  if (h.method == kMethodStored && h.compressedSize != h.uncompressedSize) return false;
  uint64_t size = m_source.GetSize();
  return dataPos <= size && h.compressedSize <= size - dataPos;
}

int CZipArchiveReader::Find(const WCHAR* name, int* index, TZipEntryInfo* info) {
  if (index) *index = -1;
  ClearInfo(info);
  if (!name) return kZipBadArgument;
  std::string key;
  if (!SearchKeyFromWide(name, &key)) return kZipEntryNotFound;

  TCursor saved = m_cursor;
  std::string stored;
  bool found = false;
  int rc = GoToFirstEntry();
  for (; rc == kZipOk && m_cursor.entry < m_entryCount; rc = GoToNextEntry()) {
    if (m_cursor.header.nameLength != key.size()) continue;
    if (!ReadCurrentName(&stored)) break;
    if (SameNameIgnoringAsciiCase(stored, key)) {
      found = true;
      break;
    }
  }
  // A directory that breaks off before a match holds no such entry either.
  if (!found) {
    m_cursor = saved;
    return kZipEntryNotFound;
  }

  // The next unzip of this entry starts again from its first byte.
  CloseEntry();
  int entry = static_cast<int>(m_cursor.entry);
  if (index) *index = entry;
  if (m_cachedInfo.index == entry) {
    if (info) *info = m_cachedInfo;
    return kZipOk;
  }
  TZipEntryInfo described;
  rc = DescribeCurrentEntry(&described);
  if (info) *info = described;
  if (rc == kZipOk) m_cachedInfo = described;
  return rc;
}

int CZipArchiveReader::DescribeCurrentEntry(TZipEntryInfo* info) {
  ClearInfo(info);
  const TCentralHeader& h = m_cursor.header;
  info->index = static_cast<int>(m_cursor.entry);
  std::string name;
  if (ReadCurrentName(&name)) WideNameFromAnsi(name, info->name);
  FILETIME dosTime = {};
  DosDateTimeToFileTime(h.dosDate, h.dosTime, &dosTime);
  info->accessTime = info->creationTime = info->modificationTime = dosTime;
  info->compressedSize = h.compressedSize;
  info->uncompressedSize = h.uncompressedSize;
  info->attributes = FileAttributesFromExternal(h.externalAttributes);

  uint64_t extraPos = 0;
  WORD extraLength = 0;
  if (!CheckLocalHeader(&extraPos, &extraLength)) return kZipBadLocalHeader;
  std::vector<uint8_t> extra(extraLength);
  if (!m_source.ReadAt(extraPos, extra.data(), extraLength)) return kZipBadLocalExtra;
  if (extraLength > 4) ReadExtendedTimes(extra.data(), extraLength, info);
  if (!EntryDataFits(extraPos + extraLength)) return kZipBadLocalHeader;
  return kZipOk;
}

// The extended-timestamp block holds a flag byte and then the modification,
// access and creation times whose flag bits (0, 1, 2) are set, as 32-bit Unix
// times. Only times that lie wholly inside the block are taken.
void CZipArchiveReader::ReadExtendedTimes(const uint8_t* extra, DWORD length, TZipEntryInfo* info) {
  DWORD pos = 0;
  while (length - pos >= 4) {
    WORD id = Le16(extra + pos);
    DWORD blockLength = Le16(extra + pos + 2);
    pos += 4;
    if (blockLength > length - pos) return;
    if (id == kExtendedTimestampId && blockLength >= 1) {
      const uint8_t* block = extra + pos;
      BYTE flags = block[0];
      DWORD at = 1;
      FILETIME* targets[] = {&info->modificationTime, &info->accessTime, &info->creationTime};
      for (int bit = 0; bit < 3; ++bit) {
        if (!(flags & (1 << bit))) continue;
        if (blockLength - at < 4) return;
        *targets[bit] = UnixTimeToFileTime(static_cast<int32_t>(Le32(block + at)));
        at += 4;
      }
      return;
    }
    pos += blockLength;
  }
}

int CZipArchiveReader::Unzip(int index, void* buffer, DWORD size) {
  if (m_openEntry != -1 && m_openEntry != index) CloseEntry();
  if (index < 0 || static_cast<DWORD>(index) >= m_entryCount) return kZipBadArgument;
  if (!buffer && size > 0) return kZipBadArgument;
  if (m_openEntry != index) {
    uint64_t extraPos = 0;
    WORD extraLength = 0;
    if (GoToEntry(static_cast<DWORD>(index)) != kZipOk || !CheckLocalHeader(&extraPos, &extraLength)) {
      return kZipEntryUnreadable;
    }
    uint64_t dataPos = extraPos + extraLength;
    if (!EntryDataFits(dataPos)) return kZipEntryUnreadable;
    const TCentralHeader& h = m_cursor.header;
    if (!m_stream.Start(&m_source, dataPos, h.method, h.compressedSize, h.uncompressedSize, h.crc)) {
      m_stream.Close();
      return kZipEntryUnreadable;
    }
    m_openEntry = index;
  }
  DWORD delivered = 0;
  if (!m_stream.Read(static_cast<uint8_t*>(buffer), size, &delivered)) {
    CloseEntry();
    return kZipEntryUnreadable;
  }
  if (delivered > 0) return kZipMoreData;
  CloseEntry();
  return kZipOk;
}

void CZipArchiveReader::CloseEntry() {
  m_stream.Close();
  m_openEntry = -1;
}

}  // namespace Zorvik
