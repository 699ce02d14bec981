#include "platform/backend/gtk/wide_text.h"

#include <glib.h>

#include <cstdint>

namespace platform::gtk {

namespace {

constexpr gunichar kReplacement = 0xFFFD;

bool IsEncodable(std::uint32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

std::string Utf8FromWide(std::wstring_view text) {
    std::string result;
    result.reserve(text.size());
    for (wchar_t ch : text) {
        const auto codePoint = static_cast<std::uint32_t>(ch);
        char encoded[6];
        const gint length =
            g_unichar_to_utf8(IsEncodable(codePoint) ? codePoint : kReplacement, encoded);
        result.append(encoded, static_cast<std::size_t>(length));
    }
    return result;
}

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring result;
    result.reserve(text.size());
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    while (position < end) {
        if (*position == '\0') {  // GLib's validation stops at NUL; here it is a character
            result.push_back(L'\0');
            ++position;
            continue;
        }
        const gunichar codePoint =
            g_utf8_get_char_validated(position, static_cast<gssize>(end - position));
        if (codePoint == static_cast<gunichar>(-1) || codePoint == static_cast<gunichar>(-2)) {
            result.push_back(static_cast<wchar_t>(kReplacement));
            ++position;
            continue;
        }
        result.push_back(static_cast<wchar_t>(codePoint));
        position = g_utf8_next_char(position);
    }
    return result;
}

}  // namespace platform::gtk
