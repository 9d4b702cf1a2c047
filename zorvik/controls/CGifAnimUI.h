#pragma once

#include <windows.h>

#include "core/CControlUI.h"

namespace Gdiplus {
class GpImage;
struct PropertyItem;
}  // namespace Gdiplus

namespace Zorvik {

// Plays an animated GIF (the file in "bkimage") through GDI+, stretched over
// the control, one frame per tick of a control timer of its window.
//
// A frame lasts its own delay from the file; a file that gives no delays,
// or fewer than it has frames (BMP, PNG, a GIF without timing), plays
// 100 ms frames, as does a delay of 0. A file of no frames is drawn still,
// without a timer. A missing or undecodable file leaves the control empty.
//
// Threads: the UI thread.
class CGifAnimUI : public CControlUI {
 public:
  static constexpr int kFrameTimerId = 100;

  CGifAnimUI();
  ~CGifAnimUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void DoInit() override;
  // A playing GIF goes on playing in the window it joins.
  void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true) override;
  void DoPaint(HDC hdc, const RECT& paint) override;
  void DoEvent(TEventRecord& event) override;
  void SetVisible(bool visible = true) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  // The file ("bkimage"). A new name stops the animation and drops the
  // image; it is loaded again on the next paint.
  void SetFile(const wchar_t* file);
  const CWideString& GetFile() const { return m_file; }
  bool IsAutoPlay() const { return m_autoPlay; }
  void SetAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }
  bool IsAutoSize() const { return m_autoSize; }
  void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

  void PlayGif();
  // Stops and rewinds to the first frame.
  void StopGif();

  bool IsLoaded() const { return m_image != nullptr; }
  bool IsPlaying() const { return m_playing; }
  UINT GetFrameCount() const { return m_frameCount; }
  UINT GetCurrentFrame() const { return m_currentFrame; }
  // How long a frame shows, in milliseconds.
  UINT GetFrameDelay(UINT frame) const;

 private:
  void LoadGif();
  void DeleteGif();
  void OnFrameTimer();
  void DrawFrame(HDC hdc);

  Gdiplus::GpImage* m_image = nullptr;
  UINT m_frameCount = 0;
  UINT m_currentFrame = 0;
  // The file's frame delays in hundredths of a second, malloc'ed; null
  // when it has none.
  Gdiplus::PropertyItem* m_frameDelays = nullptr;
  CWideString m_file;
  bool m_autoPlay = true;
  bool m_autoSize = false;
  bool m_playing = false;
};

}  // namespace Zorvik
