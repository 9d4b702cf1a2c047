#include "core/CShadowUI.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <vector>

#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

const wchar_t* const CShadowUI::kWindowClass = L"QuarnShadowWnd";

namespace {

const DWORD kShadowExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT;
const DWORD kShadowStyle = 0x80880000;
const DWORD kOwnerStyleKept = 0x00400000;
const DWORD kMinimisedOrMaximised = WS_MINIMIZE | WS_MAXIMIZE;

// Empty spans start far right of where they end; far enough that a few
// dozen steps of +1 and -1 never meet.
const int kEmptyStart = INT_MAX / 2;
const int kEmptyEnd = INT_MIN / 2;

struct TSpan {
  int start;
  int end;  // inclusive
  bool IsEmpty() const { return start > end; }
};

// Owners with a shadow, for the replacement window procedure. The previous
// procedure stays known after a shadow object is gone, while messages still
// pass through the replacement.
struct TOwnerEntry {
  CShadowUI* shadow;
  WNDPROC previous;
};

std::map<HWND, TOwnerEntry>& Owners() {
  static std::map<HWND, TOwnerEntry>* owners = new std::map<HWND, TOwnerEntry>;
  return *owners;
}

// The framework's module instance is never set; the program's own module
// stands in, where the platform would otherwise read null as "the system".
HINSTANCE ModuleInstance() {
  HINSTANCE instance = CWindowManagerUI::GetInstance();
  return instance ? instance : ::GetModuleHandleW(nullptr);
}

bool RegisterShadowClass() {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof(existing);
  if (::GetClassInfoExW(ModuleInstance(), CShadowUI::kWindowClass, &existing)) return true;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = ModuleInstance();
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = CShadowUI::kWindowClass;
  return ::RegisterClassExW(&windowClass) != 0;
}

// Row spans of the window's shape in window coordinates: its region, or the
// whole window when it has none.
std::vector<TSpan> WindowSpans(HWND owner, int width, int height) {
  std::vector<TSpan> spans(static_cast<size_t>(height), TSpan{kEmptyStart, kEmptyEnd});
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  int kind = region ? ::GetWindowRgn(owner, region) : ERROR;
  std::vector<BYTE> data;
  if (kind == SIMPLEREGION || kind == COMPLEXREGION) {
    DWORD size = ::GetRegionData(region, 0, nullptr);
    data.resize(size);
    if (size == 0 || ::GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data())) != size) data.clear();
  }
  if (region) ::DeleteObject(region);
  if (kind != SIMPLEREGION && kind != COMPLEXREGION) {
    for (TSpan& span : spans) span = {0, width - 1};
    return spans;
  }
  if (data.empty()) return spans;
  const RGNDATA* regionData = reinterpret_cast<const RGNDATA*>(data.data());
  const RECT* rects = reinterpret_cast<const RECT*>(regionData->Buffer);
  for (DWORD i = 0; i < regionData->rdh.nCount; ++i) {
    RECT r = rects[i];
    if (r.left < 0) r.left = 0;
    if (r.right > width) r.right = width;
    if (r.left >= r.right) continue;
    for (int y = r.top < 0 ? 0 : r.top; y < r.bottom && y < height; ++y) {
      TSpan& span = spans[static_cast<size_t>(y)];
      if (r.left < span.start) span.start = r.left;
      if (r.right - 1 > span.end) span.end = r.right - 1;
    }
  }
  return spans;
}

// One step inwards: every span starts right of the later of its neighbours'
// starts and ends left of the earlier of their ends.
std::vector<TSpan> Shrink(const std::vector<TSpan>& spans) {
  std::vector<TSpan> shrunk(spans.size());
  const TSpan none = {kEmptyStart, kEmptyEnd};
  for (size_t i = 0; i < spans.size(); ++i) {
    const TSpan& above = i > 0 ? spans[i - 1] : none;
    const TSpan& below = i + 1 < spans.size() ? spans[i + 1] : none;
    TSpan span = {(above.start > below.start ? above.start : below.start) + 1,
                  (above.end < below.end ? above.end : below.end) - 1};
    shrunk[i] = span.IsEmpty() ? none : span;
  }
  return shrunk;
}

