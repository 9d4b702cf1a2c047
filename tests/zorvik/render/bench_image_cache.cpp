// Prints what the image cache saves: a lookup that hits, an image string
// drawn from the cache (parse, lookup and blend), and the first load of the
// same image that a miss pays for.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "FileBytes.h"
#include "ImageFixtures.h"
#include "TempFolder.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;

namespace {

// Each of the 256 names is a separate copy of photo.png, so the hit and draw loops, which index
// with i % kImages, move through 256 distinct cache entries instead of reusing a single one.
constexpr int kImages = 256;

// Best of BenchTiming::kRuns, in microseconds per call.
double MicrosecondsPerCall(int calls, void (*run)(int, void*), void* context) {
  // Starting from 1e30 lets the first run always set best; keeping the fastest run drops runs
  // slowed by other work on the machine.
  double best = 1e30;
  for (int r = 0; r < BenchTiming::kRuns; ++r) {
    double start = BenchTiming::Seconds();
    for (int i = 0; i < calls; ++i) run(i, context);
    double elapsed = BenchTiming::Seconds() - start;
    if (elapsed < best) best = elapsed;
  }
  // Converts seconds for the whole run into microseconds per call, e.g. a best of 0.02 s over
  // 200000 calls gives 0.02 * 1e6 / 200000 = 0.1 us.
  return best * 1e6 / calls;
}

// The timed lambdas capture nothing so they convert to the plain function pointer
// MicrosecondsPerCall takes; all the state they need travels here through the void* argument.
struct Context {
  CWindowManagerUI* manager;
  std::vector<std::wstring> names;
  std::vector<std::wstring> strings;
  HDC dc;
  // Written by every timed lookup, so the lookups have a visible effect, and read at the end,
  // where a null result makes main return 1.
  const TImageEntry* last;
};

}  // namespace

int main() {
  TempFolder folder;
  std::string photo = ReadFileBytes(ImageFixture(L"photo.png"));
  // An empty read means the fixture file is absent.
  if (photo.empty()) {
    std::printf("photo.png missing: build the tests first\n");
    return 1;
  }
  Context context = {};
  for (int i = 0; i < kImages; ++i) {
    std::wstring name = L"img" + std::to_wstring(i) + L".png";
    WriteFileBytes(folder.Path() / name, photo);
    context.names.push_back(name);
    context.strings.push_back(L"file='" + name + L"' corner='4,4,4,4' fade='200'");
  }
  CWindowManagerUI::SetResourcePath((folder.Path().wstring() + L"\\").c_str());
  CWindowManagerUI manager;
  context.manager = &manager;

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 200;
  // A negative height makes a top-down DIB; its 200x100 size matches the rects given to
  // DrawImageString.
  info.bmiHeader.biHeight = -100;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  context.dc = CreateCompatibleDC(nullptr);
  // Selecting the DIB into the memory DC gives the drawing calls a real 32-bit surface to blend
  // onto.
  SelectObject(context.dc, bitmap);

  // A miss decodes the file; every later call hits.
  double start = BenchTiming::Seconds();
  // A single untimed-by-runs pass: each name is looked up for the first time here, so every call
  // loads its file, and firstLoad is the average over the 256 calls rather than a best of
  // BenchTiming::kRuns.
  for (const std::wstring& name : context.names) manager.GetImageEx(name.c_str());
  double firstLoad = (BenchTiming::Seconds() - start) * 1e6 / kImages;

  double hit = MicrosecondsPerCall(
      200000,
      [](int i, void* c) {
        Context* context = static_cast<Context*>(c);
        context->last = context->manager->GetImageEx(context->names[i % kImages].c_str());
      },
      &context);
  double draw = MicrosecondsPerCall(
      2000,
      [](int i, void* c) {
        Context* context = static_cast<Context*>(c);
        CRenderKit::DrawImageString(context->dc, context->manager, RECT{0, 0, 200, 100}, RECT{0, 0, 200, 100},
                                    context->strings[i % kImages].c_str());
      },
      &context);
  // Ignores the context and goes straight to LoadImage, freeing each result at once, so every call
  // pays the full load that the cache normally saves.
  double decode = MicrosecondsPerCall(
      200,
      [](int i, void*) {
        CRenderKit::FreeImage(CRenderKit::LoadImage(L"img0.png", nullptr, 0));
      },
      nullptr);

  std::printf("image cache: %d cached 64x64 PNG images, best of %d runs\n", kImages, BenchTiming::kRuns);
  std::printf("  %-44s %10.3f us\n", "cache hit (GetImageEx)", hit);
  std::printf("  %-44s %10.3f us\n", "miss: first load, read + decode + DIB", firstLoad);
  std::printf("  %-44s %10.3f us\n", "load without the cache (LoadImage + FreeImage)", decode);
  std::printf("  %-44s %10.3f us\n", "image string drawn from the cache, 200x100", draw);
  DeleteDC(context.dc);
  DeleteObject(bitmap);
  CWindowManagerUI::SetResourcePath(L"");
  // Fails when the hit loop never got an entry back, which would also make the hit timing
  // meaningless.
  return context.last ? 0 : 1;
}
