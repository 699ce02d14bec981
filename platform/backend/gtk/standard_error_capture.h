// Holds back what is written to standard error for a while, so it can be reported as part of
// one line of our own instead.
#pragma once

#include <string>

namespace platform::gtk {

class StandardErrorCapture {
public:
    // Standard error goes to a temporary file from here on (unchanged if that cannot be had).
    StandardErrorCapture();
    // Puts standard error back if Finish was not called, passing on what was written.
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Puts standard error back and returns what was written meanwhile.
    std::string Finish();

private:
    int savedFd_ = -1;
    int captureFd_ = -1;
};

}  // namespace platform::gtk
