#include <cwchar>
#include <vector>

#include "base/AttributeValues.h"
#include "core/CPaintClip.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"
#include "core/RenderSupport.h"

namespace Zorvik {

namespace {

// Tags nested deeper than this change nothing, so that hostile text cannot
// make every line copy a huge state.
constexpr size_t kMaxNesting = 100;
// Pen moves, line heights and spacings from the text are held to this.
constexpr int kMaxTagNumber = 0x7FFF;

bool IsTagLetter(wchar_t ch) { return ch >= L'a' && ch <= L'z'; }
bool IsOpenBracket(wchar_t ch) { return ch == L'<' || ch == L'{'; }
bool IsCloseBracket(wchar_t ch) { return ch == L'>' || ch == L'}'; }

int ReadTagNumber(const wchar_t* text) {
  long value = wcstol(text, nullptr, 10);
  if (value > kMaxTagNumber) return kMaxTagNumber;
  if (value < -kMaxTagNumber) return -kMaxTagNumber;
  return static_cast<int>(value);
}

// A line may break after a blank or any other character that is no letter
// or digit, and after every CJK character, which has no blanks between words.
bool IsBreakAfter(wchar_t ch) { return ch >= 0x2E80 || !iswalnum(ch); }

// A link being laid out: its key and its place among the text's links.
struct TOpenLink {
  CWideString key;
  int ordinal;
};

// What the tags have changed so far; each closing tag restores the value
// before its opening one. The bottom of every stack is the starting value.
struct THtmlState {
  const wchar_t* position = nullptr;
  bool raw = false;
  std::vector<TFontEntry*> fonts;
  std::vector<DWORD> colors;
  std::vector<int> spacings;
  std::vector<int> lineHeights;  // 0: as tall as the tallest item
  std::vector<bool> selections;
  std::vector<TOpenLink> links;  // the open links, innermost last
  int linksOpened = 0;           // links opened so far in the whole text
};

// One tag as found in the text.
struct TTag {
  bool closing = false;
  wchar_t letter = 0;
  CWideString arguments;
  const wchar_t* end = nullptr;  // first character after the tag
};

// Reads a tag at `p`; false when the text there is no tag.
bool ReadTag(const wchar_t* p, TTag* tag) {
  if (!IsOpenBracket(p[0])) return false;
  const wchar_t* q = p + 1;
  if (*q == L'/') {
    if (!IsTagLetter(q[1])) return false;
    tag->closing = true;
    tag->letter = q[1];
    q += 2;
    while (*q != 0 && !IsCloseBracket(*q)) ++q;
    tag->end = *q ? q + 1 : q;
    return true;
  }
  if (!IsTagLetter(q[0]) || !(q[1] == L' ' || IsCloseBracket(q[1]))) return false;
  tag->closing = false;
  tag->letter = q[0];
  q += 1;
  while (*q == L' ') ++q;
  const wchar_t* start = q;
  while (*q != 0 && !IsCloseBracket(*q)) ++q;
  tag->arguments.Assign(start, static_cast<int>(q - start));
  tag->end = *q ? q + 1 : q;
  return true;
}

// "<{>" prints "{", "{<}" prints "<", and the same with a closing bracket in
// the middle.
bool ReadEscapedBracket(const wchar_t* p, wchar_t* printed) {
  if (p[0] == L'<' && (p[1] == L'{' || p[1] == L'}') && p[2] == L'>') {
    *printed = p[1];
    return true;
  }
  if (p[0] == L'{' && (p[1] == L'<' || p[1] == L'>') && p[2] == L'}') {
    *printed = p[1];
    return true;
  }
  return false;
}

bool IsRawEnd(const wchar_t* p) { return IsOpenBracket(p[0]) && p[1] == L'/' && p[2] == L'r'; }

// What one line needs: measured by the first pass, used by the second.
struct TLineMetrics {
  int height = 0;
  int width = 0;
};

class CHtmlTextPainter {
 public:
  CHtmlTextPainter(HDC hdc, CWindowManagerUI* manager, const RECT& bounds, UINT style, DWORD color)
      : m_hdc(hdc), m_manager(manager), m_bounds(bounds), m_style(style), m_color(color) {
    m_singleLine = (style & DT_SINGLELINE) != 0;
  }

  void SetLinks(RECT* rects, CWideString* texts, int capacity) {
    m_linkRects = rects;
    m_linkTexts = texts;
    m_linkCapacity = (rects && texts && capacity > 0) ? capacity : 0;
  }

