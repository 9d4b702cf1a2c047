#pragma once

#include <windows.h>

namespace Zorvik {

// Published identifiers of the browser's document host that the platform's
// import libraries do not carry.
// {3050F3F0-98B5-11CF-BB82-00AA00BDCE0B}: ICustomDoc.
const IID kIID_ICustomDoc = {0x3050F3F0, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
// {F38BC242-B950-11D1-8918-00C04FC2C836}: CGID_DocHostCommandHandler.
const GUID kCGID_DocHostCommandHandler = {0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};
// {988934A4-064B-11D3-BB80-00104B35E7F9}: IDownloadManager, which is also
// the download-manager service's id (SID_SDownloadManager).
const IID kIID_IDownloadManager = {0x988934A4, 0x064B, 0x11D3, {0xBB, 0x80, 0x00, 0x10, 0x4B, 0x35, 0xE7, 0xF9}};

}  // namespace Zorvik
