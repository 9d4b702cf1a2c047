#pragma once

#include <windows.h>
#include <oaidl.h>

namespace Zorvik {

// The arguments of one IDispatch::Invoke call, read in the order the
// method declares them (the array holds them last first). Every reader
// checks the argument's type, by-reference forms included, and a pointer
// the caller will write through must be there: the event sinks answer
// DISP_E_TYPEMISMATCH rather than read or write memory the caller did not
// mean.
class CDispatchArguments {
 public:
  explicit CDispatchArguments(DISPPARAMS* params) : m_params(params) {}

  UINT Count() const { return m_params ? m_params->cArgs : 0; }

  // Each reader gives false when the argument is missing or of another type.
  // VT_BSTR, or a BSTR by reference.
  bool GetString(UINT index, BSTR* value) const;
  // A signed or unsigned integer of up to 32 bits, also by reference.
  bool GetLong(UINT index, long* value) const;
  // VT_BOOL, also by reference.
  bool GetBool(UINT index, VARIANT_BOOL* value) const;
  // VT_DISPATCH (may be null), also by reference.
  bool GetDispatch(UINT index, IDispatch** value) const;
  // A VARIANT by reference; any other variant that is not a reference is
  // handed over as it stands.
  bool GetVariant(UINT index, VARIANT** value) const;
  // Out arguments: a VARIANT_BOOL or an IDispatch* by reference.
  bool GetBoolOut(UINT index, VARIANT_BOOL** value) const;
  bool GetDispatchOut(UINT index, IDispatch*** value) const;

 private:
  VARIANT* At(UINT index) const;

  DISPPARAMS* m_params;
};

}  // namespace Zorvik
