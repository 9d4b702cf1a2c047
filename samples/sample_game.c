/* A game's use of VMPCSDK in one file: it links the library through its
   header and import library (so VMPCSDK.dll and its cfg.dat lie beside the
   game), calls the functions in the order a game does and prints every
   answer. Login and payment answer later, on a thread of the SDK; the game
   waits for those answers here only to keep the output in order. */
#include <windows.h>

#include <stdio.h>

#include "VMPCSDK.h"

static HANDLE answered;

static void on_answer(const char* json) {
  printf("    answer: %s\n", json);
  fflush(stdout);
  SetEvent(answered);
}

static void step(const char* name) {
  printf("%s\n", name);
  fflush(stdout);
  ResetEvent(answered);
}

static void wait_for_answer(void) {
  if (WaitForSingleObject(answered, 60000) != WAIT_OBJECT_0) {
    printf("    no answer within 60 s\n");
  }
}

int main(void) {
  answered = CreateEventW(NULL, TRUE, FALSE, NULL);

  step("VMPC_Init");
  VMPC_Init("{\"game_ver\":\"1.4.2\"}", on_answer);

  step("VMPC_Login (answers on another thread)");
  VMPC_Login(on_answer);
  wait_for_answer();

  step("VMPC_Report");
  VMPC_Report("{\"type\":\"enter_server\",\"server_id\":7,\"server_name\":\"Harbour\","
              "\"role_id\":1001,\"role_name\":\"Ilsa\"}",
              on_answer);

  step("VMPC_Payment (answers on another thread)");
  VMPC_Payment("{\"order_id\":\"SAMPLE-0001\",\"price\":6.5,\"product_id\":\"gems_60\","
               "\"product_name\":\"60 gems\",\"role_id\":1001,\"role_name\":\"Ilsa\","
               "\"server_code\":7,\"server_name\":\"Harbour\"}",
               on_answer);
  wait_for_answer();

  step("VMPC_LanguageSwitch (no answer)");
  VMPC_LanguageSwitch("en");

  step("VMPC_EventFAQ (no answer)");
  VMPC_EventFAQ("payment");

  step("VMPC_GameExit");
  VMPC_GameExit(on_answer);

  CloseHandle(answered);
  return 0;
}
