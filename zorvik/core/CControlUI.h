#pragma once

#include <windows.h>

#include "base/CAnimTimerList.h"
#include "base/CDelegateList.h"
#include "base/CStringPointerMap.h"
#include "base/CWideString.h"
#include "base/EventTypes.h"
#include "base/IAnimTimer.h"
#include "base/TEventRecord.h"
#include "base/TNotifyRecord.h"
#include "core/CControlWatch.h"
#include "core/TActionGroup.h"
#include "core/TActionRecord.h"
#include "core/TEffectInfo.h"

namespace Zorvik {

class CWindowManagerUI;
class CControlUI;

// Called by FindControl for each control that passes the flags; a non-null
// answer ends the search.
typedef CControlUI*(CALLBACK* FindControlProc)(CControlUI* control, LPVOID data);

// A property read by attribute name: a rect, a 32-bit value, a size, a flag
// or a text (pointing at the control's own string), in 16 bytes.
union TPropertyValue {
  RECT rect;
  DWORD value;
  SIZE size;
  BYTE flag;
  const wchar_t* text;
  BYTE bytes[16];
};

// Relative placement of a float control: how much of the parent's growth it
// moves and grows by, in percent. The growth is measured from the parent's
// size at the control's first layout in it, so that the place depends on the
// parent's present size alone, not on the sizes it went through.
struct TRelativePos {
  bool relative = false;
  int parentCx = 0;  // the parent's size at the first layout; 0 before it
  int parentCy = 0;
  int moveXPercent = 0;
  int moveYPercent = 0;
  int zoomXPercent = 0;
  int zoomYPercent = 0;
};

// The base of every light-weight control: a rectangle inside one native
// window, owned by its parent container (the root by the manager), placed by
// its parent's layout, painted in layers into the window's paint DC and fed
// events by the manager.
//
// Threads: the UI thread only. Action groups are watched by one shared
// timer on the multimedia-timer thread (CActionStepRelay), but their steps
// run on the UI thread of the window the control is in.
class CControlUI {
 public:
  CControlUI();
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  virtual CWideString GetName() const;
  virtual void SetName(const wchar_t* name);
  virtual const wchar_t* GetClass() const;
  virtual LPVOID GetInterface(const wchar_t* name);
  virtual UINT GetControlFlags() const;
  virtual bool Activate();
  virtual CWindowManagerUI* GetManager() const;
  virtual void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true);
  virtual CControlUI* GetParent() const;
  // Whether the control may join the container as far as a holder of
  // another kind has a say: a tree node's parent node holds its child
  // nodes in a list of its own, and lets them into its tree's list only.
  virtual bool CanJoin(const CControlUI* container) const;

  virtual CWideString GetText() const;
  virtual void SetText(const wchar_t* text);

  // Position and size.
  virtual const RECT& GetPos() const;
  virtual void SetPos(RECT rect);
  virtual int GetWidth() const;
  virtual int GetHeight() const;
  virtual int GetX() const;
  virtual int GetY() const;
  virtual RECT GetPadding() const;
  virtual void SetPadding(RECT padding);
  virtual SIZE GetFixedOrigin() const;
  virtual void SetFixedOrigin(SIZE origin);
  virtual int GetFixedWidth() const;
  virtual void SetFixedWidth(int cx);
  virtual int GetFixedHeight() const;
  virtual void SetFixedHeight(int cy);
  virtual int GetMinWidth() const;
  virtual void SetMinWidth(int cx);
  virtual int GetMaxWidth() const;
  virtual void SetMaxWidth(int cx);
  virtual int GetMinHeight() const;
  virtual void SetMinHeight(int cy);
  virtual int GetMaxHeight() const;
  virtual void SetMaxHeight(int cy);
  // The percentages apply to the growth since the first layout; a control
  // that had none measures it from its next layout.
  virtual void SetRelativePos(int moveX, int moveY, int zoomX, int zoomY);
  virtual void SetRelativeParentSize(int cx, int cy);
  // The parent's float placement: the control goes where its fixed origin,
  // size and relative placement put it, and keeps them as they are. A
  // float control that anything else moves keeps its new place instead.
  void PlaceAsFloat(RECT rect);
  virtual TRelativePos GetRelativePos() const;
  virtual bool IsRelativePos() const;

