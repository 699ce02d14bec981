// The state of one web browser control window: its engine (started once its top-level window
// has been presented), the loads asked for before that, the current document with its UI
// handler, and where the engine's view sits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/com_ptr.h"
#include "platform/web/mshtml.h"
#include "platform/web/web_engine.h"

namespace platform::web {

class WebBrowserControl final : public WebEngineClient,
                                public std::enable_shared_from_this<WebBrowserControl> {
public:
    static std::shared_ptr<WebBrowserControl> Create(HWND hwnd);
    ~WebBrowserControl();
    WebBrowserControl(const WebBrowserControl&) = delete;
    WebBrowserControl& operator=(const WebBrowserControl&) = delete;

    HWND Window() const { return hwnd_; }
    IDispatch* Automation() const { return automation_.Get(); }

    // The automation operations.
    HRESULT Navigate(const std::wstring& address);
    HRESULT Refresh();
    // The last completed document, one reference added; null before the first.
    ComPtr<IDispatch> Document() const;
    // The address of the last committed document; empty before the first.
    const std::wstring& LocationUrl() const { return location_; }
    // Whether the last completed document is the notice of a failed load.
    bool DocumentFailed() const { return documentFailed_; }

    // From the document objects: `generation` tells which document is asking.
    HRESULT SetUIHandler(std::uint64_t generation, IDocHostUIHandler* handler);

    // From the window: something about this window, an ancestor or its top-level may have
    // changed; or a top-level window presented a picture.
    void FollowWindow();
    void TopLevelPresented();
    void FocusGained();
    void Destroyed();
    // The view's rectangle in its top-level window's coordinates while it is shown.
    bool ShownRect(HWND topLevel, RECT* rect) const;

    // WebEngineClient.
    void DocumentCommitted(const std::wstring& address) override;
    void LoadFinished(const PageSnapshot& page) override;
    void ViewClicked() override;

private:
    struct Placement {
        HWND topLevel = nullptr;
        RECT rect{};
        bool visible = false;
        bool operator==(const Placement& other) const;
    };
    struct PendingLoad {
        bool refresh = false;
        std::wstring address;
    };

    explicit WebBrowserControl(HWND hwnd);
    Placement CurrentPlacement() const;
    // Engines start once the program has a picture on screen, so nothing of the web engine
    // delays it; a control in a window never shown starts then too.
    void StartEngineOnceSomethingShows();
    void StartEngine();
    bool IsCurrent(std::uint64_t generation) const;
    void TakeKeyboardForPage();

    HWND hwnd_;
    bool destroyed_ = false;
    std::unique_ptr<WebEngine> engine_;
    bool engineStarted_ = false;
    std::vector<PendingLoad> pending_;
    ComPtr<IDispatch> automation_;
    ComPtr<IHTMLDocument2> document_;
    ComPtr<IDocHostUIHandler> uiHandler_;
    std::uint64_t generation_ = 0;
    std::wstring location_;
    bool documentFailed_ = false;
    Placement placed_;
};

}  // namespace platform::web
