#include "tests/e2e/test_web_server.h"

#include <httplib.h>

#include <stdexcept>

namespace e2e {

TestWebServer::TestWebServer(std::map<std::string, std::string> pages)
    : server_(std::make_unique<httplib::Server>()) {
    for (auto& [path, html] : pages) {
        server_->Get(path, [html](const httplib::Request&, httplib::Response& response) {
            response.set_content(html, "text/html; charset=utf-8");
        });
    }
    server_->Get("/report", [this](const httplib::Request& request, httplib::Response& response) {
        for (const auto& [key, value] : request.params) {
            Record(key, value);
        }
        response.set_content("ok", "text/plain");
    });
    if (!server_->bind_to_port("127.0.0.1", kPort)) {
        throw std::runtime_error("port " + std::to_string(kPort) + " is taken");
    }
    listener_ = std::thread([this] { server_->listen_after_bind(); });
}

TestWebServer::~TestWebServer() {
    server_->stop();
    listener_.join();
}

void TestWebServer::Record(const std::string& key, const std::string& value) {
    {
        const std::lock_guard lock(mutex_);
        reports_.emplace(key, value);
    }
    reported_.notify_all();
}

std::vector<std::string> TestWebServer::Reports(const std::string& key) {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> values;
    const auto [first, last] = reports_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        values.push_back(it->second);
    }
    return values;
}

bool TestWebServer::WaitForReport(const std::string& key, const std::string& value,
                                  std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return reported_.wait_for(lock, timeout, [&] {
        const auto [first, last] = reports_.equal_range(key);
        for (auto it = first; it != last; ++it) {
            if (it->second == value) {
                return true;
            }
        }
        return false;
    });
}

std::vector<std::string> TestWebServer::WaitForReports(const std::string& key, std::size_t count,
                                                       std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(mutex_);
        reported_.wait_for(lock, timeout, [&] { return reports_.count(key) >= count; });
    }
    return Reports(key);
}

}  // namespace e2e
