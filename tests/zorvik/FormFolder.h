#pragma once

// A fresh folder for the forms, style files and images a test writes, used
// as the framework's resource folder while it lives.

#include <string>

#include "FileBytes.h"
#include "TempFolder.h"
#include "core/CWindowManagerUI.h"

class FormFolder {
 public:
  FormFolder() { Zorvik::CWindowManagerUI::SetResourcePath(m_folder.Path().wstring().c_str()); }
  ~FormFolder() { Zorvik::CWindowManagerUI::SetResourcePath(L""); }
  FormFolder(const FormFolder&) = delete;
  FormFolder& operator=(const FormFolder&) = delete;

  // False when the file could not be written.
  bool Write(const char* name, const std::string& bytes) const {
    return WriteFileBytes(m_folder.Path() / name, bytes);
  }

 private:
  TempFolder m_folder;
};
