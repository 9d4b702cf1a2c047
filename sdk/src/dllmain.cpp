// Library entry of VMPCSDK.dll.
#include "Global.h"
#include "Utils/LogSink.h"
#include "Utils/ThreadHeaps.h"

#include <spdlog/spdlog.h>

#include <cstdio>

BOOL APIENTRY DllMain(HMODULE module, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: {
      // Pinned so that FreeLibrary never unloads us: an unload would run the
      // exit-time destructors under the loader lock while our threads still
      // run, where joining them deadlocks. Detach then comes only at process
      // exit, when every other thread is already gone.
      HMODULE pinned = nullptr;
      GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<LPCWSTR>(&DllMain), &pinned);
      // Nothing may leave the library entry: the game's LoadLibrary would fail.
      try {
        Global::Init(module);
      } catch (...) {
      }
      break;
    }
    case DLL_THREAD_DETACH:
      // The log's part first: it gives blocks back to this thread's heap.
      LogSink::ThreadEnding();
      ThreadHeaps::ThreadEnding();
      break;
    case DLL_PROCESS_DETACH:
      Global::SetUnloading();
      spdlog::shutdown();
      // The shutdown leaves no default logger, and a log call from an
      // exit-time destructor would then crash the game on its way out; one
      // without sinks swallows such lines.
      spdlog::set_default_logger(std::make_shared<spdlog::logger>("vmpc"));
      std::fputs("Log Uninit\n", stdout);
      std::fflush(stdout);
      break;
    default:
      break;
  }
  return TRUE;
}
