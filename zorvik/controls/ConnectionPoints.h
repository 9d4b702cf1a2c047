#pragma once

#include <windows.h>
#include <oaidl.h>

namespace Zorvik {

// Connects an event sink to the source's connection point for the events
// (keeping the cookie), or, with advise false, disconnects the cookie's
// sink and clears the cookie. Disconnecting without a cookie does nothing.
HRESULT ConnectEventSink(IUnknown* source, REFIID events, IDispatch* sink, bool advise, DWORD& cookie);

}  // namespace Zorvik
