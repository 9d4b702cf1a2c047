/*
 * Keeps a fixed table with one row per kind of test object, giving its class, ProgID, windowing,
 * view level, colour, event interface and extra interfaces, and looks rows up by class. The table
 * ends with a row whose name is null. FindKind stops there, and so must any caller walking
 * AllKinds.
 */
#include "TestObjectKind.h"

#include <exdisp.h>

#include "TestObjectIds.h"

namespace ZorvikTestObjects {

namespace {

const CLSID kClsidFlash = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID kFlashEvents = {0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const CLSID kClsidWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

const TTestObjectKind kKinds[] = {
    {L"Windowless", kClsidWindowless, L"ZorvikTest.Windowless", true, 3, kRed, nullptr, false, false},
    {L"Windowed", kClsidWindowed, L"ZorvikTest.Windowed", false, 3, kGreen, nullptr, false, false},
    {L"ViewObject2", kClsidViewObject2, nullptr, true, 2, kBlue, nullptr, false, false},
    {L"ViewObject", kClsidViewObject, nullptr, true, 1, kYellow, nullptr, false, false},
    {L"NoView", kClsidNoView, nullptr, true, 0, 0, nullptr, false, false},
    {L"Flash", kClsidFlash, nullptr, false, 3, kMagenta, &kFlashEvents, true, false},
    {L"Browser", kClsidWebBrowser, nullptr, false, 3, kCyan, &DIID_DWebBrowserEvents2, false, true},
    {nullptr, GUID_NULL, nullptr, false, 0, 0, nullptr, false, false},
};

}  // namespace

const TTestObjectKind* FindKind(REFCLSID clsid) {
  // The loop stops at the null-named row, so that row's GUID_NULL is never matched:
  // FindKind(GUID_NULL) gives null.
  for (const TTestObjectKind* kind = kKinds; kind->name != nullptr; ++kind) {
    if (kind->clsid == clsid) return kind;
  }
  return nullptr;
}

const TTestObjectKind* AllKinds() { return kKinds; }

}  // namespace ZorvikTestObjects
