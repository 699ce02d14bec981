/*
 * Checks the launcher's signed platform request. Each query key counts only when it is present
 * exactly once. The platform, game key, server key and type list must match what the site knows.
 * Only then is the MD5 of those values plus the signing key recomputed and compared in constant
 * time.
 */
#include "operator/signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace vorlane::demo_operator {

namespace {

// An MD5 digest is 16 bytes at two hex characters each; the same length bounds signing keys and
// the sign parameter.
constexpr std::size_t kDigestHexLength = 32;

bool is_lower_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The single value of a key, or nothing when the key is absent or repeated.
std::optional<std::string_view> single_value(const QueryParams& params, const std::string& key) {
    // More than one entry, e.g. sign given twice, is refused rather than picking one; the returned
    // view points into params and is valid only while params lives.
    const auto [first, last] = params.equal_range(key);
    if (first == last || std::next(first) != last) {
        return std::nullopt;
    }
    return std::string_view(first->second);
}

// Groups of one to three digits split by commas: "1,23,456" passes, while "", "1,", "1,,2" and
// "1234" fail (the fourth digit falls to the else branch).
bool is_request_type_list(std::string_view type) {
    constexpr std::size_t kMaxDigits = 3;
    std::size_t digits = 0;
    for (const char c : type) {
        if (c == ',') {
            if (digits == 0) {
                return false;
            }
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < kMaxDigits) {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0;
}

}  // namespace

bool is_signing_key(std::string_view text) {
    return text.size() == kDigestHexLength && std::all_of(text.begin(), text.end(), is_lower_hex);
}

std::string md5_hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first, then low: byte 0xA5 becomes "a5", so MD5's 16 bytes give 32
        // characters.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

std::string platform_signature(std::string_view platform, std::string_view gkey,
                               std::string_view skey, std::string_view type,
                               std::string_view signing_key) {
    std::string input;
    input.reserve(platform.size() + gkey.size() + skey.size() + type.size() + 1 +
                  signing_key.size());
    // Example: values P, g, 12 and 1,2 with key K hash the text "Pg121,2#K".
    input.append(platform).append(gkey).append(skey).append(type).append("#").append(signing_key);
    return md5_hex(input);
}

PlatformCheck check_platform_request(const QueryParams& params, std::string_view signing_key) {
    const auto platform = single_value(params, "platform");
    const auto gkey = single_value(params, "gkey");
    const auto skey = single_value(params, "skey");
    const auto type = single_value(params, "type");
    const auto sign = single_value(params, "sign");
    if (!platform || !gkey || !skey || !type || !sign) {
        return {};
    }
    const GameServer* server = find_game_server_by_platform_key(*skey);
    if (*platform != kPlatformId || *gkey != kGameKey || server == nullptr ||
        !is_request_type_list(*type)) {
        return {};
    }
    const std::string expected = platform_signature(*platform, *gkey, *skey, *type, signing_key);
    // Checking the length first keeps CRYPTO_memcmp within both 32-byte buffers; only requests
    // that passed every earlier check reach here, so a wrong sign alone yields BadSignature and
    // every other failure the default MissingOrUnknownKey.
    if (sign->size() != kDigestHexLength ||
        CRYPTO_memcmp(sign->data(), expected.data(), kDigestHexLength) != 0) {
        return {PlatformVerdict::BadSignature, nullptr};
    }
    return {PlatformVerdict::Accepted, server};
}

}  // namespace vorlane::demo_operator
