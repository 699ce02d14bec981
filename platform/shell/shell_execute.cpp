/*
 * ShellExecuteW serves only the open verb, or no verb at all. It passes the file to the backend's
 * default browser and turns each outcome into one of the platform's small-number HINSTANCE
 * results.
 */
#include <cwchar>

#include "platform/backend/backend.h"
#include "platform/shell/shell_api.h"

namespace {

constexpr UINT_PTR kSucceeded = 33;
constexpr UINT_PTR kFileNotFound = 2;
constexpr UINT_PTR kNoAssociation = 31;

HINSTANCE Result(UINT_PTR code) {
    return reinterpret_cast<HINSTANCE>(code);
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, int) {
    if (!file || !*file) {
        return Result(kFileNotFound);
    }
    if (verb && std::wcscmp(verb, L"open") != 0) {
        return Result(kNoAssociation);
    }
    return Result(platform::TheBackend().OpenInDefaultBrowser(file) ? kSucceeded : kFileNotFound);
}
