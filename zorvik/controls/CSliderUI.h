#pragma once

#include <windows.h>

#include "controls/CProgressUI.h"

namespace Zorvik {

// A progress bar with a thumb that the user clicks, drags or moves with the
// wheel (by its step). Releasing the mouse sends "valuechanged"; with
// "sendmove" dragging sends "movevaluechanged" too.
//
// A slider disabled or hidden while its thumb is held lets go of it at once:
// the mouse capture goes, the value stays and the release that follows
// sets nothing. A disabled slider takes no mouse input at all.
//
// The thumb and the value under the mouse are computed from the stored
// values before any paint has put them in order, so every formula works in
// 64 bits and divides by at least 1. A track no longer than the thumb has no
// room to slide: every point there means the minimum.
//
// Threads: the UI thread.
class CSliderUI : public CProgressUI {
 public:
  static constexpr UINT kStateHot = 0x08;
  static constexpr UINT kStateCaptured = 0x40;

  CSliderUI();
  ~CSliderUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;
  void SetEnabled(bool enabled = true) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  // Ignored while the thumb is held.
  void SetValue(int value) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hdc) override;

  UINT GetState() const { return m_state; }
  SIZE GetThumbSize() const { return m_thumbSize; }
  void SetThumbSize(SIZE size);
  int GetStep() const { return m_step; }
  void SetStep(int step) { m_step = step; }
  bool IsSendMove() const { return m_sendMove; }
  void SetSendMove(bool sendMove) { m_sendMove = sendMove; }
  void SetThumbImage(const wchar_t* image);
  void SetThumbHotImage(const wchar_t* image);
  void SetThumbPushedImage(const wchar_t* image);

  // The thumb in window client coordinates.
  RECT GetThumbRect() const;
  // The value that a point on the track stands for.
  int ValueFromPoint(POINT point) const;

 private:
  bool InRange(int value) const { return value >= m_min && value <= m_max; }
  // Lets go of a held thumb without setting a value.
  void DropThumb();

  SIZE m_thumbSize = {10, 10};
  UINT m_state = 0;
  int m_step = 1;
  CWideString m_thumbImage;
  CWideString m_thumbHotImage;
  CWideString m_thumbPushedImage;
  bool m_sendMove = false;
  // The press in progress lost its thumb to DropThumb: its release sets nothing.
  bool m_pressDropped = false;
};

}  // namespace Zorvik
