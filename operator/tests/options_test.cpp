// The command line: port and signing key, their defaults and their checks.
#include "operator/options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::demo_operator {
namespace {

// The default key is passed explicitly, so results do not depend on the key a build supplies.
constexpr char kDefaultKey[] = "5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f";
constexpr char kOtherKey[] = "00112233445566778899aabbccddeeff";

// Defaults to the fixed test key, so most tests pass only their arguments.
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
    // Both "--opt value" and "--opt=value" are read, in any order; 0 and 65535 are the accepted
    // ends of the port range.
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
    // Refused: a port that is missing, out of range, signed, empty or with leading or trailing
    // junk; a key in upper case, of 31 characters or empty; an unknown option, a bare positional
    // value and a value given to --help.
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
        // The error must not echo the key: its first eight characters are looked for in both
        // cases.
        EXPECT_EQ(parsed.error.find("5f1d2c8e"), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find("5F1D2C8E"), std::string::npos) << parsed.error;
    }
    // The default key is checked like a given one.
    EXPECT_FALSE(parse({}, "not a key").error.empty());
}

// A private folder for key files, removed with everything in it.
class KeyFiles {
public:
    // mkdtemp replaces the XXXXXX in place; on failure folder_ stays empty, which each test
    // asserts against before writing.
    KeyFiles() {
        char path[] = "/tmp/vorlane-key-files-XXXXXX";
        folder_ = mkdtemp(path) != nullptr ? path : "";
    }
    ~KeyFiles() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string write(const std::string& name, const std::string& contents) const {
        const std::string path = folder_ + "/" + name;
        // The temporary stream is destroyed at the end of this statement, so the contents are
        // flushed before the path is returned; binary mode writes newlines exactly.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

TEST(Options, ReadsTheKeyFromAFileWithOrWithoutANewline) {
    KeyFiles files;
    ASSERT_FALSE(files.folder().empty());
    const std::string bare = files.write("bare", kOtherKey);
    const std::string line = files.write("line", std::string(kOtherKey) + "\n");
    // A single trailing LF is accepted and stripped; the key read matches kOtherKey either way.
    const std::vector<std::vector<std::string>> cases = {
        {"--signing-key-file", bare},
        {"--port", "0", "--signing-key-file=" + line},
    };
    for (const auto& strings : cases) {
        // The views point into strings, which stays alive across the parse.
        const std::vector<std::string_view> args(strings.begin(), strings.end());
        const ParsedOptions parsed = parse(args);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.signing_key, kOtherKey);
    }
}

// Both key options together are refused in either order, and no error may contain the start of
// either key.
TEST(Options, RefusesABadOrUnreadableKeyFileAndTwoKeysWithoutQuotingAKey) {
    KeyFiles files;
    ASSERT_FALSE(files.folder().empty());
    const std::string good = files.write("good", kOtherKey);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* says;
    };
    // Besides empty, upper-case and short keys, only a single trailing LF is tolerated: two LFs,
    // CR LF, a leading space and a second line are all refused. A missing path or a folder gives
    // "cannot read".
    const std::vector<Case> cases = {
        {"missing file", {"--signing-key-file", files.folder() + "/none"}, "cannot read"},
        {"a folder", {"--signing-key-file", files.folder()}, "cannot read"},
        {"empty", {"--signing-key-file", files.write("empty", "")}, "must hold"},
        {"upper case",
         {"--signing-key-file", files.write("upper", "5F1D2C8E9A7B3C4D6E0F1A2B3C4D5E6F\n")},
         "must hold"},
        {"short",
         {"--signing-key-file", files.write("short", "5f1d2c8e9a7b3c4d6e0f1a2b\n")},
         "must hold"},
        {"two newlines",
         {"--signing-key-file", files.write("twice", std::string(kOtherKey) + "\n\n")},
         "must hold"},
        {"carriage return",
         {"--signing-key-file", files.write("crlf", std::string(kOtherKey) + "\r\n")},
         "must hold"},
        {"spaces",
         {"--signing-key-file", files.write("spaces", " " + std::string(kOtherKey))},
         "must hold"},
        {"a second line",
         {"--signing-key-file",
          files.write("lines", std::string(kOtherKey) + "\n5f1d2c8e9a7b3c4d6e0f1a2b3c4d5e6f\n")},
         "must hold"},
        {"no path", {"--signing-key-file"}, "needs a value"},
        {"both", {"--signing-key", kOtherKey, "--signing-key-file", good}, "not both"},
        {"both, file first", {"--signing-key-file", good, "--signing-key", kOtherKey}, "not both"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE attaches the case name to any failure in this iteration.
        SCOPED_TRACE(c.name);
        const std::vector<std::string_view> args(c.args.begin(), c.args.end());
        const ParsedOptions parsed = parse(args);
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find("5f1d2c8e"), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find("5F1D2C8E"), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find("00112233"), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace vorlane::demo_operator