  // The link that filled slot `slot` of the link arrays takes the hover
  // colour. Links are told apart by their place in the text, not by their
  // keys, which may be empty or repeated: a layout without output finds
  // which link that slot belongs to.
  void SetHoverSlot(const wchar_t* text, int slot) {
    m_hoverOrdinal = -1;
    if (slot < 0 || slot >= m_linkCapacity) return;
    m_silent = true;
    Run(text, true, m_bounds);
    m_silent = false;
    if (slot < static_cast<int>(m_slotOrdinals.size())) m_hoverOrdinal = m_slotOrdinals[slot];
  }

  // Lays the whole text out; draws it unless `draw` is false. Returns the
  // size the text needs.
  SIZE Run(const wchar_t* text, bool draw, const RECT& clip) {
    m_clip = clip;
    m_linkCount = 0;
    m_slotOrdinals.clear();
    THtmlState state;
    state.position = text;
    state.fonts.push_back(m_manager->GetDefaultFontInfo());
    state.colors.push_back(m_color);
    state.spacings.push_back(0);
    state.lineHeights.push_back(0);
    state.selections.push_back(false);

    HGDIOBJ oldFont = ::GetCurrentObject(m_hdc, OBJ_FONT);
    int oldMode = ::GetBkMode(m_hdc);
    COLORREF oldBkColor = ::SetBkColor(m_hdc, ToColorRef(m_manager->GetDefaultSelectedBkColor()));
    int top = m_bounds.top;
    int width = 0;
    while (*state.position != 0) {
      if (draw && top >= m_bounds.bottom) break;
      THtmlState lineStart = state;
      TLineMetrics line = LayOutLine(state, top, nullptr);
      if (draw) LayOutLine(lineStart, top, &line);
      if (line.width > width) width = line.width;
      top = SaturatedAdd(top, line.height);
    }
    ::SelectObject(m_hdc, oldFont);
    ::SetBkMode(m_hdc, oldMode);
    ::SetBkColor(m_hdc, oldBkColor);
    SIZE size = {width, top - m_bounds.top};
    return size;
  }

  int GetLinkCount() const { return m_linkCount; }

 private:
  // One pass over one line. Without `line` it measures and leaves `state`
  // after the line; with it, it draws the line that the measuring found.
  TLineMetrics LayOutLine(THtmlState& state, int top, const TLineMetrics* line) {
    bool drawing = line != nullptr;
    int x = m_bounds.left;
    if (drawing && !m_singleLine) {
      int room = m_bounds.right - m_bounds.left - line->width;
      if (room > 0 && (m_style & DT_CENTER)) x += room / 2;
      else if (room > 0 && (m_style & DT_RIGHT)) x += room;
    }
    LineContext context{state, top, drawing ? line->height : 0, x, drawing};
    bool broken = false;
    while (*state.position != 0 && !broken) {
      broken = Step(context);
    }
    TLineMetrics result;
    result.width = context.x - m_bounds.left;
    int height = context.fixedHeight > 0 ? context.fixedHeight : context.tallest;
    if (height == 0 && (broken || context.hasContent)) height = FontHeight(state.fonts.back());
    result.height = height > 0 ? SaturatedAdd(height, context.spacing) : 0;
    return result;
  }

  struct LineContext {
    THtmlState& state;
    int top;
    int height;  // known while drawing
    int x;
    bool drawing;
    int tallest = 0;
    int spacing = 0;
    int fixedHeight = 0;
    bool hasContent = false;
  };

  // Handles the next piece of the line; true when the line ends here.
  bool Step(LineContext& line) {
    THtmlState& state = line.state;
    NoteLineValues(line);
    const wchar_t* p = state.position;
    if (*p == L'\n') {
      state.position = p + 1;
      return !m_singleLine;
    }
    if (state.raw) {
      if (IsRawEnd(p)) {
        TTag tag;
        ReadTag(p, &tag);
        state.position = tag.end;
        state.raw = false;
        return false;
      }
      const wchar_t* end = p;
      while (*end != 0 && *end != L'\n' && !IsRawEnd(end)) ++end;
      return PlaceText(line, p, static_cast<int>(end - p), end);
    }
    wchar_t printed = 0;
    if (ReadEscapedBracket(p, &printed)) {
      return PlaceText(line, p + 1, 1, p + 3);
    }
    TTag tag;
    if (ReadTag(p, &tag)) return tag.closing ? CloseTag(line, tag) : OpenTag(line, tag);
    const wchar_t* end = p + 1;
    while (*end != 0 && *end != L'\n') {
      TTag next;
      if (IsOpenBracket(*end) && (ReadTag(end, &next) || ReadEscapedBracket(end, &printed))) break;
      ++end;
    }
    return PlaceText(line, p, static_cast<int>(end - p), end);
  }

