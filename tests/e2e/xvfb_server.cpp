#include "tests/e2e/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace e2e {

namespace {

// Xvfb writes its display number to the descriptor once it accepts connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 10000) <= 0) {
            throw std::runtime_error("Xvfb did not start within 10 seconds");
        }
        char ch = 0;
        const ssize_t got = read(fd, &ch, 1);
        if (got <= 0) {
            throw std::runtime_error("Xvfb ended before it was ready");
        }
        if (ch == '\n') {
            return number;
        }
        number.push_back(ch);
    }
}

// An authority file with one wildcard MIT-MAGIC-COOKIE-1 entry of random bytes.
std::string WriteAuthorityFile(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto field = [&file](const std::string& bytes) {
        file.put(static_cast<char>(bytes.size() >> 8)).put(static_cast<char>(bytes.size() & 0xFF));
        file << bytes;
    };
    std::random_device random;
    std::string cookie(16, '\0');
    for (char& byte : cookie) {
        byte = static_cast<char>(random());
    }
    file.put('\xFF').put('\xFF');  // any address family
    field("");
    field("");
    field("MIT-MAGIC-COOKIE-1");
    field(cookie);
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

}  // namespace

XvfbServer::XvfbServer(const std::string& logPath, bool guarded) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    std::unique_ptr<ChildProcess> process;
    try {
        std::vector<std::string> arguments{
            "Xvfb",      "-displayfd",
            "3",         "-screen",
            "0",         std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24",
            "-nolisten", "tcp",
            "-wr",       "-noreset"};
        if (guarded) {
            arguments.push_back("-auth");
            arguments.push_back(WriteAuthorityFile(logPath + ".authority"));
        }
        process = std::make_unique<ChildProcess>(arguments, std::map<std::string, std::string>{},
                                                 logPath, logPath, pipeFds[1]);
    } catch (...) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        throw;
    }
    close(pipeFds[1]);
    try {
        display_ = ":" + ReadDisplayNumber(pipeFds[0]);
    } catch (...) {
        close(pipeFds[0]);
        throw;
    }
    close(pipeFds[0]);
    process_ = std::move(process);
}

XvfbServer::~XvfbServer() {
    Stop();
}

void XvfbServer::Stop() {
    process_.reset();
}

}  // namespace e2e
