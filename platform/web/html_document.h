// The document of a completed load as the host sees it: the snapshot taken when the load
// finished (body and its text), and the door through which the host installs its UI handler.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/web/com_ptr.h"
#include "platform/web/mshtml.h"
#include "platform/web/web_engine.h"

namespace platform::web {

class WebBrowserControl;

// One reference, owned by the caller.
IHTMLDocument2* NewHtmlDocument(const PageSnapshot& page, std::weak_ptr<WebBrowserControl> control,
                                std::uint64_t generation);

}  // namespace platform::web
