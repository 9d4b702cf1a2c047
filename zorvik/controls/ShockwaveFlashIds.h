#pragma once

#include <windows.h>

namespace Zorvik {

// The Shockwave Flash object's published identifiers, which the platform
// headers do not carry.
// {D27CDB6E-AE6D-11CF-96B8-444553540000}: the object.
const wchar_t kShockwaveFlashClassText[] = L"{D27CDB6E-AE6D-11CF-96B8-444553540000}";
// {D27CDB6C-AE6D-11CF-96B8-444553540000}: IShockwaveFlash, a dual interface.
const IID kIID_IShockwaveFlash = {0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {D27CDB6D-AE6D-11CF-96B8-444553540000}: _IShockwaveFlashEvents, its event
// dispinterface.
const IID kDIID_IShockwaveFlashEvents = {0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// DISPIDs of _IShockwaveFlashEvents.
const DISPID kDispidFlashReadyStateChange = -609;  // (long newState)
const DISPID kDispidFlashProgress = 1958;          // (long percentDone)
const DISPID kDispidFlashFSCommand = 150;          // (BSTR command, BSTR args)
const DISPID kDispidFlashCall = 197;               // (BSTR request)

}  // namespace Zorvik
