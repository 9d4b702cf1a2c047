/*
 * Plays an animated GIF as a control. LoadGif reads the file's bytes into a GDI+ image, along with
 * its frame count and per-frame delay property; this happens lazily, from DoInit or the first
 * paint. PlayGif starts a manager timer for the current frame's delay. Each tick, OnFrameTimer
 * moves on one frame and re-arms the timer with that frame's delay, and DrawFrame selects the
 * frame and stretches it over the item rectangle. m_playing mirrors whether that timer is running,
 * or ought to be, while the control is between windows. SetManager, SetVisible and SetFile stop,
 * restart or reset it.
 */
#include "controls/CGifAnimUI.h"

#include <cstdlib>
#include <cstring>
#include <wchar.h>

#include "base/AttributeValues.h"
#include "core/CWindowManagerUI.h"
#include "core/GdiplusFlat.h"
#include "core/ResourceFileBytes.h"

namespace Zorvik {

namespace {

// GDI+'s time dimension of animated images (FrameDimensionTime).
const GUID kFrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

// Used when a frame has no delay, a zero delay, or delays that cannot be trusted.
const UINT kDefaultFrameDelayMs = 100;

// A GDI+ image over a copy of the bytes; the stream frees its memory when
// GDI+ lets go of it.
Gdiplus::GpImage* LoadImageFromBytes(const TByteBuffer& bytes) {
  // A fixed allocation makes the handle a pointer that memcpy can write to directly; on stream
  // failure the memory is freed here, since no stream took it.
  HGLOBAL memory = ::GlobalAlloc(GMEM_FIXED, bytes.size);
  if (memory == nullptr) return nullptr;
  memcpy(memory, bytes.data, bytes.size);
  IStream* stream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    ::GlobalFree(memory);
    return nullptr;
  }
  Gdiplus::GpImage* image = nullptr;
  // Any GDI+ failure yields null; the stream's reference from here is released either way.
  if (GdipFlat::GdipLoadImageFromStream(stream, &image) != Gdiplus::Ok) image = nullptr;
  stream->Release();
  return image;
}

// Frames are counted along the first listed dimension; 0 comes back if there are no dimensions or
// either call fails.
UINT ReadFrameCount(Gdiplus::GpImage* image) {
  UINT dimensions = 0;
  if (GdipFlat::GdipImageGetFrameDimensionsCount(image, &dimensions) != Gdiplus::Ok || dimensions == 0) return 0;
  GUID* ids = new GUID[dimensions];
  UINT frames = 0;
  if (GdipFlat::GdipImageGetFrameDimensionsList(image, ids, dimensions) != Gdiplus::Ok ||
      GdipFlat::GdipImageGetFrameCount(image, &ids[0], &frames) != Gdiplus::Ok) {
    frames = 0;
  }
  delete[] ids;
  return frames;
}

Gdiplus::PropertyItem* ReadFrameDelays(Gdiplus::GpImage* image) {
  UINT size = 0;
  if (GdipFlat::GdipGetPropertyItemSize(image, PropertyTagFrameDelay, &size) != Gdiplus::Ok ||
      size < sizeof(Gdiplus::PropertyItem)) {
    return nullptr;
  }
  // Allocated with malloc, because DeleteGif releases it with free.
  auto* item = static_cast<Gdiplus::PropertyItem*>(malloc(size));
  if (item == nullptr) return nullptr;
  if (GdipFlat::GdipGetPropertyItem(image, PropertyTagFrameDelay, size, item) != Gdiplus::Ok) {
    free(item);
    return nullptr;
  }
  return item;
}

}  // namespace

CGifAnimUI::CGifAnimUI() {}

CGifAnimUI::~CGifAnimUI() {
  // The image and delays are freed before the frame timer is killed in the manager.
  DeleteGif();
  if (m_manager) m_manager->KillTimer(this, kFrameTimerId);
}

const wchar_t* CGifAnimUI::GetClass() const { return L"GifAnimUI"; }

LPVOID CGifAnimUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"GifAnim") == 0) return static_cast<CGifAnimUI*>(this);
  return CControlUI::GetInterface(name);
}

void CGifAnimUI::DoInit() { LoadGif(); }

// The frame timer belongs to the window: it ends with the old one and
// starts again in the new one. Between windows the GIF still counts as
// playing.
void CGifAnimUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  // A move counts only while playing into a different manager. m_playing is cleared first, because
  // PlayGif returns at once while it is set. A move to no manager keeps m_playing true, so the
  // next SetManager restarts the timer.
  const bool moving = m_playing && manager != m_manager;
  if (moving && m_manager) m_manager->KillTimer(this, kFrameTimerId);
  if (moving && manager) m_playing = false;
  CControlUI::SetManager(manager, parent, init);
  if (moving && manager) PlayGif();
}

void CGifAnimUI::DoPaint(HDC hdc, const RECT& paint) {
  // m_paintRect becomes the overlap of the dirty area and the control; with no overlap, nothing is
  // loaded or drawn.
  if (!::IntersectRect(&m_paintRect, &paint, &m_itemRect)) return;
  if (m_image == nullptr) LoadGif();
  DrawFrame(hdc);
}

void CGifAnimUI::DoEvent(TEventRecord& event) {
  // Only its own frame timer is handled; no event is passed on to CControlUI::DoEvent.
  if (event.type == kEventTimer && static_cast<int>(event.wParam) == kFrameTimerId) OnFrameTimer();
}

