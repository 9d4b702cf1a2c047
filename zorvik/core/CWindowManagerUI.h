#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "base/CPointerArray.h"
#include "base/CStringPointerMap.h"
#include "base/CWideString.h"
#include "base/TEventRecord.h"
#include "base/TNotifyRecord.h"
#include "base/ZipReader.h"
#include "core/CFontHandlePool.h"
#include "core/CShadowUI.h"
#include "core/CTrayIconUI.h"
#include "core/IMessageFilterUI.h"
#include "core/INotifyUI.h"
#include "core/ITranslateAccelerator.h"
#include "core/TActionGroup.h"
#include "core/TAnimationJob.h"
#include "core/TFontEntry.h"
#include "core/TImageEntry.h"
#include "core/TTimerEntry.h"

namespace Zorvik {

class CControlUI;

// A plug-in factory: makes a control for an XML element name, or null.
typedef CControlUI* (*PluginFactory)(const wchar_t* elementName);

// Private window messages of framework windows.
const UINT kMsgWindowAnimationTick = 0x0A90;  // steps a running transition
const UINT kMsgReapplyStyles = 0x0A91;        // every control re-applies its style
const UINT kMsgActionStep = 0x0A92;           // runs due action-animation steps (see CActionStepRelay)
const UINT kMsgDelayedCleanup = 0x8001;       // deletes controls queued for deletion
// Native child messages come back to their child as the message + this.
const UINT kReflectOffset = 0x2000;
// Control timers use window timer ids 0..239; 241 is the caret's blink.
const int kControlTimerIdCount = 240;
const UINT kCaretTimerId = 241;
// Runs action steps that rested while input or window timers waited.
const UINT kActionStepTimerId = 242;

// The per-window manager: owns the control tree of one native window, paints
// it (off-screen or layered), turns the window's messages into control
// events, and keeps focus, capture, hover, timers, notifications and the
// window's shared resources (fonts, images, default attributes, styles,
// option and action groups). The resource folder or zip is process-wide.
//
// Threads: everything runs on the UI thread that owns the window, including
// the process-wide values and the list of all managers.
class CWindowManagerUI {
 public:
  CWindowManagerUI();
  ~CWindowManagerUI();
  CWindowManagerUI(const CWindowManagerUI&) = delete;
  CWindowManagerUI& operator=(const CWindowManagerUI&) = delete;

  void Init(HWND window);

  // ---- Process-wide resource location -----------------------------------
  static HINSTANCE GetInstance();
  // The module's folder with its trailing backslash; empty without a module
  // instance.
  static CWideString GetInstancePath();
  static HINSTANCE GetResourceInstance();
  static const CWideString& GetResourcePath();
  // Appends a backslash unless the path is empty or already ends in one or
  // in a slash.
  static void SetResourcePath(const wchar_t* path);
  // The zip's file name in the resource folder, "membuffer" for a zip in
  // memory, or empty when files come from the folder itself.
  static const CWideString& GetResourceZip();
  static bool IsCachedResourceZip();
  // The open archive; null when none is set or it could not be opened.
  static TZipArchiveHandle* GetResourceZipHandle();
  // Opens resource path + name and keeps it open; asking again for the zip
  // already open does nothing. An empty name closes it and goes back to the
  // folder.
  static void SetResourceZip(const wchar_t* name);
  // Opens a zip held in memory, which must stay alive while it is in use.
  // Asking again for the block already open does nothing.
  static void SetResourceZipFromMemory(const void* data, DWORD size);
  static CPointerArray* GetPlugins();
  static void GetHSL(short* hue, short* saturation, short* lightness);

  // ---- The window and its settings ---------------------------------------
  HWND GetWindowHandle() const { return m_window; }
  HDC GetWindowDC() const { return m_windowDC; }
  POINT GetMousePos() const { return m_lastMousePos; }
  CControlUI* GetRoot() const { return m_root; }
  SIZE GetClientSize() const;
  // The bitmap the tree is painted into (a 32-bit top-down DIB section,
  // handed to UpdateLayeredWindow in layered mode); null before painting.
  HBITMAP GetOffscreenBitmap() const { return m_offscreenBitmap; }
  HDC GetOffscreenDC() const { return m_offscreenDC; }
  HWND GetToolTipWindow() const { return m_tooltipWindow; }