  void NoteLineValues(LineContext& line) {
    const THtmlState& state = line.state;
    if (state.spacings.back() > line.spacing) line.spacing = state.spacings.back();
    if (state.lineHeights.back() > line.fixedHeight) line.fixedHeight = state.lineHeights.back();
  }

  bool OpenTag(LineContext& line, const TTag& tag) {
    THtmlState& state = line.state;
    const wchar_t* args = tag.arguments.GetData();
    switch (tag.letter) {
      case L'n':
        state.position = tag.end;
        return !m_singleLine;
      case L'p':
        // A paragraph starts on a line of its own: the tag is read again
        // at the start of the next line.
        if (line.hasContent && !m_singleLine) return true;
        state.position = tag.end;
        if (state.spacings.size() < kMaxNesting) state.spacings.push_back(ReadTagNumber(args));
        return false;
      case L'i':
        return PlaceImage(line, tag);
      default:
        break;
    }
    state.position = tag.end;
    switch (tag.letter) {
      case L'a': {
        if (state.links.size() >= kMaxNesting) break;
        TOpenLink link = {CWideString(args), state.linksOpened++};
        bool hover = link.ordinal == m_hoverOrdinal;
        state.links.push_back(link);
        state.colors.push_back(hover ? m_manager->GetDefaultLinkHoverFontColor() : m_manager->GetDefaultLinkFontColor());
        TFontEntry* font = state.fonts.back();
        state.fonts.push_back(Variant(font, font->bold, true));
        break;
      }
      case L'b':
        if (state.fonts.size() < kMaxNesting) state.fonts.push_back(Variant(state.fonts.back(), true, state.fonts.back()->underline));
        break;
      case L'u':
        if (state.fonts.size() < kMaxNesting) state.fonts.push_back(Variant(state.fonts.back(), state.fonts.back()->bold, true));
        break;
      case L'c':
        if (state.colors.size() < kMaxNesting) state.colors.push_back(ReadColorValue(args));
        break;
      case L'f':
        if (state.fonts.size() < kMaxNesting) state.fonts.push_back(FontFromArguments(state.fonts.back(), args));
        break;
      case L'r':
        state.raw = true;
        break;
      case L's':
        if (state.selections.size() < kMaxNesting) state.selections.push_back(!state.selections.back());
        break;
      case L'x':
        line.x = SaturatedAdd(line.x, ReadTagNumber(args));
        line.hasContent = true;
        break;
      case L'y':
        if (state.lineHeights.size() < kMaxNesting) {
          int height = ReadTagNumber(args);
          state.lineHeights.push_back(height > 0 ? height : 0);
        }
        break;
      default:  // unknown tags change nothing
        break;
    }
    return false;
  }

  // A closing tag restores what its opening tag changed; with nothing open it
  // is ignored.
  bool CloseTag(LineContext& line, const TTag& tag) {
    THtmlState& state = line.state;
    state.position = tag.end;
    switch (tag.letter) {
      case L'a':
        if (state.links.empty()) break;
        state.links.pop_back();
        PopAbove(state.colors);
        PopAbove(state.fonts);
        break;
      case L'b':
      case L'u':
      case L'f':
        PopAbove(state.fonts);
        break;
      case L'c':
        PopAbove(state.colors);
        break;
      case L'p':
        PopAbove(state.spacings);
        break;
      case L's':
        PopAbove(state.selections);
        break;
      case L'y':
        PopAbove(state.lineHeights);
        break;
      default:
        break;
    }
    return false;
  }

  template <typename T>
  static void PopAbove(std::vector<T>& stack) {
    if (stack.size() > 1) stack.pop_back();
  }

