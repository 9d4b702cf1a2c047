/*
 * Runs window transitions with Direct3D 9, for one window at a time. AddJob queues jobs per
 * window. Init creates the device for a window. PrepareAnimation then captures the window's client
 * area into a system-memory surface, cuts each job's rectangle into textured tiles and turns the
 * job start times into clock times. RenderFrame copies the capture into the back buffer, draws
 * each started job's tiles scaled, rotated, moved and faded, and presents the frame. When no job
 * runs any more or a step fails, the drawn jobs are dropped, the device and tiles are released,
 * and windows with waiting jobs are invalidated so that their paint starts them.
 */
#include "core/CWindowAnimationSpooler.h"

#include <d3d9.h>
#include <mmsystem.h>

#include <cmath>
#include <cstring>
#include <new>

namespace Zorvik {

namespace {

// This vertex layout matches TVertex: a screen-space position with rhw, a diffuse colour and one
// texture coordinate pair.
const DWORD kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
const UINT kDirect3DVersion = 32;
// Pre-transformed vertices still carry a depth and a reciprocal W.
const float kVertexZ = 0.1f;
const float kVertexRhw = 1.0f / 109.0f;
// These are the WM_PRINTCLIENT flags: the client area with its background and child windows, drawn
// only when visible.
const DWORD kPrintFlags = PRF_CHECKVISIBLE | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;
const double kPi = 3.14159265358979323846;

struct TVertex {
  float x, y, z, rhw;
  DWORD diffuse;
  float tu, tv;
};

typedef IDirect3D9*(WINAPI* Direct3DCreate9Proc)(UINT);

// d3d9.dll is looked up, not imported: a program must start (and paint
// without transitions) where Direct3D is missing. Once loaded it stays.
Direct3DCreate9Proc FindDirect3DCreate9() {
  static HMODULE module = nullptr;
  static Direct3DCreate9Proc create = nullptr;
  // The function is cached after the first success, and the module is kept once loaded.
  if (create) return create;
  if (module == nullptr) module = ::LoadLibraryW(L"D3D9.DLL");
  if (module == nullptr) return nullptr;
  // The cast goes through void* to turn the FARPROC into the typed pointer.
  create = reinterpret_cast<Direct3DCreate9Proc>(reinterpret_cast<void*>(::GetProcAddress(module, "Direct3DCreate9")));
  return create;
}

template <class T>
void Release(T*& object) {
  // The pointer is released and set to null, so a second call does nothing.
  if (object) object->Release();
  object = nullptr;
}

float LinearInterpolate(float a, float b, float t) { return a * (1.0f - t) + b * t; }

float CosineInterpolate(float a, float b, float t) {
  // Eases t: 0 at t 0, 0.5 at t 0.5 and 1 at t 1, with a flat slope at both ends.
  float x = static_cast<float>((1.0 - std::cos(t * kPi)) / 2.0);
  return a * (1.0f - x) + b * x;
}

// Only the width picks the tile side: a width of 20 gives 32, 50 gives 64 and 200 gives 128.
int TileSide(int width) {
  if (width < 32) return 32;
  if (width < 64) return 64;
  return 128;
}

int TilesFor(const RECT& rect) {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return 0;
  int side = TileSide(width);
  // Example: 300 by 100 uses side 128, so 3 by 1 gives 3 tiles.
  return ((width + side - 1) / side) * ((height + side - 1) / side);
}

bool ClipToClient(HWND window, RECT& rect) {
  RECT client;
  if (!::GetClientRect(window, &client)) return false;
  // False when the rectangle misses the client area; otherwise rect is cut down to it.
  return ::IntersectRect(&rect, &rect, &client) != FALSE;
}

int ClampByte(float value) {
  if (value <= 0.0f) return 0;
  if (value >= 255.0f) return 255;
  // The value is rounded to the nearest integer inside 0..255.
  return static_cast<int>(value + 0.5f);
}

}  // namespace

// prepared is set once the job's tiles exist; prepared jobs belong to the running animation.
struct CWindowAnimationSpooler::TQueuedJob {
  HWND window;
  TAnimationJob job;
  bool prepared;
};

struct CWindowAnimationSpooler::TTile {
  IDirect3DTexture9* texture;
  IDirect3DVertexBuffer9* vertices;
  // The corners are client-pixel positions before DrawJob transforms them.
  TVertex corners[4];  // untransformed: top-left, top-right, bottom-left, bottom-right
};

CWindowAnimationSpooler& CWindowAnimationSpooler::Instance() {
  static CWindowAnimationSpooler spooler;
  return spooler;
}

// The kMaxTiles records are allocated once; only the first m_tileCount hold objects.
CWindowAnimationSpooler::CWindowAnimationSpooler() : m_tiles(new TTile[kMaxTiles]) {}

CWindowAnimationSpooler::~CWindowAnimationSpooler() {
  ReleaseDevice();
  for (int i = 0; i < m_jobs.GetSize(); ++i) delete JobAt(i);
  m_jobs.Empty();
  delete[] m_tiles;
}

const TAnimationJob* CWindowAnimationSpooler::GetJobAt(int index) const {
  TQueuedJob* queued = JobAt(index);
  return queued ? &queued->job : nullptr;
}

HWND CWindowAnimationSpooler::GetJobWindow(int index) const {
  TQueuedJob* queued = JobAt(index);
  return queued ? queued->window : nullptr;
}

int CWindowAnimationSpooler::CountWaitingTiles(HWND window) const {
  int tiles = 0;
  for (int i = 0; i < m_jobs.GetSize(); ++i) {
    const TQueuedJob* queued = JobAt(i);
    // Only unprepared, unskipped jobs are counted, so AddJob can keep the window's waiting tiles
    // within kMaxTiles.
    if (queued->window == window && !queued->prepared && !queued->job.skip) tiles += TilesFor(queued->job.rect);
  }
  return tiles;
}

bool CWindowAnimationSpooler::AddJob(HWND window, const TAnimationJob& job) {
  // A duration that is not positive as an int is refused.
  if (window == nullptr || static_cast<int>(job.duration) <= 0) return false;
  // On every refusal below, the record is freed again.
  TQueuedJob* queued = new (std::nothrow) TQueuedJob{window, job, false};
  if (queued == nullptr) return false;
  // A rectangle reaching past the client area would read past the captured
  // picture.
  if (!ClipToClient(window, queued->job.rect) || CountWaitingTiles(window) + TilesFor(queued->job.rect) > kMaxTiles ||
      !m_jobs.Add(queued)) {
    delete queued;
    return false;
  }
  return true;
}

bool CWindowAnimationSpooler::IsAnimating(HWND window) const {
  // True only while the window's prepared jobs are being drawn.
  return m_busy && m_initialised && window != nullptr && window == m_target;
}

// While one window animates, the others' jobs wait: their windows are
// invalidated once the engine is free. A window that went, or was hidden,
// while it animated holds the engine no longer: its frames come with its
// paints, and a hidden window gets none.
bool CWindowAnimationSpooler::HasPendingJobs(HWND window) const {
  // IsWindowVisible is false for a destroyed handle, so a target that is gone stops holding back
  // the others.
  if (m_busy && ::IsWindowVisible(m_target)) return false;
  for (int i = 0; i < m_jobs.GetSize(); ++i) {
    const TQueuedJob* queued = JobAt(i);
    // Only unprepared jobs count, since prepared ones are already animating.
    if (queued->window == window && !queued->prepared) return true;
  }
  return false;
}

bool CWindowAnimationSpooler::Init(HWND window) {
  // A hidden target is given up first, with its jobs dropped and the device freed, so that another
  // window can take the engine.
  if (m_initialised && !::IsWindowVisible(m_target)) CancelJobs(m_target);
  // An engine that holds a target serves only that window.
  if (m_initialised) return window == m_target;
  if (window == nullptr) return false;
  RECT rect;
  if (!::GetWindowRect(window, &rect) || ::IsRectEmpty(&rect)) return false;
  m_target = window;
  if (CreateDevice(window)) {
    m_initialised = true;
    return true;
  }
  // A failed creation frees whatever it got and clears m_target.
  ReleaseDevice();
  return false;
}

bool CWindowAnimationSpooler::CreateDevice(HWND window) {
  // The device is created for the top-level ancestor, and the window itself is the presentation
  // target.
  HWND topMost = window;
  while (HWND parent = ::GetParent(topMost)) topMost = parent;

  Direct3DCreate9Proc create = FindDirect3DCreate9();
  if (create == nullptr) return false;
  Release(m_d3d);
  m_d3d = create(kDirect3DVersion);
  if (m_d3d == nullptr) return false;

  D3DDISPLAYMODE mode;
  if (FAILED(m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return false;
  // The captured picture is cut into tiles four bytes a pixel; a 16-bit
  // desktop (some remote sessions) would have them read past the surface, so
  // such a window just paints normally.
  if (mode.Format != D3DFMT_X8R8G8B8 && mode.Format != D3DFMT_A8R8G8B8) return false;
  m_format = mode.Format;
  // A hardware device must exist for windowed use in the desktop format.
  if (FAILED(m_d3d->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, mode.Format, TRUE))) return false;

  D3DPRESENT_PARAMETERS params;
  memset(&params, 0, sizeof(params));
  params.BackBufferFormat = mode.Format;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.hDeviceWindow = window;
  params.Windowed = TRUE;
  params.EnableAutoDepthStencil = FALSE;
  params.AutoDepthStencilFormat = D3DFMT_D16;
  // Frames are presented immediately, without waiting for the vertical retrace.
  params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  if (FAILED(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, topMost, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &params, &m_device))) {
    m_device = nullptr;
    return false;
  }

  D3DCAPS9 caps;
  if (FAILED(m_device->GetDeviceCaps(&caps))) return false;
  // Textures of side 128 must be possible. The copy capability is checked because RenderFrame
  // copies the system-memory capture into the back buffer with UpdateSurface on every frame.
  if (caps.MaxTextureWidth < 128 || (caps.Caps3 & D3DCAPS3_COPY_TO_VIDMEM) == 0) return false;

  RECT client;
  ::GetClientRect(window, &client);
  // The viewport covers the client area from its top-left corner.
  D3DVIEWPORT9 viewport = {0, 0, static_cast<DWORD>(client.right), static_cast<DWORD>(client.bottom), 0.0f, 1.0f};
  m_device->SetViewport(&viewport);
  m_device->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
  m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  // Source-alpha blending lets transparent tile pixels and the faded diffuse alpha show the
  // captured picture beneath.
  m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // Texture colour and alpha are multiplied by the vertex diffuse, which DrawJob sets to white
  // with the job's alpha.
  m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  m_device->SetVertexShader(nullptr);
  m_device->SetFVF(kVertexFormat);
  return true;
}

bool CWindowAnimationSpooler::PrepareAnimation(HWND window) {
  // Only the initialised target can prepare, and only while nothing animates.
  if (!m_initialised || window != m_target || m_busy) return false;
  std::vector<DWORD> keyValues;
  if (!CaptureWindow(window, keyValues)) return false;

  int keyIndex = 0;
  bool any = false;
  for (int i = 0; i < m_jobs.GetSize(); ++i) {
    TQueuedJob* queued = JobAt(i);
    if (queued->window != window || queued->prepared) continue;
    // keyValues has one entry per unprepared job of this window in m_jobs order, the same filter
    // CaptureWindow used, so keyIndex advances before skipped jobs too.
    DWORD keyValue = keyValues[keyIndex++];
    if (queued->job.skip) continue;
    // A failure returns with m_busy still false; tiles made so far stay until ReleaseDevice.
    if (!PrepareJob(*queued, keyValue)) return false;
    any = any || queued->prepared;
  }
  // Nothing is drawn when every job was skipped or did not fit.
  if (!any) return false;
  const DWORD now = ::timeGetTime();
  for (int i = 0; i < m_jobs.GetSize(); ++i) {
    TQueuedJob* queued = JobAt(i);
    // startTime is stored as an offset; adding now turns it into a timeGetTime value, so a
    // positive offset delays the job.
    if (queued->window == window && queued->prepared) queued->job.startTime += now;
  }
  m_busy = true;
  return true;
}

// The window paints its present picture into a system-memory surface, which
// stays the background of every frame. Key colours are turned into the
// surface's own pixel values first, one pixel written and read back each.
bool CWindowAnimationSpooler::CaptureWindow(HWND window, std::vector<DWORD>& keyValues) {
  RECT client;
  ::GetClientRect(window, &client);
  // An empty client area has nothing to capture.
  if (client.right <= 0 || client.bottom <= 0) return false;
  // The surface takes the desktop format checked in CreateDevice, four bytes a pixel.
  if (FAILED(m_device->CreateOffscreenPlainSurface(client.right, client.bottom, static_cast<D3DFORMAT>(m_format),
                                                   D3DPOOL_SYSTEMMEM, &m_captured, nullptr))) {
    m_captured = nullptr;
    return false;
  }
  m_surfaceSize.cx = client.right;
  m_surfaceSize.cy = client.bottom;

  for (int i = 0; i < m_jobs.GetSize(); ++i) {
    const TQueuedJob* queued = JobAt(i);
    if (queued->window != window || queued->prepared) continue;
    // CLR_INVALID marks a job without a key colour.
    DWORD keyValue = CLR_INVALID;
    if (queued->job.keyColor != CLR_INVALID) {
      HDC dc = nullptr;
      if (FAILED(m_captured->GetDC(&dc))) return false;
      ::SetPixel(dc, 0, 0, queued->job.keyColor & 0x00FFFFFF);
      m_captured->ReleaseDC(dc);
      D3DLOCKED_RECT locked;
      if (FAILED(m_captured->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return false;
      keyValue = *static_cast<const DWORD*>(locked.pBits) & 0x00FFFFFF;
      m_captured->UnlockRect();
    }
    // Every unprepared job gets an entry, keyed or not, so positions line up with
    // PrepareAnimation.
    keyValues.push_back(keyValue);
  }

  HDC dc = nullptr;
  if (FAILED(m_captured->GetDC(&dc))) return false;
  ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), kPrintFlags);
  m_captured->ReleaseDC(dc);
  return true;
}

bool CWindowAnimationSpooler::PrepareJob(TQueuedJob& queued, DWORD keyValue) {
  TAnimationJob& job = queued.job;
  RECT surface = {0, 0, m_surfaceSize.cx, m_surfaceSize.cy};
  // The window may have shrunk since the job was queued.
  if (!::IntersectRect(&job.rect, &job.rect, &surface)) return true;
  if (m_tileCount + TilesFor(job.rect) > kMaxTiles) return true;
  const int side = TileSide(job.rect.right - job.rect.left);
  job.firstTile = m_tileCount;
  for (int top = job.rect.top; top < job.rect.bottom; top += side) {
    for (int left = job.rect.left; left < job.rect.right; left += side) {
      RECT tile = {left, top, left + side, top + side};
      if (tile.right > job.rect.right) tile.right = job.rect.right;
      if (tile.bottom > job.rect.bottom) tile.bottom = job.rect.bottom;
      // A tile that cannot be made ends the preparation.
      if (!MakeTile(tile, side, keyValue, keyValue != CLR_INVALID)) return false;
    }
  }
  // Tiles from firstTile up to endTile belong to the job, and DrawJob walks that range.
  job.endTile = m_tileCount;
  queued.prepared = true;
  return true;
}

// One tile: a texture of side x side holding the part of the captured
// picture under `rect` (key-coloured pixels and the rest transparent), and a
// quad whose texture coordinates stop at the rectangle's edge.
bool CWindowAnimationSpooler::MakeTile(const RECT& rect, int side, DWORD keyValue, bool hasKey) {
  TTile& tile = m_tiles[m_tileCount];
  tile.texture = nullptr;
  tile.vertices = nullptr;
  if (FAILED(m_device->CreateTexture(side, side, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tile.texture, nullptr))) {
    tile.texture = nullptr;
    return false;
  }
  if (FAILED(m_device->CreateVertexBuffer(4 * sizeof(TVertex), D3DUSAGE_WRITEONLY, kVertexFormat, D3DPOOL_MANAGED,
                                          &tile.vertices, nullptr))) {
    Release(tile.texture);
    tile.vertices = nullptr;
    return false;
  }
  // The count rises only after both objects exist, so ReleaseDevice frees exactly the counted
  // tiles.
  ++m_tileCount;

  D3DLOCKED_RECT source;
  // The capture is locked again for each tile.
  if (FAILED(m_captured->LockRect(&source, nullptr, D3DLOCK_READONLY))) return false;
  D3DLOCKED_RECT target;
  if (FAILED(tile.texture->LockRect(0, &target, nullptr, 0))) {
    m_captured->UnlockRect();
    return false;
  }
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Texels beyond the rectangle, inside the side-by-side texture, become transparent black.
  for (int y = 0; y < side; ++y) {
    DWORD* out = reinterpret_cast<DWORD*>(static_cast<BYTE*>(target.pBits) + y * target.Pitch);
    const DWORD* in =
        y < height
            ? reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(source.pBits) + (rect.top + y) * source.Pitch) +
                  rect.left
            : nullptr;
    for (int x = 0; x < side; ++x) {
      if (in == nullptr || x >= width) {
        out[x] = 0;
        continue;
      }
      DWORD color = in[x] & 0x00FFFFFF;
      // Key-coloured pixels become fully transparent; all others get alpha 255.
      out[x] = hasKey && color == keyValue ? 0 : (color | 0xFF000000);
    }
  }
  tile.texture->UnlockRect(0);
  m_captured->UnlockRect();

