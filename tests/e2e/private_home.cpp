#include "tests/e2e/private_home.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecorderId = "vorlane-test-recorder.desktop";

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

PrivateHome::PrivateHome(fs::path root) : root_(std::move(root)) {
    fs::remove_all(root_);
    for (const char* folder : {".config", ".local/share", ".cache"}) {
        fs::create_directories(root_ / folder);
    }
}

std::map<std::string, std::string> PrivateHome::Environment() const {
    return {{"HOME", root_.string()},
            {"XDG_CONFIG_HOME", (root_ / ".config").string()},
            {"XDG_DATA_HOME", (root_ / ".local/share").string()},
            {"XDG_CACHE_HOME", (root_ / ".cache").string()}};
}

fs::path PrivateHome::MakeDesktop() {
    const fs::path desktop = root_ / "Desktop";
    fs::create_directories(desktop);
    return desktop;
}

void PrivateHome::RegisterRecordingBrowser() {
    const fs::path recorder = root_ / "bin" / "record-address";
    Write(recorder,
          "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + (root_ / "opened").string() + "\"\n");
    fs::permissions(recorder, fs::perms::owner_all);
    Write(root_ / ".local/share/applications" / kRecorderId,
          "[Desktop Entry]\nType=Application\nName=Recorder\nExec=\"" + recorder.string() +
              "\" %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    Write(root_ / ".config/mimeapps.list", std::string("[Default Applications]\n") +
                                               "x-scheme-handler/http=" + kRecorderId + "\n" +
                                               "x-scheme-handler/https=" + kRecorderId + "\n");
}

std::vector<std::string> PrivateHome::OpenedAddresses() const {
    std::vector<std::string> addresses;
    std::ifstream file(root_ / "opened");
    for (std::string line; std::getline(file, line);) {
        addresses.push_back(line);
    }
    return addresses;
}

std::vector<std::string> PrivateHome::WaitForOpenedAddresses(
    std::size_t count, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::vector<std::string> addresses = OpenedAddresses();
        if (addresses.size() >= count || std::chrono::steady_clock::now() > deadline) {
            return addresses;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace e2e