  SIZE GetInitSize() const { return m_initSize; }
  void SetInitSize(int cx, int cy);  // "size"
  RECT GetSizeBox() const { return m_sizeBox; }
  void SetSizeBox(const RECT& box);  // "sizebox"
  RECT GetCaptionRect() const { return m_caption; }
  void SetCaptionRect(const RECT& caption);  // "caption"
  SIZE GetRoundCorner() const { return m_roundCorner; }
  void SetRoundCorner(int cx, int cy);  // "roundcorner"
  SIZE GetMinInfo() const { return m_minSize; }
  void SetMinInfo(int cx, int cy);  // "mininfo"
  SIZE GetMaxInfo() const { return m_maxSize; }
  void SetMaxInfo(int cx, int cy);  // "maxinfo"
  int GetOpacity() const { return m_opacity; }
  void SetOpacity(int opacity);  // "alpha"
  bool IsBackgroundTransparent() const { return m_layered; }
  void SetBackgroundTransparent(bool transparent);  // "bktrans": layered painting
  bool IsUseGdiplusText() const { return m_useGdiplusText; }
  void SetUseGdiplusText(bool use);  // "gdiplustext"
  bool IsUseVirtualWindowNames() const { return m_useVirtualWindowNames; }
  void SetUseVirtualWindowNames(bool use);
  CShadowUI* GetShadow() { return &m_shadow; }
  CTrayIconUI* GetTrayIcon() { return &m_trayIcon; }

  // ---- Registrations -----------------------------------------------------
  // Adding appends; removing drops the first equal pointer and says whether
  // one was found.
  bool AddNotifier(INotifyUI* notifier);
  bool RemoveNotifier(INotifyUI* notifier);
  bool AddPreMessageFilter(IMessageFilterUI* filter);
  bool RemovePreMessageFilter(IMessageFilterUI* filter);
  bool AddMessageFilter(IMessageFilterUI* filter);
  bool RemoveMessageFilter(IMessageFilterUI* filter);
  bool AddPostPaint(CControlUI* control);
  bool RemovePostPaint(CControlUI* control);
  int GetPostPaintCount() const { return m_postPaintControls.GetSize(); }
  bool AddTranslateAccelerator(ITranslateAccelerator* accelerator);
  bool RemoveTranslateAccelerator(ITranslateAccelerator* accelerator);
  // Queues a window transition and invalidates the window.
  bool AddAnimationJob(const TAnimationJob& job);

  // ---- Shared resources --------------------------------------------------
  // Colours, the default font and lookups of fonts, effect styles and
  // default attribute lists go up the resource-parent chain.
  bool SetResourceParent(CWindowManagerUI* parent);  // refuses a cycle
  CWindowManagerUI* GetResourceParent() const { return m_resourceParent; }

  DWORD GetDefaultDisabledColor() const;
  void SetDefaultDisabledColor(DWORD color);  // "disabledfontcolor"
  DWORD GetDefaultFontColor() const;
  void SetDefaultFontColor(DWORD color);  // "defaultfontcolor"
  DWORD GetDefaultLinkFontColor() const;
  void SetDefaultLinkFontColor(DWORD color);  // "linkfontcolor"
  DWORD GetDefaultLinkHoverFontColor() const;
  void SetDefaultLinkHoverFontColor(DWORD color);  // "linkhoverfontcolor"
  DWORD GetDefaultSelectedBkColor() const;
  void SetDefaultSelectedBkColor(DWORD color);  // "selectedcolor"

  TFontEntry* GetDefaultFontInfo();
  void SetDefaultFont(const wchar_t* face, int size, bool bold, bool underline, bool italic);
  // Returns the new font; its index in the list is the font id controls use.
  HFONT AddFont(const wchar_t* face, int size, bool bold, bool underline, bool italic);
  int GetFontCount() const { return m_fonts.GetSize(); }
  // An id outside the list gives the default font.
  HFONT GetFont(int id);
  HFONT FindFont(const wchar_t* face, int size, bool bold, bool underline, bool italic);
  TFontEntry* GetFontInfo(int id);
  TFontEntry* GetFontInfoByHandle(HFONT font);
  void RemoveAllFonts();

  // The cached image of that name, loaded on a miss; null when it cannot be
  // loaded. With a resource type the name is a numeric resource id.
  const TImageEntry* GetImageEx(const wchar_t* name, const wchar_t* resourceType = nullptr, DWORD mask = 0);
  // Null when loading fails or the name is cached already.
  const TImageEntry* AddImage(const wchar_t* name, const wchar_t* resourceType = nullptr, DWORD mask = 0);
  void RemoveAllImages();

