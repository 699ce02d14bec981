// What the desktop offers besides windows: the default browser and the desktop folder.
#pragma once

#include <string>

namespace platform::gtk {

// Opens a web address (http or https only) with the user's default browser.
bool OpenWebAddress(const std::wstring& address);
// The user's desktop folder (XDG); empty when the user has none. The folder need not exist.
std::wstring UserDesktopFolder();

}  // namespace platform::gtk
