#pragma once

#include <windows.h>

namespace Zorvik {

// One native window: registers its window class (or a superclass of a
// system class), creates the window with this object as its creation
// parameter, finds the object again in every message and hands the message
// to HandleMessage. Form windows and the controls' own popups derive from it.
//
// Threads: the UI thread that creates the window.
class CWindowWnd {
 public:
  CWindowWnd() = default;
  virtual ~CWindowWnd() = default;
  CWindowWnd(const CWindowWnd&) = delete;
  CWindowWnd& operator=(const CWindowWnd&) = delete;

  HWND GetHWND() const { return m_window; }
  operator HWND() const { return m_window; }

  // Null when the class cannot be registered or the window not created.
  HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy);
  HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, const RECT& rect);

  void ShowWindow();
  bool IsShown() const { return m_shown; }
  // Posts WM_CLOSE with the code as wParam.
  void Close(UINT code = 0);
  // Centres over the owner window, or else over the work area of the nearest
  // monitor, kept inside that area; then shows the window.
  void CenterWindow();
  RECT GetWindowRect() const;
  int GetWidth() const;
  int GetHeight() const;
  void MoveTo(int x, int y);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0);
  // Puts a subclassed window's own procedure back.
  void Unsubclass();

 protected:
  virtual const wchar_t* GetWindowClassName() const = 0;
  // A system class to superclass, or null for a plain class.
  virtual const wchar_t* GetSuperClassName() const;
  virtual UINT GetClassStyle() const;
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The window is gone; the object may delete itself here.
  virtual void OnFinalMessage(HWND window);

  // The object lives in GWL_USERDATA for plain classes and in the window
  // property "WndX" for superclasses.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_window = nullptr;
  // The watch of a HandleMessage in progress (see CLifeWatch): the final
  // message marks it, since the object may delete itself there, so that
  // the handling reads nothing of the object afterwards.
  bool* m_finalMessageWatch = nullptr;
  WNDPROC m_savedProc = ::DefWindowProcW;
  bool m_subclassed = false;  // nothing in the framework subclasses yet
  bool m_shown = false;

 private:
  bool RegisterWindowClass();
  bool RegisterSuperclass();
  // WM_NCDESTROY has run: forget the window and tell the object.
  LRESULT FinishFinalMessage(HWND window, LRESULT result);
};

}  // namespace Zorvik
