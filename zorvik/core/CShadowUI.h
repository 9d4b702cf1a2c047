#pragma once

namespace Zorvik {

class CWindowManagerUI;

// The drop shadow around a framework window. Off until a form asks for one;
// until then creating it does nothing.
class CShadowUI {
 public:
  CShadowUI() = default;
  virtual ~CShadowUI() = default;
  CShadowUI(const CShadowUI&) = delete;
  CShadowUI& operator=(const CShadowUI&) = delete;

  // Called when a root control is attached to the manager's window.
  void Create(CWindowManagerUI* manager) {}
};

}  // namespace Zorvik
