#pragma once

#include <windows.h>

namespace Zorvik {

// What an application hears of a Flash control's object: derive, override
// the hooks of interest and install it with CFlashUI::SetFlashEventHandler.
// Every hook answers the object; the defaults acknowledge with S_OK.
//
// Reference counted: it starts with one reference for its maker, the
// control holds one more while it is installed, and the last Release
// deletes it.
class CFlashEventHandler {
 public:
  CFlashEventHandler() = default;
  CFlashEventHandler(const CFlashEventHandler&) = delete;
  CFlashEventHandler& operator=(const CFlashEventHandler&) = delete;

  virtual ULONG AddRef();
  virtual ULONG Release();
  virtual HRESULT OnReadyStateChange(long newState);
  virtual HRESULT OnProgress(long percentDone);
  virtual HRESULT FSCommand(const wchar_t* command, const wchar_t* arguments);
  virtual HRESULT FlashCall(const wchar_t* request);

 protected:
  virtual ~CFlashEventHandler() = default;

 private:
  LONG m_refCount = 1;
};

}  // namespace Zorvik
