// The door's reading of a request head: what it lets through, what it refuses and with
// which status, and that it waits for a head that is not whole yet.
#include "operator/request_head.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane::demo_operator {
namespace {

// The limits are small so each can be crossed with short strings: a 64-byte line, a 256-byte head,
// four fields and a 100-byte body.
constexpr HeadLimits kLimits{
    .max_line_bytes = 64, .max_head_bytes = 256, .max_fields = 4, .max_body_bytes = 100};

using State = RequestHead::State;

struct Verdict {
    State state;
    int status;
};

// Feeds the whole string in a single read and reports the resulting state and status.
Verdict read_all(const std::string& bytes) {
    RequestHead head(kLimits);
    head.read(bytes);
    return {head.state(), head.status()};
}

TEST(RequestHead, AcceptsWellFormedHeadsAndTellsTheBodyToAwait) {
    struct Case {
        const char* name;
        std::string head;
        std::uint64_t body;
    };
    // The body column is what body_to_await must report: the Content-Length value, or 0 for
    // chunked framing and for a request carrying Expect: 100-continue. Letter case in field names
    // and coding names does not matter, a repeated identical length is accepted, and a malformed
    // escape in the target is not the head's concern.
    const std::vector<Case> cases = {
        {"bare get", "GET / HTTP/1.1\r\n\r\n", 0},
        {"http 1.0", "GET /a?b=%ZZ HTTP/1.0\r\nHost: x\r\n\r\n", 0},
        {"length", "POST /f HTTP/1.1\r\nContent-Length: 12\r\n\r\n", 12},
        {"length at the limit", "POST /f HTTP/1.1\r\ncontent-length:100\r\n\r\n", 100},
        {"same length twice", "POST /f HTTP/1.1\r\nContent-Length: 7\r\nContent-Length: 7\r\n\r\n",
         7},
        {"chunked", "POST /f HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n", 0},
        {"waits to continue",
         "POST /f HTTP/1.1\r\nContent-Length: 9\r\nExpect: 100-continue\r\n\r\n", 0},
        {"tabs and high bytes in a value", "GET / HTTP/1.1\r\nX-A:\tv\xe4\xb8\xad v\t\r\n\r\n", 0},
        {"four fields", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestHead head(kLimits);
        // Extra bytes follow the blank line. The state must still be Complete, and size() must
        // count only the head, so reading stops at the blank line.
        ASSERT_EQ(head.read(c.head + "body bytes"), State::Complete) << head.status();
        EXPECT_EQ(head.size(), c.head.size());
        EXPECT_EQ(head.body_to_await(), c.body);
    }
    RequestHead head(kLimits);
    // The method and target are taken from the request line as written.
    head.read("PUT /x/y HTTP/1.1\r\n\r\n");
    EXPECT_EQ(head.method(), "PUT");
    EXPECT_EQ(head.target(), "/x/y");
}

TEST(RequestHead, RefusesOversizeHeadsAndAmbiguousFramingWithTheirStatus) {
    // A minimal request line, reused as the prefix for the field cases below.
    const std::string line = "GET / HTTP/1.1\r\n";
    struct Case {
        const char* name;
        std::string head;
        int status;
    };
    // 400 is for malformed lines and ambiguous framing, 501 for a transfer coding other than
    // chunked alone, and 413 for a length over 100, including one too large to parse. 414 is for a
    // 74-byte request line ("GET /" plus 60 bytes plus " HTTP/1.1"). 431 is for a 65-byte field
    // line or a fifth field.
    const std::vector<Case> cases = {
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
        {"length list", "POST / HTTP/1.1\r\nContent-Length: 5, 5\r\n\r\n", 400},
        {"signed length", "POST / HTTP/1.1\r\nContent-Length: +5\r\n\r\n", 400},
        {"empty length", "POST / HTTP/1.1\r\nContent-Length:\r\n\r\n", 400},
        {"length and chunks",
         "POST / HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"chunks and length",
         "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n", 400},
        {"chunks twice",
         "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
         400},
        {"chunks in http 1.0", "POST / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"unknown coding", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"space before the colon", "POST / HTTP/1.1\r\nContent-Length : 5\r\n\r\n", 400},
        {"folded line", line + "X-A: 1\r\n 2\r\n\r\n", 400},
        {"no colon", line + "X-A 1\r\n\r\n", 400},
        {"bare line feed", line + "X-A: 1\n\r\n", 400},
        {"carriage return in a value", line + "X-A: 1\r2\r\n\r\n", 400},
        {"nul in a value", line + std::string("X-A: 1\0", 7) + "\r\n\r\n", 400},
        {"no version", "GET /\r\n\r\n", 400},
        {"other version", "GET / HTTP/2.0\r\n\r\n", 400},
        {"two spaces", "GET  / HTTP/1.1\r\n\r\n", 400},
        {"control in the target", "GET /\x01 HTTP/1.1\r\n\r\n", 400},
        {"blank request line", "\r\n\r\n", 400},
        {"body over the limit", "POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", 413},
        {"absurd length", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
         413},
        {"long target", "GET /" + std::string(60, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"long field", line + "X-A: " + std::string(60, 'a') + "\r\n\r\n", 431},
        {"five fields", line + "A: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n\r\n", 431},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Verdict verdict = read_all(c.head);
        EXPECT_EQ(verdict.state, State::Refused);
        EXPECT_EQ(verdict.status, c.status);
    }
}

TEST(RequestHead, WaitsForMoreAndRefusesAHeadThatOutgrowsItsLimitsBeforeItEnds) {
    // Byte by byte, as a slow client sends it: the verdict comes with the blank line.
    const std::string whole = "POST /f HTTP/1.1\r\nContent-Length: 3\r\n\r\n";
    RequestHead head(kLimits);
    // Each call passes the whole prefix received so far, not only the new byte. Every prefix short
    // of the blank line must stay Incomplete.
    for (std::size_t size = 1; size < whole.size(); ++size) {
        ASSERT_EQ(head.read(std::string_view(whole).substr(0, size)), State::Incomplete) << size;
    }
    // Only the full head completes, and it then reports the 3-byte body.
    EXPECT_EQ(head.read(whole), State::Complete);
    EXPECT_EQ(head.body_to_await(), 3u);

    struct Case {
        const char* name;
        std::string start;
        int status;
    };
    // No line ever ends in these inputs, yet each must be refused once a limit is passed. In the
    // last case each field line is 63 bytes with its CRLF, so the bytes reach 16 + 3 × 63 + 61 =
    // 266, which is over the 256-byte head limit.
    const std::vector<Case> endless = {
        {"endless target", "GET /" + std::string(100, 'a'), 414},
        {"endless field", "GET / HTTP/1.1\r\nX-A: " + std::string(100, 'a'), 431},
        {"endless head",
         "GET / HTTP/1.1\r\nA: " + std::string(58, 'a') + "\r\nB: " + std::string(58, 'a') +
             "\r\nC: " + std::string(58, 'a') + "\r\nD: " + std::string(58, 'a'),
         431},
    };
    for (const Case& c : endless) {
        SCOPED_TRACE(c.name);
        const Verdict verdict = read_all(c.start);
        EXPECT_EQ(verdict.state, State::Refused);
        EXPECT_EQ(verdict.status, c.status);
    }
}

}  // namespace
}  // namespace vorlane::demo_operator
