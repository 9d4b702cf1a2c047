/*
 * VMPCSDK: a PC game's way to its publisher's platform.
 *
 * Put VMPCSDK.dll (and the cfg.dat made for it) beside the game, call
 * VMPC_Init first, then the other functions in any order, from any thread.
 * Each function that takes a callback answers through that callback exactly
 * once with one JSON text:
 *
 *   {"code":200,"data":...,"event":"init","msg":"...","status":"success"}
 *
 * code 200 means success. The text is UTF-8, owned by the SDK and valid only
 * during the callback. Text arguments are UTF-8 and read only during the
 * call. A null callback makes the function log an error and do nothing.
 */
#ifndef VMPCSDK_H
#define VMPCSDK_H

#ifdef __cplusplus
extern "C" {
#endif

#ifndef VMPCSDK_API
#define VMPCSDK_API __declspec(dllimport)
#endif

typedef void (*VMPCCallBack)(const char* json);

/* Takes "game_ver" from json; callback on the caller's thread before return: event "init", data the SDK's settings. */
VMPCSDK_API void __stdcall VMPC_Init(const char* json, VMPCCallBack callback);
/* Takes the player's ids from the game's command line; callback later, on a thread of the SDK: event "login". */
VMPCSDK_API void __stdcall VMPC_Login(VMPCCallBack callback);
/* Reports a role event ("type", "role_id", "role_name", "server_id", "server_name"); callback before return: event "report". */
VMPCSDK_API void __stdcall VMPC_Report(const char* json, VMPCCallBack callback);
/* Creates the order ("order_id", "price", ...) and opens its payment; callback later, on a thread of the SDK: event "velmora_pay", or "order" when the order failed. */
VMPCSDK_API void __stdcall VMPC_Payment(const char* json, VMPCCallBack callback);
/* Announces that the game exits; callback before return: event "game_exit". */
VMPCSDK_API void __stdcall VMPC_GameExit(VMPCCallBack callback);
/* Account binding, refused by this platform; callback before return: event "bind_account", code 20104. */
VMPCSDK_API void __stdcall VMPC_BindAccount(const char* json, VMPCCallBack callback);
/* Accepted and logged only: every result goes to the callback passed with its own call. No callback. */
VMPCSDK_API void __stdcall VMPC_SetCallBack(VMPCCallBack callback);
/* Opens the account switch in the helper program; callback before return: event "switch_account". */
VMPCSDK_API void __stdcall VMPC_SwitchAccount(VMPCCallBack callback);
/* Opens the re-login in the helper program; the game keeps running. No callback. */
VMPCSDK_API void __stdcall VMPC_ReStartGame(void);
/* Asks the helper program to show its pages in language. No callback. */
VMPCSDK_API void __stdcall VMPC_LanguageSwitch(const char* language);
/* Does nothing in this release. No callback. */
VMPCSDK_API void __stdcall VMPC_OverlayNavTo(const char* text);
/* Opens the FAQ page about event with the system's browser. No callback. */
VMPCSDK_API void __stdcall VMPC_EventFAQ(const char* event);
/* Does nothing, not even logging; safe to call every frame. */
VMPCSDK_API void __stdcall VMPC_Update(void);

#ifdef __cplusplus
}
#endif

#endif /* VMPCSDK_H */
