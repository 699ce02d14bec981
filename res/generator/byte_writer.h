// Appends little-endian fields to a byte buffer, as the resource formats store them.
#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

using Bytes = std::vector<unsigned char>;

inline void PutByte(Bytes& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value));
}

inline void PutWord(Bytes& out, std::uint16_t value) {
    PutByte(out, value & 0xFFu);
    PutByte(out, value >> 8);
}

inline void PutDword(Bytes& out, std::uint32_t value) {
    PutWord(out, static_cast<std::uint16_t>(value & 0xFFFFu));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace artwork
