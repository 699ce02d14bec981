// The platform request check against digests computed outside this program (md5sum).
#include "operator/signature.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace vorlane::demo_operator {
namespace {

// Signing keys for the cases. Both have the form is_signing_key accepts: 32 lowercase hex
// characters.
constexpr char kDemoKey[] = "5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f";
constexpr char kOtherKey[] = "00112233445566778899aabbccddeeff";

// printf %s '121135kedos121,2,4#5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f' | md5sum
constexpr char kSignS12DemoKey[] = "6bc6eaeec02b4b5e9ca36d1ed9bfe30f";
// printf %s '121135kedos31,2,4#5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f' | md5sum
constexpr char kSignS3DemoKey[] = "795baa7c2cc1a0da07a5e50400d95fb8";
// printf %s '121135kedo121,2,4#5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f' | md5sum
constexpr char kSignBare12DemoKey[] = "d52661d19724b9049d786ab6f771133a";
// printf %s '121135kedos121,2,4#00112233445566778899aabbccddeeff' | md5sum
constexpr char kSignS12OtherKey[] = "931c493ba3cfd2bd9de77abba72948d6";
// printf %s '121135kedos51#00112233445566778899aabbccddeeff' | md5sum
constexpr char kSignS5Type1OtherKey[] = "da0d7c0fa35b5490c9b523522072ff92";

// md5_hex must give the lowercase hex MD5 of the input's bytes. The empty string and the
// multi-byte UTF-8 input pin down the edge cases against md5sum's own output.
TEST(Md5Hex, MatchesMd5sum) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"双线12区", "8767887aca62f1d3bef60bd74cac4590"},
    };
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(md5_hex(input), digest) << input;
    }
}

// Each expected digest is the MD5 of platform, gkey, skey and type written back to back, then '#'
// and the key, as the comments on the constants show. Changing any one field or the key changes
// the digest; bare '12' and 's12' give different digests.
TEST(PlatformSignature, JoinsTheValuesWithoutSeparatorThenHashAndKey) {
    struct Case {
        const char* skey;
        const char* type;
        const char* key;
        const char* digest;
    };
    const Case cases[] = {
        {"s12", "1,2,4", kDemoKey, kSignS12DemoKey},
        {"s3", "1,2,4", kDemoKey, kSignS3DemoKey},
        {"12", "1,2,4", kDemoKey, kSignBare12DemoKey},
        {"s12", "1,2,4", kOtherKey, kSignS12OtherKey},
        {"s5", "1", kOtherKey, kSignS5Type1OtherKey},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform_signature("121135", "kedo", c.skey, c.type, c.key), c.digest) << c.skey;
    }
}

// Only exactly 32 characters from 0-9 and a-f pass. The refused cases cover empty, 31 and 33
// characters, uppercase, a non-hex letter and an embedded space.
TEST(SigningKey, IsExactly32LowercaseHexCharacters) {
    EXPECT_TRUE(is_signing_key(kDemoKey));
    EXPECT_TRUE(is_signing_key(kOtherKey));
    for (const char* bad :
         {"", "5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6", "5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f0",
          "5F1D2C8E9A7B3C4D6E0F1A2B3C4D5E6F", "5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6g",
          "5f1d2c8e9a7b3c4d 6e0f1a2b3c4d5e6"}) {
        EXPECT_FALSE(is_signing_key(bad)) << bad;
    }
}

// Platform, gkey and type match the strings the digests were computed from, so only skey and sign
// vary between requests.
QueryParams request_for(const char* skey, const char* sign) {
    return {{"platform", "121135"},
            {"gkey", "kedo"},
            {"skey", skey},
            {"type", "1,2,4"},
            {"sign", sign}};
}