  // Places a run of text; true when the line ends after it.
  bool PlaceText(LineContext& line, const wchar_t* text, int length, const wchar_t* after) {
    THtmlState& state = line.state;
    TFontEntry* font = state.fonts.back();
    ::SelectObject(m_hdc, font->font);
    int fontHeight = FontHeight(font);
    if (fontHeight > line.tallest) line.tallest = fontHeight;

    int available = m_bounds.right - line.x;
    int fit = 0;
    if (available > 0) {
      // Only what may fit is measured: a long run in a narrow rect would
      // otherwise be measured whole for every line it wraps to.
      int measured = available >= length - 16 ? length : available + 16;
      for (;;) {
        SIZE extent = {0, 0};
        ::GetTextExtentExPointW(m_hdc, text, measured, available, &fit, nullptr, &extent);
        if (fit < measured || measured == length) break;
        measured = measured <= length / 2 ? measured * 2 : length;
      }
    }
    if (fit >= length) {
      DrawRun(line, text, length, false);
      state.position = after;
      return false;
    }

    int cut = fit;
    bool lastLine = m_singleLine || SaturatedAdd(line.top, 2 * fontHeight) > m_bounds.bottom;
    bool ellipsis = (m_style & DT_END_ELLIPSIS) != 0 && lastLine;
    if ((m_style & DT_WORDBREAK) && !m_singleLine && !ellipsis) {
      int breakAt = -1;
      if (text[fit] == L' ') breakAt = fit;
      for (int i = fit; i > 0 && breakAt < 0; --i) {
        if (IsBreakAfter(text[i - 1])) breakAt = i;
      }
      if (breakAt >= 0) {
        cut = breakAt;
      } else if (line.hasContent) {
        cut = 0;  // the word goes to the next line whole
      }
    }
    // Every line takes at least one character, so that layout always ends.
    if (cut == 0 && !line.hasContent) cut = 1;
    if (ellipsis) {
      SIZE dots = {0, 0};
      ::GetTextExtentPoint32W(m_hdc, L"...", 3, &dots);
      while (cut > 0) {
        SIZE part = {0, 0};
        ::GetTextExtentPoint32W(m_hdc, text, cut, &part);
        if (line.x + part.cx + dots.cx <= m_bounds.right) break;
        --cut;
      }
    }
    // Blanks where a line wraps take no room on either line, so that wrapped
    // lines align on their words.
    int drawn = cut;
    if (!m_singleLine && !ellipsis) {
      while (drawn > 0 && text[drawn - 1] == L' ') --drawn;
    }
    DrawRun(line, text, drawn, ellipsis);
    state.position = text + cut;
    if (m_singleLine || ellipsis) {
      // Nothing more fits on the last line.
      state.position += wcslen(state.position);
      return true;
    }
    while (*state.position == L' ') ++state.position;
    return true;
  }

  void DrawRun(LineContext& line, const wchar_t* text, int length, bool ellipsis) {
    THtmlState& state = line.state;
    SIZE extent = {0, 0};
    if (length > 0) ::GetTextExtentPoint32W(m_hdc, text, length, &extent);
    SIZE dots = {0, 0};
    if (ellipsis) ::GetTextExtentPoint32W(m_hdc, L"...", 3, &dots);
    int width = extent.cx + dots.cx;
    if (line.drawing && width > 0) {
      if (!m_silent) {
        TFontEntry* font = state.fonts.back();
        int y = line.top + line.height - FontHeight(font);
        ::SetTextColor(m_hdc, ToColorRef(state.colors.back()));
        ::SetBkMode(m_hdc, state.selections.back() ? OPAQUE : TRANSPARENT);
        if (length > 0) ::TextOutW(m_hdc, line.x, y, text, length);
        if (ellipsis) ::TextOutW(m_hdc, line.x + extent.cx, y, L"...", 3);
      }
      RecordLink(line, width);
    }
    if (length > 0 || ellipsis) line.hasContent = true;
    line.x = SaturatedAdd(line.x, width);
  }

  void RecordLink(const LineContext& line, int width) {
    if (line.state.links.empty() || m_linkCount >= m_linkCapacity) return;
    const TOpenLink& link = line.state.links.back();
    m_slotOrdinals.push_back(link.ordinal);
    if (!m_silent) {
      RECT rect = {line.x, line.top, line.x + width, line.top + line.height};
      m_linkRects[m_linkCount] = rect;
      m_linkTexts[m_linkCount] = link.key;
    }
    ++m_linkCount;
  }

