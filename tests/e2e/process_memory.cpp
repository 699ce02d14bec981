#include "tests/e2e/process_memory.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace e2e {

namespace {

// Each running process and its parent.
std::multimap<pid_t, pid_t> ChildrenByParent() {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The command, in parentheses, may hold spaces: the state and parent follow its end.
        const std::size_t end = line.rfind(')');
        if (end == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(end + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent) {
            children.emplace(parent, static_cast<pid_t>(std::stol(name)));
        }
    }
    return children;
}

}  // namespace

std::vector<pid_t> ProcessTree(pid_t root) {
    const std::multimap<pid_t, pid_t> children = ChildrenByParent();
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto it = first; it != last; ++it) {
            tree.push_back(it->second);
        }
    }
    return tree;
}

double PssMb(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.rfind("Pss:", 0) == 0) {
            return std::stod(line.substr(4)) / 1024.0;
        }
    }
    return 0;
}

double TreePssMb(pid_t root) {
    double total = 0;
    for (const pid_t pid : ProcessTree(root)) {
        total += PssMb(pid);
    }
    return total;
}

}  // namespace e2e
