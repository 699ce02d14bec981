/*
 * Implements IStream over a global memory block. The stream keeps only the handle and a 64-bit
 * position, asks GlobalSize for the length on each call, grows the block through GlobalReAlloc
 * when a write passes its end, and locks it only for each copy through LockedBytes.
 * CreateStreamOnHGlobal makes the object with one reference, and GetHGlobalFromStream hands the
 * handle back only for streams of this class.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/com/global_memory.h"
#include "platform/com/reference_count.h"
#include "platform/com/stream.h"

namespace {

// Keeps a block locked while its bytes are read or written.
class LockedBytes {
public:
    // GlobalLock gives null for an empty or unknown block; the destructor then skips the unlock,
    // so only a lock actually taken is balanced.
    explicit LockedBytes(HGLOBAL block)
        : block_(block), bytes_(static_cast<unsigned char*>(GlobalLock(block))) {}
    ~LockedBytes() {
        if (bytes_ != nullptr) {
            GlobalUnlock(block_);
        }
    }
    LockedBytes(const LockedBytes&) = delete;
    LockedBytes& operator=(const LockedBytes&) = delete;
    unsigned char* get() const { return bytes_; }

private:
    HGLOBAL block_;
    unsigned char* bytes_;
};

class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL block, bool deleteOnRelease)
        : block_(block), deleteOnRelease_(deleteOnRelease) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // All three IDs give the same pointer, since IStream derives from ISequentialStream and
        // IUnknown in one chain.
        if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return references_.AddRef(); }
    ULONG Release() override {
        // The last Release runs the private destructor through delete this, which frees the block
        // when deleteOnRelease was set.
        return references_.Release([this] { delete this; });
    }

    HRESULT Read(void* buffer, ULONG bytes, ULONG* read) override {
        if (buffer == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        const std::uint64_t size = GlobalSize(block_);
        // A position past the end, left there by Seek, reads zero bytes and still returns S_OK.
        const std::uint64_t available = position_ < size ? size - position_ : 0;
        const auto count = static_cast<ULONG>(std::min<std::uint64_t>(bytes, available));
        // Locks only when there is something to copy.
        if (count > 0) {
            LockedBytes data(block_);
            if (data.get() == nullptr) {
                return E_FAIL;
            }
            std::memcpy(buffer, data.get() + position_, count);
            position_ += count;
        }
        if (read != nullptr) {
            *read = count;
        }
        return S_OK;
    }

    HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) override {
        if (written != nullptr) {
            *written = 0;
        }
        if (buffer == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        if (bytes == 0) {
            return S_OK;
        }
        // Refuses a write whose end would not fit a size_t, the type GlobalReAlloc takes.
        if (position_ > std::numeric_limits<std::size_t>::max() - bytes) {
            return STG_E_MEDIUMFULL;
        }
        const std::uint64_t end = position_ + bytes;
        // Writing past the end grows the block with a zero-filled gap: writing 3 bytes at position
        // 10 of a 4-byte block resizes it to 13, and bytes 4 to 9 become zero.
        if (end > GlobalSize(block_) &&
            GlobalReAlloc(block_, static_cast<std::size_t>(end), GMEM_MOVEABLE) == nullptr) {
            return STG_E_MEDIUMFULL;
        }
        LockedBytes data(block_);
        if (data.get() == nullptr) {
            return E_FAIL;
        }
        std::memcpy(data.get() + position_, buffer, bytes);
        position_ = end;
        if (written != nullptr) {
            *written = bytes;
        }
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
        std::int64_t base = 0;
        switch (origin) {
            case STREAM_SEEK_SET:
                break;
            case STREAM_SEEK_CUR:
                base = static_cast<std::int64_t>(position_);
                break;
            case STREAM_SEEK_END:
                base = static_cast<std::int64_t>(GlobalSize(block_));
                break;
            default:
                return STG_E_INVALIDFUNCTION;
        }
        std::int64_t target = 0;
        // Rejects sums that overflow or fall before the start; a target past the end is allowed
        // and only moves the position.
        if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0) {
            return STG_E_INVALIDFUNCTION;
        }
        position_ = static_cast<std::uint64_t>(target);
        if (newPosition != nullptr) {
            newPosition->QuadPart = position_;
        }
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER newSize) override {
        if (newSize.QuadPart > std::numeric_limits<std::size_t>::max()) {
            return STG_E_MEDIUMFULL;
        }
        // The position is left as it is, so after shrinking it may lie past the new end.
        return GlobalReAlloc(block_, static_cast<std::size_t>(newSize.QuadPart), GMEM_MOVEABLE)
                   ? S_OK
                   : STG_E_MEDIUMFULL;
    }

    HRESULT Stat(STATSTG* stat, DWORD statFlag) override {
        if (stat == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        if (statFlag != STATFLAG_DEFAULT && statFlag != STATFLAG_NONAME) {
            return STG_E_INVALIDFLAG;
        }
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = GlobalSize(block_);
        return S_OK;
    }

    HGLOBAL block() const { return block_; }

private:
    ~HGlobalStream() {
        if (deleteOnRelease_) {
            GlobalFree(block_);
        }
    }

    ReferenceCount references_;
    HGLOBAL block_;
    bool deleteOnRelease_;
    std::uint64_t position_ = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
    if (stream == nullptr) {
        return E_INVALIDARG;
    }
    *stream = nullptr;
    const bool fresh = block == nullptr;
    if (fresh) {
        block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (block == nullptr) {
            return E_OUTOFMEMORY;
        }
    } else if (!platform::IsLiveGlobalBlock(block)) {
        return E_INVALIDARG;
    }
    auto* created = new (std::nothrow) HGlobalStream(block, deleteOnRelease != FALSE);
    if (created == nullptr) {
        // The block is freed if this call made it, or if the caller handed it over with
        // deleteOnRelease.
        if (fresh || deleteOnRelease) {
            GlobalFree(block);
        }
        return E_OUTOFMEMORY;
    }
    *stream = created;
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
    if (block == nullptr) {
        return E_INVALIDARG;
    }
    *block = nullptr;
    // dynamic_cast tells this class's streams from any other IStream; a null stream also yields
    // null and E_INVALIDARG.
    const auto* ours = dynamic_cast<const HGlobalStream*>(stream);
    if (ours == nullptr) {
        return E_INVALIDARG;
    }
    *block = ours->block();
    return S_OK;
}
