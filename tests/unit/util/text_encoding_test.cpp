#include "util/text_encoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/support/ansi_code_page_scope.h"

namespace {

// The same text in one ANSI code page.
struct AnsiSample {
    UINT codePage;
    std::string zhong;  // U+4E2D
    std::string wen;    // U+6587
};

const AnsiSample kSamples[] = {
    {936, "\xD6\xD0", "\xCE\xC4"},
    {CP_UTF8, "\xE4\xB8\xAD", "\xE6\x96\x87"},
};

void PrintTo(const AnsiSample& sample, std::ostream* out) {
    *out << "code page " << sample.codePage;
}

std::string AnsiSampleName(const ::testing::TestParamInfo<AnsiSample>& info) {
    return "CodePage" + std::to_string(info.param.codePage);
}

class TextEncodingTest : public ::testing::TestWithParam<AnsiSample> {
protected:
    const AnsiSample& sample() const { return GetParam(); }

private:
    AnsiCodePageScope m_scope{GetParam().codePage};
};

// The converted array with its terminator; the array is the caller's to delete.
std::wstring ConvertToWide(const std::string& text, int mode) {
    const std::unique_ptr<wchar_t[]> wide(AnsiToWide(text, mode));
    return wide.get();
}

const std::string kFortyBytes = "0123456789abcdefghijklmnopqrstuvwxyzABCD";

TEST_P(TextEncodingTest, EmptyTextGivesOnlyTheTerminator) {
    for (int mode : {0, 1}) {
        const std::unique_ptr<wchar_t[]> wide(AnsiToWide("", mode));
        EXPECT_EQ(wide[0], L'\0') << mode;
    }
}

struct CutCase {
    const char* what;
    int mode;
    std::string text;
    std::wstring expected;
};

TEST_P(TextEncodingTest, ModeOneCutsAfterTwentyEightBytes) {
    const std::string ascii27 = kFortyBytes.substr(0, 27);
    const std::wstring wide27(ascii27.begin(), ascii27.end());
    const std::wstring wide40(kFortyBytes.begin(), kFortyBytes.end());
    const CutCase cases[] = {
        {"40 bytes, mode 1", 1, kFortyBytes, wide40.substr(0, 28)},
        {"10 bytes, mode 1", 1, kFortyBytes.substr(0, 10), wide40.substr(0, 10)},
        {"28 bytes, mode 1", 1, kFortyBytes.substr(0, 28), wide40.substr(0, 28)},
        {"40 bytes, mode 0", 0, kFortyBytes, wide40},
        {"40 bytes, mode 2", 2, kFortyBytes, wide40},
        {"40 bytes, mode -1", -1, kFortyBytes, wide40},
        {"cut inside a character", 1, ascii27 + sample().zhong + sample().wen, wide27 + L'\uFFFD'},
        {"character before the cut", 1,
         ascii27.substr(0, 28 - sample().zhong.size()) + sample().zhong + sample().wen,
         wide27.substr(0, 28 - sample().zhong.size()) + L'\u4E2D'},
        {"whole text, mode 0", 0, ascii27 + sample().zhong + sample().wen,
         wide27 + L"\u4E2D\u6587"},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(ConvertToWide(c.text, c.mode), c.expected) << c.what;
    }
}

TEST_P(TextEncodingTest, TwoChineseCharactersGiveExactlyTwoWideCharacters) {
    const std::string text = sample().zhong + sample().wen;
    const std::unique_ptr<wchar_t[]> wide(AnsiToWide(text, 0));
    EXPECT_EQ(wide[0], L'\u4E2D');
    EXPECT_EQ(wide[1], L'\u6587');
    EXPECT_EQ(wide[2], L'\0');
}

// The terminator goes right after the characters converted, not after the bytes.
TEST_P(TextEncodingTest, TerminatesAfterTheConvertedCharacters) {
    const std::string text = std::string("a\0", 2) + sample().zhong + "b";
    const std::unique_ptr<wchar_t[]> wide(AnsiToWide(text, 0));
    EXPECT_EQ(std::wstring(wide.get(), 5), std::wstring(L"a\0\u4E2Db\0", 5));
}

TEST_P(TextEncodingTest, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(ConvertToWide("\xFFok", 0), L"\uFFFDok");
    EXPECT_EQ(ConvertToWide("ok" + sample().zhong.substr(0, 1), 0), L"ok\uFFFD");
}

struct WideCase {
    const char* what;
    CString text;
    std::string expected;
};

TEST_P(TextEncodingTest, WideToAnsiConvertsUpToTheFirstNul) {
    const std::string zhongwen = sample().zhong + sample().wen;
    const WideCase cases[] = {
        {"empty", CString(), ""},
        {"ASCII", CString(L"user-42"), "user-42"},
        {"Chinese", CString(L"\u4E2D\u6587"), zhongwen},
        {"embedded NUL", CString(std::wstring(L"\u4E2D\0\u6587", 3)), sample().zhong},
        {"leading NUL", CString(std::wstring(L"\0abc", 4)), ""},
    };
    for (const WideCase& c : cases) {
        EXPECT_EQ(WideToAnsi(c.text), c.expected) << c.what;
    }
}

TEST_P(TextEncodingTest, RoundTripsChineseText) {
    const std::string text = "id=7&name=" + sample().zhong + sample().wen + "&t=1";
    EXPECT_EQ(WideToAnsi(CString(ConvertToWide(text, 0))), text);
}

INSTANTIATE_TEST_SUITE_P(AnsiCodePages, TextEncodingTest, ::testing::ValuesIn(kSamples),
                         AnsiSampleName);

TEST(WideToAnsi, UnmappableCharactersBecomeTheDefaultCharacterInGbk) {
    AnsiCodePageScope scope(936);
    EXPECT_EQ(WideToAnsi(CString(L"a\U0001F600\u0E01b")), "a??b");
    EXPECT_EQ(WideToAnsi(CString(std::wstring{L'x', static_cast<wchar_t>(0xD800)})), "x?");
}

TEST(WideToAnsi, Utf8HoldsEveryCharacter) {
    AnsiCodePageScope scope(CP_UTF8);
    EXPECT_EQ(WideToAnsi(CString(L"a\U0001F600\u0E01b")),
              "a\xF0\x9F\x98\x80\xE0\xB8\x81"
              "b");
    EXPECT_EQ(WideToAnsi(CString(std::wstring{L'x', static_cast<wchar_t>(0xD800)})),
              "x\xEF\xBF\xBD");
}

// UTF-8 conversions hold every character whatever the ANSI code page: only what is no text
// becomes U+FFFD, and NULs inside the wide text are kept.
TEST(Utf8Text, HoldsEveryCharacterWhateverTheAnsiCodePage) {
    AnsiCodePageScope scope(936);
    const struct {
        const char* what;
        std::wstring wide;
        std::string utf8;
    } both[] = {
        {"Chinese, Thai and an emoji", L"玩家\u0E01\U0001F600",
         "\xE7\x8E\xA9\xE5\xAE\xB6\xE0\xB8\x81\xF0\x9F\x98\x80"},
        {"empty", L"", ""},
    };
    for (const auto& c : both) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
        const std::unique_ptr<wchar_t[]> wide(Utf8ToWide(c.utf8));
        EXPECT_EQ(std::wstring(wide.get()), c.wide);
    }
    EXPECT_EQ(WideToUtf8(std::wstring{L'a', L'\0', L'b'}), std::string("a\0b", 3));
    EXPECT_EQ(WideToUtf8(std::wstring{L'x', static_cast<wchar_t>(0xDC00)}), "x\xEF\xBF\xBD");
    const std::unique_ptr<wchar_t[]> broken(Utf8ToWide("\xFFok\xE7\x8E"));
    EXPECT_EQ(std::wstring(broken.get()), L"\uFFFDok\uFFFD\uFFFD");
}

}  // namespace
