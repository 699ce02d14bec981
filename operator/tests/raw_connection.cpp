/*
 * Opens a plain TCP socket to the loopback address, writes raw bytes and reads back one HTTP
 * answer, so tests can send requests an HTTP client library would refuse to build. The constructor
 * leaves fd_ at -1 when socket or connect fails, and send and read_answer then do nothing. The
 * destructor closes the descriptor. read_answer stops once the head and its Content-Length body
 * bytes have arrived, or when the server closes, the timeout expires or the size cap is reached.
 * exchange_raw uses one connection for a single send and read.
 */
#include "operator/tests/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace vorlane::demo_operator {

namespace {

// Applied to both sending and receiving, so a server that stops reading or stops answering ends
// the call instead of hanging the test.
constexpr int kReceiveTimeoutSeconds = 5;
// Caps the answer's size. While expected_size still equals it, the head has not been parsed yet.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;

// Lowercases the head so the field name matches in any letter case. The leading \r\n keeps the
// status line from matching. A missing field or an unparsable number gives 0. For example,
// "HTTP/1.1 200 OK\r\nContent-Length: 12" yields 12, because strtoul skips the space.
std::size_t content_length(std::string head) {
    for (char& c : head) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    constexpr std::string_view kField = "\r\ncontent-length:";
    const auto at = head.find(kField);
    return at == std::string::npos ? 0
                                   : std::strtoul(head.c_str() + at + kField.size(), nullptr, 10);
}

}  // namespace

RawConnection::RawConnection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) {
        return;
    }
    timeval timeout{kReceiveTimeoutSeconds, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool RawConnection::send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE, so the failure shows up
        // as a return value of false instead.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        // After a partial send, the loop resumes from the first byte that was not sent.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return fd_ >= 0;
}

std::string RawConnection::read_answer() {
    std::string answer;
    std::size_t expected_size = kMaxAnswerBytes;
    char buffer[4096];
    while (fd_ >= 0 && answer.size() < expected_size) {
        const ssize_t received = recv(fd_, buffer, sizeof buffer, 0);
        if (received <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(received));
        const auto head_end = answer.find("\r\n\r\n");
        // The head is measured once, on the first read that contains the blank line. For example,
        // a head ending at offset 40 with Content-Length 12 expects 40 + 4 + 12 = 56 bytes.
        if (head_end != std::string::npos && expected_size == kMaxAnswerBytes) {
            expected_size = head_end + 4 + content_length(answer.substr(0, head_end));
        }
    }
    return answer;
}

std::string exchange_raw(int port, std::string_view bytes) {
    RawConnection connection(port);
    // The send result is ignored on purpose: whatever the server answered, even after refusing
    // early, is still read.
    connection.send(bytes);
    return connection.read_answer();
}

}  // namespace vorlane::demo_operator