  // The first text given for a class name (or effects style name) is kept.
  void AddDefaultAttributeList(const wchar_t* className, const wchar_t* attributes);
  const wchar_t* GetDefaultAttributeList(const wchar_t* className) const;
  void RemoveAllDefaultAttributeList();
  void AddEffectsStyle(const wchar_t* name, const wchar_t* effects);
  CWideString GetEffectsStyle(const wchar_t* name) const;  // empty when unknown
  void RemoveAllEffectsStyles();

  // Style groups map a style name to a map of attribute name to value.
  // A null or empty group name means the current group.
  void AddStyle(const wchar_t* styleName, const wchar_t* key, const wchar_t* value, const wchar_t* group = nullptr);
  CStringPointerMap* GetStyleGroup(const wchar_t* group = nullptr);
  CStringPointerMap* GetStyleMap(const wchar_t* styleName, const wchar_t* group = nullptr);
  void RemoveStyle(const wchar_t* styleName, const wchar_t* group = nullptr);
  // A named group must exist; no name selects the default group. With
  // `post`, every control re-applies its style.
  bool SelectStyleGroup(const wchar_t* group, bool post = true);
  bool SelectFirstStyleGroup();
  int GetStyleGroupCount() const { return m_styleGroups.GetSize(); }
  const CWideString& GetCurrentStyleGroupName() const { return m_currentStyleGroupName; }
  bool RemoveStyleGroup(const wchar_t* group);  // refuses the current group
  void RemoveAllStyleGroups();

  bool AddOptionGroup(const wchar_t* group, CControlUI* option);
  CPointerArray* GetOptionGroup(const wchar_t* group);
  void RemoveOptionGroup(const wchar_t* group, CControlUI* option);
  void RemoveAllOptionGroups();

  bool AddNotifyActionGroup(const wchar_t* name, const wchar_t* notifyType, int interval, int totalTime,
                            bool autoStart, bool loop, bool reverse);
  bool AddEventActionGroup(const wchar_t* name, int eventValue, int interval, int totalTime, bool autoStart,
                           bool loop, bool reverse);
  bool AddPropertyAction(const wchar_t* group, const wchar_t* propertyName, const wchar_t* type,
                         const wchar_t* startText, const wchar_t* endText, int interval, int totalTime,
                         bool autoStart, bool loop, bool reverse);
  tagTActionGroup* GetActionGroup(const wchar_t* name);

  CControlUI* FindControlByName(const wchar_t* name);
  // A registered control took another name: its entry follows it, so that
  // no name is left pointing at it once it is gone.
  void RenameControl(CControlUI* control, const wchar_t* oldName, const wchar_t* newName);
  CControlUI* FindControlAt(POINT point) const;

  // ---- Messages ----------------------------------------------------------
  static void MessageLoop();
  static bool TranslateMessage(const MSG* msg);
  bool TranslateAccelerator(MSG* msg);
  bool PreMessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // ---- Focus and capture -------------------------------------------------
  CControlUI* GetFocus() const { return m_focus; }
  void SetFocus(CControlUI* control);
  // The control keeps (or takes) the focus through a change of the form's
  // size; after the next paint it is told again that it has the focus.
  void DeferFocus(CControlUI* control);
  bool TabToNextControl(bool forward);
  void SetCapture();
  void ReleaseCapture();
  bool IsCaptured() const { return m_captured; }

  // ---- Control timers ----------------------------------------------------
  bool SetTimer(CControlUI* control, int timerId, UINT elapse);
  bool KillTimer(CControlUI* control, int timerId);
  int KillTimers(CControlUI* control);
  void RemoveAllTimers();
  int GetTimerCount() const { return m_timers.GetSize(); }
  const TTimerEntry* GetTimerAt(int index) const { return static_cast<TTimerEntry*>(m_timers.GetAt(index)); }

  // ---- Notifications and the tree ----------------------------------------
  void SendNotify(CControlUI* control, const wchar_t* type, WPARAM wParam = 0, LPARAM lParam = 0);
  void SendNotifyRecord(TNotifyRecord& notify);
  void SendEventToTree(TEventRecord& event, CControlUI* control);
  void Invalidate(const RECT& rect);
  void MarkLayoutDirty();
  // The old root's tree goes to the delayed clean-up; false (and nothing
  // changed) for a control inside that tree.
  bool AttachRootControl(CControlUI* control);
  bool InitControls(CControlUI* control, CControlUI* parent = nullptr);

