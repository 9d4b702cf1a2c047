#pragma once

#include <windows.h>

#include "base/CWideString.h"
#include "core/CWindowManagerUI.h"
#include "core/CWindowWnd.h"
#include "core/IMessageFilterUI.h"
#include "core/INotifyUI.h"
#include "forms/CNotifyPump.h"
#include "forms/IDialogBuilderCallback.h"

namespace Zorvik {

// Where a form's XML and images come from.
enum TSkinResourceType {
  kSkinFiles = 1,        // the resource folder
  kSkinZipFile = 2,      // a zip file in the resource folder
  kSkinXmlResource = 3,  // an "xml" resource of the program; the skin file is its id
  kSkinZipResource = 4,  // a zip held in a "ZIPRES" resource
};

// The base of a form window: a native window without caption or frame whose
// client area is drawn by an embedded window manager. Its create handler
// builds the form from the skin's XML; clicks on controls named "closebtn",
// "minbtn", "maxbtn" and "restorebtn" become system commands.
//
// Every message goes to the window's own handler below (handled starts
// true), then HandleOtherMessage, then the manager, then the saved window
// procedure.
//
// Threads: the UI thread that created the window.
class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback {
 public:
  WindowImplBase() = default;
  ~WindowImplBase() override;

  virtual CWideString GetSkinFile() const;
  virtual CWindowManagerUI* GetManager();
  virtual void OnClick(TNotifyRecord& notify);
  // Runs once the form is built and attached.
  virtual void InitWindow();
  virtual int GetResourceType() const;
  virtual CWideString GetZipFileName() const;
  virtual CWideString GetResourceID() const;

  // Message handlers: each may clear `handled` to pass the message on.
  virtual LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnNcActivate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnNcCalcSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnNcPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnGetMinMaxInfo(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnMouseWheel(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnMouseHover(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnChar(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnSetFocus(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  // Offers the message to the process-wide message delegates.
  virtual LRESULT HandleOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  // The window's style without a caption.
  virtual LONG GetStyle() const;
  virtual CWideString GetSkinFolder() const;

  // INotifyUI: routes to the message map.
  void Notify(TNotifyRecord& notify) override;
  // IMessageFilterUI: sees Return and Esc before translation, handles nothing.
  LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  // IDialogBuilderCallback: the base makes no controls of its own.
  CControlUI* CreateControl(const wchar_t* elementName) override;

  // True for Esc, false for Return.
  bool ResponseDefaultKeyEvent(WPARAM key);

  static const TNotifyMap* GetThisMessageMap();

 protected:
  UINT GetClassStyle() const override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND window) override;
  const TNotifyMap* GetMessageMap() const override;

  // The frame hit test: sizing borders from "sizebox", then the caption band
  // from "caption", where controls of the given classes stay client area.
  LRESULT HitTestFrame(LPARAM lParam, const wchar_t* const clientClasses[], int classCount);
  // "maxbtn" shows while the window is not maximised, "restorebtn" while it
  // is; only a form that has both.
  void ShowCaptionButtons(bool maximised);
  // Swaps the two buttons when the window's maximised state has changed
  // since they last followed it; until the first change they show what the
  // form's markup gave them.
  void FollowMaximised(bool maximised);
  // Loads the "ZIPRES" resource into memory that lives as long as the process.
  bool OpenZipResource();

  CWindowManagerUI m_manager;
  CWideString m_skinFile;
  // Set while the user moves or sizes the window with the mouse.
  bool m_sizingByUser = false;
  // The maximised state the caption buttons last followed: each window
  // starts out not maximised.
  bool m_maximised = false;
};

}  // namespace Zorvik
