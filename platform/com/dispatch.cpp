/*
 * A BSTR is one malloc block with a 32-bit byte count ahead of the text, and the BSTR points just
 * past that count, so allocating, freeing and measuring all step back to the prefix; VariantClear
 * releases what a variant owns, and the interlocked counts use GCC atomic builtins.
 */
#include "platform/com/dispatch.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {

// The buffer: a 32-bit byte count, then the characters, then a NUL.
using LengthPrefix = std::uint32_t;

// Only valid for a BSTR made by SysAllocStringLen: stepping back one prefix gives the start of the
// malloc block.
LengthPrefix* PrefixOf(BSTR text) {
    return reinterpret_cast<LengthPrefix*>(text) - 1;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const std::size_t length = std::wcslen(text);
    // Longer text is refused rather than having its length cut down to a UINT.
    if (length > std::numeric_limits<UINT>::max()) {
        return nullptr;
    }
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    // Caps the length so that its byte count still fits the 32-bit prefix.
    constexpr std::size_t kMaxLength = std::numeric_limits<LengthPrefix>::max() / sizeof(OLECHAR);
    if (length > kMaxLength) {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
    // Prefix, text and NUL share one block: with 4-byte characters, length 3 takes 4 + 12 + 4 = 20
    // bytes, and the prefix stores 12.
    auto* block =
        static_cast<unsigned char*>(std::malloc(sizeof(LengthPrefix) + bytes + sizeof(OLECHAR)));
    if (block == nullptr) {
        return nullptr;
    }
    const auto prefix = static_cast<LengthPrefix>(bytes);
    std::memcpy(block, &prefix, sizeof prefix);
    auto* characters = reinterpret_cast<OLECHAR*>(block + sizeof(LengthPrefix));
    if (text != nullptr) {
        std::memcpy(characters, text, bytes);
    } else {
        std::memset(characters, 0, bytes);
    }
    characters[length] = L'\0';
    return characters;
}

void SysFreeString(BSTR text) {
    if (text != nullptr) {
        std::free(PrefixOf(text));
    }
}

UINT SysStringLen(BSTR text) {
    if (text == nullptr) {
        return 0;
    }
    LengthPrefix bytes;
    std::memcpy(&bytes, PrefixOf(text), sizeof bytes);
    return static_cast<UINT>(bytes / sizeof(OLECHAR));
}

void VariantInit(VARIANT* variant) {
    if (variant != nullptr) {
        std::memset(variant, 0, sizeof *variant);
        variant->vt = VT_EMPTY;
    }
}

HRESULT VariantClear(VARIANT* variant) {
    if (variant == nullptr) {
        return E_INVALIDARG;
    }
    switch (variant->vt) {
        case VT_BSTR:
            SysFreeString(variant->bstrVal);
            break;
        case VT_DISPATCH:
            if (variant->pdispVal != nullptr) {
                variant->pdispVal->Release();
            }
            break;
        case VT_UNKNOWN:
            if (variant->punkVal != nullptr) {
                variant->punkVal->Release();
            }
            break;
        default:
            break;
    }
    // Resetting after the switch leaves every cleared variant VT_EMPTY with a zeroed value,
    // VT_BYREF ones included.
    VariantInit(variant);
    return S_OK;
}

LONG InterlockedIncrement(volatile LONG* value) {
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(volatile LONG* value) {
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