// A bottom-up bitmap that ignores writes outside it.
class CShadowBitmap {
 public:
  CShadowBitmap(DWORD* pixels, int width, int height) : m_pixels(pixels), m_width(width), m_height(height) {}

  DWORD* Row(int y) const { return m_pixels + static_cast<size_t>(m_height - 1 - y) * m_width; }
  bool HasRow(int y) const { return y >= 0 && y < m_height; }

  // Sets [left, right] of row y to the value.
  void FillSpan(int y, int left, int right, DWORD value) const {
    if (!HasRow(y)) return;
    if (left < 0) left = 0;
    if (right >= m_width) right = m_width - 1;
    DWORD* row = Row(y);
    for (int x = left; x <= right; ++x) row[x] = value;
  }

  // The kernel centred at (cx, cy), keeping the larger value per pixel.
  void Stamp(int cx, int cy, const std::vector<DWORD>& kernel, int radius) const {
    const int side = 2 * radius + 1;
    const int left = cx - radius < 0 ? 0 : cx - radius;
    const int right = cx + radius >= m_width ? m_width - 1 : cx + radius;
    if (left > right) return;
    for (int ky = 0; ky < side; ++ky) {
      const int y = cy - radius + ky;
      if (!HasRow(y)) continue;
      DWORD* row = Row(y);
      const DWORD* cells = &kernel[static_cast<size_t>(ky) * side];
      for (int x = left; x <= right; ++x) {
        const DWORD cell = cells[x - (cx - radius)];
        if (cell > row[x]) row[x] = cell;
      }
    }
  }

 private:
  DWORD* m_pixels;
  int m_width;
  int m_height;
};

DWORD Premultiplied(DWORD color, int alpha) {
  DWORD red = ((color >> 16) & 0xFF) * alpha / 255;
  DWORD green = ((color >> 8) & 0xFF) * alpha / 255;
  DWORD blue = (color & 0xFF) * alpha / 255;
  return (static_cast<DWORD>(alpha) << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace

CShadowUI::~CShadowUI() {
  if (m_owner) {
    std::map<HWND, TOwnerEntry>& owners = Owners();
    auto entry = owners.find(m_owner);
    if (entry != owners.end() && entry->second.shadow == this) {
      entry->second.shadow = nullptr;
      // Put the owner's procedure back when nobody replaced it after us;
      // otherwise messages keep passing through to the previous one.
      if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_owner, GWLP_WNDPROC)) == &CShadowUI::ParentProc) {
        ::SetWindowLongPtrW(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry->second.previous));
        owners.erase(entry);
      }
    }
  }
  if (m_shadow && ::IsWindow(m_shadow)) ::DestroyWindow(m_shadow);
}

void CShadowUI::Create(CWindowManagerUI* manager) {
  if (!m_enabled || manager == nullptr) return;
  // A root attached again must not replace the owner's procedure a second
  // time: the "previous" one would be our own, and every message would loop.
  if (m_shadow && ::IsWindow(m_shadow)) return;
  HWND owner = manager->GetWindowHandle();
  if (owner == nullptr || !::IsWindow(owner) || !RegisterShadowClass()) return;
  m_manager = manager;
  m_owner = owner;

  const DWORD ownerStyle = static_cast<DWORD>(::GetWindowLongPtrW(owner, GWL_STYLE));
  m_shadow = ::CreateWindowExW(kShadowExStyle, kWindowClass, nullptr, (ownerStyle & kOwnerStyleKept) | kShadowStyle,
                               CW_USEDEFAULT, 0, 0, 0, owner, nullptr, ModuleInstance(), nullptr);
  if (m_shadow == nullptr) return;

  std::map<HWND, TOwnerEntry>& owners = Owners();
  auto entry = owners.find(owner);
  if (entry != owners.end()) {
    entry->second.shadow = this;
  } else {
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CShadowUI::ParentProc)));
    owners[owner] = TOwnerEntry{this, previous};
  }

  if (!::IsWindowVisible(owner) || (ownerStyle & kMinimisedOrMaximised)) {
    m_state = kStateEnabled;
  } else {
    m_state = kStateEnabled | kStateShown;
    ::ShowWindow(m_shadow, SW_SHOWNA);
    Update(owner);
  }
}

