#pragma once

#include "CZipByteSource.h"
#include "CZipEntryStream.h"
#include "ZipReader.h"

#include <cstdint>
#include <string>

namespace Zorvik {

// One open archive: walks its central directory, describes entries and
// delivers the bytes of one entry at a time. Every operation answers a zip
// result code.
class CZipArchiveReader {
 public:
  CZipArchiveReader();
  CZipArchiveReader(const CZipArchiveReader&) = delete;
  CZipArchiveReader& operator=(const CZipArchiveReader&) = delete;

  int Open(const void* source, DWORD length, DWORD mode);
  int Find(const WCHAR* name, int* index, TZipEntryInfo* info);
  int Unzip(int index, void* buffer, DWORD size);
  void CloseEntry();

 private:
  // The fixed part of a central-directory header, in file order.
  struct TCentralHeader {
    WORD versionMadeBy;
    WORD versionNeeded;
    WORD flags;
    WORD method;
    WORD dosTime;
    WORD dosDate;
    DWORD crc;
    DWORD compressedSize;
    DWORD uncompressedSize;
    WORD nameLength;
    WORD extraLength;
    WORD commentLength;
    WORD firstDisk;
    WORD internalAttributes;
    DWORD externalAttributes;
    DWORD localHeaderOffset;
  };

  struct TCursor {
    DWORD entry;
    uint64_t headerPos;
    TCentralHeader header;
  };

  int FindEndRecord(uint64_t* pos);
  int ReadEndRecord(uint64_t pos);
  int GoToFirstEntry();
  int GoToNextEntry();
  int GoToEntry(DWORD index);
  int ReadCurrentHeader();
  bool ReadCurrentName(std::string* name);
  bool CheckLocalHeader(uint64_t* extraPos, WORD* extraLength);
  bool EntryDataFits(uint64_t dataPos);
  int DescribeCurrentEntry(TZipEntryInfo* info);
  void ReadExtendedTimes(const uint8_t* extra, DWORD length, TZipEntryInfo* info);

  bool m_opened = false;
  CZipByteSource m_source;
  DWORD m_entryCount = 0;
  uint64_t m_centralStart = 0;
  // Bytes in front of the archive that its offsets don't count.
  uint64_t m_correction = 0;
  TCursor m_cursor = {};
  int m_openEntry = -1;
  TZipEntryInfo m_cachedInfo;
  CZipEntryStream m_stream;
};

}  // namespace Zorvik
