// Global memory blocks, the storage behind CreateStreamOnHGlobal.
//
// Every block, fixed or moveable, is reached through GlobalLock: the handle is never the
// address of the data. Handles are checked, so a freed or foreign handle fails instead of
// touching memory. Resizing a block may move its data: pointers from GlobalLock are valid
// until the block is resized or freed.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null when out of memory. New bytes are always zero, whether or not GMEM_ZEROINIT is given.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The same handle on success (its data may move), null on failure (the block is unchanged).
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT flags);
// The block's data (null for an empty or unknown block); counts a lock.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while the block is still locked after this call.
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Null on success, the handle itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

namespace platform {
// Whether a handle names a block that is allocated and not yet freed.
bool IsLiveGlobalBlock(HGLOBAL block);
}  // namespace platform
