#pragma once

namespace Zorvik {

class CControlUI;

// The builder's built-in element names: makes a new control of the class
// that an XML element name stands for, or null for a name it does not know
// (the builder then asks the plug-ins and the window's callback).
class CControlFactory {
 public:
  static CControlUI* CreateControl(const wchar_t* elementName);
};

}  // namespace Zorvik
