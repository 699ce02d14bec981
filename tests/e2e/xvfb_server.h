// A private X server for one test: Xvfb on a display number it picks itself.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/child_process.h"

namespace e2e {

class XvfbServer {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;
    // The root window is white, so whatever a window lets through is plain to see.
    static constexpr unsigned kRootColour = 0xFFFFFF;

    // Throws if the server does not come up within a few seconds. With `guarded`, the server
    // admits no client without its (random, unpublished) cookie.
    explicit XvfbServer(const std::string& logPath, bool guarded = false);
    ~XvfbServer();

    const std::string& Display() const { return display_; }
    // Ends the server now, as if the person's X session went away.
    void Stop();

private:
    std::unique_ptr<ChildProcess> process_;
    std::string display_;
};

}  // namespace e2e
