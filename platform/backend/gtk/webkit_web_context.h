// The one web context every web view of the program shares, with the persistent store of
// cookies and site data (so a player who logged in stays logged in) and a bound on the memory
// of each page's process.
#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

// Made on first use and kept for the life of the program. The store lives under
// $XDG_DATA_HOME (else ~/.local/share) and $XDG_CACHE_HOME (else ~/.cache), in
// "vorlane-launcher".
WebKitWebContext* SharedWebContext();

}  // namespace platform::gtk
