// The real executable under clients that try to wear it down: many heads sent a line at a
// time, and one head of millions of lines. Normal requests keep being answered, the slow
// heads are cut at their deadline, and the process's memory stays where it was.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "operator/tests/operator_process.h"
#include "operator/tests/raw_connection.h"

namespace vorlane::demo_operator {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";
// More than the site's 16 workers.
constexpr int kSlowClients = 24;
constexpr auto kLinePace = 500ms;
constexpr int kSlowLines = 7;
constexpr long kMemoryGrowthLimitKib = 16 * 1024;
constexpr int kHugeHeadLines = 5'000'000;
constexpr int kLinesPerSend = 100'000;
// A generous bound for "still answering", not a speed target.
constexpr auto kAnswerBound = 1s;

struct TimedAnswer {
    int status = 0;
    Clock::duration took{};
};

TimedAnswer fetch_login_page(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    const auto start = Clock::now();
    const auto result = client.Get("/mini/kedo/login.html");
    return {result ? result->status : 0, Clock::now() - start};
}

void expect_answered_in_time(int port, const char* when) {
    const TimedAnswer answer = fetch_login_page(port);
    EXPECT_EQ(answer.status, 200) << when;
    EXPECT_LT(answer.took, kAnswerBound)
        << when << ": "
        << std::chrono::duration_cast<std::chrono::milliseconds>(answer.took).count() << " ms";
}

TEST(HostileClients, SlowHeadsHoldNoWorkerAndAreCutAtTheirDeadline) {
    OperatorProcess site(kKey);
    ASSERT_NE(site.port(), 0) << site.output();
    const int port = site.port();
    expect_answered_in_time(port, "before");
    const long memory_before = site.resident_kib();

    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send("GET /mini/kedo/login.html HTTP/1.1\r\n");
    }
    auto next_line = Clock::now();
    for (int line = 0; line < kSlowLines; ++line) {
        for (auto& connection : slow) {
            connection->send("X-Slow-" + std::to_string(line) + ": still coming\r\n");
        }
        expect_answered_in_time(port, "while slow heads trickle in");
        next_line += kLinePace;
        std::this_thread::sleep_until(next_line);
    }
    // Not one slow head is answered as a request: each gets "too slow" at its deadline.
    for (auto& connection : slow) {
        const std::string answer = connection->read_answer();
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer.substr(0, answer.find('\r'));
    }
    expect_answered_in_time(port, "after the slow heads");
    EXPECT_LT(site.resident_kib() - memory_before, kMemoryGrowthLimitKib);
    EXPECT_EQ(site.terminate(), 0);
}

TEST(HostileClients, AHeadOfMillionsOfLinesIsRefusedAndLeavesMemoryAsItWas) {
    OperatorProcess site(kKey);
    ASSERT_NE(site.port(), 0) << site.output();
    const int port = site.port();
    expect_answered_in_time(port, "before");
    const long memory_before = site.resident_kib();
    ASSERT_GT(memory_before, 0);

    RawConnection attack(port);
    ASSERT_TRUE(attack.connected());
    // Sent from a thread, so the answer is read while the lines still pour in.
    std::thread sender([&attack] {
        std::string lines;
        for (int i = 0; i < kLinesPerSend; ++i) {
            lines += "X: v\r\n";
        }
        attack.send("GET /mini/kedo/login.html HTTP/1.1\r\n");
        for (int sent = 0; sent < kHugeHeadLines; sent += kLinesPerSend) {
            if (!attack.send(lines)) {
                return;  // the site closed: it has stopped listening to this head
            }
        }
    });
    const std::string answer = attack.read_answer();
    sender.join();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 431")) << answer.substr(0, answer.find('\r'));
    EXPECT_LT(site.resident_kib() - memory_before, kMemoryGrowthLimitKib);
    expect_answered_in_time(port, "after the huge head");
    EXPECT_EQ(site.terminate(), 0);
}

}  // namespace
}  // namespace vorlane::demo_operator
