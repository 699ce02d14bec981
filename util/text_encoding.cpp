#include "util/text_encoding.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/codepage/codepage.h"

namespace {

constexpr size_t kCutLength = 28;

// The first `length` bytes of `text` in `codePage` as a NUL-terminated array of new[].
wchar_t* ToNewWide(UINT codePage, const std::string& text, size_t length) {
    // Text too long for the conversion's int lengths converts to nothing rather than partly.
    if (length >= static_cast<size_t>(INT_MAX)) {
        length = 0;
    }
    wchar_t* wide = new wchar_t[length + 1];
    int converted = 0;
    if (length > 0) {
        // A byte never yields more than one wide character, so length characters suffice.
        const int size = static_cast<int>(length);
        converted = MultiByteToWideChar(codePage, 0, text.data(), size, wide, size);
    }
    wide[converted] = L'\0';
    return wide;
}

std::string ToBytes(UINT codePage, std::wstring_view text) {
    if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) {
        return std::string();
    }
    const int chars = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(codePage, 0, text.data(), chars, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return std::string();
    }
    std::string bytes(static_cast<size_t>(needed), '\0');
    const int written = WideCharToMultiByte(codePage, 0, text.data(), chars, bytes.data(), needed,
                                            nullptr, nullptr);
    bytes.resize(static_cast<size_t>(std::max(written, 0)));
    return bytes;
}

}  // namespace

wchar_t* AnsiToWide(const std::string& text, int mode) {
    return ToNewWide(
        CP_ACP, text,
        mode == kAnsiToWideFirst28Bytes ? std::min(text.size(), kCutLength) : text.size());
}

std::string WideToAnsi(const CString& text) {
    const wchar_t* wide = text.GetString();
    return ToBytes(CP_THREAD_ACP, std::wstring_view(wide, std::wcslen(wide)));
}

wchar_t* Utf8ToWide(const std::string& text) {
    return ToNewWide(CP_UTF8, text, text.size());
}

std::string WideToUtf8(std::wstring_view text) {
    return ToBytes(CP_UTF8, text);
}
