// The shell calls the launcher uses: opening an address in the user's default browser.
#pragma once

#include "platform/types.h"

// Results above 32 mean success, as the platform's do.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, int showCommand);
