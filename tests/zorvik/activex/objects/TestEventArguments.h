#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

namespace ZorvikTestObjects {

// The arguments of one event, built from a Fire text ("dispid|arg|...",
// see TestObjectIds.h) and laid out as Invoke takes them (last first). The
// values that by-reference arguments point at live here too.
class TestEventArguments {
 public:
  // False for a text it cannot read.
  bool Parse(const std::wstring& event);
  DISPID Dispid() const { return m_dispid; }
  DISPPARAMS* Params() { return &m_params; }
  ~TestEventArguments();

 private:
  DISPID m_dispid = 0;
  std::vector<VARIANT> m_args;  // declared order
  std::vector<VARIANT> m_reversed;
  // Referenced values, each in a stable block of its own.
  std::vector<BSTR*> m_bstrs;
  std::vector<long*> m_longs;
  std::vector<VARIANT_BOOL*> m_bools;
  std::vector<IDispatch**> m_dispatches;
  std::vector<VARIANT*> m_variants;
  DISPPARAMS m_params = {};
};

}  // namespace ZorvikTestObjects
