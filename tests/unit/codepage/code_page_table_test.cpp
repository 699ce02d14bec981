#include "platform/codepage/code_page_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage/codepage.h"

namespace {

struct CharsetCase {
    const char* charset;
    UINT codePage;
};

TEST(CodePageTable, MapsLocaleCharsetsToCodePages) {
    const CharsetCase cases[] = {
        {"UTF-8", CP_UTF8},
        {"utf8", CP_UTF8},
        {"ANSI_X3.4-1968", CP_UTF8},
        {"", CP_UTF8},
        {"NO-SUCH-CHARSET", CP_UTF8},
        {"GBK", 936},
        {"gb2312", 936},
        {"GB18030", 54936},
        {"BIG5", 950},
        {"SHIFT_JIS", 932},
        {"EUC-JP", 20932},
        {"EUC-KR", 51949},
        {"KOI8-R", 20866},
        {"ISO-8859-1", 28591},
        {"ISO-8859-15", 28605},
        {"CP1251", 1251},
        {"CP1252", 1252},
    };
    for (const CharsetCase& c : cases) {
        EXPECT_EQ(platform::CodePageOfCharset(c.charset), c.codePage) << c.charset;
    }
}

struct SampleCharacter {
    UINT codePage;
    std::string bytes;
    wchar_t character;
};

// One character outside ASCII per code page shows that its iconv name is the right charset.
TEST(CodePageTable, EachCodePageConvertsItsOwnCharacters) {
    const SampleCharacter samples[] = {
        {CP_UTF8, "\xE4\xB8\xAD", L'\u4E2D'},
        {936, "\xD6\xD0", L'\u4E2D'},
        {54936, "\x81\x30\x81\x30", L'\u0080'},
        {950, "\xA4\xA4", L'\u4E2D'},
        {932, "\x82\xA0", L'\u3042'},
        {20932, "\xA4\xA2", L'\u3042'},
        {51949, "\xB0\xA1", L'\uAC00'},
        {1251, "\xE0", L'\u0430'},
        {1252, "\x80", L'\u20AC'},
        {20866, "\xC1", L'\u0430'},
        {28591, "\xE9", L'\u00E9'},
        {28605, "\xA4", L'\u20AC'},
    };
    for (const SampleCharacter& sample : samples) {
        SCOPED_TRACE(sample.codePage);
        ASSERT_NE(platform::FindCodePage(sample.codePage), nullptr);
        const std::string bytes = "A" + sample.bytes;
        const std::wstring wide = std::wstring(L"A") + sample.character;
        wchar_t decoded[8] = {};
        ASSERT_EQ(MultiByteToWideChar(sample.codePage, 0, bytes.data(),
                                      static_cast<int>(bytes.size()), decoded, 8),
                  2);
        EXPECT_EQ(std::wstring(decoded, 2), wide);
        char encoded[8] = {};
        ASSERT_EQ(
            WideCharToMultiByte(sample.codePage, 0, wide.data(), 2, encoded, 8, nullptr, nullptr),
            static_cast<int>(bytes.size()));
        EXPECT_EQ(std::string(encoded, bytes.size()), bytes);
    }
}

TEST(CodePageTable, UnknownNumbersAreNotSupported) {
    for (UINT number : {CP_ACP, CP_THREAD_ACP, 437u, 1200u, 65000u}) {
        EXPECT_EQ(platform::FindCodePage(number), nullptr) << number;
    }
}

}  // namespace
