// The real executable under malformed requests and a flood of connections: it answers
// with an error, keeps serving, keeps one log line per request and never prints the key.
#include <gtest/gtest.h>

#include <httplib.h>

#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "operator/tests/operator_process.h"
#include "operator/tests/raw_connection.h"

namespace vorlane::demo_operator {
namespace {

// The signing key handed to the process, which is then searched for in its output and its answers.
constexpr char kKey[] = "0123456789abcdef0123456789abcdef";
// Together with kConnectionsPerRound this opens 20 × 10 = 200 connections.
constexpr int kFloodRounds = 20;
constexpr int kConnectionsPerRound = 10;

struct MalformedCase {
    const char* name;
    // The raw bytes written to the socket, unchanged.
    std::string request;
    // The start of the expected answer; nullptr when the site rightly waits for more and
    // the client hangs up instead.
    const char* answer_starts_with;
};

// Uses a fixed seed, so the same bytes come back on every run and a failing case can be replayed.
std::string random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += static_cast<char>(byte(generator));
    }
    return bytes;
}

std::vector<MalformedCase> malformed_cases() {
    // 100000 bytes is far beyond both the target limit and the header line limit.
    const std::string huge(100000, 'a');
    std::string many_headers = "GET /mini/kedo/login.html HTTP/1.1\r\n";
    // 5000 short fields, to cross the field-count limit rather than any size limit.
    for (int i = 0; i < 5000; ++i) {
        many_headers += "X-" + std::to_string(i) + ": v\r\n";
    }
    many_headers += "\r\n";
    // Every escape here is malformed or cut off, yet the login handler is still expected to answer
    // 200.
    const std::string bad_form = "user=%ZZ&password=%&server=%E4";
    // The conflicting-length case carries a second request after a zero-length body, and it must
    // be refused with 400 as a whole. The binary-target case accepts any 4xx status. The cut-short
    // case expects no answer at all.
    return {
        {"absurd target", "GET /" + huge + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414"},
        {"absurd header", "GET / HTTP/1.1\r\nX-Long: " + huge + "\r\n\r\n", "HTTP/1.1 431"},
        {"many headers", many_headers, "HTTP/1.1 431"},
        {"absurd content length",
         "POST /chat/push HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\nabc",
         "HTTP/1.1 413"},
        {"conflicting content lengths",
         "POST /chat/push HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 23\r\n\r\n"
         "GET /_requests HTTP/1.1",
         "HTTP/1.1 400"},
        {"content length beside chunks",
         "POST /chat/push HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n"
         "0\r\n\r\n",
         "HTTP/1.1 400"},
        {"unknown transfer coding",
         "POST /chat/push HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\nabc", "HTTP/1.1 501"},
        {"space before a colon", "POST /chat/push HTTP/1.1\r\nContent-Length : 3\r\n\r\nabc",
         "HTTP/1.1 400"},
        {"folded header line", "GET / HTTP/1.1\r\nX-A: 1\r\n folded\r\n\r\n", "HTTP/1.1 400"},
        {"payload over the limit",
         "POST /chat/push HTTP/1.1\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'x'),
         "HTTP/1.1 413"},
        {"absurd chunk size",
         "POST /chat/push HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffffffff\r\nab",
         "HTTP/1.1 400"},
        {"bad percent-encoding in the query",
         "GET /play?gkey=kedo&skey=12&u=%ZZ%E4%%0 HTTP/1.1\r\n\r\n", "HTTP/1.1 200"},
        {"bad percent-encoding in the path", "GET /%zz%00%ff%%/x HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
        {"bad percent-encoding in a form",
         "POST /mini/kedo/login HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " +
             std::to_string(bad_form.size()) + "\r\n\r\n" + bad_form,
         "HTTP/1.1 200"},
        {"binary bytes", random_bytes(4096, 7), "HTTP/1.1 400"},
        {"binary target", "GET /" + random_bytes(64, 11) + " HTTP/1.1\r\n\r\n", "HTTP/1.1 4"},
        {"nul in the request line", std::string("GET /\0x HTTP/1.1\r\n\r\n", 21), "HTTP/1.1 400"},
        {"unknown method", "BREW /pot HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"no version", "GET /mini/kedo/login.html\r\n\r\n", "HTTP/1.1 400"},
        {"blank lines only", "\r\n\r\n\r\n", "HTTP/1.1 400"},
        {"cut short", "GET /mini/kedo/login.html HTTP/1.1\r\nHost: 127.0", nullptr},
    };
}

// Returns the status as text, or the client's error description, so that a failed comparison shows
// why the page was not served.
std::string login_page_status(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    auto result = client.Get("/mini/kedo/login.html");
    return result ? std::to_string(result->status)
                  : "no answer (" + httplib::to_string(result.error()) + ")";
}

TEST(Robustness, MalformedRequestsAndAFloodOfConnectionsLeaveTheSiteServing) {
    OperatorProcess site(kKey);
    // A port of 0 is treated as a failed start, and the process output is printed.
    ASSERT_NE(site.port(), 0) << site.output();
    const int port = site.port();

    // Each malformed case gets a fresh connection, and a normal page request must then still
    // succeed.
    for (const MalformedCase& c : malformed_cases()) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.connected()) << c.name;
        connection.send(c.request);
        // For the cut-short case nothing is read, and the connection closes when it leaves scope.
        if (c.answer_starts_with != nullptr) {
            const std::string answer = connection.read_answer();
            EXPECT_TRUE(answer.starts_with(c.answer_starts_with))
                << c.name << ": " << answer.substr(0, answer.find('\r'));
        }
        ASSERT_EQ(login_page_status(port), "200") << "after " << c.name;
    }

    // Idle half-sent requests hold some workers; the others still answer.
    {
        // Eight unfinished request lines stay open until the end of this block, while a normal
        // request must still be answered.
        std::vector<std::unique_ptr<RawConnection>> idle;
        for (int i = 0; i < 8; ++i) {
            idle.push_back(std::make_unique<RawConnection>(port));
            idle.back()->send("GET /mini/kedo/login.html HTTP/1.1\r\n");
        }
        EXPECT_EQ(login_page_status(port), "200") << "with idle connections open";
    }

    // Each round opens ten connections, half with an unfinished request line, and closes them all
    // when flood is destroyed at the end of the round.
    for (int round = 0; round < kFloodRounds; ++round) {
        std::vector<std::unique_ptr<RawConnection>> flood;
        for (int i = 0; i < kConnectionsPerRound; ++i) {
            flood.push_back(std::make_unique<RawConnection>(port));
            ASSERT_TRUE(flood.back()->connected()) << "round " << round;
            if (i % 2 == 0) {
                flood.back()->send("GET /_requests HTTP/1.1\r\n");
            }
        }
    }
    EXPECT_EQ(login_page_status(port), "200") << "after the flood";

    // The process is expected to exit with status 0 when terminated.
    EXPECT_EQ(site.terminate(), 0);
    const std::string output = site.output();
    EXPECT_EQ(output.find(kKey), std::string::npos);
    std::istringstream lines(output);
    std::string line;
    std::getline(lines, line);
    // The first output line must be the listening banner with the actual port.
    EXPECT_EQ(line, "vorlane-operator listening on http://127.0.0.1:" + std::to_string(port));
    // Each later line must be a timestamp, method, target and three-digit status. [!-~]+ allows
    // only printable ASCII without spaces, so binary methods and targets must be logged in some
    // printable form.
    const std::regex request_line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z [!-~]+ [!-~]+ \d{3})");
    int request_lines = 0;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_match(line, request_line)) << line;
        ++request_lines;
    }
    // A lower bound only: the flood and the idle connections may or may not add lines of their
    // own.
    EXPECT_GE(request_lines, static_cast<int>(malformed_cases().size()) + 2);
}

TEST(Robustness, TheSigningKeyNeverReachesTheLogOrTheRecords) {
    OperatorProcess site(kKey);
    ASSERT_NE(site.port(), 0) << site.output();
    httplib::Client client("127.0.0.1", site.port());
    const std::string key = kKey;
    // The key travels as a query value and as form fields, so it could reach both the records and
    // the log.
    ASSERT_TRUE(client.Get("/client.html?sign=" + key));
    ASSERT_TRUE(client.Post("/mini/kedo/login",
                            httplib::Params{{"user", key}, {"password", key}, {"server", "12"}}));
    auto records = client.Get("/_requests");
    ASSERT_TRUE(records);
    // The records must show the key replaced by [hidden] in the target.
    EXPECT_NE(records->body.find("/client.html?sign=[hidden]"), std::string::npos) << records->body;
    EXPECT_EQ(site.terminate(), 0);
    const std::string output = site.output();
    EXPECT_NE(output.find("GET /client.html?sign=[hidden] 200"), std::string::npos) << output;
    EXPECT_EQ(output.find(key), std::string::npos) << output;
}

}  // namespace
}  // namespace vorlane::demo_operator
