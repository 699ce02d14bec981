#include "util/text_encoding.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/codepage/codepage.h"

namespace {

constexpr size_t kCutLength = 28;

}  // namespace

wchar_t* AnsiToWide(const std::string& text, int mode) {
    size_t length =
        mode == kAnsiToWideFirst28Bytes ? std::min(text.size(), kCutLength) : text.size();
    // Text too long for the conversion's int lengths converts to nothing rather than partly.
    if (length >= static_cast<size_t>(INT_MAX)) {
        length = 0;
    }
    wchar_t* wide = new wchar_t[length + 1];
    int converted = 0;
    if (length > 0) {
        // A byte never yields more than one wide character, so length characters suffice.
        const int size = static_cast<int>(length);
        converted = MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide, size);
    }
    wide[converted] = L'\0';
    return wide;
}

std::string WideToAnsi(const CString& text) {
    const wchar_t* wide = text.GetString();
    const size_t length = std::wcslen(wide);
    if (length == 0 || length > static_cast<size_t>(INT_MAX)) {
        return std::string();
    }
    const int chars = static_cast<int>(length);
    const int needed =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide, chars, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return std::string();
    }
    std::string bytes(static_cast<size_t>(needed), '\0');
    const int written =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide, chars, bytes.data(), needed, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(std::max(written, 0)));
    return bytes;
}
