// Small checks shared by the forms players fill in.
#pragma once

#include <string_view>

namespace vorlane::demo_operator {

// The text without leading and trailing spaces, tabs and line breaks.
std::string_view trim_blanks(std::string_view text);

// Any ASCII control character (below 0x20, or DEL).
bool has_control_character(std::string_view text);

}  // namespace vorlane::demo_operator