  // Texts and user data.
  virtual CWideString GetToolTip() const;
  virtual void SetToolTip(const wchar_t* text);
  virtual wchar_t GetShortcut() const;
  virtual void SetShortcut(wchar_t ch);
  virtual bool IsMenuEnabled() const;
  virtual void SetMenuEnabled(bool enabled);
  virtual CWideString GetUserData() const;
  virtual void SetUserData(const wchar_t* text);
  virtual UINT_PTR GetTag() const;
  virtual void SetTag(UINT_PTR tag);

  // State.
  virtual bool IsVisible() const;
  virtual void SetVisible(bool visible = true);
  virtual void SetParentVisible(bool visible);
  virtual bool IsEnabled() const;
  virtual bool IsRandom() const;
  virtual void SetEnabled(bool enabled = true);
  virtual void SetRandom(bool random = true);
  virtual bool IsMouseEnabled() const;
  virtual void SetMouseEnabled(bool enabled = true);
  virtual bool IsKeyboardEnabled() const;
  virtual void SetKeyboardEnabled(bool enabled = true);
  virtual bool IsFocused() const;
  virtual void SetFocus();
  virtual bool IsFloat() const;
  virtual void SetFloat(bool isFloat = true);

  // Styles and action groups.
  virtual const CWideString& GetStyleName() const;
  virtual void SetStyle(const wchar_t* styleName, CWindowManagerUI* manager = nullptr);
  virtual void SetAction(const wchar_t* text, CWindowManagerUI* manager = nullptr);
  virtual void StepProperty(IAnimTimer* timer, tagTProperty* property);
  virtual void StepActionGroup(IAnimTimer* timer, tagTActionGroup* group);
  virtual bool OnActionNotify(void* notify, tagTActionGroup* group);
  virtual bool OnActionEvent(void* event, tagTActionGroup* group);

  virtual CControlUI* FindControl(FindControlProc proc, LPVOID data, UINT flags);

  // Life and events.
  virtual void Init();
  virtual void DoInit();
  virtual void DispatchEvent(TEventRecord& event);
  virtual void DoEvent(TEventRecord& event);

  virtual void SetAttribute(const wchar_t* name, const wchar_t* value);
  virtual TPropertyValue GetPropertyValue(const wchar_t* name);

  virtual SIZE EstimateSize(SIZE available);

  // Painting in layers.
  virtual void DoPaint(HDC hdc, const RECT& paint);
  virtual void PaintBkColor(HDC hdc);
  virtual void PaintBkImage(HDC hdc);
  virtual void PaintStatusImage(HDC hdc);
  virtual void PaintText(HDC hdc);
  virtual void PaintBorder(HDC hdc);
  virtual void DoPostPaint(HDC hdc, const RECT& paint);

  // Effects.
  virtual const CWideString& GetEffectsText() const;
  virtual void SetAnimEffects(bool enabled);
  virtual bool IsAnimEffects() const;
  virtual void SetEffectZoom(int zoom);
  virtual int GetEffectZoom() const;
  virtual void SetEffectFillingBk(DWORD color);
  virtual DWORD GetEffectFillingBk() const;
  virtual void SetEffectOffsetX(int offset);
  virtual int GetEffectOffsetX() const;
  virtual void SetEffectOffsetY(int offset);
  virtual int GetEffectOffsetY() const;
  virtual void SetEffectAlpha(int alpha);
  virtual int GetEffectAlpha() const;
  virtual void SetEffectRotation(float rotation);
  virtual float GetEffectRotation() const;
  virtual void SetEffectNeedTimer(int duration);
  virtual int GetEffectNeedTimer() const;
  virtual tagTEffectInfo& GetAdvEffects();
  virtual tagTEffectInfo& GetMouseInEffects();
  virtual tagTEffectInfo& GetMouseOutEffects();
  virtual tagTEffectInfo& GetMouseClickEffects();
  // Null means the "adveffects" record.
  virtual void TriggerEffects(tagTEffectInfo* effects = nullptr);
  virtual void ApplyEffects(const wchar_t* text, tagTEffectInfo* effects = nullptr);