  // Holds back InitControls while it lives on the stack: a control that
  // joins the tree then only gets its manager and parent, and Release
  // initialises it and registers its names. The builder attaches a control
  // to a tree that already shows before it applies the control's
  // attributes, and the control's Init (a child layout's file, a rich
  // edit's style) and its name must see them; a list or tree adds a whole
  // item or subtree before any OnInit handler, which may remove it, the
  // list or the form, runs. A held control the manager reaps meanwhile (a
  // notification's handler may remove it) is dropped. Holds nest: what an
  // inner one releases waits for the outer one while that still holds. A
  // hold without a manager holds nothing, and one whose manager an Init
  // deleted (the form closed) initialises nothing more.
  class CInitHold {
   public:
    explicit CInitHold(CWindowManagerUI& manager);
    explicit CInitHold(CWindowManagerUI* manager);
    ~CInitHold();
    CInitHold(const CInitHold&) = delete;
    CInitHold& operator=(const CInitHold&) = delete;

    // Initialises what was held, in the order it joined (or hands it to
    // the hold around this one while that holds); later controls join as
    // usual. The Inits call the application: the caller touches nothing
    // that may be gone afterwards.
    void Release();

   private:
    friend class CWindowManagerUI;
    struct THeld {
      CControlUI* control;
      CControlUI* parent;
    };
    // The hold, or the nearest around it, that still holds; null for none.
    static CInitHold* FirstHolding(CInitHold* hold);
    void Hold(CControlUI* control, CControlUI* parent);
    void Forget(CControlUI* control);

    CWindowManagerUI* m_manager;
    CInitHold* m_outer;
    std::vector<THeld> m_held;
    bool m_holding = true;
  };

  // A control is being destroyed: forget every pointer to it.
  void ReapObjects(CControlUI* control);
  // A control leaves the tree alive, with its subtree: the manager forgets
  // them as it does controls it deletes (focus, hover, press, timers, names,
  // option groups, post-paint), and they forget the manager and the parent.
  void DetachControls(CControlUI* control);
  // Detaches the control and deletes it on a later message.
  void AddDelayedCleanup(CControlUI* control);

  // ---- Caret (drawn by the framework) ------------------------------------
  bool CreateCaret(HBITMAP bitmap, int width, int height);
  void ShowCaret(bool show);
  bool SetCaretPos(CControlUI* owner, int x, int y);
  CControlUI* GetCaretOwner() const { return m_caretOwner; }
  void DrawCaret(HDC hdc, const RECT& paint);

  // Mouse, Ctrl, Shift and Alt state as controls read it from events.
  static WORD MapKeyState();

 private:
  void ClearStyleGroup(CStringPointerMap* group);
  void RemoveAllActionGroups();
  CWindowManagerUI* GetRootResourceManager() const;
  // Fills an entry's text metrics when they are still missing.
  void FillFontMetrics(TFontEntry* entry) const;
  void PaintWindow();
  void CancelWindowAnimations();
  void OnWindowAnimationTick();
  bool HasPendingWindowAnimations() const;

