// A bare TCP connection to the loopback site, for requests no HTTP client would send.
#pragma once

#include <string>
#include <string_view>

namespace vorlane::demo_operator {

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();

    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }

    // Sends what it can; the server may stop reading early, which is not an error here.
    // True when every byte went.
    bool send(std::string_view bytes);

    // Reads one answer: the head and as much body as its Content-Length says, or what came
    // before the server closed or went quiet.
    std::string read_answer();

private:
    int fd_ = -1;
};

// One connection: send the bytes, then read one answer.
std::string exchange_raw(int port, std::string_view bytes);

}  // namespace vorlane::demo_operator
