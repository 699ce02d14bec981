/*
 * Escapes text byte by byte for HTML, JSON, URLs and log lines, each function building a new
 * string. json_quote uses the UTF-8 sequence lengths from utf8.h, copying whole multi-byte
 * characters unchanged and replacing each invalid byte with an escaped U+FFFD. The other three
 * work on raw bytes, and hex output is always two uppercase digits.
 */
#include "operator/escape.h"

#include "operator/utf8.h"

namespace vorlane::demo_operator {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

void append_hex_byte(std::string& out, unsigned char byte) {
    // High nibble then low nibble: byte 0x7F gives "7F", byte 0x0A gives "0A".
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Only the five characters special in HTML are replaced; every other byte, including
    // non-ASCII, is copied as is.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string json_quote(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8_sequence_length(text, pos);
        // A length of 0 marks a byte that starts no valid sequence; it becomes one escaped U+FFFD
        // and only that byte is skipped, so two stray bytes give two replacements.
        if (length == 0) {
            out += "\\ufffd";
            ++pos;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[pos]);
        if (length > 1) {
            // Multi-byte characters are copied raw, since JSON strings may hold any UTF-8
            // character except quote, backslash and controls.
            out.append(text.substr(pos, length));
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            append_hex_byte(out, c);
        } else {
            out += static_cast<char>(c);
        }
        pos += length;
    }
    out += '"';
    return out;
}

std::string percent_encode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // Non-ASCII text is encoded per byte of its UTF-8 form, and a space becomes %20.
            append_hex_byte(out, c);
        }
    }
    return out;
}

std::string log_printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Space and backslash are escaped too: a space becomes \x20 and a backslash \x5C, so a
        // literal \x in the output always begins an escape.
        if (c > 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            append_hex_byte(out, c);
        }
    }
    return out;
}

}  // namespace vorlane::demo_operator
