#pragma once

namespace Zorvik {

// A control that may keep the Tab key for itself (a rich edit that takes
// tabs as text). The manager asks for it through GetInterface("WantsTab")
// before moving the focus on Tab.
class IWantsTabUI {
 public:
  virtual bool WantsTab() const = 0;

 protected:
  ~IWantsTabUI() = default;
};

}  // namespace Zorvik
