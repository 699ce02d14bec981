// Message maps: a static table per class that routes messages and commands to member
// handlers, falling back to the base class's table and then to the default procedure.
#pragma once

#include "platform/types.h"

class CWnd;

using MessageHandler = LRESULT (*)(CWnd* self, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;  // a window message, WM_COMMAND for commands, 0 ends the table
    UINT code;     // notification code of a command
    UINT idFirst;
    UINT idLast;
    MessageHandler handler;
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;
};

// The framework's single entry for every WM_CTLCOLOR* message, with the colour type.
constexpr UINT kCtlColorEntry = 0x0019;

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const MessageMap* GetThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const MessageMap* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const MessageMap* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                   \
    { 0, 0, 0, 0, nullptr }                                                 \
    }                                                                       \
    ;                                                                       \
    static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                            \
    }

#define VORLANE_MSG_ENTRY(msg, body)                                      \
    {msg, 0, 0, 0, [](CWnd* w, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         auto* self = static_cast<ThisClass*>(w);                         \
         (void)self;                                                      \
         (void)wParam;                                                    \
         (void)lParam;                                                    \
         body                                                             \
     }},

#define ON_WM_CREATE() \
    VORLANE_MSG_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() VORLANE_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_CLOSE() VORLANE_MSG_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_MOVE() \
    VORLANE_MSG_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_SIZE()                                                                           \
    VORLANE_MSG_ENTRY(WM_SIZE,                                                                 \
                      self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
                      return 0;)
#define ON_WM_ACTIVATE()                                                                   \
    VORLANE_MSG_ENTRY(                                                                     \
        WM_ACTIVATE,                                                                       \
        self->OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                         HIWORD(wParam));                                                  \
        return 0;)
#define VORLANE_MOUSE_ENTRY(msg, handler) \
    VORLANE_MSG_ENTRY(msg, self->handler(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_LBUTTONDOWN() VORLANE_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() VORLANE_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() VORLANE_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() VORLANE_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSELEAVE() VORLANE_MSG_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave(); return 0;)
#define ON_WM_ERASEBKGND()                                                  \
    VORLANE_MSG_ENTRY(WM_ERASEBKGND, CDC dc(reinterpret_cast<HDC>(wParam)); \
                      return self->OnEraseBkgnd(&dc);)
#define ON_WM_PAINT() VORLANE_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_TIMER() VORLANE_MSG_ENTRY(WM_TIMER, self->OnTimer(wParam); return 0;)
#define ON_WM_GETMINMAXINFO() \
    VORLANE_MSG_ENTRY(        \
        WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;)
#define ON_WM_NCHITTEST() VORLANE_MSG_ENTRY(WM_NCHITTEST, return self->OnNcHitTest(CPoint(lParam));)
#define ON_WM_CTLCOLOR()                                                                          \
    VORLANE_MSG_ENTRY(kCtlColorEntry, CDC dc(reinterpret_cast<HDC>(wParam));                      \
                      return reinterpret_cast<LRESULT>(                                           \
                          self->OnCtlColor(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                                           CWnd::CurrentMessage().message - WM_CTLCOLORMSGBOX));)
#define ON_WM_KILLFOCUS()                                                                  \
    VORLANE_MSG_ENTRY(WM_KILLFOCUS,                                                        \
                      self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); \
                      return 0;)
#define ON_WM_SETFOCUS()                                                                  \
    VORLANE_MSG_ENTRY(WM_SETFOCUS,                                                        \
                      self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); \
                      return 0;)
#define ON_WM_KEYDOWN()                                                                           \
    VORLANE_MSG_ENTRY(WM_KEYDOWN,                                                                 \
                      self->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
                      return 0;)
#define ON_WM_ENABLE() \
    VORLANE_MSG_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_SYSCOMMAND()                                                                  \
    VORLANE_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wParam), lParam); \
                      return 0;)
#define ON_MESSAGE(msg, handler) VORLANE_MSG_ENTRY(msg, return self->handler(wParam, lParam);)

#define ON_COMMAND(id, handler)                                   \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), \
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {                     \
         static_cast<ThisClass*>(w)->handler();                   \
         return 0;                                                \
     }},
#define ON_BN_CLICKED(id, handler) ON_COMMAND(id, handler)
