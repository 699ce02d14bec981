// COM library initialisation per thread, and the task memory allocator.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);

// S_OK on the first call of a thread, S_FALSE when already initialised in the same mode,
// RPC_E_CHANGED_MODE (without counting) when initialised in the other mode.
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
// Balances one successful CoInitialize(Ex) of this thread; extra calls are ignored.
void CoUninitialize();

LPVOID CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(LPVOID block);

namespace platform::com_state {
// How many successful initialisations of the calling thread are not yet balanced.
int InitializeDepthOnThisThread();
}  // namespace platform::com_state
