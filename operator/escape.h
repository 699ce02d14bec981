// Escaping of text for the places the site puts it: HTML, JSON, URLs and its log.
#pragma once

#include <string>
#include <string_view>

namespace vorlane::demo_operator {

// Safe in element content and in quoted attribute values.
std::string html_escape(std::string_view text);

// A JSON string literal, quotes included. Bytes that are not well-formed UTF-8 become
// U+FFFD, so the result is always valid JSON whatever a client sent.
std::string json_quote(std::string_view text);

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~
std::string percent_encode(std::string_view text);

// Keeps printable ASCII; any other byte (and the backslash) becomes \xNN, so one request
// stays one line of the log whatever bytes it carried.
std::string log_printable(std::string_view text);

}  // namespace vorlane::demo_operator
