// The requests the site has received, kept for the tests (GET /_requests).
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace vorlane::demo_operator {

struct RequestRecord {
    std::string method;
    std::string target;  // path with query, as the client sent it
    std::chrono::system_clock::time_point time;
};

// Keeps the newest records up to a capacity, safe to use from several threads.
class RequestLog {
public:
    explicit RequestLog(std::size_t capacity);

    void add(RequestRecord record);

    // [{"method":"GET","path":"/x?y=1","time":"2024-05-01T12:00:00.123Z"}, ...], oldest first.
    std::string to_json() const;

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<RequestRecord> records_;
};

}  // namespace vorlane::demo_operator
