// The real vorlane-operator executable started as a child process on a free loopback port,
// its standard output going to a temporary file.
#pragma once

#include <sys/types.h>

#include <string>

namespace vorlane::demo_operator {

class OperatorProcess {
public:
    explicit OperatorProcess(const std::string& signing_key);
    ~OperatorProcess();

    OperatorProcess(const OperatorProcess&) = delete;
    OperatorProcess& operator=(const OperatorProcess&) = delete;

    // 0 when the process did not announce its port in time.
    int port() const { return port_; }

    // Sends SIGTERM and waits; the exit code, or -1 when it did not exit normally in time.
    int terminate();

    // Everything the process has written so far.
    std::string output() const;

    // Its resident memory (VmRSS) in KiB; 0 when it cannot be read.
    long resident_kib() const;

private:
    std::string output_path_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace vorlane::demo_operator
