// Wine's schannel keeps its credential and context handles in one table that
// it changes without a lock. Two threads that open or close TLS connections
// at once can be handed the same slot; the connection whose slot the other
// thread freed then crashes on its next call (a write near address 0x20 in
// secur32 when its connection is shut down). So every call into the security
// provider runs under one lock: libcurl's through its dispatch table, which
// SerialiseCurlSchannelCalls replaces, and the SDK's own under
// SchannelCallLock(). Under Wine each call is short: libcurl does the network
// waits itself, between the calls, so connections still go on side by side.
// Windows' own schannel needs no lock, and may fetch revocation lists inside
// a call: there libcurl's calls are left as they are.
#pragma once

#include "Utils/SlimLock.h"

// Once, after curl_global_init succeeded and before any transfer; under Wine
// only.
void SerialiseCurlSchannelCalls();

// Held around any call of the SDK's own into the security provider.
SlimLock& SchannelCallLock();
