// Escaping of untrusted text for HTML, JSON, addresses and the log, and the UTF-8 checks
// underneath.
#include "operator/escape.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "operator/utf8.h"

namespace vorlane::demo_operator {
namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

// Only markup characters change; an existing entity is escaped again ("&amp;" becomes
// "&amp;amp;"), and non-ASCII text passes untouched.
TEST(HtmlEscape, EscapesMarkupCharactersOnly) {
    const Cases cases = {
        {"plain 文本", "plain 文本"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"a & b \"c\"", "a &amp; b &quot;c&quot;"},
        {"&amp;", "&amp;amp;"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(html_escape(input), expected) << input;
    }
}

TEST(JsonQuote, EscapesQuotesBackslashesAndControls) {
    const Cases cases = {
        {"", R"("")"},
        {"双线12区", R"("双线12区")"},
        {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
        {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"bad \xff byte", R"("bad \ufffd byte")"},
        {"cut \xe5\x8f", R"("cut \ufffd\ufffd")"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(json_quote(input), expected) << input;
    }
}

TEST(JsonQuote, AnyBytesGiveAStringThatAJsonParserReadsBack) {
    // Every byte value from 0 to 255 once, then overlong and surrogate sequences; each must come
    // out of the parser as well-formed UTF-8.
    std::string all_bytes;
    for (int byte = 0; byte < 256; ++byte) {
        all_bytes += static_cast<char>(byte);
    }
    for (const std::string& input : {all_bytes, std::string("名字\xc0\xaf\xed\xa0\x80 ok")}) {
        Json::Value parsed;
        Json::CharReaderBuilder builder;
        std::string errors;
        // Wrapped in brackets so the parser reads a single array element, whose decoded text is
        // then checked.
        const std::string quoted = "[" + json_quote(input) + "]";
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        ASSERT_TRUE(reader->parse(quoted.data(), quoted.data() + quoted.size(), &parsed, &errors))
            << errors;
        EXPECT_TRUE(is_valid_utf8(parsed[0].asString()));
    }
}

TEST(PercentEncode, KeepsUnreservedCharactersOnly) {
    // Only letters, digits and - . _ ~ survive; space becomes %20 rather than +, and each UTF-8
    // byte of a character gets its own uppercase %XX.
    const Cases cases = {
        {"Ann-1.2_3~", "Ann-1.2_3~"},
        {"A&B=C D", "A%26B%3DC%20D"},
        {"李", "%E6%9D%8E"},
        {"a+b/c?d#e%", "a%2Bb%2Fc%3Fd%23e%25"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(percent_encode(input), expected) << input;
    }
}

TEST(LogPrintable, KeepsOneRequestOnOneLine) {
    // Space, CR, LF, backslash and high bytes become \xHH, while % and ? stay; escaping the
    // backslash too keeps a literal \x in the input from looking like an escape.
    const Cases cases = {
        {"/play?u=%E6%9D%8E", "/play?u=%E6%9D%8E"},
        {"/a b", "/a\\x20b"},
        {"/x\r\nInjected: yes", "/x\\x0D\\x0AInjected:\\x20yes"},
        {"\xff\\", "\\xFF\\x5C"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(log_printable(input), expected) << input;
    }
}

TEST(Utf8, TellsWellFormedTextFromMalformedBytes) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"ascii", true},
        {"双线12区", true},
        {"\xf0\x9f\x8e\xae", true},   // U+1F3AE
        {"\xc0\xaf", false},          // overlong slash
        {"\xe0\x80\xaf", false},      // overlong slash
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xe5\x8f", false},          // cut short
        {"\x80", false},              // lone continuation
    };
    for (const auto& [input, valid] : cases) {
        EXPECT_EQ(is_valid_utf8(input), valid) << testing::PrintToString(input);
    }
    // Length counts code points: three CJK characters of three bytes each plus two digits make 5,
    // against 11 bytes.
    EXPECT_EQ(utf8_length("双线12区"), 5u);
}

}  // namespace
}  // namespace vorlane::demo_operator