  // Example: a tile 50 wide with side 64 uses u = 50/64, about 0.78, so only the filled part of
  // the texture is mapped.
  const float u = static_cast<float>(width) / side;
  const float v = static_cast<float>(height) / side;
  const float left = static_cast<float>(rect.left);
  const float top = static_cast<float>(rect.top);
  const float right = static_cast<float>(rect.right);
  const float bottom = static_cast<float>(rect.bottom);
  // The corner order top-left, top-right, bottom-left, bottom-right forms a strip of two
  // triangles.
  tile.corners[0] = {left, top, kVertexZ, kVertexRhw, 0xFFFFFFFF, 0.0f, 0.0f};
  tile.corners[1] = {right, top, kVertexZ, kVertexRhw, 0xFFFFFFFF, u, 0.0f};
  tile.corners[2] = {left, bottom, kVertexZ, kVertexRhw, 0xFFFFFFFF, 0.0f, v};
  tile.corners[3] = {right, bottom, kVertexZ, kVertexRhw, 0xFFFFFFFF, u, v};
  return true;
}

bool CWindowAnimationSpooler::RenderFrame() {
  if (!m_busy || !m_initialised) return false;
  IDirect3DSurface9* backBuffer = nullptr;
  // Without a back buffer the animation is cancelled.
  if (FAILED(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
    CancelJobs(m_target);
    return false;
  }
  // The captured picture is the background under every frame.
  bool drawn = SUCCEEDED(m_device->UpdateSurface(m_captured, nullptr, backBuffer, nullptr));
  // Without a depth buffer this answers D3DERR_INVALIDCALL; the frame is fine.
  m_device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  drawn = drawn && SUCCEEDED(m_device->BeginScene());
  bool running = false;
  if (drawn) {
    const DWORD now = ::timeGetTime();
    for (int i = 0; i < m_jobs.GetSize(); ++i) {
      const TQueuedJob* queued = JobAt(i);
      if (queued->window != m_target || !queued->prepared) continue;
      const TAnimationJob& job = queued->job;
      // Times wrap with timeGetTime: compare differences.
      const int sinceStart = static_cast<int>(now - job.startTime);
      // A negative difference is a start not yet reached: nothing is drawn, but the animation
      // still counts as running.
      if (sinceStart < 0) {
        running = true;
        continue;
      }
      if (!job.skip) DrawJob(*queued, now);
      // A job past its duration is still drawn in its end state until all jobs are over.
      if (sinceStart < static_cast<int>(job.duration)) running = true;
    }
    drawn = SUCCEEDED(m_device->EndScene());
  }
  // When frame capture is on, the finished frame is copied before it is presented.
  if (drawn && m_captureFrames) CaptureFrame(backBuffer);
  backBuffer->Release();
  drawn = drawn && SUCCEEDED(m_device->Present(nullptr, nullptr, nullptr, nullptr));
  // Example: once every job's duration has passed, running stays false; this last frame is
  // presented, then the engine is freed.
  if (!drawn || !running) {
    HWND target = m_target;
    // Jobs queued meanwhile stay for the next animation.
    for (int i = m_jobs.GetSize() - 1; i >= 0; --i) {
      TQueuedJob* queued = JobAt(i);
      if (queued->window != target || !queued->prepared) continue;
      delete queued;
      m_jobs.Remove(i);
    }
    ReleaseDevice();
    // Windows whose jobs waited get a paint now that the engine is free.
    WakeWaitingWindows();
  }
  return drawn;
}

void CWindowAnimationSpooler::DrawJob(const TQueuedJob& queued, DWORD now) {
  const TAnimationJob& job = queued.job;
  const int duration = static_cast<int>(job.duration);
  int elapsed = static_cast<int>(now - job.startTime);
  // elapsed is clamped so e never goes below 0.
  if (elapsed > duration) elapsed = duration;
  // e runs from 1 at the start to 0 at the end.
  float e = static_cast<float>(duration - elapsed) / static_cast<float>(duration);
  // interpolation 0 is linear; any other value is cosine.
  e = job.interpolation == 0 ? LinearInterpolate(0.0f, 1.0f, e) : CosineInterpolate(0.0f, 1.0f, e);

  // The magnitude is taken through long long so that negating the smallest int stays in range.
  const float magnitudeZoom = static_cast<float>(job.zoom < 0 ? -static_cast<long long>(job.zoom) : job.zoom);
  // A zoom of 0 or more shrinks from 1+zoom to 1, and a negative zoom grows from 1 to 1+|zoom|.
  // Example: zoom 2 halfway, e 0.5, gives scale 2.
  const float scale = 1.0f + magnitudeZoom * (job.zoom >= 0 ? e : 1.0f - e);
  // Rotation and shift fall to 0 at the end, so every tile ends at its captured place.
  const float angle = job.rotation * e;
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  const float shiftX = static_cast<float>(job.offsetX) * e;
  const float shiftY = static_cast<float>(job.offsetY) * e;
  const float magnitudeAlpha = static_cast<float>(job.alpha < 0 ? -static_cast<long long>(job.alpha) : job.alpha);
  // An alpha of 0 or more fades in from 255-alpha to 255, and a negative one fades out to
  // 255-|alpha|; alpha 255 starts fully transparent.
  const int alpha = ClampByte(255.0f - magnitudeAlpha * (job.alpha >= 0 ? e : 1.0f - e));
  const DWORD diffuse = (static_cast<DWORD>(alpha) << 24) | 0x00FFFFFF;
  // All tiles scale and rotate about the job's centre, so the job moves as one picture.
  const float centreX = (job.rect.left + job.rect.right) / 2.0f;
  const float centreY = (job.rect.top + job.rect.bottom) / 2.0f;

  for (int i = job.firstTile; i < job.endTile; ++i) {
    TTile& tile = m_tiles[i];
    TVertex* vertices = nullptr;
    // A tile whose buffer will not lock is left out of this frame.
    if (FAILED(tile.vertices->Lock(0, 0, reinterpret_cast<void**>(&vertices), 0))) continue;
    for (int corner = 0; corner < 4; ++corner) {
      TVertex vertex = tile.corners[corner];
      const float dx = (vertex.x - centreX) * scale;
      const float dy = (vertex.y - centreY) * scale;
      // Pixel centres sit half a pixel off the integer grid in Direct3D 9.
      vertex.x = centreX + dx * cosine - dy * sine + shiftX - 0.5f;
      vertex.y = centreY + dx * sine + dy * cosine + shiftY - 0.5f;
      vertex.diffuse = diffuse;
      vertices[corner] = vertex;
    }
    tile.vertices->Unlock();
    m_device->SetTexture(0, tile.texture);
    m_device->SetStreamSource(0, tile.vertices, 0, sizeof(TVertex));
    m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  }
}

void CWindowAnimationSpooler::SetFrameCapture(bool capture) {
  m_captureFrames = capture;
  // Switching capture on or off drops any frame kept.
  m_capturedFrame.clear();
  m_capturedSize = {0, 0};
}

void CWindowAnimationSpooler::CaptureFrame(IDirect3DSurface9* backBuffer) {
  D3DSURFACE_DESC desc;
  if (FAILED(backBuffer->GetDesc(&desc))) return;
  IDirect3DSurface9* copy = nullptr;
  if (FAILED(m_device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                   nullptr))) {
    return;
  }
  D3DLOCKED_RECT locked;
  // The back buffer is copied into system memory so that it can be locked and read.
  if (SUCCEEDED(m_device->GetRenderTargetData(backBuffer, copy)) &&
      SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    m_capturedSize.cx = static_cast<LONG>(desc.Width);
    m_capturedSize.cy = static_cast<LONG>(desc.Height);
    m_capturedFrame.resize(static_cast<size_t>(desc.Width) * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
      // Rows are packed without the surface pitch, four bytes a pixel.
      memcpy(&m_capturedFrame[static_cast<size_t>(y) * desc.Width],
             static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch, desc.Width * sizeof(DWORD));
    }
    copy->UnlockRect();
  }
  copy->Release();
}

