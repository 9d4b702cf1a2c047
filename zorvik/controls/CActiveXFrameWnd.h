#pragma once

#include <windows.h>
#include <ole2.h>

namespace Zorvik {

class CActiveXCtrl;

// The in-place frame a hosted object gets from its site: it names the
// form's window, offers no tool space, keeps the object's active object
// and translates no accelerators. It asks its site for the control, so a
// frame the object keeps past the control answers E_UNEXPECTED.
//
// Threads: the UI thread.
class CActiveXFrameWnd final : public IOleInPlaceFrame {
 public:
  explicit CActiveXFrameWnd(CActiveXCtrl* site);
  CActiveXFrameWnd(const CActiveXFrameWnd&) = delete;
  CActiveXFrameWnd& operator=(const CActiveXFrameWnd&) = delete;

  // IUnknown
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  // IOleWindow
  STDMETHOD(GetWindow)(HWND* window) override;
  STDMETHOD(ContextSensitiveHelp)(BOOL enterMode) override;

  // IOleInPlaceUIWindow
  STDMETHOD(GetBorder)(LPRECT border) override;
  STDMETHOD(RequestBorderSpace)(LPCBORDERWIDTHS widths) override;
  STDMETHOD(SetBorderSpace)(LPCBORDERWIDTHS widths) override;
  STDMETHOD(SetActiveObject)(IOleInPlaceActiveObject* activeObject, LPCOLESTR name) override;

  // IOleInPlaceFrame
  STDMETHOD(InsertMenus)(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override;
  STDMETHOD(SetMenu)(HMENU shared, HOLEMENU descriptor, HWND activeObject) override;
  STDMETHOD(RemoveMenus)(HMENU shared) override;
  STDMETHOD(SetStatusText)(LPCOLESTR text) override;
  STDMETHOD(EnableModeless)(BOOL enable) override;
  STDMETHOD(TranslateAccelerator)(LPMSG msg, WORD id) override;

 private:
  ~CActiveXFrameWnd();

  LONG m_refCount = 1;
  CActiveXCtrl* m_site;  // held with a reference
  IOleInPlaceActiveObject* m_activeObject = nullptr;
};

}  // namespace Zorvik
