// The web engine's WebKitGTK half: a module of its own, opened only once the first picture is
// on screen, so that the program's start pays nothing for the engine's libraries. Only the
// module links WebKitGTK; the program reaches it through these types alone.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/web_engine.h"

namespace platform::gtk {

// The container (a GtkFixed above the window's picture) of a model top-level window's GTK
// window; null when it has none.
using HostLayoutLookup = std::function<GtkWidget*(HWND topLevel)>;

// What a view tells the engine it serves. The engine may destroy the view inside any of these:
// nothing of the view is touched after them.
class WebViewOwner {
public:
    virtual void DocumentReplaced(const std::wstring& address) = 0;
    // The document's load has ended; LoadFinished follows once the view has read it.
    virtual void LoadEnded() = 0;
    virtual void LoadFinished(const PageSnapshot& page) = 0;
    virtual void ViewClicked() = 0;
    // Whether the view has painted a page since it was made: until then it is kept unseen.
    virtual void ViewPainted(bool painted) = 0;
    // The pointer came into the view at this screen point.
    virtual void PointerEntered(POINT screenPoint) = 0;
    virtual std::string BridgeScript() const = 0;
    virtual ExternalCallResult DeliverPageMessage(const std::string& secret,
                                                  const std::wstring& name,
                                                  const std::vector<ScriptValue>& args,
                                                  bool asPropertyRead) = 0;
    virtual std::optional<std::wstring> CheckPageName(const std::string& secret,
                                                      const std::wstring& name) const = 0;

protected:
    ~WebViewOwner() = default;
};

// One web view of the module: the engine's work, done by WebKitGTK. Placed before anything
// else is asked of it.
class WebView {
public:
    virtual ~WebView() = default;
    virtual void Place(HWND topLevel, const RECT& rect, bool visible) = 0;
    virtual void Navigate(const std::wstring& address) = 0;
    virtual void Reload() = 0;
    virtual void Focus() = 0;
    virtual void ApplyLook(const PageLook& look) = 0;
    virtual void BridgeOpened() = 0;
    virtual void BridgeClosed() = 0;
};

// What the module gives, from the one function it exports (kWebViewModuleEntry).
struct WebViewModule {
    std::unique_ptr<WebView> (*newView)(WebViewOwner& owner, HostLayoutLookup hosts);
    // Whether `focus` is a web view whose input method is composing text now.
    bool (*composing)(GtkWidget* focus);
};

using WebViewModuleEntry = const WebViewModule* (*)();
inline constexpr const char* kWebViewModuleEntry = "vorlane_web_view_module";

}  // namespace platform::gtk
