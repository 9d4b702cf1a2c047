/* The games' header alone, in strict C89: every function must have the type
   that games are told it has. */
#include "VMPCSDK.h"

static void on_answer(const char* json) {
  (void)json;
}

void header_check_c(void) {
  VMPCCallBack callback = on_answer;
  void(__stdcall * text_and_callback[4])(const char*, VMPCCallBack);
  void(__stdcall * callback_only[4])(VMPCCallBack);
  void(__stdcall * text_only[3])(const char*);
  void(__stdcall * nothing[2])(void);
  text_and_callback[0] = VMPC_Init;
  text_and_callback[1] = VMPC_Report;
  text_and_callback[2] = VMPC_Payment;
  text_and_callback[3] = VMPC_BindAccount;
  callback_only[0] = VMPC_Login;
  callback_only[1] = VMPC_GameExit;
  callback_only[2] = VMPC_SetCallBack;
  callback_only[3] = VMPC_SwitchAccount;
  text_only[0] = VMPC_LanguageSwitch;
  text_only[1] = VMPC_OverlayNavTo;
  text_only[2] = VMPC_EventFAQ;
  nothing[0] = VMPC_ReStartGame;
  nothing[1] = VMPC_Update;
  (void)callback;
  (void)text_and_callback;
  (void)callback_only;
  (void)text_only;
  (void)nothing;
}
