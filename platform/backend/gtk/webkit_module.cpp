// The one entry of the web engine's module.
#include "platform/backend/gtk/web_view.h"
#include "platform/backend/gtk/webkit_engine.h"
#include "platform/backend/gtk/webkit_input_method.h"

namespace platform::gtk {
namespace {

std::unique_ptr<WebView> NewView(WebViewOwner& owner, HostLayoutLookup hosts) {
    return std::make_unique<WebKitEngine>(owner, std::move(hosts));
}

constexpr WebViewModule kModule{NewView, InputMethodComposing};

}  // namespace
}  // namespace platform::gtk

extern "C" __attribute__((visibility("default"))) const platform::gtk::WebViewModule*
vorlane_web_view_module() {
    return &platform::gtk::kModule;
}
