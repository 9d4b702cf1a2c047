#pragma once

namespace Zorvik {

// A window's icon in the shell's notification area. No form has one yet.
class CTrayIconUI {
 public:
  CTrayIconUI() = default;
  CTrayIconUI(const CTrayIconUI&) = delete;
  CTrayIconUI& operator=(const CTrayIconUI&) = delete;

  void DeleteTrayIcon() {}
};

}  // namespace Zorvik