bool CWindowAnimationSpooler::CancelJobs(HWND window) {
  // All of the window's jobs are dropped, prepared or not. The result is true when any job was
  // dropped or the window was animating.
  bool dropped = false;
  for (int i = m_jobs.GetSize() - 1; i >= 0; --i) {
    TQueuedJob* queued = JobAt(i);
    if (queued->window != window) continue;
    delete queued;
    m_jobs.Remove(i);
    dropped = true;
  }
  if (window != nullptr && window == m_target) {
    dropped = dropped || m_busy;
    ReleaseDevice();
    WakeWaitingWindows();
  }
  return dropped;
}

void CWindowAnimationSpooler::ReleaseDevice() {
  // Only counted tiles hold objects.
  for (int i = 0; i < m_tileCount; ++i) {
    Release(m_tiles[i].texture);
    Release(m_tiles[i].vertices);
  }
  m_tileCount = 0;
  Release(m_captured);
  Release(m_device);
  Release(m_d3d);
  m_busy = false;
  m_initialised = false;
  // Init must run again before the next animation.
  m_target = nullptr;
}

// The engine is free again: windows whose jobs waited get a paint, which
// starts their animation.
void CWindowAnimationSpooler::WakeWaitingWindows() {
  for (int i = 0; i < m_jobs.GetSize(); ++i) {
    HWND window = JobAt(i)->window;
    // Destroyed windows are skipped, and their jobs stay queued.
    if (::IsWindow(window)) ::InvalidateRect(window, nullptr, FALSE);
  }
}

}  // namespace Zorvik
