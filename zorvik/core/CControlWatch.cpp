#include "core/CControlWatch.h"

#include "core/CControlUI.h"

namespace Zorvik {

CControlWatch::CControlWatch(CControlUI* control)
    : m_control(control),
      m_manager(control ? control->GetManager() : nullptr),
      m_outer(control ? control->m_watches : nullptr) {
  if (control) control->m_watches = this;
}

CControlWatch::~CControlWatch() {
  // Watches of one control end in the reverse order of their start, so this
  // one is the control's innermost.
  if (m_control) m_control->m_watches = m_outer;
}

CControlUI* CControlWatch::Get() const {
  if (m_control == nullptr || m_control->GetManager() != m_manager) return nullptr;
  return m_control;
}

}  // namespace Zorvik
