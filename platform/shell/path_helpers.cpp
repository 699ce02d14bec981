/*
 * Splits a '/'-separated wide path in place. PathFindFileNameW points just past the last slash,
 * and PathRemoveExtensionW cuts the path at the last dot after that point.
 */
#include <cwchar>

#include "platform/shell/shell_api.h"

LPWSTR PathFindFileNameW(LPWSTR path) {
    if (path == nullptr) {
        return nullptr;
    }
    wchar_t* slash = std::wcsrchr(path, L'/');
    return slash ? slash + 1 : path;
}

void PathRemoveExtensionW(LPWSTR path) {
    LPWSTR name = PathFindFileNameW(path);
    if (name == nullptr || *name == L'\0') {
        return;
    }
    wchar_t* dot = std::wcsrchr(name + 1, L'.');
    if (dot != nullptr) {
        *dot = L'\0';
    }
}
