#pragma once

#include <windows.h>

#include <vector>

#include "base/CPointerArray.h"
#include "core/TAnimationJob.h"

struct IDirect3D9;
struct IDirect3DDevice9;
struct IDirect3DSurface9;
struct IDirect3DTexture9;
struct IDirect3DVertexBuffer9;

namespace Zorvik {

// Plays transitions of control rectangles (zoom, slide, fade, rotation)
// over a framework window with Direct3D 9: the window's picture is captured
// once, each job's rectangle is cut into textured tiles, and every frame
// draws the tiles transformed by the job's progress over the picture.
//
// One engine serves the process and animates one window at a time; jobs of
// other windows wait until it is free. Direct3D 9 is looked up at run time:
// without it (or without a fitting device) jobs are dropped and windows just
// paint normally.
//
// Threads: the UI thread only.
class CWindowAnimationSpooler {
 public:
  // The tile table's size: a job that would need more tiles is refused.
  static const int kMaxTiles = 80;

  static CWindowAnimationSpooler& Instance();

  CWindowAnimationSpooler();
  ~CWindowAnimationSpooler();
  CWindowAnimationSpooler(const CWindowAnimationSpooler&) = delete;
  CWindowAnimationSpooler& operator=(const CWindowAnimationSpooler&) = delete;

  // Queues a copy of the job for the window. Refused (false): no window, a
  // duration of 0 or less, a rectangle with nothing inside the client area,
  // or more tiles than the table holds together with the window's other
  // waiting jobs.
  bool AddJob(HWND window, const TAnimationJob& job);
  // An animation of this window runs.
  bool IsAnimating(HWND window) const;
  // Jobs of this window wait, and the engine is free to play them.
  bool HasPendingJobs(HWND window) const;
  // Sets Direct3D up for the window; true at once when it is set up for it.
  bool Init(HWND window);
  // Captures the window's picture and makes the tiles of its waiting jobs.
  bool PrepareAnimation(HWND window);
  // Draws the next frame; when no job runs any more, the animation ends.
  bool RenderFrame();
  // Drops the window's jobs and, when it animates, ends the animation.
  // True when anything was dropped.
  bool CancelJobs(HWND window);

  // Jobs waiting or running, in order (tests and diagnostics).
  int GetJobCount() const { return m_jobs.GetSize(); }
  const TAnimationJob* GetJobAt(int index) const;
  HWND GetJobWindow(int index) const;
  // Tiles made for the running animation.
  int GetTileCount() const { return m_tileCount; }
  // With capture on, every frame is read back from the render target before
  // it is presented (0xAARRGGBB, width x height). Switching starts afresh.
  void SetFrameCapture(bool capture);
  const std::vector<DWORD>& GetCapturedFrame() const { return m_capturedFrame; }
  SIZE GetCapturedFrameSize() const { return m_capturedSize; }

 private:
  struct TQueuedJob;
  struct TTile;

  TQueuedJob* JobAt(int index) const { return static_cast<TQueuedJob*>(m_jobs.GetAt(index)); }
  int CountWaitingTiles(HWND window) const;
  bool CreateDevice(HWND window);
  bool CaptureWindow(HWND window, std::vector<DWORD>& keyValues);
  bool PrepareJob(TQueuedJob& job, DWORD keyValue);
  bool MakeTile(const RECT& tileRect, int side, DWORD keyValue, bool hasKey);
  void DrawJob(const TQueuedJob& job, DWORD now);
  void CaptureFrame(IDirect3DSurface9* backBuffer);
  void ReleaseDevice();
  void WakeWaitingWindows();

  HWND m_target = nullptr;
  bool m_busy = false;
  bool m_initialised = false;
  CPointerArray m_jobs;  // TQueuedJob*, owned
  IDirect3D9* m_d3d = nullptr;
  IDirect3DDevice9* m_device = nullptr;
  IDirect3DSurface9* m_captured = nullptr;
  int m_format = 0;
  SIZE m_surfaceSize = {0, 0};
  TTile* m_tiles;
  int m_tileCount = 0;
  bool m_captureFrames = false;
  std::vector<DWORD> m_capturedFrame;
  SIZE m_capturedSize = {0, 0};
};

}  // namespace Zorvik
