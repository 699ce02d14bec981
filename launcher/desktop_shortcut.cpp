#include "launcher/desktop_shortcut.h"

#include <cwchar>
#include <string>

#include "platform/com/com_init.h"
#include "platform/shell/class_objects.h"
#include "platform/shell/file_api.h"
#include "platform/shell/shell_api.h"
#include "platform/shell/shell_link.h"
#include "platform/shell/text_format.h"

namespace {

constexpr WORD kHotKey = (HOTKEYF_CONTROL << 8) | VK_F12;
// "/" and ".lnk" (or ".exe") around the name, and the terminating NUL.
constexpr std::size_t kComposedExtra = 1 + 4 + 1;

bool ReadableFile(LPCWSTR path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

// Points the link at the running launcher and saves it as FOLDER/NAME.lnk unless that,
// FOLDER/NAME.exe or a file of the launcher's own name can be read. The save's result, else
// `previous`; E_FAIL when a path does not fit its buffer.
HRESULT SaveUnlessPresent(IShellLinkW* link, IPersistFile* file, LPCWSTR folder, HRESULT previous) {
    wchar_t executable[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, executable, MAX_PATH);
    // A truncated path would name another file.
    if (length == 0 || length >= MAX_PATH) {
        return E_FAIL;
    }
    link->SetPath(executable);
    link->SetHotkey(kHotKey);
    link->SetShowCmd(SW_SHOWNORMAL);
    // The target keeps its extension: it was set before the name is cut.
    LPWSTR name = PathFindFileNameW(executable);
    // Executables here seldom end in ".exe": the launcher on the desktop is found by the name
    // it runs under.
    const std::wstring fileName = name;
    PathRemoveExtensionW(name);
    const std::size_t folderLength = std::wcslen(folder);
    if (folderLength + std::wcslen(name) + kComposedExtra > MAX_PATH ||
        folderLength + 1 + fileName.size() + 1 > MAX_PATH) {
        return E_FAIL;
    }
    wchar_t shortcutPath[MAX_PATH];
    wchar_t testPath[MAX_PATH];
    wchar_t ownPath[MAX_PATH];
    wsprintfW(shortcutPath, L"%s/%s.lnk", folder, name);
    wsprintfW(testPath, L"%s/%s.exe", folder, name);
    wsprintfW(ownPath, L"%s/%s", folder, fileName.c_str());
    if (ReadableFile(shortcutPath) || ReadableFile(testPath) || ReadableFile(ownPath)) {
        return previous;
    }
    return file->Save(shortcutPath, TRUE);
}

}  // namespace

bool GetDesktopPath(LPWSTR path) {
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &list))) {
        return false;
    }
    const BOOL converted = SHGetPathFromIDListW(list, path);
    CoTaskMemFree(list);
    return converted != FALSE;
}

bool CreateDesktopShortcut(LPCWSTR folder) {
    IShellLinkW* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&link));
    if (FAILED(result)) {
        return false;
    }
    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (FAILED(result)) {
        link->Release();
        return false;
    }
    result = SaveUnlessPresent(link, file, folder, result);
    file->Release();
    link->Release();
    return SUCCEEDED(result);
}
