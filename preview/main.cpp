// ZorvikPreview: shows the window that an XML interface file describes. The
// file's path is the whole command line after the program's name, as the
// shell passes a file dropped on the program.
#include <windows.h>
#include <objbase.h>

#include "CPreviewWnd.h"
#include "PreviewCommandLine.h"
#include "core/CWindowManagerUI.h"

namespace {

const wchar_t kHelpCaption[] = L"Zorvik界面预览工具";
// The web-site line is kept without an address: the framework has no site.
const wchar_t kHelpText[] =
    L"使用时将界面文件(*.xml)拖到此程序上即可预览，\r\n按\"Esc\"或者\"Alt+F4\"退出。\r\n\r\n官网：";
const wchar_t kWindowTitle[] = L"预览窗口";

int ShowHelp() {
  ::MessageBoxW(nullptr, kHelpText, kHelpCaption, MB_OK);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace Zorvik;
  std::wstring path = PreviewPathFromCommandLine(::GetCommandLineW());
  if (path.empty()) return ShowHelp();
  TSkinLocation skin = SplitSkinPath(path);
  if (!IsXmlPath(path)) return ShowHelp();

  if (FAILED(::CoInitialize(nullptr))) return 0;
  auto* window = new CPreviewWnd();
  window->SetSkinFile(skin.file.c_str());
  window->SetSkinFolder(skin.folder.c_str());
  // A form that cannot be loaded ends the process inside Create, with exit code 1.
  if (window->Create(nullptr, kWindowTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_WINDOWEDGE, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT) == nullptr) {
    ::CoUninitialize();
    return 1;
  }
  window->CenterWindow();
  window->ShowWindow();
  CWindowManagerUI::MessageLoop();
  ::CoUninitialize();
  return 0;
}
