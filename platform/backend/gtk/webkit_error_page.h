// The page a web view shows in place of one that could not be loaded.
#pragma once

#include <string>

namespace platform::gtk {

// A dark page that says why (escaped) and offers to try again; it also tries again by itself.
std::string ErrorPage(const char* reason);

}  // namespace platform::gtk
