// Opens the web engine's module, which lies at a fixed place relative to the executable (the
// build tree and an installation lay it out alike).
#pragma once

#include "platform/backend/gtk/web_view.h"

namespace platform::gtk {

// The module, opened on first use. A program without its module cannot show a page: it ends
// here with a message, as it would if a library it links were missing.
const WebViewModule& OpenWebViewModule();
// The module if it is open already, else null.
const WebViewModule* OpenedWebViewModule();

}  // namespace platform::gtk
