#pragma once

#include <vector>

#include "RecordingControlUI.h"
#include "core/IContainerUI.h"

namespace ZorvikTest {

// A plain container for tests that must not depend on the real layouts: it
// owns its children, walks them for FindControl with the framework's flags,
// paints them inside its own rectangle and places each child that has a
// fixed size at its fixed origin (relative to the container's top-left).
// Children without a fixed size keep whatever position the test gives them.
class TestContainerUI : public RecordingControlUI, public Zorvik::IContainerUI {
 public:
  TestContainerUI() { m_className = L"TestContainerUI"; }
  explicit TestContainerUI(const wchar_t* name) : TestContainerUI() { SetName(name); }
  ~TestContainerUI() override;

  LPVOID GetInterface(const wchar_t* name) override;
  void SetManager(Zorvik::CWindowManagerUI* manager, Zorvik::CControlUI* parent, bool init = true) override;
  void SetPos(RECT rect) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  Zorvik::CControlUI* FindControl(Zorvik::FindControlProc proc, LPVOID data, UINT flags) override;
  void DoPaint(HDC hdc, const RECT& paint) override;

  Zorvik::CControlUI* GetItemAt(int index) const override;
  int GetItemIndex(Zorvik::CControlUI* control) const override;
  bool SetItemIndex(Zorvik::CControlUI* control, int index) override;
  int GetCount() const override { return static_cast<int>(m_children.size()); }
  bool Add(Zorvik::CControlUI* control) override;
  bool AddAt(Zorvik::CControlUI* control, int index) override;
  // Removed children are deleted: through the manager's delayed clean-up
  // when there is a manager, else at once.
  bool Remove(Zorvik::CControlUI* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

 private:
  void PlaceChild(Zorvik::CControlUI* child);
  void DeleteChild(Zorvik::CControlUI* child);

  std::vector<Zorvik::CControlUI*> m_children;
};

}  // namespace ZorvikTest
