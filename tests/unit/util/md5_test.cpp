#include "util/md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The independent reference.
std::string OpenSslMd5Hex(const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(message.data(), message.size(), digest, &size, EVP_md5(), nullptr), 1);
    EXPECT_EQ(size, 16u);
    return Md5DigestToHex(digest);
}

// Feeds the message to Md5Update in the given piece sizes (the last piece takes the rest).
std::string Md5HexInPieces(const std::string& message, const std::vector<size_t>& pieces) {
    Md5Context context;
    Md5Init(context);
    size_t offset = 0;
    for (size_t piece : pieces) {
        piece = std::min(piece, message.size() - offset);
        Md5Update(context, Bytes(message) + offset, static_cast<uint32_t>(piece));
        offset += piece;
    }
    Md5Update(context, Bytes(message) + offset, static_cast<uint32_t>(message.size() - offset));
    unsigned char digest[16];
    Md5Final(context, digest);
    return Md5DigestToHex(digest);
}

bool IsLowercaseHex32(const std::string& hex) {
    return hex.size() == 32 && std::all_of(hex.begin(), hex.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string PatternMessage(size_t length) {
    std::string message(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        message[i] = static_cast<char>(i * 37 + 11);
    }
    return message;
}

struct KnownDigest {
    const char* message;
    const char* hex;
};

// The test suite of RFC 1321, appendix A.5.
const KnownDigest kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"1234567890123456789012345678901234567890"
     "1234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, Rfc1321Suite) {
    for (const KnownDigest& known : kRfc1321Suite) {
        SCOPED_TRACE(known.message);
        const std::string message = known.message;
        EXPECT_EQ(Md5Hex(message), known.hex);

        unsigned char digest[16];
        Md5Digest(Bytes(message), static_cast<uint32_t>(message.size()), digest);
        EXPECT_EQ(Md5DigestToHex(digest), known.hex);

        std::vector<size_t> singleBytes(message.size(), 1);
        EXPECT_EQ(Md5HexInPieces(message, singleBytes), known.hex);
    }
}

// Around 56 bytes the length no longer fits the last block and padding spills into another.
TEST(Md5, PaddingBoundariesAgreeWithReference) {
    for (size_t length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129}) {
        SCOPED_TRACE(length);
        const std::string message = PatternMessage(length);
        const std::string expected = OpenSslMd5Hex(message);
        const std::string hex = Md5Hex(message);
        EXPECT_TRUE(IsLowercaseHex32(hex)) << hex;
        EXPECT_EQ(hex, expected);
        EXPECT_EQ(Md5HexInPieces(message, {length / 2}), expected);
        EXPECT_EQ(Md5HexInPieces(message, std::vector<size_t>(length, 1)), expected);
    }
}

TEST(Md5, RandomMessagesWholeAndInRandomPiecesAgreeWithReference) {
    std::mt19937 random(1321);
    std::uniform_int_distribution<size_t> lengths(0, 1100);
    std::uniform_int_distribution<int> bytes(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string message(lengths(random), '\0');
        for (char& byte : message) {
            byte = static_cast<char>(bytes(random));
        }
        std::vector<size_t> pieces;
        for (size_t total = 0; total < message.size();) {
            pieces.push_back(std::uniform_int_distribution<size_t>(0, 150)(random));
            total += pieces.back();
        }
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << ", " << message.size() << " bytes");
        const std::string expected = OpenSslMd5Hex(message);
        ASSERT_EQ(Md5Hex(message), expected);
        ASSERT_EQ(Md5HexInPieces(message, pieces), expected);
    }
}

// One hand-padded block of "abc": the compressed initial state is the digest of "abc".
TEST(Md5, TransformOfOnePaddedBlockGivesTheDigest) {
    unsigned char block[64] = {'a', 'b', 'c', 0x80};
    block[56] = 24;  // message length in bits, least significant byte first
    Md5Context context;
    Md5Init(context);
    Md5Transform(context.state, block);

    unsigned char digest[16];
    for (int word = 0; word < 4; ++word) {
        for (int byte = 0; byte < 4; ++byte) {
            digest[4 * word + byte] = static_cast<unsigned char>(context.state[word] >> (8 * byte));
        }
    }
    EXPECT_EQ(Md5DigestToHex(digest), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, BitCountCarriesIntoTheHighWord) {
    Md5Context context;
    Md5Init(context);
    context.count[0] = 0xFFFFFE00u;  // a whole number of blocks, 512 bits short of wrapping
    const std::string block = PatternMessage(64);
    Md5Update(context, Bytes(block), 64);
    EXPECT_EQ(context.count[0], 0u);
    EXPECT_EQ(context.count[1], 1u);

    Md5Update(context, Bytes(block), 3);
    EXPECT_EQ(context.count[0], 24u);
    EXPECT_EQ(context.count[1], 1u);
}

TEST(Md5, DigestToHexWritesEachByteHighNibbleFirst) {
    unsigned char digest[16];
    for (int i = 0; i < 16; ++i) {
        digest[i] = static_cast<unsigned char>(i * 0x11);
    }
    EXPECT_EQ(Md5DigestToHex(digest), "00112233445566778899aabbccddeeff");
    digest[0] = 0x0a;
    digest[15] = 0xf0;
    EXPECT_EQ(Md5DigestToHex(digest), "0a112233445566778899aabbccddeef0");
}

}  // namespace
