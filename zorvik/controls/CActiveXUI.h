#pragma once

#include <windows.h>
#include <ole2.h>

#include "core/CControlUI.h"
#include "core/IMessageFilterUI.h"

namespace Zorvik {

class CActiveXCtrl;

// A control that hosts one COM control object ("ActiveX"): the object is
// made from a CLSID or ProgID, straight from a module file or through COM,
// and activated in place: windowless when it allows that (drawn into the
// form's paint and fed the window's messages through the manager's message
// filters), otherwise in a native child window ("ActiveXWnd") that follows
// the control. The site side is CActiveXCtrl and its helpers.
//
// An object is made at the control's first layout, or at once when
// "delaycreate" is "false" and the control has a window to live in. A
// control that was built before it had a manager (the content of a child
// layout) waits for its first layout either way.
//
// Threads: the UI thread that initialised COM.
class CActiveXUI : public CControlUI, public IMessageFilterUI {
 public:
  CActiveXUI();
  ~CActiveXUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  // The object lives in place in the window it was made in: a control that
  // joins another window lets it go and makes it again there at its first
  // layout.
  void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetPos(RECT rect) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  void DoPaint(HDC hdc, const RECT& paint) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

  // Releases the object and its site; the control can be created again.
  virtual void ReleaseControl();
  // Makes the object and activates it in place; false leaves the control
  // empty. Needs a manager with a window. Sends "showactivex", whose
  // handler may delete the control: after false, a caller watches it
  // (CControlWatch) before touching it.
  virtual bool DoCreateControl();

  // GUID_NULL is refused. Creates the object at once unless creation waits
  // for the first layout.
  bool SetCLSID(const CLSID& clsid);
  const CLSID& GetCLSID() const { return m_clsid; }
  // A "{...}" text is a CLSID, any other text a ProgID; an unknown one is
  // refused.
  bool CreateControl(const wchar_t* clsidOrProgId);
  void SetModuleName(const wchar_t* fileName);
  const CWideString& GetModuleName() const { return m_moduleName; }
  void SetDelayCreate(bool delayCreate);
  bool IsDelayCreate() const { return m_delayCreate; }
  bool IsCreated() const { return m_created; }

  // QueryInterface on the object: E_POINTER without an output, E_PENDING
  // while there is no object.
  HRESULT GetControl(REFIID iid, void** out);
  // The native child window of a windowed object, or the manager's window
  // for a windowless one; null without an active object.
  HWND GetHostWindow() const { return m_hostWindow; }
  // The hosted object itself; null while there is none.
  IOleObject* GetOleObject() const { return m_object; }

 protected:
  // Closes and releases the object, cuts the site off this control and
  // drops the message filter. Every path that lets go of an object ends
  // here, also when a derived ReleaseControl keeps the object itself.
  void ReleaseHosting();
  // Offers a key message to the object's in-place active object while the
  // platform focus is in the host window: S_FALSE for other messages, with
  // the focus elsewhere or without that interface; E_NOTIMPL without the
  // object's interface pointer.
  LRESULT TranslateKeyInObject(IUnknown* object, MSG* msg) const;

  CLSID m_clsid = GUID_NULL;
  CWideString m_moduleName;
  bool m_created = false;
  bool m_delayCreate = true;
  IOleObject* m_object = nullptr;
  CActiveXCtrl* m_site = nullptr;
  HWND m_hostWindow = nullptr;
  // The manager's window the object was made in.
  HWND m_objectWindow = nullptr;

 private:
  friend class CActiveXCtrl;

  // The object from the module's class factory, else from COM; null when
  // neither makes one, and without a class (GUID_NULL).
  IUnknown* CreateObject() const;
  // The filter is registered on the manager the object went windowless
  // in, which must also be the one it is removed from.
  void RegisterMessageFilter();
  void RemoveMessageFilter();
  // Extent and in-place rectangles follow the control.
  void PlaceObject();
  bool IsWindowedHost() const;
  // The point a mouse message (or WM_SETCURSOR) is about, in client
  // coordinates of the manager's window.
  POINT MessagePoint(UINT message, LPARAM lParam) const;
  bool IsInHitArea(POINT point) const;

  CWindowManagerUI* m_filterManager = nullptr;
};

}  // namespace Zorvik
