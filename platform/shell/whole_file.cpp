/*
 * Writes a file as one step. The bytes go to a hidden, uniquely named file in the same folder and
 * are flushed to disk before that file takes the final name. Replace takes the name with a plain
 * rename; Keep uses a no-replace rename or a hard link. Any failure removes the temporary file.
 */
#include "platform/shell/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::shell {

namespace {

std::string FreshNameBeside(const std::string& name) {
    // The process id and a shared counter keep names apart across processes and across threads:
    // "a/b.lnk" becomes "a/.b.lnk.<pid>.<n>.part".
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = name.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string{} : name.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // Hidden, so a file manager does not show it while it is being written.
    return folder + "." + base + "." + std::to_string(getpid()) + "." +
           std::to_string(counter.fetch_add(1)) + ".part";
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    // The bytes reach storage before the file takes its name.
    return fsync(fd) == 0;
}

// Gives `fresh` the name `name` unless something has it.
bool TakeFreeName(const std::string& fresh, const std::string& name) {
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only EINVAL and ENOSYS, given by a file system or kernel without RENAME_NOREPLACE, fall back
    // to a hard link; EEXIST and any other error fail at once.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot refuse in a rename: a hard link refuses an existing name too.
    if (link(fresh.c_str(), name.c_str()) != 0) {
        return false;
    }
    unlink(fresh.c_str());
    return true;
}

}  // namespace

bool WriteWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes, mode_t mode,
                    ExistingFile existing) {
    const std::string fresh = FreshNameBeside(name);
    // O_EXCL refuses a temporary name that already exists, and O_NOFOLLOW refuses a symbolic link
    // in its place.
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    const bool closed = close(fd) == 0;
    const bool named = written && closed &&
                       (existing == ExistingFile::Replace ? rename(fresh.c_str(), name.c_str()) == 0
                                                          : TakeFreeName(fresh, name));
    if (!named) {
        unlink(fresh.c_str());
    }
    return named;
}

}  // namespace platform::shell
