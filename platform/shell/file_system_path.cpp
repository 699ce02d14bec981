/*
 * Converts paths between wide text and UTF-8 file names through the code page layer's UTF-8
 * conversions. A result is accepted only when converting it back gives the input exactly, so
 * nothing lost or replaced on the way can pass. Empty input, an embedded NUL, or a round trip that
 * differs yields nothing.
 */
#include "platform/shell/file_system_path.h"

#include <climits>

#include "platform/codepage/codepage.h"

namespace platform::shell {

namespace {

std::string Utf8Of(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX / 4) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // Four bytes per wide unit covers the longest UTF-8 form of any unit or pair, so the buffer
    // cannot run short.
    std::string bytes(static_cast<std::size_t>(length) * 4, '\0');
    const int written = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(),
                                            static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(written));
    return bytes;
}

std::wstring WideOf(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(bytes.size());
    // Each UTF-8 byte yields at most one wide unit, so a buffer with as many units as there are
    // bytes is enough.
    std::wstring text(bytes.size(), L'\0');
    const int written = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, text.data(), length);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace

// The conversions replace what they cannot carry: a name is exact only when it comes back.
std::optional<std::string> FileSystemPath(std::wstring_view path) {
    if (path.empty() || path.find(L'\0') != std::wstring_view::npos) {
        return std::nullopt;
    }
    std::string name = Utf8Of(path);
    if (name.empty() || WideOf(name) != path) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::wstring> WidePath(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::wstring path = WideOf(name);
    if (path.empty() || Utf8Of(path) != name) {
        return std::nullopt;
    }
    return path;
}

}  // namespace platform::shell
