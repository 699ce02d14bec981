// Paths between the launcher's wide text and the file system's names (UTF-8 bytes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::shell {

// The file system's name for `path`; nothing when the text cannot name a file exactly (an
// unpaired surrogate, a NUL).
std::optional<std::string> FileSystemPath(std::wstring_view path);
// The wide text of a file system name; nothing when the bytes are not UTF-8.
std::optional<std::wstring> WidePath(std::string_view name);

}  // namespace platform::shell
