#pragma once

#include <windows.h>

#include "base/CWideString.h"

namespace Zorvik {

class CWindowManagerUI;

// A soft drop shadow around a framework window, drawn into a layered,
// click-through popup that its owner carries along: computed from the
// window's shape (size, sharpness, darkness, offset, colour) or stretched
// from an image around the window. The owner's window procedure is replaced
// while the shadow exists, to follow its moves, sizes and visibility.
//
// Threads: the UI thread of the owner window.
class CShadowUI {
 public:
  CShadowUI() = default;
  virtual ~CShadowUI();
  CShadowUI(const CShadowUI&) = delete;
  CShadowUI& operator=(const CShadowUI&) = delete;

  // Makes the shadow window for the manager's window once "showshadow" is
  // on. A shadow that exists already is kept as it is.
  void Create(CWindowManagerUI* manager);
  void ShowShadow(bool show) { m_enabled = show; }
  bool IsShowShadow() const { return m_enabled; }

  // Each setter refuses a value out of range (false) and redraws a shown
  // shadow at once.
  bool SetSize(int size);                 // -20..20
  bool SetSharpness(unsigned sharpness);  // 0..20
  bool SetDarkness(unsigned darkness);    // 0..255
  bool SetPosition(int x, int y);         // each -20..20
  bool SetColor(DWORD color);             // the low three bytes go into the pixels as stored
  // An image switches to image mode; a null text is refused.
  bool SetImage(const wchar_t* image);
  void SetActiveImage(const wchar_t* image);
  void SetDeactiveImage(const wchar_t* image);
  bool SetShadowCorner(int left, int top, int right, int bottom);  // each at least 0

  int GetSize() const { return m_size; }
  int GetSharpness() const { return m_sharpness; }
  int GetDarkness() const { return m_darkness; }
  POINT GetPosition() const { return {m_offsetX, m_offsetY}; }
  DWORD GetColor() const { return m_color; }
  bool IsImageMode() const { return m_imageMode; }
  RECT GetShadowCorner() const { return m_corner; }
  HWND GetShadowWindow() const { return m_shadow; }

  // Redraws the shadow for the owner's present place and shape.
  void Update(HWND owner);
  // Fills a bottom-up 32-bit bitmap of the window's size grown by twice the
  // shadow size on each axis with the computed shadow (premultiplied), with
  // nothing over the window itself. Nothing is written outside the bitmap.
  void MakeShadow(DWORD* pixels, HWND owner, const RECT& windowRect);

  // The process's shadow window class, registered on first use.
  static const wchar_t* const kWindowClass;

 private:
  static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnParentMessage(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
  void FollowOwnerState(HWND owner, bool ownerShows);
  // Redraws now when the shadow window exists and shows.
  bool RedrawIfShown();
  POINT ShadowOrigin(const RECT& windowRect) const;
  bool DrawImage(HDC dc, HWND owner, int width, int height);

  enum : unsigned char {
    kStateEnabled = 0x1,
    kStateShown = 0x2,
  };

  CWindowManagerUI* m_manager = nullptr;
  HWND m_owner = nullptr;
  HWND m_shadow = nullptr;
  unsigned char m_state = 0;
  bool m_enabled = false;
  unsigned char m_darkness = 150;
  unsigned char m_sharpness = 5;
  signed char m_size = 0;
  signed char m_offsetX = 0;
  signed char m_offsetY = 0;
  WORD m_lastWidth = 0;
  WORD m_lastHeight = 0;
  bool m_redrawPending = false;
  DWORD m_color = 0;
  CWideString m_image;
  CWideString m_activeImage;
  CWideString m_inactiveImage;
  bool m_imageMode = false;
  RECT m_corner = {0, 0, 0, 0};
};

}  // namespace Zorvik
