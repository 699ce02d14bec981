// The head of one HTTP/1.x request, checked line by line as its bytes arrive: sizes and
// counts are capped, and framing that two parsers could read two ways is refused before
// any handler sees the request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlane::demo_operator {

struct HeadLimits {
    std::size_t max_line_bytes;  // the request line, and each header line, with its CRLF
    std::size_t max_head_bytes;  // everything up to and with the blank line
    std::size_t max_fields;
    std::uint64_t max_body_bytes;
};

class RequestHead {
public:
    enum class State { Incomplete, Complete, Refused };

    explicit RequestHead(const HeadLimits& limits) : limits_(limits) {}

    // received starts at the request's first byte; between calls it may only grow. Lines
    // already looked at are not looked at again.
    State read(std::string_view received);

    State state() const { return state_; }
    // Complete: the bytes of the head, blank line included.
    std::size_t size() const { return scanned_; }
    // Complete: the body bytes that follow the head at once; a chunked body, or one the
    // client sends only after "100 Continue", is not counted.
    std::uint64_t body_to_await() const;
    // Refused: the answer's status (400, 413, 414, 431 or 501).
    int status() const { return status_; }
    // Empty until the request line has been read.
    const std::string& method() const { return method_; }
    const std::string& target() const { return target_; }

private:
    State refuse(int status);
    State read_request_line(std::string_view line);
    State read_field(std::string_view line);
    State finish();

    const HeadLimits limits_;
    State state_ = State::Incomplete;
    std::size_t scanned_ = 0;
    std::size_t fields_ = 0;
    int status_ = 0;
    std::string method_;
    std::string target_;
    bool http10_ = false;
    std::string content_length_;  // the digits, as first given
    bool chunked_ = false;
    bool transfer_encoding_ = false;
    bool expects_continue_ = false;
};

}  // namespace vorlane::demo_operator
