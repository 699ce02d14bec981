// The interlocked reference count of a COM object: one reference when made, destroyed by its
// owner's `destroy` when the last one goes.
#pragma once

#include <atomic>

#include "platform/types.h"

class ReferenceCount {
public:
    ULONG AddRef() { return ++count_; }
    template <typename Destroy>
    ULONG Release(Destroy destroy) {
        const ULONG left = --count_;
        if (left == 0) {
            destroy();
        }
        return left;
    }

private:
    std::atomic<ULONG> count_{1};
};
