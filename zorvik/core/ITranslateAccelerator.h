#pragma once

#include <windows.h>

namespace Zorvik {

// Gets a queued message before anything else of the framework; answering 0
// means the message was translated and is not dispatched.
class ITranslateAccelerator {
 public:
  virtual ~ITranslateAccelerator() = default;
  virtual LRESULT TranslateAccelerator(MSG* msg) = 0;
};

}  // namespace Zorvik
