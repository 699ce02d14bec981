#include "platform/framework/window_object.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/framework/data_exchange.h"
#include "platform/web/web_browser_api.h"
#include "platform/window/creation_hook.h"
#include "platform/window/message_loop.h"

namespace {

std::map<HWND, CWnd*>& PermanentMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

std::map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

std::vector<MSG>& MessageStack() {
    static std::vector<MSG> stack;
    return stack;
}

CWnd* g_pWndInit = nullptr;

void AttachOnCreation(HWND hwnd) {
    CWnd* wnd = g_pWndInit;
    if (!wnd) {
        return;
    }
    g_pWndInit = nullptr;
    wnd->Attach(hwnd);
    wnd->m_pfnSuper = SubclassWindowProc(hwnd, FrameworkWindowProc);
}

bool WalkPreTranslate(MSG* msg) {
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
            if (wnd->PreTranslateMessage(msg)) {
                return true;
            }
        }
    }
    return false;
}

const MessageMapEntry* FindEntry(const MessageMap* map, UINT message, UINT code, UINT id) {
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->handler; ++e) {
            if (e->message != message) {
                continue;
            }
            if (message != WM_COMMAND || (e->code == code && id >= e->idFirst && id <= e->idLast)) {
                return e;
            }
        }
        if (map->base == nullptr) {
            break;
        }
    }
    return nullptr;
}

struct FrameworkHooks {
    FrameworkHooks() {
        platform::wm::SetCreationHook(AttachOnCreation);
        platform::wm::SetPreTranslateHook(WalkPreTranslate);
    }
};

void InstallHooks() {
    static FrameworkHooks hooks;
}

}  // namespace

void HookWindowCreate(CWnd* wnd) {
    InstallHooks();
    g_pWndInit = wnd;
}

LRESULT FrameworkWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) {
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    MessageStack().push_back(MSG{hwnd, msg, wParam, lParam, 0, POINT{0, 0}});
    LRESULT result = wnd->WindowProc(msg, wParam, lParam);
    MessageStack().pop_back();
    if (msg == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
        wnd->Detach();
        wnd->PostNcDestroy();
    }
    return result;
}

CWnd::CWnd() {
    InstallHooks();
}

CWnd::~CWnd() {
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        if (m_hWnd) {
            Detach();
        }
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto& map = PermanentMap();
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) {
        return nullptr;
    }
    if (CWnd* wnd = FromHandlePermanent(hwnd)) {
        return wnd;
    }
    auto& temps = TemporaryMap();
    auto& slot = temps[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
    }
    return slot.get();
}

void CWnd::DeleteTempMap() {
    for (auto& [hwnd, wnd] : TemporaryMap()) {
        wnd->m_hWnd = nullptr;
    }
    TemporaryMap().clear();
}

const MSG& CWnd::CurrentMessage() {
    static const MSG none{};
    return MessageStack().empty() ? none : MessageStack().back();
}

BOOL CWnd::Attach(HWND hwnd) {
    if (!hwnd || m_hWnd) {
        return FALSE;
    }
    m_hWnd = hwnd;
    PermanentMap()[hwnd] = this;
    auto& temps = TemporaryMap();
    if (auto it = temps.find(hwnd); it != temps.end()) {
        it->second->m_hWnd = nullptr;
        temps.erase(it);
    }
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd) {
        PermanentMap().erase(hwnd);
    }
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!::IsWindow(hwnd) || !Attach(hwnd)) {
        return FALSE;
    }
    PreSubclassWindow();
    m_pfnSuper = SubclassWindowProc(hwnd, FrameworkWindowProc);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param) {
    HookWindowCreate(this);
    HWND hwnd = ::CreateWindowExW(
        exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, param);
    if (g_pWndInit == this) {
        g_pWndInit = nullptr;
    }
    if (hwnd && m_hWnd == hwnd) {
        PreSubclassWindow();
    }
    return hwnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) {
        return FALSE;
    }
    HWND hwnd = m_hWnd;
    BOOL ok = ::DestroyWindow(hwnd);
    if (m_hWnd == hwnd) {
        Detach();
    }
    return ok;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::ScreenToClient(LPRECT rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    int n = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    buffer.resize(static_cast<size_t>(n));
    text = CString(std::move(buffer));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    DWORD style = GetStyle();
    DWORD changed = (style & ~remove) | add;
    if (changed == style) {
        return FALSE;
    }
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    DWORD style = GetExStyle();
    DWORD changed = (style & ~remove) | add;
    if (changed == style) {
        return FALSE;
    }
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    return TRUE;
}

