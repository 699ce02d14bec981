// MD5 message digest (RFC 1321), used to sign the platform requests.
#pragma once

#include <cstdint>
#include <string>

struct Md5Context {
    uint32_t count[2];   // message length in bits, low word first
    uint32_t state[4];   // chaining words A, B, C, D
    uint8_t buffer[64];  // message tail that does not fill a block yet
};

void Md5Init(Md5Context& context);
void Md5Update(Md5Context& context, const unsigned char* input, uint32_t length);
// Pads the message, writes the digest and clears the context.
void Md5Final(Md5Context& context, unsigned char digest[16]);
// Compresses one 64-byte block into the chaining words.
void Md5Transform(uint32_t state[4], const unsigned char block[64]);

void Md5Digest(const unsigned char* input, uint32_t length, unsigned char digest[16]);
// 32 lowercase hexadecimal characters, two per digest byte, high nibble first.
std::string Md5DigestToHex(const unsigned char digest[16]);
std::string Md5Hex(const std::string& bytes);
