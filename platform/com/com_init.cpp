/*
 * Keeps, per thread, a count of COM initialisations and the apartment mode the first one chose, so
 * nested calls in the same mode only count and a call in the other mode is refused; the task
 * allocator sits directly on malloc and free.
 */
#include "platform/com/com_init.h"

#include <cstdlib>

namespace {

struct ThreadApartment {
    int depth = 0;
    DWORD mode = COINIT_APARTMENTTHREADED;
};

thread_local ThreadApartment apartment;

// Any flags with the apartment bit set pick the apartment mode; all others, 0 included, mean
// multithreaded.
DWORD ModeOf(DWORD coInit) {
    return (coInit & COINIT_APARTMENTTHREADED) ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
}

}  // namespace

HRESULT CoInitialize(LPVOID reserved) {
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(LPVOID, DWORD coInit) {
    const DWORD mode = ModeOf(coInit);
    if (apartment.depth == 0) {
        apartment.mode = mode;
        apartment.depth = 1;
        return S_OK;
    }
    if (apartment.mode != mode) {
        return RPC_E_CHANGED_MODE;
    }
    ++apartment.depth;
    return S_FALSE;
}

void CoUninitialize() {
    if (apartment.depth > 0) {
        --apartment.depth;
    }
}

LPVOID CoTaskMemAlloc(std::size_t bytes) {
    // A zero-byte request still asks malloc for one byte.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void CoTaskMemFree(LPVOID block) {
    std::free(block);
}

namespace platform::com_state {

int InitializeDepthOnThisThread() {
    return apartment.depth;
}

}  // namespace platform::com_state
