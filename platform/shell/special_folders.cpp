/*
 * Gives the desktop folder as an identifier list that is simply its absolute wide path, NUL
 * included, in a CoTaskMemAlloc block. SHGetPathFromIDListW reads any list it is given as such a
 * string and copies it back out. Lists passed to it must therefore come from
 * SHGetSpecialFolderLocation.
 */
#include <sys/stat.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "platform/backend/backend.h"
#include "platform/com/com_init.h"
#include "platform/shell/file_system_path.h"
#include "platform/shell/shell_api.h"

// Here an identifier list holds the folder's absolute path, NUL-terminated.

namespace {

bool IsDirectory(const std::wstring& folder) {
    const auto name = platform::shell::FileSystemPath(folder);
    struct stat status {};
    return name && stat(name->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list) {
    if (list == nullptr) {
        return E_INVALIDARG;
    }
    *list = nullptr;
    if (folder != CSIDL_DESKTOP && folder != CSIDL_DESKTOPDIRECTORY) {
        return E_INVALIDARG;
    }
    const std::wstring desktop = platform::TheBackend().DesktopFolder();
    // The backend's path is used only when it is absolute and names an existing directory; a
    // symbolic link to a directory counts, since stat follows it.
    if (desktop.empty() || desktop.front() != L'/' || !IsDirectory(desktop)) {
        return E_FAIL;
    }
    // The terminator is copied too, so a 7-character path takes 8 wide characters.
    const std::size_t bytes = (desktop.size() + 1) * sizeof(wchar_t);
    void* block = CoTaskMemAlloc(bytes);
    if (block == nullptr) {
        return E_OUTOFMEMORY;
    }
    std::memcpy(block, desktop.c_str(), bytes);
    *list = static_cast<LPITEMIDLIST>(block);
    return S_OK;
}

BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path) {
    if (path == nullptr) {
        return FALSE;
    }
    path[0] = L'\0';
    if (list == nullptr) {
        return FALSE;
    }
    const auto* folder = reinterpret_cast<const wchar_t*>(list);
    const std::size_t length = std::wcslen(folder);
    // MAX_PATH counts the NUL, so 259 characters is the longest path that fits.
    if (length >= MAX_PATH) {
        return FALSE;
    }
    std::wmemcpy(path, folder, length + 1);
    return TRUE;
}