// Bare '12' and 's12' name the same server, yet each is accepted only with the digest over the
// skey exactly as sent.
TEST(PlatformCheck, AcceptsCorrectlySignedRequestsAndNamesTheServer) {
    struct Case {
        QueryParams params;
        const char* key;
        const char* server_name;
    };
    const std::vector<Case> cases = {
        {request_for("s12", kSignS12DemoKey), kDemoKey, "双线12区"},
        {request_for("s3", kSignS3DemoKey), kDemoKey, "电信3区"},
        {request_for("12", kSignBare12DemoKey), kDemoKey, "双线12区"},
        {request_for("s12", kSignS12OtherKey), kOtherKey, "双线12区"},
        {{{"platform", "121135"},
          {"gkey", "kedo"},
          {"skey", "s5"},
          {"type", "1"},
          {"sign", kSignS5Type1OtherKey}},
         kOtherKey,
         "网通5区"},
    };
    for (const Case& c : cases) {
        const PlatformCheck check = check_platform_request(c.params, c.key);
        // ASSERT ends the case here when the check fails, so server is never dereferenced after a
        // refusal.
        ASSERT_EQ(check.verdict, PlatformVerdict::Accepted) << c.params.find("skey")->second;
        ASSERT_NE(check.server, nullptr);
        EXPECT_EQ(check.server->name, c.server_name);
    }
}

// Each of the five fields is required exactly once. A repeat is refused like a missing key even
// when both copies hold the same value.
TEST(PlatformCheck, RefusesEachMissingOrRepeatedKey) {
    for (const char* key : {"platform", "gkey", "skey", "type", "sign"}) {
        QueryParams missing = request_for("s12", kSignS12DemoKey);
        missing.erase(key);
        EXPECT_EQ(check_platform_request(missing, kDemoKey).verdict,
                  PlatformVerdict::MissingOrUnknownKey)
            << "without " << key;

        QueryParams repeated = request_for("s12", kSignS12DemoKey);
        // The refusal expected here relies on emplace adding a second entry for an existing key.
        repeated.emplace(key, repeated.find(key)->second);
        EXPECT_EQ(check_platform_request(repeated, kDemoKey).verdict,
                  PlatformVerdict::MissingOrUnknownKey)
            << "twice " << key;
    }
}

// Each case keeps the sign valid for the unchanged request, yet expects MissingOrUnknownKey, so
// the value checks come before the signature. The cases show gkey and skey are case-sensitive and
// type refuses empty items, letters and '1234'.
TEST(PlatformCheck, RefusesUnknownValuesBeforeLookingAtTheSignature) {
    const std::vector<std::pair<std::string, std::string>> unknown = {
        {"platform", "121136"}, {"gkey", "KEDO"}, {"gkey", ""},    {"skey", "s99"},
        {"skey", "s"},          {"skey", "S12"},  {"type", ""},    {"type", "1,,4"},
        {"type", "1,2,"},       {"type", "a"},    {"type", "1234"}};
    for (const auto& [key, value] : unknown) {
        QueryParams params = request_for("s12", kSignS12DemoKey);
        // Overwrites the single existing value and leaves every other field as built.
        params.find(key)->second = value;
        EXPECT_EQ(check_platform_request(params, kDemoKey).verdict,
                  PlatformVerdict::MissingOrUnknownKey)
            << key << "=" << value;
    }
}

// Comparison is exact in case and length. A digest signed with another key, one for another server
// and the key itself are all refused as BadSignature.
TEST(PlatformCheck, RefusesBadSignatures) {
    const std::string good = kSignS12DemoKey;
    std::string last_digit_changed = good;
    // '0' becomes '1' and anything else becomes '0', so the result differs from good whatever its
    // last character is.
    last_digit_changed.back() = last_digit_changed.back() == '0' ? '1' : '0';
    std::string uppercase = good;
    for (char& c : uppercase) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::vector<std::string> bad = {
        "",
        last_digit_changed,
        uppercase,
        good.substr(0, 31),
        good + "0",
        kSignS12OtherKey,  // signed with another key
        kSignS3DemoKey,    // signed for another server
        kDemoKey,          // the key itself
    };
    for (const std::string& sign : bad) {
        EXPECT_EQ(check_platform_request(request_for("s12", sign.c_str()), kDemoKey).verdict,
                  PlatformVerdict::BadSignature)
            << sign;
    }
}

}  // namespace
}  // namespace vorlane::demo_operator
