#pragma once

#include <windows.h>

#include <type_traits>

namespace Zorvik {

// A delegate's or timer's bound parameter (a pointer or an integer) kept as
// pointer-sized bits, so that templates of every parameter type share one
// base class.
template <class P>
UINT_PTR BoundParamToBits(P param) {
  if constexpr (std::is_pointer<P>::value) {
    return reinterpret_cast<UINT_PTR>(param);
  } else {
    return static_cast<UINT_PTR>(param);
  }
}

template <class P>
P BoundParamFromBits(UINT_PTR bits) {
  if constexpr (std::is_pointer<P>::value) {
    return reinterpret_cast<P>(bits);
  } else {
    return static_cast<P>(bits);
  }
}

}  // namespace Zorvik
