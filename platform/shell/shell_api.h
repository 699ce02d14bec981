// The shell calls the launcher uses: opening an address in the user's default browser, the
// desktop folder, and the path helpers.
#pragma once

#include "platform/types.h"

// Path buffers hold this many characters, the terminating NUL included.
constexpr DWORD MAX_PATH = 260;

// Results above 32 mean success, as the platform's do.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, int showCommand);

// An item identifier list of a folder; allocated by the shell, freed with CoTaskMemFree.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;

// The desktop is the user's desktop folder when one exists as a directory; without one the call
// fails (E_FAIL) and *list is null. No folder is ever created.
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
// Writes the list's path into `path` (MAX_PATH characters); FALSE, with an empty `path`, when
// the path does not fit.
BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path);

// The file-name part of a path (after the last '/'); the path itself when it has no folder.
LPWSTR PathFindFileNameW(LPWSTR path);
// Cuts the extension (from the last '.' of the file-name part) off in place. A leading dot
// names a hidden file and is no extension.
void PathRemoveExtensionW(LPWSTR path);