  bool PlaceImage(LineContext& line, const TTag& tag) {
    THtmlState& state = line.state;
    CWideString name;
    CWideString type;
    const wchar_t* numbers = ReadImageName(tag.arguments.GetData(), &name, &type);
    int parts[2] = {1, 0};
    ReadNumbers(numbers, parts, 2);
    const TImageEntry* image =
        name.IsEmpty() ? nullptr : m_manager->GetImageEx(name.GetData(), type.IsEmpty() ? nullptr : type.GetData());
    if (image == nullptr) {
      state.position = tag.end;
      return false;
    }
    int count = parts[0] >= 1 ? parts[0] : 1;
    int index = parts[1] >= 0 && parts[1] < count ? parts[1] : 0;
    int width = image->width / count;
    if (line.hasContent && !m_singleLine && line.x + width > m_bounds.right) return true;
    state.position = tag.end;
    // An image raises the line; it never makes it lower than the text's.
    int fontHeight = FontHeight(state.fonts.back());
    if (fontHeight > line.tallest) line.tallest = fontHeight;
    if (image->height > line.tallest) line.tallest = image->height;
    if (line.drawing && width > 0) {
      if (!m_silent) {
        RECT dest = {line.x, line.top + line.height - image->height, line.x + width, line.top + line.height};
        RECT source = {index * width, 0, (index + 1) * width, image->height};
        RECT corner = {0, 0, 0, 0};
        CRenderKit::DrawImage(m_hdc, image->bitmap, dest, m_clip, source, corner, image->hasAlpha);
      }
      RecordLink(line, width);
    }
    line.x = SaturatedAdd(line.x, width);
    line.hasContent = true;
    return false;
  }

  // The image of an "i" tag: an image string (file, res, restype) or a bare
  // name. Returns where the numbers after it start.
  static const wchar_t* ReadImageName(const wchar_t* args, CWideString* name, CWideString* type) {
    if (wcsstr(args, L"file='") == nullptr && wcsstr(args, L"res='") == nullptr) {
      const wchar_t* end = args;
      while (*end != 0 && *end != L' ') ++end;
      name->Assign(args, static_cast<int>(end - args));
      return end;
    }
    const wchar_t* p = args;
    for (;;) {
      while (*p == L' ') ++p;
      const wchar_t* key = p;
      while (*p != 0 && *p != L'=' && *p != L' ') ++p;
      if (p[0] != L'=' || p[1] != L'\'') return key;
      CWideString keyText(key, static_cast<int>(p - key));
      const wchar_t* value = p + 2;
      const wchar_t* close = wcschr(value, L'\'');
      if (close == nullptr) return value + wcslen(value);
      CWideString valueText(value, static_cast<int>(close - value));
      if (keyText == L"file" || keyText == L"res") name->Assign(valueText);
      else if (keyText == L"restype") type->Assign(valueText);
      p = close + 1;
    }
  }

  // Blank-separated decimal numbers; those missing keep their value.
  static void ReadNumbers(const wchar_t* text, int* values, int count) {
    for (int i = 0; i < count; ++i) {
      while (*text == L' ') ++text;
      if (*text == 0) return;
      wchar_t* end = nullptr;
      long value = wcstol(text, &end, 10);
      if (end == text) return;
      values[i] = value > kMaxTagNumber ? kMaxTagNumber : (value < -kMaxTagNumber ? -kMaxTagNumber : static_cast<int>(value));
      text = end;
    }
  }

  // The manager's font with these styles, added to its fonts when missing.
  TFontEntry* Variant(TFontEntry* base, bool bold, bool underline) {
    return FindOrAddFont(base, base->faceName.GetData(), base->size, bold, underline, base->italic);
  }

  TFontEntry* FindOrAddFont(TFontEntry* fallback, const wchar_t* face, int size, bool bold, bool underline,
                            bool italic) {
    HFONT font = m_manager->FindFont(face, size, bold, underline, italic);
    if (font == nullptr) font = m_manager->AddFont(face, size, bold, underline, italic);
    if (font == nullptr) return fallback;
    return m_manager->GetFontInfoByHandle(font);
  }

