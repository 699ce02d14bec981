/*
 * Runs the operator executable as a child process for tests. The constructor spawns it on port 0
 * with the given key, sends its stdout and stderr to a temporary file, and polls that file for the
 * announced port. output rereads the file, resident_kib reads /proc, and terminate sends SIGTERM
 * and polls for exit. The destructor kills and reaps any child not yet reaped and removes the
 * file.
 */
#include "operator/tests/operator_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace vorlane::demo_operator {

namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 5s;
constexpr auto kExitTimeout = 5s;
constexpr auto kPollInterval = 10ms;
constexpr std::string_view kAnnouncement = "listening on http://127.0.0.1:";

// Waits for the child without blocking for ever. True once it has been reaped; code is its
// exit code, or -1 when a signal ended it.
bool wait_for_exit(pid_t pid, std::chrono::steady_clock::duration timeout, int& code) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

}  // namespace

OperatorProcess::OperatorProcess(const std::string& signing_key) {
    // mkstemp replaces the XXXXXX and creates the file; on failure the object keeps pid -1 and
    // port 0.
    char path_template[] = "/tmp/vorlane-operator-test-XXXXXX";
    const int fd = mkstemp(path_template);
    if (fd < 0) {
        return;
    }
    // Only the name is needed: the child reopens the path itself, truncating it.
    close(fd);
    output_path_ = path_template;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path_.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    // Runs after the open above, so standard error lands in the same file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args = {VORLANE_OPERATOR_EXECUTABLE, "--port", "0", "--signing-key",
                                     signing_key};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // argv[0] is used as the path with no PATH search; the strings in args must outlive this call.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);

    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (pid_ > 0 && port_ == 0 && std::chrono::steady_clock::now() < deadline) {
        const std::string text = output();
        if (const auto at = text.find(kAnnouncement); at != std::string::npos) {
            const auto end = text.find('\n', at);
            if (end != std::string::npos) {
                port_ = std::atoi(text.substr(at + kAnnouncement.size()).c_str());
            }
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

OperatorProcess::~OperatorProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (!output_path_.empty()) {
        unlink(output_path_.c_str());
    }
}

int OperatorProcess::terminate() {
    if (pid_ <= 0) {
        return -1;
    }
    kill(pid_, SIGTERM);
    int code = -1;
    // pid_ is cleared only once the child is reaped, so a child that ignored SIGTERM is still
    // killed by the destructor.
    if (wait_for_exit(pid_, kExitTimeout, code)) {
        pid_ = -1;
    }
    return code;
}

long OperatorProcess::resident_kib() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            // A line such as "VmRSS:   12345 kB" gives 12345: atol skips the spaces and stops at "
            // kB".
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

std::string OperatorProcess::output() const {
    std::ifstream file(output_path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace vorlane::demo_operator
