// The web engine the gtk backend gives each control. The web engine's module is opened once
// the window the view goes into has drawn its first picture (or at once for a window that is
// not on screen), and the view made then; until that, the engine keeps what it is asked.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/gtk/web_view.h"
#include "platform/web/web_engine.h"

namespace platform::gtk {

// Tells the top-level windows that `engine`'s view, at `rect` in `topLevel`, has painted no page
// yet; null `rect`: it has, or it is gone.
using UnpaintedViewReport =
    std::function<void(const void* engine, HWND topLevel, const RECT* rect)>;

class ModuleWebEngine final : public WebEngine, private WebViewOwner {
public:
    ModuleWebEngine(HostLayoutLookup hosts, UnpaintedViewReport unpainted);
    ~ModuleWebEngine() override;

    void Place(HWND topLevel, const RECT& rect, bool visible) override;
    void Navigate(const std::wstring& address) override;
    void Reload() override;
    void Focus() override;
    void ApplyLook(const PageLook& look) override;

private:
    void BridgeOpened() override;
    void BridgeClosed() override;

    // What the view tells this engine.
    void DocumentReplaced(const std::wstring& address) override;
    void LoadEnded() override;
    void LoadFinished(const PageSnapshot& page) override;
    void ViewClicked() override;
    void ViewPainted(bool painted) override;
    void PointerEntered(POINT screenPoint) override;
    std::string BridgeScript() const override;
    ExternalCallResult DeliverPageMessage(const std::string& secret, const std::wstring& name,
                                          const std::vector<ScriptValue>& args,
                                          bool asPropertyRead) override;
    std::optional<std::wstring> CheckPageName(const std::string& secret,
                                              const std::wstring& name) const override;

    void ReportPainting();
    void WhenViewExists(std::function<void(WebView&)> work);
    void WaitForFirstPicture(GtkWidget* layout);
    void MakeView();
    static gboolean OnHostDrawn(GtkWidget* host, cairo_t*, gpointer self);
    static gboolean OnIdleAfterDraw(gpointer self);

    HostLayoutLookup hosts_;
    UnpaintedViewReport unpainted_;
    bool painted_ = false;
    HWND topLevel_ = nullptr;
    RECT rect_{};
    bool visible_ = false;

    GtkWidget* waitingHost_ = nullptr;  // the window whose first picture the view waits for
    guint idleSource_ = 0;
    std::vector<std::function<void(WebView&)>> waiting_;
    std::unique_ptr<WebView> view_;
};

}  // namespace platform::gtk
