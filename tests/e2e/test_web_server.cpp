#include "tests/e2e/test_web_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

std::map<std::string, Resource> AsResources(std::map<std::string, std::string> pages) {
    std::map<std::string, Resource> resources;
    for (auto& [path, html] : pages) {
        resources[path].body = std::move(html);
    }
    return resources;
}

// Answers with `resource`, after counting the request in `count` under `lock`.
httplib::Server::Handler Answer(Resource resource, std::mutex& lock, int& count) {
    return [resource = std::move(resource), &lock, &count](const httplib::Request&,
                                                           httplib::Response& response) {
        {
            const std::lock_guard locked(lock);
            ++count;
        }
        std::this_thread::sleep_for(resource.delay);
        for (const auto& [name, value] : resource.headers) {
            response.set_header(name, value);
        }
        response.set_content(resource.body, resource.contentType);
    };
}

}  // namespace

TestWebServer::TestWebServer(std::map<std::string, std::string> pages)
    : TestWebServer(AsResources(std::move(pages))) {}

TestWebServer::TestWebServer(std::map<std::string, Resource> resources)
    : TestWebServer(std::move(resources), FormAnswers{}) {}

TestWebServer::TestWebServer(std::map<std::string, Resource> resources, FormAnswers forms)
    : server_(std::make_unique<httplib::Server>()) {
    for (auto& [path, resource] : resources) {
        server_->Get(path, Answer(std::move(resource), mutex_, requests_[path]));
    }
    for (auto& [path, resource] : forms.byPath) {
        server_->Post(path, Answer(std::move(resource), mutex_, posts_[path]));
    }
    server_->Get("/report", [this](const httplib::Request& request, httplib::Response& response) {
        for (const auto& [key, value] : request.params) {
            Record(key, value);
        }
        response.set_content("ok", "text/plain");
    });
    // Like the demo operator's, so that the connections one leaves waiting out their close on
    // the port never keep the other from listening there in the next test.
    server_->set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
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

int TestWebServer::Requests(const std::string& path) {
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found != requests_.end() ? found->second : 0;
}

int TestWebServer::Posts(const std::string& path) {
    const std::lock_guard lock(mutex_);
    const auto found = posts_.find(path);
    return found != posts_.end() ? found->second : 0;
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
