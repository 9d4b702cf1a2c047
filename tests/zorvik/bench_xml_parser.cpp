// Prints the markup parser's throughput on generated forms of 100 KiB, 1 MiB
// and 4 MiB: from UTF-8 bytes (conversion and parse, as files are loaded) and
// from UTF-16 text (the parse alone).

#include "core/CXmlDoc.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchTiming.h"
#include "XmlForms.h"

using Zorvik::CXmlDoc;

int main() {
  const struct {
    const char* label;
    size_t size;
  } forms[] = {{"100 KiB", 100 * 1024}, {"1 MiB", 1024 * 1024}, {"4 MiB", 4 * 1024 * 1024}};

  int status = 0;
  for (const auto& form : forms) {
    std::string utf8 = XmlForms::FormOfExactSize(form.size);
    int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring utf16(wide, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &utf16[0], wide);

    CXmlDoc doc;
    double fromBytes = BenchTiming::Throughput(utf8.size(), [&] {
      return doc.LoadFromMem(reinterpret_cast<const BYTE*>(utf8.data()), static_cast<DWORD>(utf8.size()));
    });
    double fromText = BenchTiming::Throughput(utf8.size(), [&] { return doc.LoadFromString(utf16.c_str()); });
    if (fromBytes == 0 || fromText == 0) {
      fwprintf(stderr, L"xml parser %hs: load failed: %ls\n", form.label, doc.GetLastErrorMessage());
      status = 1;
      continue;
    }
    printf("xml parser %-7s from UTF-8 bytes: %8.1f MB/s   from UTF-16 text: %8.1f MB/s   (best of %d)\n",
           form.label, fromBytes, fromText, BenchTiming::kRuns);
  }
  return status;
}