void CWnd::CenterWindow(CWnd*) {
    // Popups without an owner are centred in the work area, and kept inside it.
    RECT area;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    RECT centre = area;
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &centre);
    }
    CRect r;
    GetWindowRect(&r);
    int x = (centre.left + centre.right) / 2 - r.Width() / 2;
    int y = (centre.top + centre.bottom) / 2 - r.Height() / 2;
    if (x + r.Width() > area.right) {
        x = area.right - r.Width();
    }
    if (x < area.left) {
        x = area.left;
    }
    if (y + r.Height() > area.bottom) {
        y = area.bottom - r.Height();
    }
    if (y < area.top) {
        y = area.top;
    }
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) {
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const MSG& msg = CurrentMessage();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == platform::web::WM_CONTROL_EVENT) {
        *result = 0;
        return OnControlEvent(static_cast<DISPID>(wParam), reinterpret_cast<DISPPARAMS*>(lParam));
    }
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_DRAWITEM || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)) {
        UINT key = message == WM_DRAWITEM ? WM_DRAWITEM : kCtlColorEntry;
        if (const MessageMapEntry* e = FindEntry(GetMessageMap(), key, 0, 0)) {
            *result = e->handler(this, wParam, lParam);
            return TRUE;
        }
        // Owner drawing goes back to the control that asked for it.
        if (message == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            CWnd* child = dis ? FromHandlePermanent(dis->hwndItem) : nullptr;
            return child && child->OnChildNotify(message, wParam, lParam, result);
        }
        return FALSE;
    }
    if (const MessageMapEntry* e = FindEntry(GetMessageMap(), message, 0, 0)) {
        *result = e->handler(this, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    if (const MessageMapEntry* e = FindEntry(GetMessageMap(), WM_COMMAND, code, id)) {
        e->handler(this, wParam, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

const MessageMap* CWnd::GetThisMessageMap() {
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

const EventSinkMap* CWnd::GetThisEventSinkMap() {
    static const EventSinkEntry entries[] = {{0, 0, nullptr}};
    static const EventSinkMap map{nullptr, entries};
    return &map;
}

const EventSinkMap* CWnd::GetEventSinkMap() const {
    return GetThisEventSinkMap();
}

BOOL CWnd::OnControlEvent(DISPID dispid, DISPPARAMS* params) {
    UINT id = static_cast<UINT>(GetDlgCtrlID());
    for (const EventSinkMap* map = GetEventSinkMap(); map;
         map = map->base ? map->base() : nullptr) {
        for (const EventSinkEntry* e = map->entries; e->handler; ++e) {
            if (e->controlId == id && e->dispid == dispid) {
                e->handler(this, params);
                return TRUE;
            }
        }
    }
    return FALSE;
}

IDispatch* CWnd::GetControlAutomation() const {
    return platform::web::ControlAutomation(m_hWnd);
}

int CWnd::RunModalLoop() {
    static int depth = 0;
    ++depth;
    m_bContinueModal = TRUE;
    m_nModalResult = -1;
    MSG msg;
    while (m_bContinueModal) {
        platform::wm::Take taken = platform::wm::TakeMessage(&msg, true);
        if (taken == platform::wm::Take::End) {
            // The display is gone: every loop ends.
            m_bContinueModal = FALSE;
            break;
        }
        if (taken != platform::wm::Take::Message) {
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_bContinueModal = FALSE;
            break;
        }
        platform::wm::DeliverMessage(&msg);
        if (!::IsWindow(m_hWnd)) {
            m_bContinueModal = FALSE;
        }
        // Temporary objects may still be in use by an outer loop's handler.
        if (depth == 1) {
            DeleteTempMap();
        }
    }
    --depth;
    return m_nModalResult;
}

void CWnd::EndModalLoop(int result) {
    m_nModalResult = result;
    m_bContinueModal = FALSE;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) {
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) {
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}
