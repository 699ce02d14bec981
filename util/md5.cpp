#include "util/md5.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

// floor(|sin(i + 1)| * 2^32) for the 64 steps.
constexpr uint32_t kSineConstants[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rotation amounts, by round and by step within a group of four.
constexpr int kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr uint32_t kInitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

constexpr unsigned char kPadding[64] = {0x80};

uint32_t LoadLittleEndian(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void StoreLittleEndian(uint32_t value, unsigned char* bytes) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

void DigestBytes(const unsigned char* input, size_t length, unsigned char digest[16]) {
    Md5Context context;
    Md5Init(context);
    // Update takes 32-bit lengths; the 64-bit bit count keeps longer messages right.
    while (length > 0) {
        const auto piece =
            static_cast<uint32_t>(std::min<size_t>(length, std::numeric_limits<uint32_t>::max()));
        Md5Update(context, input, piece);
        input += piece;
        length -= piece;
    }
    Md5Final(context, digest);
}

}  // namespace

void Md5Init(Md5Context& context) {
    context.count[0] = 0;
    context.count[1] = 0;
    std::copy(std::begin(kInitialState), std::end(kInitialState), context.state);
}

void Md5Update(Md5Context& context, const unsigned char* input, uint32_t length) {
    if (length == 0) {
        return;
    }
    uint32_t index = (context.count[0] >> 3) & 63;
    const uint32_t lowBits = length << 3;
    context.count[0] += lowBits;
    if (context.count[0] < lowBits) {
        ++context.count[1];
    }
    context.count[1] += length >> 29;

    uint32_t offset = 0;
    if (index != 0 && length >= 64 - index) {
        offset = 64 - index;
        std::memcpy(context.buffer + index, input, offset);
        Md5Transform(context.state, context.buffer);
        index = 0;
    }
    for (; length - offset >= 64; offset += 64) {
        Md5Transform(context.state, input + offset);
    }
    std::memcpy(context.buffer + index, input + offset, length - offset);
}

void Md5Final(Md5Context& context, unsigned char digest[16]) {
    unsigned char bitCount[8];
    StoreLittleEndian(context.count[0], bitCount);
    StoreLittleEndian(context.count[1], bitCount + 4);
    const uint32_t index = (context.count[0] >> 3) & 63;
    Md5Update(context, kPadding, index < 56 ? 56 - index : 120 - index);
    Md5Update(context, bitCount, sizeof bitCount);
    for (int i = 0; i < 4; ++i) {
        StoreLittleEndian(context.state[i], digest + 4 * i);
    }
    context = Md5Context{};
}

void Md5Transform(uint32_t state[4], const unsigned char block[64]) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        words[i] = LoadLittleEndian(block + 4 * i);
    }
    uint32_t a = state[0];
    uint32_t b = state[1];
    uint32_t c = state[2];
    uint32_t d = state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        uint32_t mixed = 0;
        int word = 0;
        switch (round) {
            case 0:
                mixed = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                mixed = (b & d) | (c & ~d);
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                word = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                word = (7 * step) % 16;
                break;
        }
        const uint32_t sum = a + mixed + kSineConstants[step] + words[word];
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kRotations[round][step % 4]);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Md5Digest(const unsigned char* input, uint32_t length, unsigned char digest[16]) {
    DigestBytes(input, length, digest);
}

std::string Md5DigestToHex(const unsigned char digest[16]) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (int i = 0; i < 16; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[16];
    DigestBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return Md5DigestToHex(digest);
}
