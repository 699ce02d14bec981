/*
 * Trims blanks from both ends of form text and spots ASCII control bytes; both work byte by byte,
 * so UTF-8 bytes above 0x7F pass untouched.
 */
#include "operator/text_checks.h"

#include <algorithm>

namespace vorlane::demo_operator {

std::string_view trim_blanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // For "  ab \n", first is 2 and the last non-blank is 3, giving substr(2, 2), which is "ab".
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool has_control_character(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace vorlane::demo_operator
