// The command line: port and signing key, their defaults and their checks.
#include "operator/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorlane::demo_operator {
namespace {

constexpr char kDefaultKey[] = "5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f";
constexpr char kOtherKey[] = "00112233445566778899aabbccddeeff";

ParsedOptions parse(std::vector<std::string_view> args,
                    std::string_view default_key = kDefaultKey) {
    return parse_options(args, default_key);
}

TEST(Options, DefaultsToPort18080AndTheBuildKey) {
    const ParsedOptions parsed = parse({});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.port, 18080);
    EXPECT_EQ(parsed.options.signing_key, kDefaultKey);
    EXPECT_FALSE(parsed.options.show_help);
}

TEST(Options, ReadsPortAndKeyInBothSpellings) {
    struct Case {
        std::vector<std::string_view> args;
        int port;
        const char* key;
    };
    const std::vector<Case> cases = {
        {{"--port", "8081"}, 8081, kDefaultKey},
        {{"--port=0"}, 0, kDefaultKey},
        {{"--port", "65535", "--signing-key", kOtherKey}, 65535, kOtherKey},
        {{"--signing-key=00112233445566778899aabbccddeeff", "--port=1"}, 1, kOtherKey},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parse(c.args);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.port, c.port);
        EXPECT_EQ(parsed.options.signing_key, c.key);
    }
    EXPECT_TRUE(parse({"--help"}).options.show_help);
}

TEST(Options, RefusesBadValuesWithoutQuotingTheKey) {
    const std::vector<std::vector<std::string_view>> bad = {
        {"--port"},
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--port="},
        {"--port", " 80"},
        {"--signing-key"},
        {"--signing-key", "5F1D2C8E9A7B3C4D6E0F1A2B3C4D5E6F"},
        {"--signing-key", "5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6"},
        {"--signing-key="},
        {"--verbose"},
        {"5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f"},
        {"--help=yes"},
    };
    for (const auto& args : bad) {
        const ParsedOptions parsed = parse(args);
        EXPECT_FALSE(parsed.error.empty()) << args.front();
        EXPECT_EQ(parsed.error.find("5f1d2c8e"), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find("5F1D2C8E"), std::string::npos) << parsed.error;
    }
    EXPECT_FALSE(parse({}, "not a key").error.empty());
}

}  // namespace
}  // namespace vorlane::demo_operator