void CGifAnimUI::SetVisible(bool visible) {
  // Hiding it when it has the focus sends "killfocus", whose handlers may
  // delete it.
  CControlWatch watch(this);
  CControlUI::SetVisible(visible);
  if (watch.Gone()) return;
  if (visible) {
    PlayGif();
  } else {
    StopGif();
  }
}

void CGifAnimUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"bkimage") == 0) {
    SetFile(value);
  } else if (wcscmp(name, L"autoplay") == 0) {
    SetAutoPlay(ReadBoolValue(value));
  } else if (wcscmp(name, L"autosize") == 0) {
    SetAutoSize(ReadBoolValue(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CGifAnimUI::SetFile(const wchar_t* file) {
  // Setting the same name again changes nothing. A new name stops playback and frees the old
  // image, which is reloaded lazily on the next paint.
  if (file == nullptr || m_file == file) return;
  m_file.Assign(file);
  StopGif();
  DeleteGif();
  Invalidate();
}

UINT CGifAnimUI::GetFrameDelay(UINT frame) const {
  // Missing delays, a property without data, or a frame past the count all give the default.
  if (m_frameDelays == nullptr || m_frameDelays->value == nullptr || frame >= m_frameCount) {
    return kDefaultFrameDelayMs;
  }
  // Files that list fewer delays than frames are not trusted at all.
  if (m_frameDelays->length / sizeof(UINT) < m_frameCount) return kDefaultFrameDelayMs;
  UINT hundredths = static_cast<const UINT*>(m_frameDelays->value)[frame];
  if (hundredths == 0) return kDefaultFrameDelayMs;
  // A window timer waits at most 0x7FFFFFFF ms.
  unsigned long long ms = hundredths * 10ULL;
  return ms > 0x7FFFFFFFULL ? 0x7FFFFFFFU : static_cast<UINT>(ms);
}

void CGifAnimUI::PlayGif() {
  // Needs a loaded image with frames and a manager; m_playing is true only if the timer was
  // actually set.
  if (m_playing || m_image == nullptr || m_frameCount == 0 || m_manager == nullptr) return;
  m_playing = m_manager->SetTimer(this, kFrameTimerId, GetFrameDelay(m_currentFrame));
}

void CGifAnimUI::StopGif() {
  // Stopping rewinds to frame 0 and repaints, so a stopped GIF shows its first frame.
  if (!m_playing) return;
  if (m_manager) m_manager->KillTimer(this, kFrameTimerId);
  m_currentFrame = 0;
  Invalidate();
  m_playing = false;
}

void CGifAnimUI::OnFrameTimer() {
  if (m_manager == nullptr || m_frameCount == 0) return;
  // The timer is re-armed each tick because every frame can have a different delay.
  m_manager->KillTimer(this, kFrameTimerId);
  Invalidate();
  // The frame wraps: with 3 frames, frame 2 is followed by frame 0.
  m_currentFrame = (m_currentFrame + 1) % m_frameCount;
  // If the timer cannot be set, playback ends, and PlayGif can start it again.
  if (!m_manager->SetTimer(this, kFrameTimerId, GetFrameDelay(m_currentFrame))) m_playing = false;
}

void CGifAnimUI::LoadGif() {
  // Loads only once. If reading or decoding fails, m_image stays null and the next paint tries
  // again.
  if (m_image != nullptr || m_file.IsEmpty()) return;
  TByteBuffer bytes;
  if (!ReadResourceFileBytes(m_file.GetData(), nullptr, &bytes)) return;
  m_image = LoadImageFromBytes(bytes);
  if (m_image == nullptr) return;
  m_frameCount = ReadFrameCount(m_image);
  m_currentFrame = 0;
  m_frameDelays = ReadFrameDelays(m_image);
  // With autosize, the control's fixed size becomes the image's pixel size.
  if (m_autoSize) {
    UINT width = 0;
    UINT height = 0;
    GdipFlat::GdipGetImageWidth(m_image, &width);
    GdipFlat::GdipGetImageHeight(m_image, &height);
    SetFixedWidth(static_cast<int>(width));
    SetFixedHeight(static_cast<int>(height));
  }
  if (m_autoPlay) PlayGif();
}

void CGifAnimUI::DeleteGif() {
  // Only the image and frame data are freed; the timer and m_playing stay as they were, so callers
  // stop the GIF first.
  if (m_image != nullptr) GdipFlat::GdipDisposeImage(m_image);
  m_image = nullptr;
  free(m_frameDelays);
  m_frameDelays = nullptr;
  m_frameCount = 0;
  m_currentFrame = 0;
}

// The frame is chosen before drawing, so that what shows is the current
// frame (also right after a rewind).
void CGifAnimUI::DrawFrame(HDC hdc) {
  if (hdc == nullptr || m_image == nullptr) return;
  // A single-frame image is drawn without selecting a frame.
  if (m_frameCount > 1) GdipFlat::GdipImageSelectActiveFrame(m_image, &kFrameDimensionTime, m_currentFrame);
  Gdiplus::GpGraphics* graphics = nullptr;
  if (GdipFlat::GdipCreateFromHDC(hdc, &graphics) != Gdiplus::Ok) return;
  // The frame is stretched over the whole item rectangle, not only the dirty part.
  GdipFlat::GdipDrawImageRectI(graphics, m_image, m_itemRect.left, m_itemRect.top, m_itemRect.right - m_itemRect.left,
                               m_itemRect.bottom - m_itemRect.top);
  GdipFlat::GdipDeleteGraphics(graphics);
}

}  // namespace Zorvik
