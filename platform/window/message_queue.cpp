// Sending and posting messages, the queue, the loop's next message, and timers.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

PreTranslateHook g_preTranslate = nullptr;
HostedRectsProvider g_hostedRects;

}  // namespace

void SetPreTranslateHook(PreTranslateHook hook) {
    g_preTranslate = hook;
}

bool RunPreTranslate(MSG* msg) {
    return g_preTranslate && g_preTranslate(msg);
}

void DeliverMessage(MSG* msg) {
    if (!RunPreTranslate(msg)) {
        DispatchMessageW(msg);
    }
}

void SetHostedRectsProvider(HostedRectsProvider provider) {
    g_hostedRects = std::move(provider);
}

void HostedRects(HWND topLevel, std::vector<RECT>& rects) {
    if (g_hostedRects) {
        g_hostedRects(topLevel, rects);
    }
}

bool NextTimerDue(std::int64_t now, MSG* out) {
    auto& timers = TheModel().timers;
    auto due = std::min_element(timers.begin(), timers.end(),
                                [](const Timer& a, const Timer& b) { return a.dueMs < b.dueMs; });
    if (due == timers.end() || due->dueMs > now) {
        return false;
    }
    *out = MSG{due->hwnd,
               WM_TIMER,
               due->id,
               reinterpret_cast<LPARAM>(due->proc),
               static_cast<DWORD>(now),
               TheModel().cursor};
    due->dueMs = now + due->periodMs;
    return true;
}

std::int64_t NextTimerDeadline() {
    auto& timers = TheModel().timers;
    std::int64_t next = -1;
    for (const Timer& t : timers) {
        if (next < 0 || t.dueMs < next) {
            next = t.dueMs;
        }
    }
    return next;
}

void KillTimersOf(HWND hwnd) {
    std::erase_if(TheModel().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

Take TakeMessage(MSG* out, bool wait) {
    Model& m = TheModel();
    for (;;) {
        if (m.displayLost) {
            return Take::End;
        }
        if (!m.queue.empty()) {
            *out = m.queue.front();
            m.queue.pop_front();
            return Take::Message;
        }
        if (NextTimerDue(platform::TheBackend().NowMs(), out)) {
            return Take::Message;
        }
        if (HasPendingPaint()) {
            PaintPending();
            continue;
        }
        PresentDirty();
        if (m.quitPosted) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m.exitCode), 0, 0, m.cursor};
            return Take::Message;
        }
        if (!wait) {
            return Take::Nothing;
        }
        platform::TheBackend().Wait(NextTimerDeadline());
        return m.displayLost ? Take::End : Take::Woke;
    }
}

bool ProgramMustEnd() {
    return TheModel().displayLost;
}

void RunUntilIdle() {
    MSG msg;
    while (TakeMessage(&msg, false) == Take::Message && msg.message != WM_QUIT) {
        DeliverMessage(&msg);
    }
}

}  // namespace platform::wm

using namespace platform::wm;

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w || !w->proc) {
        return 0;
    }
    return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !Find(hwnd)) {
        return FALSE;
    }
    Model& m = TheModel();
    m.queue.push_back(MSG{hwnd, msg, wParam, lParam,
                          static_cast<DWORD>(platform::TheBackend().NowMs()), m.cursor});
    return TRUE;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

void PostQuitMessage(int exitCode) {
    Model& m = TheModel();
    m.quitPosted = true;
    m.exitCode = exitCode;
}

BOOL GetMessageW(MSG* msg, HWND, UINT, UINT) {
    Take taken;
    while ((taken = TakeMessage(msg, true)) == Take::Woke) {
    }
    if (taken != Take::Message) {
        return FALSE;
    }
    if (msg->message == WM_QUIT) {
        TheModel().quitPosted = false;
        return FALSE;
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    Model& m = TheModel();
    m.messageTime = msg->time;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    bool key = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR;
    if (key) {
        if (Window* w = Find(msg->hwnd); w && w->hostsWebView) {
            m.keyReachedWebView = true;
            return 0;
        }
    }
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !Find(hwnd)) {
        return 0;
    }
    auto& timers = TheModel().timers;
    std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    UINT period = std::max<UINT>(elapseMs, 10);
    timers.push_back(Timer{hwnd, id, period, platform::TheBackend().NowMs() + period, proc});
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = TheModel().timers;
    auto n = std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return n ? TRUE : FALSE;
}
