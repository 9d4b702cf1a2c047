#pragma once

#include <windows.h>

#include "base/CWideString.h"
#include "core/CControlUI.h"

namespace Zorvik {

class CContainerUI;

// A scroll bar drawn from images: background, a button at each end, a thumb
// and a rail image over the thumb's middle. A container owns it as its
// vertical or horizontal bar and is scrolled through its own line, page and
// position operations; a bar without an owner keeps its own position and
// notifies "scroll".
//
// Threads: the UI thread.
class CScrollBarUI : public CControlUI {
 public:
  // The four images of one part, by state.
  struct TPartImages {
    CWideString normal;
    CWideString hot;
    CWideString pushed;
    CWideString disabled;
  };

  CScrollBarUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  CContainerUI* GetOwner() const { return m_owner; }
  void SetOwner(CContainerUI* owner) { m_owner = owner; }
  bool IsHorizontal() const { return m_horizontal; }
  void SetHorizontal(bool horizontal = true);
  int GetScrollRange() const { return m_range; }
  void SetScrollRange(int range);
  int GetScrollPos() const { return m_position; }
  void SetScrollPos(int position);
  int GetLineSize() const { return m_lineSize; }
  void SetLineSize(int size) { m_lineSize = size; }
  bool GetShowButton1() const { return m_showButton1; }
  void SetShowButton1(bool show);
  bool GetShowButton2() const { return m_showButton2; }
  void SetShowButton2(bool show);

  // The parts as the last SetPos placed them, in window coordinates.
  const RECT& GetButton1Rect() const { return m_button1Rect; }
  const RECT& GetButton2Rect() const { return m_button2Rect; }
  const RECT& GetThumbRect() const { return m_thumbRect; }

  const TPartImages& GetBkImages() const { return m_bkImages; }
  const TPartImages& GetButton1Images() const { return m_button1Images; }
  const TPartImages& GetButton2Images() const { return m_button2Images; }
  const TPartImages& GetThumbImages() const { return m_thumbImages; }
  const TPartImages& GetRailImages() const { return m_railImages; }
  void SetBkNormalImage(const wchar_t* image) { SetImage(m_bkImages.normal, image); }
  void SetBkHotImage(const wchar_t* image) { SetImage(m_bkImages.hot, image); }
  void SetBkPushedImage(const wchar_t* image) { SetImage(m_bkImages.pushed, image); }
  void SetBkDisabledImage(const wchar_t* image) { SetImage(m_bkImages.disabled, image); }
  void SetButton1NormalImage(const wchar_t* image) { SetImage(m_button1Images.normal, image); }
  void SetButton1HotImage(const wchar_t* image) { SetImage(m_button1Images.hot, image); }
  void SetButton1PushedImage(const wchar_t* image) { SetImage(m_button1Images.pushed, image); }
  void SetButton1DisabledImage(const wchar_t* image) { SetImage(m_button1Images.disabled, image); }
  void SetButton2NormalImage(const wchar_t* image) { SetImage(m_button2Images.normal, image); }
  void SetButton2HotImage(const wchar_t* image) { SetImage(m_button2Images.hot, image); }
  void SetButton2PushedImage(const wchar_t* image) { SetImage(m_button2Images.pushed, image); }
  void SetButton2DisabledImage(const wchar_t* image) { SetImage(m_button2Images.disabled, image); }
  void SetThumbNormalImage(const wchar_t* image) { SetImage(m_thumbImages.normal, image); }
  void SetThumbHotImage(const wchar_t* image) { SetImage(m_thumbImages.hot, image); }
  void SetThumbPushedImage(const wchar_t* image) { SetImage(m_thumbImages.pushed, image); }
  void SetThumbDisabledImage(const wchar_t* image) { SetImage(m_thumbImages.disabled, image); }
  void SetRailNormalImage(const wchar_t* image) { SetImage(m_railImages.normal, image); }
  void SetRailHotImage(const wchar_t* image) { SetImage(m_railImages.hot, image); }
  void SetRailPushedImage(const wchar_t* image) { SetImage(m_railImages.pushed, image); }
  void SetRailDisabledImage(const wchar_t* image) { SetImage(m_railImages.disabled, image); }

  void SetVisible(bool visible = true) override;
  void SetEnabled(bool enabled = true) override;
  void SetFocus() override;
  void SetPos(RECT rect) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPaint(HDC hdc, const RECT& paint) override;

 private:
  void SetImage(CWideString& slot, const wchar_t* image);
  void LayoutVertical();
  void LayoutHorizontal();

  // Scrolling one line or page back (up or left) or forward, through the
  // owner when there is one.
  void ScrollLine(bool forward);
  void ScrollPage(bool forward);
  // One page towards the point, unless it lies on the thumb.
  void ScrollPageTowards(POINT point);
  void NotifyScroll();
  void OnButtonDown(const TEventRecord& event);
  void OnButtonUp();
  void OnMouseMove(const TEventRecord& event);
  void OnRepeatTimer();
  void ForwardEvent(TEventRecord& event);

  // Draws the image of the state the bits select, else the normal one; an
  // image that fails to draw is forgotten. True when one was drawn.
  bool DrawPart(HDC hdc, TPartImages& images, UINT state, const wchar_t* modifier);
  void PaintBk(HDC hdc);
  void PaintButton(HDC hdc, const RECT& rect, UINT& state, TPartImages& images);
  void PaintThumb(HDC hdc);
  void PaintRail(HDC hdc);
  // A "dest" modifier for a part, relative to the bar.
  const wchar_t* DestModifier(const RECT& part);

  CContainerUI* m_owner = nullptr;
  bool m_horizontal = false;
  int m_range = 100;
  int m_position = 0;
  int m_lineSize = 8;

  POINT m_pressPoint = {0, 0};
  int m_pressPosition = 0;
  int m_dragOffset = 0;
  int m_repeatCount = 0;

  TPartImages m_bkImages;
  bool m_showButton1 = true;
  RECT m_button1Rect = {0, 0, 0, 0};
  UINT m_button1State = 0;
  TPartImages m_button1Images;
  bool m_showButton2 = true;
  RECT m_button2Rect = {0, 0, 0, 0};
  UINT m_button2State = 0;
  TPartImages m_button2Images;
  RECT m_thumbRect = {0, 0, 0, 0};
  UINT m_thumbState = 0;
  TPartImages m_thumbImages;
  TPartImages m_railImages;
  CWideString m_imageModifier;
};

}  // namespace Zorvik
