#include "platform/web/web_browser_control.h"

#include "platform/backend/backend.h"
#include "platform/com/com_init.h"
#include "platform/web/html_document.h"
#include "platform/web/web_browser_api.h"
#include "platform/web/web_browser_automation.h"
#include "platform/window/window_api.h"
#include "platform/window/window_queries.h"

namespace platform::web {

namespace {

PageLook LookFromHostInfo(IDocHostUIHandler& handler) {
    DOCHOSTUIINFO info{};
    PageLook look;
    if (SUCCEEDED(handler.GetHostInfo(&info))) {
        look.scrollBars = (info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO) == 0;
        look.border = (info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER) == 0;
    }
    // Strings in the record are the host's allocations handed over to us.
    CoTaskMemFree(info.pchHostCss);
    CoTaskMemFree(info.pchHostNS);
    return look;
}

}  // namespace

bool WebBrowserControl::Placement::operator==(const Placement& other) const {
    return topLevel == other.topLevel && visible == other.visible && EqualRect(&rect, &other.rect);
}

std::shared_ptr<WebBrowserControl> WebBrowserControl::Create(HWND hwnd) {
    std::shared_ptr<WebBrowserControl> control(new WebBrowserControl(hwnd));
    control->automation_ = ComPtr<IDispatch>::Adopt(NewWebBrowserAutomation(control));
    return control;
}

WebBrowserControl::WebBrowserControl(HWND hwnd) : hwnd_(hwnd) {}

WebBrowserControl::~WebBrowserControl() = default;

HRESULT WebBrowserControl::Navigate(const std::wstring& address) {
    if (destroyed_) {
        return E_FAIL;
    }
    if (address.empty()) {
        return E_INVALIDARG;
    }
    StartEngineOnceSomethingShows();
    if (engine_) {
        engine_->Navigate(address);
    } else {
        pending_.push_back(PendingLoad{false, address});
    }
    return S_OK;
}

HRESULT WebBrowserControl::Refresh() {
    if (destroyed_) {
        return E_FAIL;
    }
    StartEngineOnceSomethingShows();
    if (engine_) {
        engine_->Reload();
    } else {
        pending_.push_back(PendingLoad{true, {}});
    }
    return S_OK;
}

ComPtr<IDispatch> WebBrowserControl::Document() const {
    return ComPtr<IDispatch>(document_.Get());
}

bool WebBrowserControl::IsCurrent(std::uint64_t generation) const {
    return !destroyed_ && engine_ && generation == generation_;
}

HRESULT WebBrowserControl::SetUIHandler(std::uint64_t generation, IDocHostUIHandler* handler) {
    if (!IsCurrent(generation)) {
        return S_OK;
    }
    // The handler's calls run the host's code, which may navigate or destroy the control.
    std::shared_ptr<WebBrowserControl> self = shared_from_this();
    uiHandler_ = ComPtr<IDocHostUIHandler>(handler);
    if (handler == nullptr) {
        engine_->ApplyLook(PageLook{});
        engine_->CloseBridge();
        return S_OK;
    }
    const PageLook look = LookFromHostInfo(*handler);
    if (!IsCurrent(generation)) {
        return S_OK;
    }
    engine_->ApplyLook(look);
    IDispatch* given = nullptr;
    const HRESULT hr = handler->GetExternal(&given);
    // A failing handler's out parameter is not ours to release.
    ComPtr<IDispatch> external =
        SUCCEEDED(hr) ? ComPtr<IDispatch>::Adopt(given) : ComPtr<IDispatch>();
    // The notice of a failed load is the engine's own page: no bridge into it.
    if (IsCurrent(generation) && !documentFailed_) {
        engine_->OpenBridge(std::move(external));
    }
    return S_OK;
}

WebBrowserControl::Placement WebBrowserControl::CurrentPlacement() const {
    Placement placement;
    placement.topLevel = wm::TopLevelOf(hwnd_);
    const POINT origin = wm::ScreenOrigin(placement.topLevel);
    auto inTopLevel = [origin](HWND hwnd) {
        RECT r = wm::ScreenRect(hwnd);
        OffsetRect(&r, -origin.x, -origin.y);
        return r;
    };
    placement.rect = inTopLevel(hwnd_);
    // What lies outside its ancestors is not shown (and must not stretch the window).
    RECT shown = placement.rect;
    for (HWND a = wm::ParentOf(hwnd_); a != nullptr; a = wm::ParentOf(a)) {
        const RECT ancestor = inTopLevel(a);
        if (!IntersectRect(&shown, &shown, &ancestor)) {
            break;
        }
    }
    placement.visible = wm::IsShownOnScreen(hwnd_) && !IsRectEmpty(&shown);
    if (placement.visible) {
        placement.rect = shown;
    }
    return placement;
}

void WebBrowserControl::FollowWindow() {
    if (destroyed_) {
        return;
    }
    const Placement now = CurrentPlacement();
    if (now == placed_) {
        return;
    }
    // The top-level window's shape keeps a shown view's rectangle clear.
    wm::MarkPictureDirty(hwnd_);
    placed_ = now;
    if (engine_) {
        engine_->Place(now.topLevel, now.rect, now.visible);
    }
}

void WebBrowserControl::TopLevelPresented() {
    if (!destroyed_ && !engineStarted_) {
        StartEngine();
    }
}

void WebBrowserControl::StartEngineOnceSomethingShows() {
    if (engineStarted_) {
        return;
    }
    for (HWND top : wm::TopLevelWindows()) {
        if (wm::IsShownOnScreen(top)) {
            StartEngine();
            return;
        }
    }
}

void WebBrowserControl::StartEngine() {
    engineStarted_ = true;
    engine_ = platform::TheBackend().CreateWebEngine();
    if (!engine_) {
        return;
    }
    engine_->Connect(this, hwnd_);
    placed_ = CurrentPlacement();
    engine_->Place(placed_.topLevel, placed_.rect, placed_.visible);
    if (GetFocus() == hwnd_) {
        engine_->Focus();
    }
    for (const PendingLoad& load : std::exchange(pending_, {})) {
        if (load.refresh) {
            engine_->Reload();
        } else {
            engine_->Navigate(load.address);
        }
    }
}

void WebBrowserControl::FocusGained() {
    if (engine_) {
        engine_->Focus();
    }
}

void WebBrowserControl::Destroyed() {
    destroyed_ = true;
    pending_.clear();
    // The engine goes first: it holds the bridge and may still report to this object.
    std::unique_ptr<WebEngine> engine = std::move(engine_);
    engine.reset();
    uiHandler_.Reset();
    document_.Reset();
    wm::MarkPictureDirty(hwnd_);
}

bool WebBrowserControl::ShownRect(HWND topLevel, RECT* rect) const {
    if (destroyed_ || placed_.topLevel != topLevel || !placed_.visible) {
        return false;
    }
    *rect = placed_.rect;
    return true;
}

void WebBrowserControl::DocumentCommitted(const std::wstring& address) {
    ++generation_;
    location_ = address;
    uiHandler_.Reset();
}

void WebBrowserControl::LoadFinished(const PageSnapshot& page) {
    std::shared_ptr<WebBrowserControl> self = shared_from_this();
    const std::uint64_t generation = generation_;
    location_ = page.address;
    documentFailed_ = page.failed;
    document_ = ComPtr<IHTMLDocument2>::Adopt(NewHtmlDocument(page, self, generation_));
    ComPtr<IHTMLDocument2> document = document_;

    VARIANT address;
    VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal =
        SysAllocStringLen(page.address.data(), static_cast<UINT>(page.address.size()));
    VARIANT args[2];
    VariantInit(&args[0]);
    args[0].vt = VT_VARIANT | VT_BYREF;
    args[0].pvarVal = &address;
    VariantInit(&args[1]);
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = document.Get();
    DISPPARAMS params{args, nullptr, 2, 0};
    SendMessageW(hwnd_, WM_CONTROL_EVENT, static_cast<WPARAM>(kDispidDocumentComplete),
                 reinterpret_cast<LPARAM>(&params));
    VariantClear(&address);
    // After the host had its say: it may have shown the view only now, or destroyed it.
    if (page.elementFocused && generation == generation_) {
        TakeKeyboardForPage();
    }
}

// A page that focuses one of its fields at load (a login page) gets the keyboard as it would
// with a click into it, so the player can type at once; never from another page the player
// may be typing into.
void WebBrowserControl::TakeKeyboardForPage() {
    const HWND focus = GetFocus();
    if (destroyed_ || focus == hwnd_ || !CurrentPlacement().visible) {
        return;
    }
    if (focus == nullptr || !wm::HostsWebView(focus)) {
        SetFocus(hwnd_);
    }
}

void WebBrowserControl::ViewClicked() {
    if (destroyed_) {
        return;
    }
    // A press in the page activates its window as a press anywhere else in it does.
    SetForegroundWindow(GetAncestor(hwnd_, GA_ROOT));
    if (GetFocus() != hwnd_) {
        SetFocus(hwnd_);
    }
}

}  // namespace platform::web
