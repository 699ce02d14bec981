// One accepted client connection: its socket, the bytes that arrived and are not read yet,
// and how many requests it has had answered. Closes the socket when it goes.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>
#include <utility>

namespace vorlane::demo_operator {

class ClientConnection {
public:
    explicit ClientConnection(int socket) : socket_(socket) {}
    ~ClientConnection() {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }

    ClientConnection(ClientConnection&& other) noexcept
        : pending(std::move(other.pending)),
          answered(other.answered),
          socket_(std::exchange(other.socket_, -1)) {}
    ClientConnection& operator=(ClientConnection&&) = delete;
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int socket() const { return socket_; }

    std::string pending;
    std::size_t answered = 0;

private:
    int socket_;
};

}  // namespace vorlane::demo_operator
