// A small web site on the launcher's fixed origin for one test: fixed pages, and a /report
// address where the pages' scripts tell the test what they saw.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace e2e {

// What the site answers at one address.
struct Resource {
    Resource() = default;
    explicit Resource(std::string body_, std::string contentType_ = "text/html; charset=utf-8",
                      std::map<std::string, std::string> headers_ = {})
        : body(std::move(body_)),
          contentType(std::move(contentType_)),
          headers(std::move(headers_)) {}

    std::string body;
    std::string contentType = "text/html; charset=utf-8";
    std::map<std::string, std::string> headers;
    // How long the answer takes.
    std::chrono::milliseconds delay{0};
};

class TestWebServer {
public:
    static constexpr int kPort = 18080;

    // Serves `pages` (address path -> HTML) on 127.0.0.1:kPort; throws if the port is taken.
    explicit TestWebServer(std::map<std::string, std::string> pages);
    explicit TestWebServer(std::map<std::string, Resource> resources);
    // What forms sent (POST) to their paths get.
    struct FormAnswers {
        std::map<std::string, Resource> byPath;
    };
    TestWebServer(std::map<std::string, Resource> resources, FormAnswers forms);
    ~TestWebServer();
    TestWebServer(const TestWebServer&) = delete;
    TestWebServer& operator=(const TestWebServer&) = delete;

    // How many times `path` was asked for (GET).
    int Requests(const std::string& path);
    // How many forms were sent to `path` (POST).
    int Posts(const std::string& path);
    // Every value reported so far under `key`, in arrival order.
    std::vector<std::string> Reports(const std::string& key);
    // The first report of `key` with the value `value`, if it comes within `timeout`.
    bool WaitForReport(const std::string& key, const std::string& value,
                       std::chrono::milliseconds timeout);
    // Waits until `count` reports of `key` arrived; returns those there are then.
    std::vector<std::string> WaitForReports(const std::string& key, std::size_t count,
                                            std::chrono::milliseconds timeout);

private:
    void Record(const std::string& key, const std::string& value);

    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::mutex mutex_;
    std::condition_variable reported_;
    std::multimap<std::string, std::string> reports_;
    std::map<std::string, int> requests_;
    std::map<std::string, int> posts_;
};

}  // namespace e2e
