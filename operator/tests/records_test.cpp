// The request records, the secret filter and the bounded worker pool.
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "operator/bounded_thread_pool.h"
#include "operator/request_log.h"
#include "operator/secret_filter.h"

namespace vorlane::demo_operator {
namespace {

// Parses with jsoncpp. On a parse error the test is marked failed, but the partial value is still
// returned.
Json::Value parse_json(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
    return value;
}

TEST(RequestLog, KeepsTheNewestRecordsAsJson) {
    // Capacity 3 with five records added, so only the records for n=2, 3 and 4 remain, oldest
    // first.
    RequestLog log(3);
    const std::chrono::system_clock::time_point epoch{};
    for (int i = 0; i < 5; ++i) {
        log.add(
            {"GET", "/page?n=" + std::to_string(i), epoch + std::chrono::milliseconds(1500 * i)});
    }
    const Json::Value records = parse_json(log.to_json());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["method"].asString(), "GET");
    EXPECT_EQ(records[0]["path"].asString(), "/page?n=2");
    EXPECT_EQ(records[0]["time"].asString(), "1970-01-01T00:00:03.000Z");
    EXPECT_EQ(records[2]["path"].asString(), "/page?n=4");
    EXPECT_EQ(records[2]["time"].asString(), "1970-01-01T00:00:06.000Z");
    // A log with no records serialises as an empty array.
    EXPECT_EQ(RequestLog(3).to_json(), "[]");
}

TEST(RequestLog, StaysValidJsonForBinaryTargets) {
    RequestLog log(10);
    // The 0xff byte is not valid UTF-8 and is expected back as the replacement character EF BF BD.
    // The quote and the NUL must survive inside the JSON string.
    log.add({"G\x01T", std::string("/\xff\"\0x", 5), {}});
    const Json::Value records = parse_json(log.to_json());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["path"].asString(), std::string("/\xef\xbf\xbd\"\0x", 7));
}

TEST(SecretFilter, HidesEveryOccurrence) {
    const SecretFilter filter("00112233445566778899aabbccddeeff");
    // The secret appears twice back to back and once on its own. The 16-character prefix alone is
    // not the secret and stays visible.
    std::string text =
        "a00112233445566778899aabbccddeeff00112233445566778899aabbccddeeffb "
        "0011223344556677 00112233445566778899aabbccddeeff";
    filter.scrub(text);
    EXPECT_EQ(text, "a[hidden][hidden]b 0011223344556677 [hidden]");
    // An empty secret is rejected at construction.
    EXPECT_THROW(SecretFilter(""), std::invalid_argument);
}

TEST(BoundedThreadPool, RunsEveryTaskAndDrainsTheQueueOnShutdown) {
    std::atomic<int> done{0};
    BoundedThreadPool pool(2, 1);
    for (int i = 0; i < 50; ++i) {
        // Fifty tasks pass through a small pool, so enqueue must wait rather than drop, and
        // shutdown must run everything queued before it returns.
        pool.enqueue([&done] { ++done; });
    }
    pool.shutdown();
    EXPECT_EQ(done.load(), 50);
}

TEST(BoundedThreadPool, EnqueueWaitsWhileTheQueueIsFull) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    BoundedThreadPool pool(1, 1);
    // One task holds the only worker and one fills the queue (this enqueue returns once the
    // worker has taken the first).
    pool.enqueue([released] { released.wait(); });
    pool.enqueue([released] { released.wait(); });
    std::atomic<bool> third_enqueued{false};
    std::thread producer([&] {
        pool.enqueue([] {});
        third_enqueued = true;
    });
    // This gives the producer 100 ms in which an enqueue that did not block would have returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(third_enqueued.load());
    // Releasing the future lets both held tasks finish, which frees the worker. The queue then
    // drains and the producer's enqueue returns.
    release.set_value();
    producer.join();
    EXPECT_TRUE(third_enqueued.load());
    pool.shutdown();
}

}  // namespace
}  // namespace vorlane::demo_operator
