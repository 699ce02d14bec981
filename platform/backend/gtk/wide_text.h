// Conversions between the model's wide text (wchar_t holds UTF-32 here) and GLib's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform::gtk {

// Code points that cannot be encoded (surrogates, values past U+10FFFF) become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
// Malformed byte sequences become U+FFFD, one per byte that starts no valid sequence.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace platform::gtk
