// Reads a fuzzer's bytes as the values a target needs; past the end every read gives zero or
// nothing, so any input is a whole case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t Word32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }
    // Up to `limit` bytes, as many as the next byte says.
    std::string Bytes(std::size_t limit = 255) {
        const std::size_t length = Byte();
        return Take(length < limit ? length : limit);
    }
    std::uint16_t Word16() { return static_cast<std::uint16_t>((Byte() << 8) | Byte()); }
    // Up to 65535 bytes, as many as the next two bytes say.
    std::string Block() { return Take(Word16()); }
    // Everything not read yet.
    std::string Rest() {
        std::string bytes(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        return bytes;
    }
    bool Empty() const { return pos_ >= size_; }

private:
    std::string Take(std::size_t length) {
        length = length < size_ - pos_ ? length : size_ - pos_;
        std::string bytes(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return bytes;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
