// Conversions through iconv that go on past input they cannot convert.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Each byte that starts no valid character of the charset becomes U+FFFD.
// Null when iconv does not know the charset.
std::optional<std::wstring> DecodeToWide(const char* charset, std::string_view bytes);

struct EncodedText {
    std::string bytes;
    bool replaced = false;  // some character became the replacement
};

// Each character that is no Unicode scalar value or that the charset cannot hold becomes the
// replacement bytes. Null when iconv does not know the charset.
std::optional<EncodedText> EncodeFromWide(const char* charset, std::wstring_view text,
                                          std::string_view replacement);

}  // namespace platform
