/*
 * Runs a single-threaded epoll loop that owns each client socket until its request head, and any
 * body the head says to await, is buffered; it then hands the connection to ready_. Workers return
 * connections through give_back(), which queues them under returned_mutex_ and wakes the loop
 * through return_event_. Each socket in waiting_ has a deadline: request_timeout once a request
 * has begun, idle_timeout on a kept idle connection, or linger after a refusal. open_ counts
 * sockets both here and at the workers, and the listener is unwatched while open_ is at
 * max_connections.
 */
#include "operator/head_gate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace vorlane::demo_operator {

namespace {

constexpr char kListenAddress[] = "127.0.0.1";
constexpr int kRequestTimeoutStatus = 408;
constexpr std::size_t kReceiveChunk = 16 * 1024;
// Per wake-up, so that one client pouring bytes in cannot hold the door.
constexpr std::size_t kMaxDroppedPerWake = 64 * 1024;
// epoll_wait returns at least this often, so a deadline can be overshot by roughly one tick plus
// the time spent handling events.
constexpr int kTickMs = 100;
constexpr int kMaxEvents = 64;

// The write adds 1 to the eventfd counter, and any nonzero counter leaves the descriptor readable;
// a failed write is ignored.
void signal_event(int event) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(event, &one, sizeof one);
}

// One read resets the counter to zero, however many signals were added.
void clear_event(int event) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(event, &count, sizeof count);
}

}  // namespace

HeadGate::HeadGate(const GateSettings& settings, ReadyHandler ready, RefusalWriter refuse)
    : settings_(settings),
      ready_(std::move(ready)),
      refuse_(std::move(refuse)),
      poller_(epoll_create1(EPOLL_CLOEXEC)),
      stop_event_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      return_event_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HeadGate::~HeadGate() {
    waiting_.clear();
    for (const int fd : {listener_, poller_, stop_event_, return_event_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::optional<int> HeadGate::bind(int port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        return std::nullopt;
    }
    const int yes = 1;
    // SO_REUSEADDR lets a restart bind the port while earlier connections are still in TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, kListenAddress, &address.sin_addr);
    socklen_t size = sizeof address;
    // getsockname reports the port the kernel chose when port is 0.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, settings_.listen_backlog) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(listener_);
        listener_ = -1;
        return std::nullopt;
    }
    return ntohs(address.sin_port);
}

bool HeadGate::run() {
    // A failed epoll_create1 or eventfd in the constructor shows up here as -1.
    if (listener_ < 0 || poller_ < 0 || stop_event_ < 0 || return_event_ < 0) {
        return false;
    }
    {
        std::lock_guard lock(returned_mutex_);
        running_ = true;
    }
    // When stop() ran before run(), the stop eventfd is already readable, so the first epoll_wait
    // returns it and the loop ends.
    for (const int fd : {listener_, stop_event_, return_event_}) {
        watch(fd, true);
    }
    std::array<epoll_event, kMaxEvents> events{};
    bool stopping = false;
    auto next_tick = Clock::now();
    while (!stopping) {
        // On EINTR, count is -1 and the event loop is skipped for that pass.
        const int count = epoll_wait(poller_, events.data(), kMaxEvents, kTickMs);
        for (int i = 0; i < count; ++i) {
            const int fd = events[static_cast<std::size_t>(i)].data.fd;
            if (fd == stop_event_) {
                stopping = true;
            } else if (fd == return_event_) {
                take_returned();
            } else if (fd == listener_) {
                accept_all();
            } else {
                on_readable(fd);
            }
        }
        // The tick is checked on every pass, not only on timeouts, so deadlines still expire under
        // a steady stream of events.
        if (const auto now = Clock::now(); now >= next_tick) {
            next_tick = now + std::chrono::milliseconds(kTickMs);
            expire(now);
            // Resuming here also retries accepting after accept4 failed for lack of descriptors or
            // memory.
            pause_accepting(open_ >= settings_.max_connections);
        }
    }
    {
        // With running_ false, a later give_back drops its connection instead of queuing it where
        // no one reads.
        std::lock_guard lock(returned_mutex_);
        running_ = false;
        returned_.clear();
    }
    waiting_.clear();
    return true;
}

void HeadGate::stop() {
    signal_event(stop_event_);
}

void HeadGate::give_back(ClientConnection connection, bool keep) {
    std::lock_guard lock(returned_mutex_);
    if (running_) {
        returned_.emplace_back(std::move(connection), keep);
        signal_event(return_event_);
    }
}

void HeadGate::accept_all() {
    while (true) {
        if (open_ >= settings_.max_connections) {
            // Full: the rest wait in the kernel's backlog until a connection closes.
            pause_accepting(true);
            return;
        }
        const int socket = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                pause_accepting(true);  // out of descriptors or memory: again at the next tick
            }
            return;
        }
        const int yes = 1;
        // TCP_NODELAY sends small answers without waiting to coalesce them.
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        ++open_;
        admit(ClientConnection(socket), true, false);
    }
}

void HeadGate::pause_accepting(bool pause) {
    // Skips the epoll_ctl when the state is unchanged.
    if (accepting_ == !pause) {
        return;
    }
    accepting_ = !pause;
    watch(listener_, accepting_);
}

