// The freedesktop desktop entry written beside a shortcut, so that a Linux desktop, which
// does nothing with a .lnk file, can start the same program.
#pragma once

#include <optional>
#include <string>

namespace platform::shell {

// The entry's text for the program at `target` (a file system name), or nothing when the name
// cannot stand in an Exec line (control characters other than tab and line breaks).
std::optional<std::string> DesktopEntryText(const std::string& target);

// Writes NAME.desktop beside `linkName` (NAME.lnk), executable and, where the desktop keeps
// file metadata, marked trusted; never over anything that has that name.
bool WriteDesktopEntryBeside(const std::string& linkName, const std::string& target);

}  // namespace platform::shell
