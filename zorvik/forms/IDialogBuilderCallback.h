#pragma once

namespace Zorvik {

class CControlUI;

// Lets an application make controls for element names the builder does not
// know.
class IDialogBuilderCallback {
 public:
  virtual CControlUI* CreateControl(const wchar_t* elementName) = 0;

 protected:
  ~IDialogBuilderCallback() = default;
};

}  // namespace Zorvik