LRESULT CALLBACK CShadowUI::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::map<HWND, TOwnerEntry>& owners = Owners();
  auto entry = owners.find(window);
  if (entry == owners.end()) return ::DefWindowProcW(window, message, wParam, lParam);
  CShadowUI* shadow = entry->second.shadow;
  const WNDPROC previous = entry->second.previous;
  if (shadow) shadow->OnParentMessage(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The previous procedure may free the shadow with its window object.
    owners.erase(entry);
    if (shadow) shadow->m_owner = nullptr;
  }
  return ::CallWindowProcW(previous, window, message, wParam, lParam);
}

void CShadowUI::OnParentMessage(HWND owner, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (m_shadow) ::DestroyWindow(m_shadow);
      m_shadow = nullptr;
      m_state = 0;
      break;
    case WM_MOVE:
      if (m_state & kStateShown) {
        RECT rect;
        ::GetWindowRect(owner, &rect);
        POINT origin = ShadowOrigin(rect);
        ::SetWindowPos(m_shadow, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
      }
      break;
    case WM_SIZE:
      if ((m_state & kStateEnabled) == 0) break;
      if (wParam != SIZE_MINIMIZED && wParam != SIZE_MAXIMIZED && ::IsWindowVisible(owner)) {
        // Growing waits for the paint, when the window shows its new size.
        if (LOWORD(lParam) > m_lastWidth || HIWORD(lParam) > m_lastHeight) {
          m_redrawPending = true;
        } else {
          Update(owner);
        }
      }
      FollowOwnerState(owner, ::IsWindowVisible(owner) != FALSE);
      m_lastWidth = LOWORD(lParam);
      m_lastHeight = HIWORD(lParam);
      break;
    case WM_ACTIVATE:
    case WM_EXITSIZEMOVE:
      if (m_state & kStateShown) Update(owner);
      break;
    case WM_PAINT:
      if (m_redrawPending) {
        Update(owner);
        m_redrawPending = false;
      }
      break;
    case WM_SHOWWINDOW:
      // Sent before the window shows or hides.
      if (m_state & kStateEnabled) FollowOwnerState(owner, wParam != 0);
      break;
    case WM_WINDOWPOSCHANGED: {
      // Shown or hidden without WM_SHOWWINDOW (SetWindowPos, or ShowWindow
      // maximised or minimised straight from hidden).
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if ((m_state & kStateEnabled) && pos && (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) {
        FollowOwnerState(owner, ::IsWindowVisible(owner) != FALSE);
      }
      break;
    }
    default:
      break;
  }
}

// The shadow shows exactly while its owner shows, neither minimised nor
// maximised, however the owner got there.
void CShadowUI::FollowOwnerState(HWND owner, bool ownerShows) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(owner, GWL_STYLE));
  const bool wanted = ownerShows && (style & kMinimisedOrMaximised) == 0;
  if (wanted == ((m_state & kStateShown) != 0)) return;
  if (wanted) {
    m_redrawPending = true;
    ::ShowWindow(m_shadow, SW_SHOWNA);
    m_state |= kStateShown;
  } else {
    ::ShowWindow(m_shadow, SW_HIDE);
    m_state &= ~kStateShown;
  }
}

bool CShadowUI::RedrawIfShown() {
  if (m_shadow && m_owner && (m_state & kStateShown)) Update(m_owner);
  return true;
}

bool CShadowUI::SetSize(int size) {
  if (size < -20 || size > 20) return false;
  m_size = static_cast<signed char>(size);
  return RedrawIfShown();
}

bool CShadowUI::SetSharpness(unsigned sharpness) {
  if (sharpness > 20) return false;
  m_sharpness = static_cast<unsigned char>(sharpness);
  return RedrawIfShown();
}

bool CShadowUI::SetDarkness(unsigned darkness) {
  if (darkness > 255) return false;
  m_darkness = static_cast<unsigned char>(darkness);
  return RedrawIfShown();
}