  // Message handling helpers.
  TEventRecord MakeEvent(int type, CControlUI* sender, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void OnMouseMove(LPARAM lParam);
  void OnButtonMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void OnMouseHover(LPARAM lParam);
  bool OnSetCursor(WPARAM wParam, LPARAM lParam);
  void OnTimer(WPARAM wParam);
  void OnPrintClient(HDC hdc, LPARAM flags);
  void DeleteDelayedCleanup();
  void ShowToolTip(CControlUI* control);
  void HideToolTip();
  // Lays out what asked for it before a paint; a root placed anew drops the
  // off-screen bitmap, which no longer fits. The OnSize handlers and the
  // first paint's "windowinit" may end the form, this manager with it.
  void LayoutBeforePaint();
  void PaintLayered(const RECT& update, const PAINTSTRUCT& ps);
  void PaintOffscreen(const PAINTSTRUCT& ps);
  void PaintTree(const RECT& paint, const RECT& postPaint);
  // A 32-bit top-down DIB of the client size in the off-screen DC; false
  // when it cannot be made.
  bool PrepareOffscreenBitmap(SIZE size);
  void DropOffscreenBitmap();

  void DropFocus(CControlUI* gainer);
  void RenewFocus();
  // The window that gave the form's window the keys is not one of the
  // form's own: another program, another form or a message box.
  bool KeysComeFromElsewhere(HWND loser) const;
  // Lets go of the pressed control, and of the mouse capture the window took
  // for it: nothing would release it later, and the window would go on
  // taking every click meant for other windows.
  void DropClick();

  CInitHold* m_initHolds = nullptr;
  // The watch of a call out to application code in progress (see
  // CLifeWatch); the destructor marks it.
  bool* m_destroyedWatch = nullptr;

  // Timers and tree helpers.
  TTimerEntry* FindTimer(CControlUI* control, int timerId) const;
  bool IsWindowTimerIdLive(int windowTimerId, const TTimerEntry* except) const;
  // The next window timer id no live timer holds, counting on from the
  // counter; -1 when all are live.
  int NextFreeWindowTimerId();
  void ReapTree(CControlUI* control);
  // Forgets the tree and leaves it without a manager and parent.
  void ReleaseTree(CControlUI* control);

  // The window and painting.
  HWND m_window = nullptr;
  int m_opacity = 255;
  HDC m_windowDC = nullptr;
  HDC m_offscreenDC = nullptr;
  HBITMAP m_offscreenBitmap = nullptr;
  DWORD* m_dibBits = nullptr;
  SIZE m_offscreenSize = {0, 0};
  RECT m_lastInvalidated = {0, 0, 0, 0};
  bool m_restoreRepaint = false;
  HWND m_tooltipWindow = nullptr;
  TOOLINFOW m_toolInfo = {};
  RECT m_caretRect = {0, 0, 0, 0};
  bool m_caretBlink = false;
  bool m_caretShown = false;
  CControlUI* m_caretOwner = nullptr;
  CShadowUI m_shadow;
  bool m_useGdiplusText = false;
  ULONG_PTR m_gdiplusToken = 0;
  void* m_gdiplusStartupInput = nullptr;
  CTrayIconUI m_trayIcon;

  // The tree and its moving parts.
  CControlUI* m_root = nullptr;
  CControlUI* m_focus = nullptr;
  CControlUI* m_hover = nullptr;
  CControlUI* m_click = nullptr;
  CControlUI* m_keyDown = nullptr;
  POINT m_lastMousePos = {-1, -1};

  // Window settings.
  SIZE m_minSize = {0, 0};
  SIZE m_maxSize = {0, 0};
  SIZE m_initSize = {0, 0};
  RECT m_sizeBox = {0, 0, 0, 0};
  SIZE m_roundCorner = {0, 0};
  RECT m_caption = {0, 0, 0, 0};
  int m_timerCounter = 4096;
  bool m_firstPaint = true;
  bool m_layoutNeeded = false;
  bool m_focusNeeded = false;
  bool m_focusRenewNeeded = false;
  bool m_offscreen = true;
  bool m_layered = false;
  bool m_mouseTracking = false;
  bool m_captured = false;
  bool m_useVirtualWindowNames = false;

  // Registrations.
  CWideString m_currentStyleGroupName;
  CPointerArray m_notifiers;
  CPointerArray m_timers;
  CPointerArray m_preMessageFilters;
  CPointerArray m_messageFilters;
  CPointerArray m_postPaintControls;
  CPointerArray m_delayedCleanup;
  CStringPointerMap m_nameMap;
  CStringPointerMap m_optionGroups;
  CStringPointerMap m_defaultStyleGroup;
  CStringPointerMap* m_currentStyleGroup = &m_defaultStyleGroup;
  CStringPointerMap m_styleGroups;
  CStringPointerMap m_effectStyles;
  CStringPointerMap m_actionGroups;

  // Shared resources.
  CWindowManagerUI* m_resourceParent = nullptr;
  DWORD m_defaultDisabledColor = 0xFFA7A6AA;
  DWORD m_defaultFontColor = 0xFF000001;
  DWORD m_defaultLinkFontColor = 0xFF0000FF;
  DWORD m_defaultLinkHoverFontColor = 0xFFD3215F;
  DWORD m_defaultSelectedBkColor = 0xFFBAE4FF;
  TFontEntry m_defaultFont;
  CPointerArray m_fonts;
  CFontHandlePool m_fontHandles;  // the handles of m_fonts, one per face, size and style
  CStringPointerMap m_images;
  CStringPointerMap m_defaultAttributeLists;
  CPointerArray m_translateAccelerators;

  // Process-wide state.
  static HINSTANCE s_instance;
  static HINSTANCE s_resourceInstance;
  static CWideString s_resourcePath;
  static CWideString s_resourceZip;
  static bool s_cachedZip;
  static TZipArchiveHandle* s_zipHandle;
  static const void* s_zipMemory;
  static DWORD s_zipMemorySize;
  static CWideString s_defaultFontFace;
  static CPointerArray s_managers;
  static CPointerArray s_plugins;
  static HPEN s_redPen;

  static void CloseResourceZip();
};

}  // namespace Zorvik
