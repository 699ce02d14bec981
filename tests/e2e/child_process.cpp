/*
 * Starts test programs with posix_spawnp and reaps them, with an environment merged from the
 * test's own and their descriptors set up before the program runs. A ChildProcess owns one pid:
 * WaitForExit polls waitpid and caches the decoded status, and Kill, which the destructor also
 * runs, ends the process with SIGTERM and then SIGKILL. RunCommand builds on it to run a command
 * to its end and collect its standard output through a temporary file.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// Builds the child's environment as NAME=value strings: the current process's variables first,
// then each change applied on top, where an empty value erases the name. Because it goes through a
// std::map, the result is sorted by name and holds each name once.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            merged[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            merged.erase(name);
        } else {
            merged[name] = value;
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : merged) {
        result.push_back(name + "=" + value);
    }
    return result;
}

// Gives the null-terminated pointer array posix_spawnp takes for argv and envp, pointing into each
// string's own buffer, so the strings must stay alive and unchanged while the pointers are used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int StatusOf(int waitStatus, bool* crashed) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    const int signal = WTERMSIG(waitStatus);
    *crashed = WCOREDUMP(waitStatus) || signal == SIGSEGV || signal == SIGABRT ||
               signal == SIGBUS || signal == SIGFPE || signal == SIGILL || signal == SIGTRAP;
    // For example, a process ended by SIGTERM (15) yields 143 and is not marked crashed, while
    // SIGSEGV (11) yields 139 and sets crashed. `crashed` is written only for signals.
    return 128 + signal;
}

pid_t Spawn(const std::vector<std::string>& argv,
            const std::map<std::string, std::string>& environment,
            posix_spawn_file_actions_t* actions) {
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = MergedEnvironment(environment);
    pid_t pid = -1;
    // The two pointer vectors are temporaries that live until the end of this full expression,
    // which covers the call. A program name without a slash is looked up on PATH.
    const int error = posix_spawnp(&pid, arguments.front().c_str(), actions, nullptr,
                                   Pointers(arguments).data(), Pointers(variables).data());
    // posix_spawnp reports failure through its return value, not errno.
    if (error != 0) {
        throw std::runtime_error("cannot start " + argv.front());
    }
    return pid;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment,
                           const std::string& outputPath, const std::string& errorPath,
                           int passedFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (passedFd >= 0) {
        // dup2 onto 3 leaves the new descriptor without close-on-exec, so a pipe end made with
        // O_CLOEXEC, as the compositor's are, still reaches the program.
        posix_spawn_file_actions_adddup2(&actions, passedFd, 3);
    }
    // Nothing else of the test goes along: a program that outlives its test (one a desktop
    // entry started) would otherwise keep the test web server's port.
    posix_spawn_file_actions_addclosefrom_np(&actions, passedFd >= 0 ? 4 : 3);
    // The file actions are destroyed whether or not the start succeeds; a failed start rethrows to
    // the caller.
    try {
        pid_ = Spawn(argv, environment, &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    Kill();
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polls every 20 ms until the process ends or the deadline passes; once status_ is set, later
    // calls return it at once. A zero timeout checks exactly once. If waitpid fails, the call
    // returns nothing right away.
    while (!status_) {
        int waitStatus = 0;
        const pid_t ended = waitpid(pid_, &waitStatus, WNOHANG);
        if (ended == pid_) {
            status_ = StatusOf(waitStatus, &crashed_);
            break;
        }
        if (ended < 0 || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

void ChildProcess::Kill() {
    // There is nothing to do for a process that never started or has already been reaped.
    if (pid_ <= 0 || status_) {
        return;
    }
    kill(pid_, SIGTERM);
    // Allows up to three seconds after SIGTERM, then sends SIGKILL and waits up to three more.
    if (!WaitForExit(std::chrono::seconds(3))) {
        kill(pid_, SIGKILL);
        WaitForExit(std::chrono::seconds(3));
    }
}

CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& environment,
                         std::chrono::milliseconds timeout) {
    char outputPath[] = "/tmp/vorlane-e2e-output-XXXXXX";
    // mkstemp replaces the X's and creates the file. It is closed here because the child reopens
    // it by name with O_TRUNC.
    const int outputFd = mkstemp(outputPath);
    if (outputFd < 0) {
        throw std::runtime_error("cannot make a temporary file");
    }
    close(outputFd);
    CommandResult result{};
    {
        ChildProcess process(argv, environment, outputPath, "/dev/null");
        const auto status = process.WaitForExit(timeout);
        if (!status) {
            unlink(outputPath);
            throw std::runtime_error(argv.front() + " did not end in time");
        }
        result.status = *status;
    }
    result.output = ReadFile(outputPath);
    unlink(outputPath);
    return result;
}

// A file that cannot be opened yields an empty string; bytes are read as they are, in binary mode.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace e2e
