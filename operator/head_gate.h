// The site's front door: one thread accepts connections and reads each request's head (and
// a short body) before any worker sees it. A slow or endless head then costs a little
// memory here instead of a worker, every head has a deadline, and heads that break the
// limits or frame their body ambiguously are answered and closed at the door.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "operator/client_connection.h"
#include "operator/request_head.h"

namespace vorlane::demo_operator {

struct GateSettings {
    HeadLimits head;
    std::size_t max_connections;  // past this, new ones wait in the listen backlog
    int listen_backlog;
    // From a new connection, or the first byte on a kept one, to the whole head and body.
    std::chrono::milliseconds request_timeout;
    // A kept connection with nothing sent is closed after this.
    std::chrono::milliseconds idle_timeout;
    // After a refusal, what the client still sends is read and dropped for this long, so
    // that closing does not reset the connection before the client has read the answer.
    std::chrono::milliseconds linger;
};

class HeadGate {
public:
    // A connection whose pending bytes begin with a complete, accepted request.
    using ReadyHandler = std::function<void(ClientConnection)>;
    // The whole answer to send for a refused head (its status is head.status(), or 408 when
    // the head did not arrive in time).
    using RefusalWriter = std::function<std::string(int status, const RequestHead& head)>;

    HeadGate(const GateSettings& settings, ReadyHandler ready, RefusalWriter refuse);
    ~HeadGate();

    HeadGate(const HeadGate&) = delete;
    HeadGate& operator=(const HeadGate&) = delete;

    // Listens on 127.0.0.1:port, or any free port when port is 0; the bound port.
    std::optional<int> bind(int port);

    // Runs the door until stop(); false when it cannot run (not bound).
    bool run();

    // Ends run() from any thread; when run() has not started, it will return at once.
    void stop();

    // From a worker, after an answer: keep the connection for the next request, or close it
    // once the client has had time to read the answer. After stop() it is closed at once.
    void give_back(ClientConnection connection, bool keep);

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        ClientConnection connection;
        RequestHead head;
        Clock::time_point deadline;
        bool started;  // the request's clock runs: it has begun, or the connection is new
        bool lingering = false;
    };

    void accept_all();
    void pause_accepting(bool pause);
    void admit(ClientConnection connection, bool fresh, bool closing);
    void on_readable(int socket);
    void check(std::map<int, Waiting>::iterator entry);
    void refuse(Waiting& waiting, int status);
    void start_lingering(Waiting& waiting);
    void close(std::map<int, Waiting>::iterator entry);
    void take_returned();
    void expire(Clock::time_point now);
    void watch(int socket, bool on);

    const GateSettings settings_;
    const ReadyHandler ready_;
    const RefusalWriter refuse_;
    int listener_ = -1;
    int poller_ = -1;
    int stop_event_ = -1;
    int return_event_ = -1;
    std::map<int, Waiting> waiting_;
    std::size_t open_ = 0;  // waiting here and out at the workers
    bool accepting_ = true;

    std::mutex returned_mutex_;
    std::vector<std::pair<ClientConnection, bool>> returned_;
    bool running_ = false;  // guarded by returned_mutex_
};

}  // namespace vorlane::demo_operator
