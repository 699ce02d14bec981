#include "tests/e2e/recording_proxy.h"

#include <httplib.h>
#include <strings.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

namespace e2e {

namespace {

// Headers that belong to one connection, not to the request or answer passed on.
bool HopByHop(const std::string& name) {
    for (const char* hop : {"Connection", "Content-Length", "Transfer-Encoding", "Keep-Alive",
                            "Accept-Encoding", "Content-Encoding"}) {
        if (strcasecmp(name.c_str(), hop) == 0) {
            return true;
        }
    }
    return false;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

RecordingProxy::RecordingProxy(int port, int upstreamPort)
    : server_(std::make_unique<httplib::Server>()) {
    const std::string ours = "127.0.0.1:" + std::to_string(port);
    const std::string theirs = "127.0.0.1:" + std::to_string(upstreamPort);
    const auto pass = [this, ours, theirs, upstreamPort](const httplib::Request& request,
                                                         httplib::Response& response) {
        std::string record = request.method + " " + request.target + "\n";
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers) {
            record += name + ": " + value + "\n";
            if (!HopByHop(name)) {
                headers.emplace(name, value);
            }
        }
        record += "\n" + request.body + "\n\n";
        {
            const std::lock_guard lock(mutex_);
            requests_ += record;
        }
        httplib::Client upstream("127.0.0.1", upstreamPort);
        upstream.set_read_timeout(std::chrono::seconds(60));
        const std::string type = request.get_header_value("Content-Type");
        httplib::Result result =
            request.method == "POST"
                ? upstream.Post(request.target, headers, request.body, type.c_str())
                : upstream.Get(request.target, headers);
        if (!result) {
            response.status = 502;
            return;
        }
        response.status = result->status;
        for (auto [name, value] : result->headers) {
            if (!HopByHop(name) && strcasecmp(name.c_str(), "Content-Type") != 0) {
                ReplaceAll(value, theirs, ours);
                response.headers.emplace(name, value);
            }
        }
        std::string body = result->body;
        ReplaceAll(body, theirs, ours);
        response.set_content(body, result->get_header_value("Content-Type").c_str());
    };
    server_->Get(".*", pass);
    server_->Post(".*", pass);
    server_->set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (!server_->bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error("port " + std::to_string(port) + " is taken");
    }
    listener_ = std::thread([this] { server_->listen_after_bind(); });
}

RecordingProxy::~RecordingProxy() {
    server_->stop();
    listener_.join();
}

std::string RecordingProxy::Requests() {
    const std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace e2e
