// The notice a web view shows in place of a page that could not be loaded, in the launcher's
// language.
#pragma once

#include <glib.h>

#include <string>

namespace platform::gtk {

// Why a load failed, said for a player.
std::string FailureReason(const GError* error);
// The server took the connection (or is still being reached) but has not answered.
std::string SilentServerReason();
// The page's process kept ending.
std::string EndedPageReason();
// The page's process kept ending at its memory limit.
std::string OverMemoryReason();
// The connection ended before the whole page had come.
std::string CutPageReason();
// The page is larger than a view takes.
std::string OversizedPageReason();

// A dark page that says why and offers a button that loads `retryAddress` again.
std::string ErrorPage(const std::string& reason, const std::string& retryAddress);

}  // namespace platform::gtk