bool CShadowUI::SetPosition(int x, int y) {
  if (x < -20 || x > 20 || y < -20 || y > 20) return false;
  m_offsetX = static_cast<signed char>(x);
  m_offsetY = static_cast<signed char>(y);
  return RedrawIfShown();
}

bool CShadowUI::SetColor(DWORD color) {
  m_color = color;
  return RedrawIfShown();
}

bool CShadowUI::SetImage(const wchar_t* image) {
  if (image == nullptr) return false;
  m_image.Assign(image);
  m_imageMode = true;
  return RedrawIfShown();
}

void CShadowUI::SetActiveImage(const wchar_t* image) {
  m_activeImage.Assign(image);
  RedrawIfShown();
}

void CShadowUI::SetDeactiveImage(const wchar_t* image) {
  m_inactiveImage.Assign(image);
  RedrawIfShown();
}

bool CShadowUI::SetShadowCorner(int left, int top, int right, int bottom) {
  if (left < 0 || top < 0 || right < 0 || bottom < 0) return false;
  m_corner = {left, top, right, bottom};
  return RedrawIfShown();
}

// Corners may be as large as a skin writes them; the place is kept within
// what a window position can hold.
POINT CShadowUI::ShadowOrigin(const RECT& windowRect) const {
  auto clamp = [](long long value) {
    return static_cast<LONG>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
  };
  if (m_imageMode) {
    return {clamp(static_cast<long long>(windowRect.left) - m_corner.left),
            clamp(static_cast<long long>(windowRect.top) - m_corner.top)};
  }
  return {windowRect.left + m_offsetX - m_size, windowRect.top + m_offsetY - m_size};
}

void CShadowUI::Update(HWND owner) {
  if (m_shadow == nullptr || owner == nullptr) return;
  RECT rect;
  if (!::GetWindowRect(owner, &rect)) return;
  long long marginX = 2 * m_size;
  long long marginY = 2 * m_size;
  if (m_imageMode) {
    if (m_image.IsEmpty() && m_activeImage.IsEmpty() && m_inactiveImage.IsEmpty()) return;
    marginX = static_cast<long long>(m_corner.left) + m_corner.right;
    marginY = static_cast<long long>(m_corner.top) + m_corner.bottom;
  }
  const long long width = static_cast<long long>(rect.right) - rect.left + marginX;
  const long long height = static_cast<long long>(rect.bottom) - rect.top + marginY;
  POINT origin = ShadowOrigin(rect);
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) {
    // Nothing to draw: the shadow shrinks to nothing where it stands.
    ::SetWindowPos(m_shadow, nullptr, origin.x, origin.y, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW);
    return;
  }

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = static_cast<LONG>(height);  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width * height * 4);
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = memory ? ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (bitmap && bits) {
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    bool drawn = true;
    if (m_imageMode) {
      drawn = DrawImage(memory, owner, static_cast<int>(width), static_cast<int>(height));
    } else {
      memset(bits, 0, static_cast<size_t>(width * height * 4));
      MakeShadow(static_cast<DWORD*>(bits), owner, rect);
    }
    ::GdiFlush();
    if (drawn) {
      ::MoveWindow(m_shadow, origin.x, origin.y, static_cast<int>(width), static_cast<int>(height), FALSE);
      POINT source = {0, 0};
      SIZE size = {static_cast<LONG>(width), static_cast<LONG>(height)};
      BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      ::UpdateLayeredWindow(m_shadow, nullptr, &origin, &size, memory, &source, 0, &blend, ULW_ALPHA);
    }
    ::SelectObject(memory, old);
  }
  if (bitmap) ::DeleteObject(bitmap);
  if (memory) ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
}

