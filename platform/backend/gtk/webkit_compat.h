// What this engine needs of WebKitGTK that differs between its API versions: it is written for
// the GTK 3 API (webkit2gtk-4.1) from 2.40 on, where script messages can be answered.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "the web engine needs WebKitGTK 2.40 or later (webkit2gtk-4.1)"
#endif

namespace platform::gtk {

// A store of cookies and site data that lasts between runs: site data and cookies (SQLite)
// under `dataDirectory`, caches under `cacheDirectory`.
WebKitWebsiteDataManager* NewPersistentDataManager(const std::string& dataDirectory,
                                                   const std::string& cacheDirectory);

}  // namespace platform::gtk