void HeadGate::admit(ClientConnection connection, bool fresh, bool closing) {
    const int socket = connection.socket();
    // A fresh connection, or a returned one with pipelined bytes left over, is timed by
    // request_timeout; a kept empty one is timed by idle_timeout.
    const bool started = fresh || !connection.pending.empty();
    const auto deadline =
        Clock::now() + (started ? settings_.request_timeout : settings_.idle_timeout);
    if (connection.pending.empty()) {
        connection.pending = std::string();  // a kept connection keeps no buffer
    }
    // Each request gets a new RequestHead, so no parse state carries over from an earlier request
    // on the same connection.
    auto [entry, added] = waiting_.try_emplace(
        socket, Waiting{std::move(connection), RequestHead(settings_.head), deadline, started});
    // check() stopped watching the socket before handing it out, so it is watched again here.
    watch(socket, true);
    if (closing) {
        start_lingering(entry->second);
    } else if (!entry->second.connection.pending.empty()) {
        // Bytes already buffered never trigger epoll again, so a pipelined request that is already
        // whole is checked now.
        check(entry);
    }
}

void HeadGate::on_readable(int socket) {
    const auto entry = waiting_.find(socket);
    if (entry == waiting_.end()) {
        return;
    }
    Waiting& waiting = entry->second;
    if (waiting.lingering) {
        // While lingering, at most 64 KiB is read and dropped per wake-up; epoll is
        // level-triggered, so any remaining bytes wake the loop again.
        std::array<char, kReceiveChunk> dropped;
        std::size_t total = 0;
        while (total < kMaxDroppedPerWake) {
            const ssize_t received = ::recv(socket, dropped.data(), dropped.size(), 0);
            if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR)) {
                close(entry);
                return;
            }
            // On EAGAIN or EINTR the socket stays watched and is read on a later wake-up.
            if (received < 0) {
                return;
            }
            total += static_cast<std::size_t>(received);
        }
        return;
    }
    std::string& pending = waiting.connection.pending;
    const std::size_t before = pending.size();
    // The buffer grows by a chunk for the read and is then cut back to the bytes received, which
    // restores the old size on an error.
    pending.resize(before + kReceiveChunk);
    const ssize_t received = ::recv(socket, pending.data() + before, kReceiveChunk, 0);
    pending.resize(before + static_cast<std::size_t>(received > 0 ? received : 0));
    if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR)) {
        close(entry);  // gone, or gave up, before its request was whole: nobody to answer
        return;
    }
    // A kept connection's first byte switches it from the idle deadline to now plus
    // request_timeout.
    if (received > 0 && !waiting.started) {
        waiting.started = true;
        waiting.deadline = Clock::now() + settings_.request_timeout;
    }
    check(entry);
}

void HeadGate::check(std::map<int, Waiting>::iterator entry) {
    Waiting& waiting = entry->second;
    const std::string& pending = waiting.connection.pending;
    switch (waiting.head.read(pending)) {
        case RequestHead::State::Incomplete:
            return;
        case RequestHead::State::Refused:
            refuse(waiting, waiting.head.status());
            return;
        case RequestHead::State::Complete:
            break;
    }
    // With a 200-byte head and 50 body bytes to await, 250 bytes must be buffered; any bytes
    // beyond that stay in pending for the worker.
    if (pending.size() < waiting.head.size() + waiting.head.body_to_await()) {
        return;
    }
    // The socket is unwatched before handoff, so only the worker reads it afterwards.
    watch(entry->first, false);
    // The connection is moved out before erase() destroys its Waiting.
    ClientConnection ready = std::move(waiting.connection);
    waiting_.erase(entry);
    ready_(std::move(ready));
}

void HeadGate::refuse(Waiting& waiting, int status) {
    const std::string answer = refuse_(status, waiting.head);
    // Best effort: the door never waits on a client that does not read.
    [[maybe_unused]] const ssize_t sent = ::send(waiting.connection.socket(), answer.data(),
                                                 answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // After a refusal, the write half is shut down and the connection lingers.
    start_lingering(waiting);
}

void HeadGate::start_lingering(Waiting& waiting) {
    ::shutdown(waiting.connection.socket(), SHUT_WR);
    waiting.connection.pending = std::string();
    waiting.lingering = true;
    waiting.deadline = Clock::now() + settings_.linger;
}

void HeadGate::close(std::map<int, Waiting>::iterator entry) {
    watch(entry->first, false);
    waiting_.erase(entry);
    // Each closed socket frees a slot, so accepting resumes.
    --open_;
    pause_accepting(false);
}

void HeadGate::take_returned() {
    // The counter is cleared before the swap, so a signal raised after the swap is not lost; at
    // worst it causes a wake-up with an empty list.
    clear_event(return_event_);
    std::vector<std::pair<ClientConnection, bool>> returned;
    {
        std::lock_guard lock(returned_mutex_);
        returned.swap(returned_);
    }
    for (auto& [connection, keep] : returned) {
        // A connection not kept goes straight to lingering.
        admit(std::move(connection), false, !keep);
    }
}

void HeadGate::expire(Clock::time_point now) {
    for (auto entry = waiting_.begin(); entry != waiting_.end();) {
        // The iterator is advanced before close() can erase the current entry.
        auto current = entry++;
        Waiting& waiting = current->second;
        if (now < waiting.deadline) {
            continue;
        }
        // A connection with no buffered bytes is closed silently, even a fresh one. A partial
        // request gets a 408 answer and then lingers.
        if (waiting.lingering || waiting.connection.pending.empty()) {
            close(current);
        } else {
            refuse(waiting, kRequestTimeoutStatus);
        }
    }
}

void HeadGate::watch(int socket, bool on) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = socket;
    if (on) {
        // On EEXIST the event is modified instead, so watching a socket twice is harmless.
        if (epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event) != 0 && errno == EEXIST) {
            epoll_ctl(poller_, EPOLL_CTL_MOD, socket, &event);
        }
    } else {
        epoll_ctl(poller_, EPOLL_CTL_DEL, socket, &event);
    }
}

}  // namespace vorlane::demo_operator
