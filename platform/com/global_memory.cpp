/*
 * Handles are pointers to GlobalBlock records, each a byte vector with a lock count, registered in
 * one process-wide set under one mutex. Every call checks the handle against that set first, so a
 * freed or unknown handle fails, and freeing removes the record from the set before deleting it.
 */
#include "platform/com/global_memory.h"

#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

struct GlobalBlock {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

namespace {

// Streams may travel between threads, so the table of live blocks is shared under a lock.
std::mutex tableMutex;
std::unordered_set<GlobalBlock*>& LiveBlocks() {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& blocks = *new std::unordered_set<GlobalBlock*>;
    return blocks;
}

// Reads the shared set without locking, so callers must already hold tableMutex.
bool IsLive(HGLOBAL block) {
    return block != nullptr && LiveBlocks().count(block) != 0;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    auto* block = new (std::nothrow) GlobalBlock;
    if (block == nullptr) {
        return nullptr;
    }
    // Resizing zero-fills the new bytes. Either the resize or the insert can throw bad_alloc, and
    // then the half-made block is deleted and null returned.
    try {
        block->bytes.resize(bytes);
        std::lock_guard<std::mutex> guard(tableMutex);
        LiveBlocks().insert(block);
    } catch (const std::bad_alloc&) {
        delete block;
        return nullptr;
    }
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT) {
    std::lock_guard<std::mutex> guard(tableMutex);
    if (!IsLive(block)) {
        return nullptr;
    }
    try {
        block->bytes.resize(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return block;
}

LPVOID GlobalLock(HGLOBAL block) {
    std::lock_guard<std::mutex> guard(tableMutex);
    // An empty vector has no data to hand out, so a live block of size 0 cannot be locked.
    if (!IsLive(block) || block->bytes.empty()) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    std::lock_guard<std::mutex> guard(tableMutex);
    if (!IsLive(block) || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    // Two locks then one unlock leave a count of 1 and return TRUE; the next unlock returns FALSE.
    return block->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block) {
    std::lock_guard<std::mutex> guard(tableMutex);
    return IsLive(block) ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    std::lock_guard<std::mutex> guard(tableMutex);
    if (!IsLive(block)) {
        return block;
    }
    LiveBlocks().erase(block);
    delete block;
    return nullptr;
}

namespace platform {

bool IsLiveGlobalBlock(HGLOBAL block) {
    std::lock_guard<std::mutex> guard(tableMutex);
    return IsLive(block);
}

}  // namespace platform
