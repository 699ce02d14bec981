// A program the tests start, with its output in files; killed when the object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class ChildProcess {
public:
    // `environment` entries replace or add variables (an empty value removes one). Standard
    // output and error go to the given files; standard input is /dev/null; `passedFd`, when
    // not negative, is handed on as descriptor 3.
    ChildProcess(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment,
                 const std::string& outputPath, const std::string& errorPath, int passedFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // The exit status (128 + signal number for a signal) once the process ended, or nothing if
    // it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Exited() { return WaitForExit(std::chrono::milliseconds(0)).has_value(); }
    // Whether it ended by a signal that dumps core or means a crash.
    bool Crashed() const { return crashed_; }
    void Kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    bool crashed_ = false;
};

// Runs a command to its end (at most `timeout`) and returns its exit status and standard
// output; throws if it cannot be started or does not end in time.
struct CommandResult {
    int status;
    std::string output;
};
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& environment,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20));

std::string ReadFile(const std::string& path);

}  // namespace e2e
