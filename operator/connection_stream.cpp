/*
 * Serves one request's reads and writes on a connection whose socket is only used with
 * non-blocking calls. Reads use the connection's pending bytes first and receive more only when
 * those are used up. Every wait goes through poll with a time limit; read waits are also capped by
 * a deadline for the whole request. Bytes consumed are counted and cut from pending only when the
 * stream is destroyed, so anything already received beyond this request stays for the next one.
 */
#include "operator/connection_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vorlane::demo_operator {

namespace {

constexpr std::size_t kReceiveChunk = 4096;

using SocketAddressOf = int (*)(int, sockaddr*, socklen_t*);

// Leaves ip and port unchanged when either call fails. NI_NUMERICHOST and NI_NUMERICSERV make
// getnameinfo format numbers instead of doing a name lookup.
void address_of(int socket, SocketAddressOf which, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (which(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
        getnameinfo(reinterpret_cast<sockaddr*>(&address), size, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

}  // namespace

ConnectionStream::ConnectionStream(ClientConnection& connection,
                                   std::chrono::milliseconds read_timeout,
                                   std::chrono::milliseconds write_timeout,
                                   Clock::time_point read_deadline)
    : connection_(connection),
      read_timeout_(read_timeout),
      write_timeout_(write_timeout),
      read_deadline_(read_deadline) {}

ConnectionStream::~ConnectionStream() {
    // Bytes already received but not read, such as a pipelined second request, stay at the front
    // of pending for the next stream.
    connection_.pending.erase(0, consumed_);
}

bool ConnectionStream::is_readable() const {
    // Buffered bytes count as readable at once, without touching the socket; poll alone would miss
    // data that recv has already taken.
    return consumed_ < connection_.pending.size() || wait_for(POLLIN, read_wait_end());
}

bool ConnectionStream::is_writable() const {
    return wait_for(POLLOUT, Clock::now() + write_timeout_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    // Only when every buffered byte is used is the buffer reset and refilled, so consumed_ always
    // indexes into pending.
    if (consumed_ == connection_.pending.size()) {
        connection_.pending.clear();
        consumed_ = 0;
        if (!receive_more()) {
            return -1;
        }
    }
    // Returns at most what is buffered now: with 100 bytes pending and size 4096, it returns 100
    // without waiting for more.
    const std::size_t count = std::min(size, connection_.pending.size() - consumed_);
    std::memcpy(ptr, connection_.pending.data() + consumed_, count);
    consumed_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t sent = ::send(connection_.socket(), ptr + written, size - written,
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
        } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Each wait gets a fresh write_timeout_, so a slow reader that keeps taking small
            // amounts can stretch the write beyond one timeout.
            if (!wait_for(POLLOUT, Clock::now() + write_timeout_)) {
                return -1;
            }
        } else {
            // A send that returns 0 or fails with any other error ends the write with -1.
            return -1;
        }
    }
    return static_cast<ssize_t>(written);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    address_of(connection_.socket(), getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    address_of(connection_.socket(), getsockname, ip, port);
}

bool ConnectionStream::wait_for(short event, Clock::time_point until) const {
    while (true) {
        // Remaining time is recomputed on each pass, so a poll cut short by EINTR resumes with the
        // time left instead of a fresh full wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd watched{connection_.socket(), event, 0};
        // A deadline already past becomes 0, so poll only checks readiness and returns at once.
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

ConnectionStream::Clock::time_point ConnectionStream::read_wait_end() const {
    // The shorter of the two: with a 5 s read timeout and the request deadline 2 s away, a read
    // waits at most 2 s.
    return std::min(Clock::now() + read_timeout_, read_deadline_);
}

bool ConnectionStream::receive_more() {
    std::string& pending = connection_.pending;
    while (true) {
        const std::size_t before = pending.size();
        pending.resize(before + kReceiveChunk);
        const ssize_t received =
            ::recv(connection_.socket(), pending.data() + before, kReceiveChunk, MSG_DONTWAIT);
        pending.resize(before + static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
        if (received > 0) {
            return true;
        }
        // A return of 0 is the peer closing; errors other than EAGAIN and EINTR are final.
        if (received == 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
        if (!wait_for(POLLIN, read_wait_end())) {
            return false;
        }
    }
}

}  // namespace vorlane::demo_operator
