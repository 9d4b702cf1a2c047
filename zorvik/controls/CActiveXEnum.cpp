/*
 * A one-item IEnumUnknown: it holds a reference on a single object and hands it out once per pass;
 * Reset sets the position back, and a null object enumerates as empty.
 */
#include "controls/CActiveXEnum.h"

namespace Zorvik {

CActiveXEnum::CActiveXEnum(IUnknown* object) : m_object(object) {
  if (m_object) m_object->AddRef();
}

CActiveXEnum::~CActiveXEnum() {
  if (m_object) m_object->Release();
}

STDMETHODIMP CActiveXEnum::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IEnumUnknown) return E_NOINTERFACE;
  *out = static_cast<IEnumUnknown*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CActiveXEnum::AddRef() { return ::InterlockedIncrement(&m_refCount); }

STDMETHODIMP_(ULONG) CActiveXEnum::Release() {
  LONG count = ::InterlockedDecrement(&m_refCount);
  if (count == 0) delete this;
  return count;
}

// Each item handed out carries its own reference. Next(3, ...) on a fresh enumerator fills
// items[0], sets *fetched to 1 and returns S_FALSE; later calls return S_FALSE until Reset.
STDMETHODIMP CActiveXEnum::Next(ULONG count, IUnknown** items, ULONG* fetched) {
  if (fetched) *fetched = 0;
  if (items == nullptr) return E_POINTER;
  if (count == 0 || m_position > 0 || m_object == nullptr) return S_FALSE;
  items[0] = m_object;
  m_object->AddRef();
  ++m_position;
  if (fetched) *fetched = 1;
  return count == 1 ? S_OK : S_FALSE;
}

// Any nonzero skip passes the only object.
STDMETHODIMP CActiveXEnum::Skip(ULONG count) {
  m_position += count;
  return S_OK;
}

STDMETHODIMP CActiveXEnum::Reset() {
  m_position = 0;
  return S_OK;
}

STDMETHODIMP CActiveXEnum::Clone(IEnumUnknown** clone) {
  if (clone) *clone = nullptr;
  return E_NOTIMPL;
}

}  // namespace Zorvik
