// Files as the launcher sees them: the path of its own executable, and opening a file to learn
// whether it can be read.
#pragma once

#include "platform/types.h"

using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

// The running executable's full path (the module handle is ignored: the program is the only
// module). Returns the length copied; when the path does not fit, a truncated path of size - 1
// characters and `size`; 0 when it cannot be told.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size);

// Opens an existing file for reading (GENERIC_READ, OPEN_EXISTING are the only access and
// disposition served). Never waits: a FIFO opens at once. A directory, as on the platform the
// launcher was written for, is no file and does not open. INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);
