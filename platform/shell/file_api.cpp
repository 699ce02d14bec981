/*
 * Serves the launcher's file calls on POSIX. The backend reads its executable's path from
 * /proc/self/exe, and GetModuleFileNameW copies that path into the caller's wide buffer.
 * CreateFileW opens a file read-only and returns the descriptor itself cast to a HANDLE.
 * CloseHandle closes that descriptor, so it may only be given handles that came from CreateFileW.
 */
#include "platform/shell/file_api.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>
#include <string>

#include "platform/backend/backend.h"
#include "platform/shell/file_system_path.h"

namespace platform {

std::wstring Backend::ExecutablePath() {
    // readlink writes no terminator and truncates silently, so a result that fills the whole
    // 4096-byte buffer may have been cut and is refused.
    std::string name(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", name.data(), name.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= name.size()) {
        return {};
    }
    name.resize(static_cast<std::size_t>(length));
    return shell::WidePath(name).value_or(std::wstring{});
}

}  // namespace platform

DWORD GetModuleFileNameW(HMODULE, LPWSTR path, DWORD size) {
    if (path == nullptr || size == 0) {
        return 0;
    }
    const std::wstring executable = platform::TheBackend().ExecutablePath();
    if (executable.empty()) {
        path[0] = L'\0';
        return 0;
    }
    // With size 10 and an 11-character path, 9 characters and a NUL are copied and 10 is returned.
    if (executable.size() >= size) {
        std::wmemcpy(path, executable.c_str(), size - 1);
        path[size - 1] = L'\0';
        return size;
    }
    std::wmemcpy(path, executable.c_str(), executable.size() + 1);
    return static_cast<DWORD>(executable.size());
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
    if (path == nullptr || access != GENERIC_READ || disposition != OPEN_EXISTING) {
        return INVALID_HANDLE_VALUE;
    }
    const auto name = platform::shell::FileSystemPath(path);
    if (!name) {
        return INVALID_HANDLE_VALUE;
    }
    // Non-blocking for the open only: opening a FIFO must not wait for a writer.
    const int fd = open(name->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return INVALID_HANDLE_VALUE;
    }
    struct stat status {};
    // On POSIX a directory opens with O_RDONLY, so only fstat can tell it apart and refuse it.
    if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(fd));
}

BOOL CloseHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    return close(static_cast<int>(reinterpret_cast<INT_PTR>(handle))) == 0 ? TRUE : FALSE;
}