  // "f": a font id, or a face name followed by a size and the words "bold",
  // "underline", "italic".
  TFontEntry* FontFromArguments(TFontEntry* current, const wchar_t* args) {
    if (*args >= L'0' && *args <= L'9') return m_manager->GetFontInfo(static_cast<int>(wcstol(args, nullptr, 10)));
    CWideString face;
    int size = 10;
    bool bold = false, underline = false, italic = false;
    bool inOptions = false;
    const wchar_t* p = args;
    while (*p != 0) {
      while (*p == L' ') ++p;
      const wchar_t* start = p;
      while (*p != 0 && *p != L' ') ++p;
      if (p == start) break;
      CWideString word(start, static_cast<int>(p - start));
      CWideString lower(word);
      lower.MakeLower();
      if (lower == L"bold") {
        bold = inOptions = true;
      } else if (lower == L"underline") {
        underline = inOptions = true;
      } else if (lower == L"italic") {
        italic = inOptions = true;
      } else if (word.GetData()[0] >= L'0' && word.GetData()[0] <= L'9') {
        int value = ReadTagNumber(word.GetData());
        size = value > 0 ? value : 10;
        inOptions = true;
      } else if (!inOptions) {
        if (!face.IsEmpty()) face.Append(L' ');
        face.Append(word);
      }
    }
    if (face.IsEmpty()) face.Assign(current->faceName);
    return FindOrAddFont(current, face.GetData(), size, bold, underline, italic);
  }

  int FontHeight(TFontEntry* font) {
    if (font->metrics.tmHeight == 0) {
      HGDIOBJ old = ::SelectObject(m_hdc, font->font);
      ::GetTextMetricsW(m_hdc, &font->metrics);
      ::SelectObject(m_hdc, old);
    }
    return font->metrics.tmHeight + font->metrics.tmExternalLeading;
  }

  HDC m_hdc;
  CWindowManagerUI* m_manager;
  RECT m_bounds;
  UINT m_style;
  DWORD m_color;
  bool m_singleLine = false;
  RECT m_clip = {0, 0, 0, 0};
  RECT* m_linkRects = nullptr;
  CWideString* m_linkTexts = nullptr;
  int m_linkCapacity = 0;
  int m_linkCount = 0;
  // The link each filled slot belongs to, by its place in the text.
  std::vector<int> m_slotOrdinals;
  int m_hoverOrdinal = -1;
  // Lays out without drawing or filling the caller's link arrays.
  bool m_silent = false;
};

}  // namespace

void CRenderKit::DrawHtmlText(HDC hdc, CWindowManagerUI* manager, RECT& rect, const wchar_t* text, DWORD color,
                              RECT* links, CWideString* linkTexts, int& linkCount, UINT style) {
  if (hdc == nullptr || manager == nullptr || text == nullptr) return;

  if (style & DT_CALCRECT) {
    CHtmlTextPainter measure(hdc, manager, rect, style, color);
    SIZE size = measure.Run(text, false, rect);
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    return;
  }

  RECT clip = rect;
  RECT layout = rect;
  if (style & (DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) {
    // Wrapped text is measured at the width it wraps at.
    RECT measureBounds = {0, 0, 9999, 100};
    if (!(style & DT_SINGLELINE)) measureBounds.right = rect.right - rect.left;
    CHtmlTextPainter measure(hdc, manager, measureBounds, style, color);
    SIZE size = measure.Run(text, false, measureBounds);
    if (style & DT_SINGLELINE) {
      if (style & DT_CENTER) {
        layout.left = rect.left + (rect.right - rect.left - size.cx) / 2;
        layout.right = layout.left + size.cx;
      } else if (style & DT_RIGHT) {
        layout.left = rect.right - size.cx;
      }
    }
    if (style & DT_VCENTER) {
      layout.top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
      layout.bottom = layout.top + size.cy;
    } else if (style & DT_BOTTOM) {
      layout.top = rect.bottom - size.cy;
    }
  }

  // The link under the mouse, as the previous paint left the rectangles.
  int capacity = (links && linkTexts && linkCount > 0) ? linkCount : 0;
  int hoverSlot = -1;
  POINT mouse = manager->GetMousePos();
  for (int i = 0; i < capacity && hoverSlot < 0; ++i) {
    if (::PtInRect(&links[i], mouse)) hoverSlot = i;
  }

  CPaintClip clipper;
  clipper.ClipToRect(hdc, clip);
  CHtmlTextPainter painter(hdc, manager, layout, style, color);
  painter.SetLinks(links, linkTexts, capacity);
  painter.SetHoverSlot(text, hoverSlot);
  painter.Run(text, true, clip);
  int filled = painter.GetLinkCount();
  // Slots left over from an earlier paint must not answer for a link.
  for (int i = filled; i < capacity; ++i) {
    SetRectEmpty(&links[i]);
    linkTexts[i].Empty();
  }
  linkCount = filled;
}

}  // namespace Zorvik
