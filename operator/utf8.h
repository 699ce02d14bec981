// UTF-8 checks for text that players type and that the site echoes back.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorlane::demo_operator {

// Length in bytes of the well-formed UTF-8 sequence starting at text[pos], or 0 when the
// bytes there are not one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view text, std::size_t pos);

bool is_valid_utf8(std::string_view text);

// Number of code points; only meaningful for valid UTF-8.
std::size_t utf8_length(std::string_view text);

}  // namespace vorlane::demo_operator
