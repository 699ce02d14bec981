// The window table: creation, destruction, lookup and per-window data.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/window/creation_hook.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

CreationHook g_creationHook = nullptr;

void Unlink(Window& w) {
    Model& m = TheModel();
    if (w.parent) {
        if (Window* p = Find(w.parent)) {
            std::erase(p->children, w.handle);
        }
    } else {
        std::erase(m.topLevels, w.handle);
    }
}

}  // namespace

Model& TheModel() {
    static Model model;
    return model;
}

Window* Find(HWND hwnd) {
    if (!hwnd) {
        return nullptr;
    }
    auto& windows = TheModel().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

bool IsTopLevel(const Window& w) {
    return (w.style & WS_CHILD) == 0;
}

HWND TopLevelOf(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && !IsTopLevel(*w)) {
        w = Find(w->parent);
    }
    return w ? w->handle : nullptr;
}

const std::vector<HWND>& TopLevelWindows() {
    return TheModel().topLevels;
}

HWND ParentOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->parent : nullptr;
}

void MarkHostsWebView(HWND hwnd) {
    if (Window* w = Find(hwnd)) {
        w->hostsWebView = true;
    }
}

bool HostsWebView(HWND hwnd) {
    const Window* w = Find(hwnd);
    return w != nullptr && w->hostsWebView;
}

void SetCreationHook(CreationHook hook) {
    g_creationHook = hook;
}

}  // namespace platform::wm

using namespace platform::wm;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE,
                     LPVOID param) {
    RegisterBuiltInClasses();
    const WindowClass* cls = FindClass(className ? className : L"");
    if (!cls) {
        return nullptr;
    }
    Model& m = TheModel();
    if ((style & WS_CHILD) && !Find(parent)) {
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    Window& w = *window;
    w.handle = reinterpret_cast<HWND>(m.nextHandle);
    m.nextHandle += 0x10;
    w.windowClass = cls;
    w.proc = cls->proc;
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w.normalRect = w.rect;
    w.text = windowName ? windowName : L"";
    if (style & WS_CHILD) {
        w.parent = parent;
        w.id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(menuOrId));
        Find(parent)->children.push_back(w.handle);
    } else {
        w.owner = TopLevelOf(parent);
        m.topLevels.push_back(w.handle);
    }
    HWND hwnd = w.handle;
    m.windows.emplace(hwnd, std::move(window));
    if (g_creationHook) {
        g_creationHook(hwnd);
    }

    CREATESTRUCTW cs{
        param,      nullptr,   nullptr, parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Find(hwnd)) {
        return nullptr;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    POINT origin = Find(hwnd)->parent ? POINT{Find(hwnd)->rect.left, Find(hwnd)->rect.top}
                                      : ScreenOrigin(hwnd);
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || w->destroying) {
        return FALSE;
    }
    w->destroying = true;
    Model& m = TheModel();
    if (IsTopLevel(*w)) {
        std::vector<HWND> owned;
        for (HWND other : m.topLevels) {
            if (Find(other)->owner == hwnd) {
                owned.push_back(other);
            }
        }
        for (HWND other : owned) {
            DestroyWindow(other);
        }
    }
    if (w->style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_HIDE);
    }
    if (m.capture == hwnd || IsChild(hwnd, m.capture)) {
        ReleaseCapture();
    }
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children = Find(hwnd)->children;
    for (HWND child : children) {
        DestroyWindow(child);
    }
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);

    w = Find(hwnd);
    KillTimersOf(hwnd);
    CancelMouseTracking(hwnd);
    if (m.focus == hwnd) {
        m.focus = nullptr;
    }
    if (m.lastHover == hwnd) {
        m.lastHover = nullptr;
    }
    if (m.moveSize.hwnd == hwnd) {
        StopMoveSize();
    }
    std::erase_if(m.queue, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
    bool wasTopLevel = IsTopLevel(*w);
    if (wasTopLevel && w->shownOnScreen) {
        platform::TheBackend().DestroyTopLevel(hwnd);
    }
    if (m.active == hwnd) {
        m.active = nullptr;
    }
    if (!wasTopLevel) {
        MarkPictureDirty(w->parent);
    }
    Unlink(*w);
    ReleasePaintState(*w);
    ForgetPicture(*w);
    m.windows.erase(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
        return nullptr;
    }
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = Find(hwnd);
    if (!w || cmd != GW_OWNER) {
        return nullptr;
    }
    return w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    return flags == GA_ROOT ? TopLevelOf(hwnd) : GetParent(hwnd);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && w->parent) {
        if (w->parent == parent) {
            return TRUE;
        }
        w = Find(w->parent);
    }
    return FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* d = Find(dialog);
    if (!d) {
        return nullptr;
    }
    for (HWND child : d->children) {
        if (static_cast<int>(Find(child)->id) == id) {
            return child;
        }
    }
    return nullptr;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG_PTR>(static_cast<std::int32_t>(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->exStyle);
        case GWL_ID:
            return static_cast<LONG_PTR>(w->id);
        case GWLP_USERDATA:
            return w->userData;
        case DWLP_MSGRESULT:
            return w->dialogResult;
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    LONG_PTR previous = GetWindowLongPtrW(hwnd, index);
    switch (index) {
        case GWL_STYLE: {
            DWORD visible = w->style & WS_VISIBLE;
            w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
            break;
        }
        case GWL_EXSTYLE: {
            DWORD before = w->exStyle;
            const bool hadEntry = HasTaskbarEntry(*w);
            w->exStyle = static_cast<DWORD>(value);
            // A window already on screen keeps its description; tell the backend what changed.
            if (IsTopLevel(*w) && w->shownOnScreen && HasTaskbarEntry(*w) != hadEntry) {
                platform::TheBackend().SetTaskbarEntry(hwnd, !hadEntry);
            }
            if ((before & WS_EX_LAYERED) && !(w->exStyle & WS_EX_LAYERED)) {
                w->layered = LayeredMode::None;
                if (w->layeredPicture) {
                    cairo_surface_destroy(w->layeredPicture);
                    w->layeredPicture = nullptr;
                }
                InvalidateAll(hwnd, true);
            }
            MarkPictureDirty(hwnd);
            break;
        }
        case GWL_ID:
            w->id = static_cast<UINT>(value);
            break;
        case GWLP_USERDATA:
            w->userData = value;
            break;
        case DWLP_MSGRESULT:
            w->dialogResult = value;
            break;
        default:
            break;
    }
    return previous;
}

LONG GetWindowLongW(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    LONG_PTR v = index == GWL_STYLE || index == GWL_EXSTYLE
                     ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                     : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, v));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    return IsWindow(hwnd) &&
           SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L""));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) {
        return 0;
    }
    buffer[0] = L'\0';
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

WNDPROC SubclassWindowProc(HWND hwnd, WNDPROC proc) {
    Window* w = Find(hwnd);
    if (!w) {
        return nullptr;
    }
    WNDPROC previous = w->proc;
    w->proc = proc;
    return previous;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    Window* w = Find(hwnd);
    if (!w || !buffer || maxCount <= 0) {
        return 0;
    }
    const std::wstring& name = w->windowClass->name;
    int n = std::min(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.data(), n, buffer);
    buffer[n] = L'\0';
    return n;
}
