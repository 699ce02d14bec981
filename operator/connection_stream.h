// httplib's view of a client connection while one request is answered: reads take the
// bytes that already arrived first, and every wait is bounded, the whole reading by a
// deadline.
#pragma once

#include <httplib.h>

#include <chrono>

#include "operator/client_connection.h"

namespace vorlane::demo_operator {

class ConnectionStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(ClientConnection& connection, std::chrono::milliseconds read_timeout,
                     std::chrono::milliseconds write_timeout, Clock::time_point read_deadline);
    // Drops what was read from the connection's pending bytes; the rest stays for the next
    // request.
    ~ConnectionStream() override;

    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.socket(); }

private:
    // Waits until the socket is ready for the event or the time is up.
    bool wait_for(short event, Clock::time_point until) const;
    Clock::time_point read_wait_end() const;
    // Receives more into the pending bytes; false at the end of the stream, on an error or
    // when the wait runs out.
    bool receive_more();

    ClientConnection& connection_;
    const std::chrono::milliseconds read_timeout_;
    const std::chrono::milliseconds write_timeout_;
    const Clock::time_point read_deadline_;
    std::size_t consumed_ = 0;
};

}  // namespace vorlane::demo_operator