  // Colours, images and borders: each setter stores and invalidates.
  DWORD GetBkColor() const { return m_bkColor; }
  void SetBkColor(DWORD color);
  DWORD GetBkColor2() const { return m_bkColor2; }
  void SetBkColor2(DWORD color);
  DWORD GetBkColor3() const { return m_bkColor3; }
  void SetBkColor3(DWORD color);
  DWORD GetDisabledBkColor() const { return m_disabledBkColor; }
  void SetDisabledBkColor(DWORD color);
  const CWideString& GetBkImage() const { return m_bkImage; }
  void SetBkImage(const wchar_t* image);
  DWORD GetBorderColor() const { return m_borderColor; }
  void SetBorderColor(DWORD color);
  DWORD GetFocusBorderColor() const { return m_focusBorderColor; }
  void SetFocusBorderColor(DWORD color);
  bool IsColorHsl() const { return m_colorHsl; }
  void SetColorHsl(bool colorHsl);
  int GetBorderSize() const { return m_borderSize; }
  void SetBorderSize(int size);
  void SetBorderSizes(int left, int top, int right, int bottom);
  int GetBorderStyle() const { return m_borderStyle; }
  void SetBorderStyle(int style);
  SIZE GetBorderRound() const { return m_borderRound; }
  void SetBorderRound(int cx, int cy);
  int GetLeftBorderSize() const { return m_borderSizes.left; }
  void SetLeftBorderSize(int size);
  int GetTopBorderSize() const { return m_borderSizes.top; }
  void SetTopBorderSize(int size);
  int GetRightBorderSize() const { return m_borderSizes.right; }
  void SetRightBorderSize(int size);
  int GetBottomBorderSize() const { return m_borderSizes.bottom; }
  void SetBottomBorderSize(int size);
  const CWideString& GetForeImage() const { return m_foreImage; }
  void SetForeImage(const wchar_t* image);

  // Sends a notification from this control. Its handlers may remove the
  // control, its parent or the whole form: true when the control is still
  // alive on its manager afterwards, the only case in which the caller may
  // go on with it. Without a manager nothing is sent and the answer is true.
  bool SurvivesNotify(const wchar_t* type, WPARAM wParam = 0, LPARAM lParam = 0);
  // Clears the manager's focus when this control holds it. The "killfocus"
  // handlers may remove the control as SurvivesNotify's may: the same answer.
  bool SurvivesLosingFocus();

  // Names that notifications carry instead of the window's.
  void SetVirtualWnd(const wchar_t* name);
  CWideString GetVirtualWnd() const;

  // Repaint and re-layout requests; the manager lays out on the next paint.
  void Invalidate();
  void MarkLayoutDirty();
  void MarkParentLayoutDirty();
  bool IsUpdateNeeded() const { return m_updateNeeded; }

  DWORD ApplyHslToColor(DWORD color) const;
  // Draws an image string over this control (see CRenderKit::DrawImageString).
  bool DrawImage(HDC hdc, const wchar_t* image, const wchar_t* modifier = nullptr);
  // Applies name="value" pairs separated by single blanks; stops at the
  // first break in that form.
  void SetAttributesFromText(const wchar_t* text);

  // Effect texts: key='value' pairs in the long and the short form.
  void ParseAdvEffects(const wchar_t* text, tagTEffectInfo* effects);
  void ParseEasyEffects(const wchar_t* text, tagTEffectInfo* effects);

