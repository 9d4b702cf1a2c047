/*
 * Connects or disconnects a COM event sink through the source's connection point container,
 * keeping the cookie in step: it is zero whenever no connection is known.
 */
#include "controls/ConnectionPoints.h"

#include <ocidl.h>

namespace Zorvik {

HRESULT ConnectEventSink(IUnknown* source, REFIID events, IDispatch* sink, bool advise, DWORD& cookie) {
  if (source == nullptr) return E_FAIL;
  // A zero cookie means there is nothing to undo, so the source is not asked.
  if (!advise && cookie == 0) return S_OK;
  IConnectionPointContainer* container = nullptr;
  HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (FAILED(hr) || container == nullptr) return FAILED(hr) ? hr : E_FAIL;
  IConnectionPoint* point = nullptr;
  hr = container->FindConnectionPoint(events, &point);
  container->Release();
  if (FAILED(hr) || point == nullptr) return FAILED(hr) ? hr : E_FAIL;
  if (advise) {
    hr = point->Advise(sink, &cookie);
    if (FAILED(hr)) cookie = 0;
  } else {
    hr = point->Unadvise(cookie);
    cookie = 0;
  }
  point->Release();
  return hr;
}

}  // namespace Zorvik
