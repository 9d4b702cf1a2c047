/*
 * Reads the typed arguments of one IDispatch::Invoke call by their declared position. Every getter
 * goes through At, which maps a position into the reversed DISPPARAMS array and gives null past
 * the count or when there is no array. Each getter then accepts only the variant types it lists,
 * following by-reference forms to their target. Nothing is copied or AddRef'd: strings and
 * interface pointers are handed out borrowed, and the out getters hand back the caller's own
 * storage.
 */
#include "controls/CDispatchArguments.h"

namespace Zorvik {

VARIANT* CDispatchArguments::At(UINT index) const {
  if (m_params == nullptr || m_params->rgvarg == nullptr || index >= m_params->cArgs) return nullptr;
  // With cArgs 3, index 0 reads rgvarg[2] and index 2 reads rgvarg[0].
  return &m_params->rgvarg[m_params->cArgs - 1 - index];
}

bool CDispatchArguments::GetString(UINT index, BSTR* value) const {
  VARIANT* arg = At(index);
  if (arg == nullptr) return false;
  if (V_VT(arg) == VT_BSTR) {
    *value = V_BSTR(arg);
    return true;
  }
  if (V_VT(arg) == (VT_BYREF | VT_BSTR) && V_BSTRREF(arg) != nullptr) {
    *value = *V_BSTRREF(arg);
    return true;
  }
  return false;
}

bool CDispatchArguments::GetLong(UINT index, long* value) const {
  VARIANT* arg = At(index);
  if (arg == nullptr) return false;
  bool byRef = (V_VT(arg) & VT_BYREF) != 0;
  // A by-reference argument with a null pointer fails here, before any case below dereferences it.
  if (byRef && V_BYREF(arg) == nullptr) return false;
  switch (V_VT(arg) & ~VT_BYREF) {
    case VT_I1: *value = byRef ? *V_I1REF(arg) : V_I1(arg); return true;
    case VT_UI1: *value = byRef ? *V_UI1REF(arg) : V_UI1(arg); return true;
    case VT_I2: *value = byRef ? *V_I2REF(arg) : V_I2(arg); return true;
    case VT_UI2: *value = byRef ? *V_UI2REF(arg) : V_UI2(arg); return true;
    case VT_I4: *value = byRef ? *V_I4REF(arg) : V_I4(arg); return true;
    // The cast keeps the low 32 bits of a 32-bit long, so 4294967295 arrives as -1.
    case VT_UI4: *value = static_cast<long>(byRef ? *V_UI4REF(arg) : V_UI4(arg)); return true;
    case VT_INT: *value = byRef ? *V_INTREF(arg) : V_INT(arg); return true;
    case VT_UINT: *value = static_cast<long>(byRef ? *V_UINTREF(arg) : V_UINT(arg)); return true;
    default: return false;
  }
}

bool CDispatchArguments::GetBool(UINT index, VARIANT_BOOL* value) const {
  VARIANT* arg = At(index);
  if (arg == nullptr) return false;
  if (V_VT(arg) == VT_BOOL) {
    *value = V_BOOL(arg);
    return true;
  }
  if (V_VT(arg) == (VT_BYREF | VT_BOOL) && V_BOOLREF(arg) != nullptr) {
    *value = *V_BOOLREF(arg);
    return true;
  }
  return false;
}

bool CDispatchArguments::GetDispatch(UINT index, IDispatch** value) const {
  VARIANT* arg = At(index);
  if (arg == nullptr) return false;
  if (V_VT(arg) == VT_DISPATCH) {
    *value = V_DISPATCH(arg);
    return true;
  }
  if (V_VT(arg) == (VT_BYREF | VT_DISPATCH) && V_DISPATCHREF(arg) != nullptr) {
    *value = *V_DISPATCHREF(arg);
    return true;
  }
  return false;
}

bool CDispatchArguments::GetVariant(UINT index, VARIANT** value) const {
  VARIANT* arg = At(index);
  if (arg == nullptr) return false;
  if (V_VT(arg) == (VT_BYREF | VT_VARIANT)) {
    if (V_VARIANTREF(arg) == nullptr) return false;
    *value = V_VARIANTREF(arg);
    return true;
  }
  // Other by-reference types are refused, so no caller reads a pointer-bearing variant as if it
  // held a value.
  if (V_VT(arg) & VT_BYREF) return false;
  *value = arg;
  return true;
}

bool CDispatchArguments::GetBoolOut(UINT index, VARIANT_BOOL** value) const {
  VARIANT* arg = At(index);
  // Only the exact by-reference type counts: a plain VT_BOOL has no storage for the result to go
  // back through.
  if (arg == nullptr || V_VT(arg) != (VT_BYREF | VT_BOOL) || V_BOOLREF(arg) == nullptr) return false;
  *value = V_BOOLREF(arg);
  return true;
}

bool CDispatchArguments::GetDispatchOut(UINT index, IDispatch*** value) const {
  VARIANT* arg = At(index);
  if (arg == nullptr || V_VT(arg) != (VT_BYREF | VT_DISPATCH) || V_DISPATCHREF(arg) == nullptr) return false;
  *value = V_DISPATCHREF(arg);
  return true;
}

}  // namespace Zorvik
