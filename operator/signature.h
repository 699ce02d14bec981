// Checking of the launcher's signed platform request (GET /client.html).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "operator/game_servers.h"

namespace vorlane::demo_operator {

inline constexpr std::string_view kPlatformId = "121135";
inline constexpr std::string_view kGameKey = "kedo";

using QueryParams = std::multimap<std::string, std::string>;

// Exactly 32 lowercase hexadecimal characters.
bool is_signing_key(std::string_view text);

// Lowercase hexadecimal MD5 digest of the bytes.
std::string md5_hex(std::string_view bytes);

// MD5 of platform + gkey + skey + type (joined without separator) + "#" + signing key.
std::string platform_signature(std::string_view platform, std::string_view gkey,
                               std::string_view skey, std::string_view type,
                               std::string_view signing_key);

enum class PlatformVerdict {
    Accepted,
    BadSignature,         // errno "1"
    MissingOrUnknownKey,  // errno "2"
};

struct PlatformCheck {
    PlatformVerdict verdict = PlatformVerdict::MissingOrUnknownKey;
    const GameServer* server = nullptr;  // set when accepted
};

// Each of platform, gkey, skey, type and sign must be present exactly once; platform, gkey
// and skey must name what this site knows and type must be a comma-separated list of
// numbers. Only then is the signature compared, in constant time.
PlatformCheck check_platform_request(const QueryParams& params, std::string_view signing_key);

}  // namespace vorlane::demo_operator
