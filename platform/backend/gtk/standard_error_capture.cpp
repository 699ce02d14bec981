#include "platform/backend/gtk/standard_error_capture.h"

#include <unistd.h>

#include <cstdio>

namespace platform::gtk {

namespace {

constexpr std::size_t kKeptBytes = 64 * 1024;

}  // namespace

StandardErrorCapture::StandardErrorCapture() {
    std::FILE* capture = std::tmpfile();
    if (capture == nullptr) {
        return;
    }
    captureFd_ = dup(fileno(capture));
    std::fclose(capture);
    std::fflush(stderr);
    savedFd_ = dup(STDERR_FILENO);
    if (captureFd_ < 0 || savedFd_ < 0 || dup2(captureFd_, STDERR_FILENO) < 0) {
        Finish();
    }
}

StandardErrorCapture::~StandardErrorCapture() {
    const std::string written = Finish();
    std::fputs(written.c_str(), stderr);
}

std::string StandardErrorCapture::Finish() {
    std::string written;
    std::fflush(stderr);
    if (savedFd_ >= 0) {
        dup2(savedFd_, STDERR_FILENO);
        close(savedFd_);
        savedFd_ = -1;
    }
    if (captureFd_ >= 0) {
        char buffer[512];
        ssize_t got = 0;
        off_t offset = 0;
        while (written.size() < kKeptBytes &&
               (got = pread(captureFd_, buffer, sizeof buffer, offset)) > 0) {
            written.append(buffer, static_cast<std::size_t>(got));
            offset += got;
        }
        close(captureFd_);
        captureFd_ = -1;
    }
    return written;
}

}  // namespace platform::gtk
