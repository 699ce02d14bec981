// A home folder of its own for a program the tests start: its XDG folders, optionally a
// desktop, and optionally a recorder standing in for the default web browser. Made fresh (what
// an earlier run left there is removed).
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

class PrivateHome {
public:
    explicit PrivateHome(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    // The variables that put a program in this home.
    std::map<std::string, std::string> Environment() const;

    // Makes ~/Desktop, the desktop GLib names when the user names none.
    std::filesystem::path MakeDesktop();

    // Registers, through a desktop entry and mimeapps.list, a program that records every
    // address it is asked to open as the default handler of http and https.
    void RegisterRecordingBrowser();
    // The addresses the recorder was given so far, in order.
    std::vector<std::string> OpenedAddresses() const;
    // The addresses the recorder was given, in order; waits until there are `count` of them
    // or `timeout` has passed.
    std::vector<std::string> WaitForOpenedAddresses(std::size_t count,
                                                    std::chrono::milliseconds timeout) const;

private:
    std::filesystem::path root_;
};

}  // namespace e2e