// The image for the owner's activation, stretched over the whole bitmap
// with the corner kept unscaled.
bool CShadowUI::DrawImage(HDC dc, HWND owner, int width, int height) {
  const CWideString& chosen = ::GetForegroundWindow() == owner ? m_activeImage : m_inactiveImage;
  const CWideString& name = chosen.IsEmpty() ? m_image : chosen;
  if (m_manager == nullptr || name.IsEmpty()) return false;
  const TImageEntry* image = m_manager->GetImageEx(name.GetData());
  if (image == nullptr) return false;
  RECT whole = {0, 0, width, height};
  RECT source = {0, 0, image->width, image->height};
  CRenderKit::DrawImage(dc, image->bitmap, whole, whole, source, m_corner, true, 255);
  return true;
}

void CShadowUI::MakeShadow(DWORD* pixels, HWND owner, const RECT& windowRect) {
  const int size = m_size;
  const int width = windowRect.right - windowRect.left;
  const int height = windowRect.bottom - windowRect.top;
  const int bitmapWidth = width + 2 * size;
  const int bitmapHeight = height + 2 * size;
  if (pixels == nullptr || width <= 0 || height <= 0 || bitmapWidth <= 0 || bitmapHeight <= 0) return;
  CShadowBitmap bitmap(pixels, bitmapWidth, bitmapHeight);

  const std::vector<TSpan> window = WindowSpans(owner, width, height);
  std::vector<TSpan> shape = window;
  for (int i = 0; i < m_sharpness - size; ++i) shape = Shrink(shape);

  const int sharpness = m_sharpness;
  const int radius = size > sharpness ? size : sharpness;
  const int hard = size > sharpness ? size - sharpness : 0;
  const int side = 2 * radius + 1;
  std::vector<DWORD> kernel(static_cast<size_t>(side) * side, 0);
  for (int y = -radius; y <= radius; ++y) {
    for (int x = -radius; x <= radius; ++x) {
      const double distance = std::sqrt(static_cast<double>(x * x + y * y));
      int alpha = 0;
      if (distance < hard) {
        alpha = m_darkness;
      } else if (distance <= radius) {
        alpha = static_cast<int>(std::lround((1.0 - (distance - hard) / (sharpness + 1)) * m_darkness));
      }
      kernel[static_cast<size_t>(y + radius) * side + (x + radius)] = Premultiplied(m_color, alpha);
    }
  }

  // The shape lies `size` pixels into the bitmap on both axes; its edge
  // pixels (the ends of each span, and where the row above or below does
  // not reach) carry the kernel.
  const TSpan none = {kEmptyStart, kEmptyEnd};
  for (int y = 0; y < height; ++y) {
    const TSpan& span = shape[static_cast<size_t>(y)];
    if (span.IsEmpty()) continue;
    const int by = y + size;
    bitmap.Stamp(span.start + size, by, kernel, radius);
    bitmap.Stamp(span.end + size, by, kernel, radius);
    auto stampRow = [&](int from, int to) {
      for (int x = from; x <= to; ++x) bitmap.Stamp(x + size, by, kernel, radius);
    };
    for (const TSpan* neighbour : {y > 0 ? &shape[static_cast<size_t>(y - 1)] : &none,
                                   y + 1 < height ? &shape[static_cast<size_t>(y + 1)] : &none}) {
      // The part of this span that the neighbour row leaves open, ends excluded.
      if (neighbour->IsEmpty()) {
        stampRow(span.start + 1, span.end - 1);
        continue;
      }
      stampRow(span.start + 1, (neighbour->start < span.end ? neighbour->start : span.end) - 1);
      stampRow((neighbour->end > span.start ? neighbour->end : span.start) + 1, span.end - 1);
    }
  }
  const DWORD full = Premultiplied(m_color, m_darkness);
  for (int y = 0; y < height; ++y) {
    const TSpan& span = shape[static_cast<size_t>(y)];
    if (!span.IsEmpty()) bitmap.FillSpan(y + size, span.start + size, span.end + size, full);
  }
  // Where the window itself stands, relative to its shadow, nothing shows.
  for (int y = 0; y < height; ++y) {
    const TSpan& span = window[static_cast<size_t>(y)];
    if (span.IsEmpty()) continue;
    bitmap.FillSpan(y + size - m_offsetY, span.start + size - m_offsetX, span.end + size - m_offsetX, 0);
  }
}

}  // namespace Zorvik
