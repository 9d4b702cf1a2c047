// The games' header alone, in strict C++98: the same types as in C.
#include "VMPCSDK.h"

namespace {

// Has the default calling convention, so it must convert to VMPCCallBack just as a game's callback
// would.
void OnAnswer(const char*) {}

}  // namespace

// Each initializer compiles only when every SDK function has exactly that pointer type, __stdcall
// included. Any mismatch in the header stops the build.
extern "C" void header_check_cpp() {
  VMPCCallBack callback = OnAnswer;
  void(__stdcall * text_and_callback[])(const char*, VMPCCallBack) = {
      VMPC_Init, VMPC_Report, VMPC_Payment, VMPC_BindAccount};
  void(__stdcall * callback_only[])(VMPCCallBack) = {VMPC_Login, VMPC_GameExit, VMPC_SetCallBack,
                                                     VMPC_SwitchAccount};
  void(__stdcall * text_only[])(const char*) = {VMPC_LanguageSwitch, VMPC_OverlayNavTo,
                                                 VMPC_EventFAQ};
  void(__stdcall * nothing[])() = {VMPC_ReStartGame, VMPC_Update};
  (void)callback;
  (void)text_and_callback;
  (void)callback_only;
  (void)text_only;
  (void)nothing;
}
