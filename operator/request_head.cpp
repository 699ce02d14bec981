/*
 * Parses an HTTP/1.x request head in steps. Each read call resumes at scanned_ and takes complete
 * CRLF lines: the first goes to read_request_line, later ones to read_field, and the blank line to
 * finish. A failed check calls refuse, which stores a status and sets the state to Refused, so the
 * loop in read stops and later calls return at once. The framing fields Content-Length,
 * Transfer-Encoding and Expect are gathered while fields are read and judged together in finish,
 * which also compares the declared length with the body limit.
 */
#include "operator/request_head.h"

#include <algorithm>
#include <cctype>

namespace vorlane::demo_operator {

namespace {

constexpr int kBadRequest = 400;
constexpr int kPayloadTooLarge = 413;
constexpr int kTargetTooLong = 414;
constexpr int kHeadTooLarge = 431;
constexpr int kNotImplemented = 501;

// The characters of a method or a field name.
bool is_token_char(unsigned char c) {
    return std::isalnum(c) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_token(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return is_token_char(static_cast<unsigned char>(c));
    });
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim_spaces_and_tabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // Once first is found, find_last_not_of finds a byte at or after it, so the length is at least
    // 1; for "  ab \t" first is 2 and last is 3, giving "ab".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Bytes a field value may hold: tab, visible ASCII, space and anything above ASCII.
bool is_field_value(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}

bool is_target(std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        // A space would split the request line, so any byte at or below 0x20 fails, and so does
        // DEL.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool is_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// At most limit + 1: enough to tell "too large" from any size within the limit.
std::uint64_t saturating_decimal(std::string_view digits, std::uint64_t limit) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        // value is at most limit before each multiply, so a long run of digits cannot wrap; with
        // limit 65536, "70000" returns 65537 at its fifth digit.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) {
            return limit + 1;
        }
    }
    return value;
}

}  // namespace

RequestHead::State RequestHead::read(std::string_view received) {
    while (state_ == State::Incomplete) {
        const auto end = received.find('\n', scanned_);
        // method_ is set only when a request line is accepted, so while it is empty the current
        // line is the request line.
        const bool request_line = method_.empty();
        // Without a newline yet, the partial line is measured as well, so an overlong line is
        // refused before its end arrives.
        const std::size_t line_size =
            (end == std::string_view::npos ? received.size() : end + 1) - scanned_;
        if (line_size > limits_.max_line_bytes) {
            return refuse(request_line ? kTargetTooLong : kHeadTooLarge);
        }
        // The total includes this line, so the blank line that ends the head also counts toward
        // max_head_bytes.
        if (scanned_ + line_size > limits_.max_head_bytes) {
            return refuse(kHeadTooLarge);
        }
        if (end == std::string_view::npos) {
            // scanned_ stays at the start of the unfinished line, so the next call searches again
            // from there.
            return state_;
        }
        std::string_view line = received.substr(scanned_, end - scanned_);
        scanned_ = end + 1;
        // A bare line feed ends lines for some parsers and not for others.
        if (!line.ends_with('\r')) {
            return refuse(kBadRequest);
        }
        line.remove_suffix(1);
        // The helpers' return values are not used here; a refusal they make changes state_, which
        // ends the loop.
        if (request_line) {
            read_request_line(line);
        } else if (line.empty()) {
            finish();
        } else {
            read_field(line);
        }
    }
    return state_;
}

std::uint64_t RequestHead::body_to_await() const {
    // After finish has accepted the head, the length is within the limit, so the value returned is
    // the exact declared length.
    if (chunked_ || expects_continue_ || content_length_.empty()) {
        return 0;
    }
    return saturating_decimal(content_length_, limits_.max_body_bytes);
}

RequestHead::State RequestHead::refuse(int status) {
    status_ = status;
    state_ = State::Refused;
    return state_;
}

RequestHead::State RequestHead::read_request_line(std::string_view line) {
    const auto first_space = line.find(' ');
    // Without a first space, first_space + 1 wraps to 0 and this search fails as well, so the
    // check below refuses. A third space stays in version and fails the exact comparison.
    const auto second_space = line.find(' ', first_space + 1);
    if (first_space == std::string_view::npos || second_space == std::string_view::npos) {
        return refuse(kBadRequest);
    }
    const std::string_view method = line.substr(0, first_space);
    const std::string_view target = line.substr(first_space + 1, second_space - first_space - 1);
    const std::string_view version = line.substr(second_space + 1);
    if (!is_token(method) || !is_target(target) ||
        (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        return refuse(kBadRequest);
    }
    method_ = method;
    target_ = target;
    http10_ = version == "HTTP/1.0";
    return state_;
}

RequestHead::State RequestHead::read_field(std::string_view line) {
    // The count rises before the line is checked, so malformed lines also use up the field limit.
    if (++fields_ > limits_.max_fields) {
        return refuse(kHeadTooLarge);
    }
    // Obsolete line folding and "Name : value" are read differently by different parsers.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || !is_token(line.substr(0, colon))) {
        return refuse(kBadRequest);
    }
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trim_spaces_and_tabs(line.substr(colon + 1));
    if (!is_field_value(value)) {
        return refuse(kBadRequest);
    }
    if (equals_ignoring_case(name, "Content-Length")) {
        // Repeats are compared as text: "5" then "5" is accepted, but "5" then "05" is refused
        // even though both mean five.
        if (!is_digits(value) || (!content_length_.empty() && content_length_ != value)) {
            return refuse(kBadRequest);
        }
        content_length_ = value;
    } else if (equals_ignoring_case(name, "Transfer-Encoding")) {
        // A second Transfer-Encoding line is refused even when both say chunked.
        if (transfer_encoding_) {
            return refuse(kBadRequest);
        }
        transfer_encoding_ = true;
        // The only coding the server decodes; a body in any other would be read as requests.
        if (!equals_ignoring_case(value, "chunked")) {
            return refuse(kNotImplemented);
        }
        chunked_ = true;
    } else if (equals_ignoring_case(name, "Expect")) {
        // When Expect appears more than once, the last one decides.
        expects_continue_ = equals_ignoring_case(value, "100-continue");
    }
    return state_;
}

RequestHead::State RequestHead::finish() {
    // A length beside a chunked body, or chunks in HTTP/1.0, leave the body's end ambiguous.
    if (chunked_ && (!content_length_.empty() || http10_)) {
        return refuse(kBadRequest);
    }
    // saturating_decimal returns limit + 1 for anything over the limit, so with limit 65536 a
    // length of 65536 passes and 65537 or more gets 413.
    if (!content_length_.empty() &&
        saturating_decimal(content_length_, limits_.max_body_bytes) > limits_.max_body_bytes) {
        return refuse(kPayloadTooLarge);
    }
    state_ = State::Complete;
    return state_;
}

}  // namespace vorlane::demo_operator
