#include "tests/e2e/fault_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

namespace e2e {

namespace {

using namespace std::chrono_literals;

constexpr auto kLateBy = 30s;
constexpr std::size_t kLargestHead = 64 * 1024;
constexpr std::size_t kHugeBytes = 50 * 1024 * 1024;

// All of it, or false once the peer is gone.
bool SendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Head(const std::string& status, const std::string& contentType,
                 const std::string& extra) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n" + extra + "\r\n";
}

std::string LengthHeader(std::size_t length) {
    return "Content-Length: " + std::to_string(length) + "\r\n";
}

// Text a browser must lay out, in pieces of 64 KB.
const std::string& HugePiece() {
    static const std::string piece = [] {
        std::string text;
        while (text.size() < 64 * 1024) {
            text += "<p>Vorlane \xE6\xB8\xB8\xE6\x88\x8F lorem ipsum dolor sit amet, ";
            text += std::to_string(text.size()) + " consectetur adipiscing elit.</p>\n";
        }
        return text;
    }();
    return piece;
}

bool SendHugePage(int connection, bool announced) {
    const std::string& piece = HugePiece();
    const std::size_t pieces = kHugeBytes / piece.size() + 1;
    const std::string start = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>";
    if (!SendAll(connection,
                 Head("200 OK", "text/html; charset=utf-8",
                      announced ? LengthHeader(start.size() + pieces * piece.size()) : "") +
                     start)) {
        return false;
    }
    for (std::size_t i = 0; i < pieces; ++i) {
        if (!SendAll(connection, piece)) {
            return false;
        }
    }
    return true;
}

std::string GarbageBytes() {
    std::mt19937 bytes(14);
    std::string garbage(4096, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(bytes() & 0xFF);
    }
    return garbage;
}

}  // namespace

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "None";
        case Fault::Silent:
            return "Silent";
        case Fault::Late:
            return "Late";
        case Fault::CutBody:
            return "CutBody";
        case Fault::Garbage:
            return "Garbage";
        case Fault::Huge:
            return "Huge";
        case Fault::HugeUnannounced:
            return "HugeUnannounced";
        case Fault::EndlessRedirect:
            return "EndlessRedirect";
    }
    return "?";
}

FaultServer::FaultServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 64) != 0) {
        close(listener_);
        throw std::runtime_error("port " + std::to_string(kPort) + " is taken");
    }
    acceptor_ = std::thread([this] { Listen(); });
}

FaultServer::~FaultServer() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        for (const int connection : connections_) {
            shutdown(connection, SHUT_RDWR);
        }
    }
    changed_.notify_all();
    acceptor_.join();
    // Workers are only added by the acceptor, which has ended.
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void FaultServer::Listen() {
    while (true) {
        {
            const std::lock_guard lock(mutex_);
            if (closing_) {
                break;
            }
        }
        if (refusing_) {
            break;
        }
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        const std::lock_guard lock(mutex_);
        connections_.insert(connection);
        workers_.emplace_back([this, connection] { Serve(connection); });
    }
    close(listener_);
}

void FaultServer::StopListening() {
    refusing_ = true;
}

bool FaultServer::Pause(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, wait, [this] { return closing_; });
}

void FaultServer::Serve(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kLargestHead) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path?query HTTP/1.1"
    const std::size_t start = head.find(' ');
    const std::size_t end = head.find_first_of(" ?", start + 1);
    // A connection opened before the site stopped listening is refused all the same.
    if (start != std::string::npos && end != std::string::npos && !refusing_) {
        const std::string path = head.substr(start + 1, end - start - 1);
        {
            const std::lock_guard lock(mutex_);
            ++requests_[path];
        }
        changed_.notify_all();
        const auto found = routes_.find(path);
        if (found != routes_.end()) {
            Answer(connection, path, found->second);
        } else {
            SendAll(connection, Head("404 Not Found", "text/plain", LengthHeader(0)));
        }
    }
    const std::lock_guard lock(mutex_);
    connections_.erase(connection);
    close(connection);
}

void FaultServer::Answer(int connection, const std::string& path, const Route& route) {
    const auto whole = [&] {
        SendAll(connection,
                Head("200 OK", route.contentType, LengthHeader(route.body.size())) + route.body);
    };
    switch (route.fault) {
        case Fault::None:
            whole();
            break;
        case Fault::Silent:
            Pause(std::chrono::hours(1));
            break;
        case Fault::Late:
            if (Pause(kLateBy)) {
                whole();
            }
            break;
        case Fault::CutBody:
            SendAll(connection,
                    Head("200 OK", route.contentType, LengthHeader(route.body.size() + 65536)) +
                        route.body.substr(0, route.body.size() / 2));
            break;
        case Fault::Garbage:
            SendAll(connection, GarbageBytes());
            break;
        case Fault::Huge:
        case Fault::HugeUnannounced:
            SendHugePage(connection, route.fault == Fault::Huge);
            break;
        case Fault::EndlessRedirect:
            SendAll(connection,
                    Head("302 Found", "text/plain",
                         "Location: " + path + "?hop=" + std::to_string(Requests(path)) + "\r\n" +
                             LengthHeader(0)));
            break;
    }
    int answered = 0;
    {
        const std::lock_guard lock(mutex_);
        answered = ++answers_[path];
    }
    if (route.refuseAfter > 0 && answered >= route.refuseAfter) {
        StopListening();
    }
}

int FaultServer::Requests(const std::string& path) {
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found != requests_.end() ? found->second : 0;
}

bool FaultServer::WaitForRequest(const std::string& path, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.count(path) > 0; });
}

}  // namespace e2e