  CDelegateList OnInit;
  CDelegateList OnDestroy;
  CDelegateList OnSize;
  CDelegateList OnEvent;
  CDelegateList OnNotify;

 protected:
  bool m_animEffects = false;
  CWideString m_effectsText;
  tagTEffectInfo m_advEffects;
  tagTEffectInfo m_mouseInEffects;
  tagTEffectInfo m_mouseOutEffects;
  tagTEffectInfo m_mouseClickEffects;
  CAnimTimerList m_timers;
  TActionRecord* m_runningAction = nullptr;
  CStringPointerMap m_actions;  // group name -> TActionRecord*, owned

  CWindowManagerUI* m_manager = nullptr;
  CControlUI* m_parent = nullptr;
  CWideString m_virtualWnd;
  CWideString m_name;
  bool m_updateNeeded = true;
  bool m_menuEnabled = false;
  RECT m_itemRect = {0, 0, 0, 0};
  RECT m_padding = {0, 0, 0, 0};
  SIZE m_fixedOrigin = {0, 0};
  int m_fixedWidth = 0;
  int m_fixedHeight = 0;
  int m_minWidth = 0;
  int m_minHeight = 0;
  int m_maxWidth = 9999;
  int m_maxHeight = 9999;
  bool m_visible = true;
  bool m_parentVisible = true;
  bool m_enabled = true;
  bool m_random = false;
  bool m_mouseEnabled = true;
  bool m_keyboardEnabled = true;
  bool m_focused = false;
  bool m_float = false;
  bool m_inOnSize = false;
  bool m_placingAsFloat = false;  // set by PlaceAsFloat for its SetPos
  // The last parent the control joined, which its relative moves count in;
  // only compared, since it may be gone.
  const CControlUI* m_relativeParent = nullptr;
  TRelativePos m_relativePos;
  CWideString m_styleName;
  CWideString m_text;
  CWideString m_toolTip;
  wchar_t m_shortcut = 0;
  CWideString m_userData;
  UINT_PTR m_tag = 0;
  DWORD m_bkColor = 0;
  DWORD m_bkColor2 = 0;
  DWORD m_bkColor3 = 0;
  DWORD m_disabledBkColor = 0xFFF0F0F0;
  CWideString m_bkImage;
  CWideString m_foreImage;
  DWORD m_borderColor = 0;
  DWORD m_focusBorderColor = 0;
  bool m_colorHsl = false;
  int m_borderSize = 0;
  int m_borderStyle = 0;
  SIZE m_borderRound = {0, 0};
  RECT m_paintRect = {0, 0, 0, 0};
  RECT m_borderSizes = {0, 0, 0, 0};

  // One step of an "image.*" property over an image string: the string with
  // the value of the timer's present step put in; false, with nothing
  // written, for the other property types.
  bool StepImageString(IAnimTimer* timer, tagTProperty* property, const wchar_t* image, CWideString& stepped);

 private:
  friend class CControlWatch;
  struct TStyleFrame;

  // Starts the control's record of the group, stopping the one that runs.
  void StartAction(tagTActionGroup* group);
  // Stops and frees every action record with its timers.
  void RemoveAllActions();

  // Cuts the rectangle by every ancestor's; false when nothing is left.
  bool ClipToAncestors(RECT& rect) const;
  void RelayoutAfterSizeChange();
  // A float control that code moved: its fixed origin and size become its
  // new place, measured from the parent edges it was measured from, and
  // relative moves start again from the parent's present size.
  void KeepFloatPlace();
  // The next layout is the first one for relative placement.
  void ForgetRelativeParentSize();

  // The styles being applied to this control right now, innermost first: a
  // style that names itself, directly or through others, is applied once.
  const TStyleFrame* m_stylesInProgress = nullptr;
  // The innermost watch that follows this control, if any (CControlWatch).
  CControlWatch* m_watches = nullptr;
};

}  // namespace Zorvik
