#include "tests/e2e/web_processes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

namespace {

namespace fs = std::filesystem;

// The fields of /proc/PID/stat after the command, which may hold spaces; empty when the
// process is gone.
std::istringstream StatAfterCommand(const fs::path& process, std::string* command) {
    std::ifstream in(process / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t open = stat.find('(');
    const std::size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return std::istringstream();
    }
    *command = stat.substr(open + 1, close - open - 1);
    return std::istringstream(stat.substr(close + 1));
}

}  // namespace

std::set<pid_t> WebProcessesOf(pid_t launcher) {
    std::set<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::string command;
        std::istringstream fields = StatAfterCommand(entry.path(), &command);
        std::string state;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == launcher &&
            command.find("WebKitWebProces") != std::string::npos) {
            found.insert(std::stoi(name));
        }
    }
    return found;
}

pid_t YoungestOf(const std::set<pid_t>& processes) {
    pid_t youngest = 0;
    unsigned long long latest = 0;
    for (const pid_t pid : processes) {
        std::string command;
        std::istringstream fields =
            StatAfterCommand(fs::path("/proc") / std::to_string(pid), &command);
        // The start time is the 20th field after the command.
        std::string field;
        for (int i = 0; i < 19 && fields >> field; ++i) {
        }
        unsigned long long started = 0;
        if (fields >> started && (youngest == 0 || started >= latest)) {
            youngest = pid;
            latest = started;
        }
    }
    return youngest;
}

}  // namespace e2e
