#include "platform/codepage/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "tests/support/ansi_code_page_scope.h"

namespace {

constexpr UINT kGbk = 936;

// Converts through exact-sized heap copies, so that reading or writing past either end is
// caught by the sanitizer build. Null when a conversion fails.
std::optional<std::wstring> Decode(UINT codePage, const std::string& bytes) {
    auto source = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), source.get());
    const int size = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(codePage, 0, source.get(), size, nullptr, 0);
    if (needed <= 0) {
        return std::nullopt;
    }
    auto wide = std::make_unique<wchar_t[]>(static_cast<size_t>(needed));
    EXPECT_EQ(MultiByteToWideChar(codePage, 0, source.get(), size, wide.get(), needed), needed);
    return std::wstring(wide.get(), static_cast<size_t>(needed));
}

bool IsUtf8(UINT codePage) {
    const bool ansi = codePage == CP_ACP || codePage == CP_THREAD_ACP;
    return (ansi ? GetACP() : codePage) == CP_UTF8;
}

struct Encoded {
    std::string bytes;
    BOOL usedDefault = FALSE;
};

std::optional<Encoded> Encode(UINT codePage, const std::wstring& text,
                              const char* defaultChar = nullptr) {
    auto source = std::make_unique<wchar_t[]>(text.size());
    std::copy(text.begin(), text.end(), source.get());
    const int size = static_cast<int>(text.size());
    // CP_UTF8 takes no default character and reports no use of it.
    Encoded encoded;
    BOOL* usedDefault = IsUtf8(codePage) ? nullptr : &encoded.usedDefault;
    const int needed =
        WideCharToMultiByte(codePage, 0, source.get(), size, nullptr, 0, defaultChar, usedDefault);
    if (needed <= 0) {
        return std::nullopt;
    }
    auto bytes = std::make_unique<char[]>(static_cast<size_t>(needed));
    EXPECT_EQ(WideCharToMultiByte(codePage, 0, source.get(), size, bytes.get(), needed, defaultChar,
                                  usedDefault),
              needed);
    encoded.bytes.assign(bytes.get(), static_cast<size_t>(needed));
    return encoded;
}

struct DecodeCase {
    UINT codePage;
    std::string bytes;
    std::wstring wide;
};

TEST(MultiByteToWideChar, DecodesValidText) {
    const DecodeCase cases[] = {
        {kGbk, "plain ASCII", L"plain ASCII"},
        {kGbk, "\xD6\xD0\xCE\xC4", L"\u4E2D\u6587"},
        {kGbk, "a\xD6\xD0z", L"a\u4E2Dz"},
        {kGbk, "\x80", L"\u20AC"},
        {kGbk, std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {CP_UTF8, "plain ASCII", L"plain ASCII"},
        {CP_UTF8, "\xE4\xB8\xAD\xE6\x96\x87", L"\u4E2D\u6587"},
        {CP_UTF8, "\xC3\xA9\xF0\x9F\x98\x80", L"\u00E9\U0001F600"},
        {CP_UTF8, std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.codePage << ": " << ::testing::PrintToString(c.bytes));
        EXPECT_EQ(Decode(c.codePage, c.bytes), c.wide);
    }
}

// Each byte that starts no character becomes U+FFFD, and what follows still converts.
TEST(MultiByteToWideChar, ReplacesEachInvalidByteAndGoesOn) {
    const DecodeCase cases[] = {
        {kGbk, "\x81\x20ok", L"\uFFFD ok"},
        {kGbk, "\xFFok", L"\uFFFDok"},
        {kGbk, "ab\xD6", L"ab\uFFFD"},
        {kGbk, "\xD6", L"\uFFFD"},
        {CP_UTF8, "\xFFok", L"\uFFFDok"},
        {CP_UTF8, "a\x80z", L"a\uFFFDz"},
        {CP_UTF8, "ab\xE4\xB8", L"ab\uFFFD\uFFFD"},
        {CP_UTF8, "\xE4\xB8z", L"\uFFFD\uFFFDz"},
        {CP_UTF8, "\xC0\xAF", L"\uFFFD\uFFFD"},                      // overlong '/'
        {CP_UTF8, "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {CP_UTF8, "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.codePage << ": " << ::testing::PrintToString(c.bytes));
        EXPECT_EQ(Decode(c.codePage, c.bytes), c.wide);
    }
}

struct EncodeCase {
    UINT codePage;
    std::wstring wide;
    std::string bytes;
    BOOL usedDefault;
};

TEST(WideCharToMultiByte, EncodesAndReplacesWhatTheCodePageCannotHold) {
    const EncodeCase cases[] = {
        {kGbk, L"plain", "plain", FALSE},
        {kGbk, L"\u4E2D\u6587", "\xD6\xD0\xCE\xC4", FALSE},
        {kGbk, L"\u20AC", "\x80", FALSE},
        {kGbk, std::wstring(L"a\0b", 3), std::string("a\0b", 3), FALSE},
        {kGbk, L"a\U0001F600b", "a?b", TRUE},
        {kGbk, L"\u0E01\u4E2D", "?\xD6\xD0", TRUE},
        {kGbk, std::wstring{L'x', static_cast<wchar_t>(0xD800)}, "x?", TRUE},
        {kGbk, std::wstring{static_cast<wchar_t>(0x110000)}, "?", TRUE},
        {kGbk, std::wstring{static_cast<wchar_t>(-1), L'z'}, "?z", TRUE},
        // Tag characters, which iconv drops without a word, are characters GBK cannot hold.
        {kGbk, L"\U000E0001", "?", TRUE},
        {kGbk, L"a\U000E0041\U000E007Fb", "a??b", TRUE},
        {CP_UTF8, L"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87", FALSE},
        {CP_UTF8, L"\u0E01\U0001F600", "\xE0\xB8\x81\xF0\x9F\x98\x80", FALSE},
        {CP_UTF8, std::wstring{L'x', static_cast<wchar_t>(0xDC00), L'y'}, "x\xEF\xBF\xBDy", FALSE},
        {CP_UTF8, std::wstring{static_cast<wchar_t>(0x110000)}, "\xEF\xBF\xBD", FALSE},
        {CP_UTF8, L"\U000E0001", "\xF3\xA0\x80\x81", FALSE},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.codePage << ": " << ::testing::PrintToString(c.wide));
        const auto encoded = Encode(c.codePage, c.wide);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(encoded->bytes, c.bytes);
        EXPECT_EQ(encoded->usedDefault, c.usedDefault);
    }
}

TEST(WideCharToMultiByte, UsesTheGivenDefaultCharacter) {
    const auto encoded = Encode(kGbk, L"a\U0001F600b", "*");
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encoded->bytes, "a*b");
    EXPECT_TRUE(encoded->usedDefault);
}

TEST(CodePageConversion, MinusOneLengthConvertsAndCountsTheNul) {
    wchar_t wide[8];
    ASSERT_EQ(MultiByteToWideChar(kGbk, 0, "\xD6\xD0z", -1, nullptr, 0), 3);
    ASSERT_EQ(MultiByteToWideChar(kGbk, 0, "\xD6\xD0z", -1, wide, 8), 3);
    EXPECT_EQ(std::wstring(wide, 3), std::wstring(L"\u4E2Dz\0", 3));

    char bytes[8];
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u4E2Dz", -1, nullptr, 0, nullptr, nullptr), 5);
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u4E2Dz", -1, bytes, 8, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(bytes, 5), std::string("\xE4\xB8\xADz\0", 5));

    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", -1, wide, 8), 1);
    EXPECT_EQ(wide[0], L'\0');
}

// A destination one element short fails and nothing is written past its end.
TEST(CodePageConversion, TooSmallDestinationFailsWithinItsBounds) {
    constexpr wchar_t kWideGuard = 0x5A5A;
    std::wstring wide(8, kWideGuard);
    EXPECT_EQ(MultiByteToWideChar(kGbk, 0, "\xD6\xD0\xCE\xC4", 4, wide.data(), 1), 0);
    EXPECT_EQ(wide.substr(1), std::wstring(7, kWideGuard));
    EXPECT_EQ(MultiByteToWideChar(kGbk, 0, "\xD6\xD0\xCE\xC4", 4, wide.data(), 2), 2);
    EXPECT_EQ(wide.substr(0, 3), std::wstring(L"\u4E2D\u6587") + kWideGuard);

    constexpr char kByteGuard = '#';
    std::string bytes(8, kByteGuard);
    EXPECT_EQ(WideCharToMultiByte(kGbk, 0, L"\u4E2D\u6587", 2, bytes.data(), 3, nullptr, nullptr),
              0);
    EXPECT_EQ(bytes.substr(3), std::string(5, kByteGuard));
    EXPECT_EQ(WideCharToMultiByte(kGbk, 0, L"\u4E2D\u6587", 2, bytes.data(), 4, nullptr, nullptr),
              4);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\xD6\xD0\xCE\xC4") + kByteGuard);
}

TEST(CodePageConversion, RejectsInvalidArguments) {
    wchar_t wide[4];
    char bytes[4];
    BOOL usedDefault = FALSE;
    struct Call {
        const char* what;
        int result;
    };
    const Call calls[] = {
        {"no source", MultiByteToWideChar(kGbk, 0, nullptr, 2, wide, 4)},
        {"empty source", MultiByteToWideChar(kGbk, 0, "ab", 0, wide, 4)},
        {"negative length", MultiByteToWideChar(kGbk, 0, "ab", -2, wide, 4)},
        {"negative size", MultiByteToWideChar(kGbk, 0, "ab", 2, wide, -1)},
        {"no destination", MultiByteToWideChar(kGbk, 0, "ab", 2, nullptr, 4)},
        {"unknown code page", MultiByteToWideChar(12345, 0, "ab", 2, wide, 4)},
        {"flags", MultiByteToWideChar(kGbk, 8, "ab", 2, wide, 4)},
        {"no wide source", WideCharToMultiByte(kGbk, 0, nullptr, 2, bytes, 4, nullptr, nullptr)},
        {"empty wide source", WideCharToMultiByte(kGbk, 0, L"ab", 0, bytes, 4, nullptr, nullptr)},
        {"negative wide length",
         WideCharToMultiByte(kGbk, 0, L"ab", -2, bytes, 4, nullptr, nullptr)},
        {"negative byte size", WideCharToMultiByte(kGbk, 0, L"ab", 2, bytes, -1, nullptr, nullptr)},
        {"no byte destination",
         WideCharToMultiByte(kGbk, 0, L"ab", 2, nullptr, 4, nullptr, nullptr)},
        {"unknown wide code page",
         WideCharToMultiByte(12345, 0, L"ab", 2, bytes, 4, nullptr, nullptr)},
        {"wide flags", WideCharToMultiByte(kGbk, 0x400, L"ab", 2, bytes, 4, nullptr, nullptr)},
        {"UTF-8 default", WideCharToMultiByte(CP_UTF8, 0, L"ab", 2, bytes, 4, "?", nullptr)},
        {"UTF-8 used default",
         WideCharToMultiByte(CP_UTF8, 0, L"ab", 2, bytes, 4, nullptr, &usedDefault)},
    };
    for (const Call& call : calls) {
        EXPECT_EQ(call.result, 0) << call.what;
    }
}

TEST(AnsiCodePage, FollowsTheCodePageSet) {
    for (UINT ansi : {kGbk, CP_UTF8}) {
        AnsiCodePageScope scope(ansi);
        EXPECT_EQ(platform::GetACP(), ansi);
        EXPECT_EQ(GetACP(), ansi);
        const std::string chinese = ansi == kGbk ? "\xD6\xD0" : "\xE4\xB8\xAD";
        for (UINT alias : {CP_ACP, CP_THREAD_ACP}) {
            EXPECT_EQ(Decode(alias, chinese), L"\u4E2D") << alias;
            const auto encoded = Encode(alias, L"\u4E2D");
            ASSERT_TRUE(encoded.has_value());
            EXPECT_EQ(encoded->bytes, chinese);
        }
    }
}

TEST(AnsiCodePage, UnsupportedCodePageLeavesItUnchanged) {
    AnsiCodePageScope scope(kGbk);
    for (UINT unsupported : {CP_ACP, CP_THREAD_ACP, 1200u, 12345u}) {
        platform::SetAnsiCodePage(unsupported);
        EXPECT_EQ(GetACP(), kGbk) << unsupported;
    }
}

std::wstring RandomText(std::mt19937& random, size_t length, bool wholeUnicode) {
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> ascii(1, 0x7F);
    std::uniform_int_distribution<int> cjk(0x4E00, 0x9FA5);
    std::uniform_int_distribution<int> any(1, 0x10FFFF - 0x800);
    std::wstring text;
    for (size_t i = 0; i < length; ++i) {
        int ch = 0;
        switch (kind(random)) {
            case 0:
                ch = ascii(random);
                break;
            case 1:
                ch = cjk(random);
                break;
            default:
                ch = wholeUnicode ? any(random) : cjk(random);
                ch = ch >= 0xD800 && wholeUnicode ? ch + 0x800 : ch;  // skip the surrogates
                break;
        }
        text += static_cast<wchar_t>(ch);
    }
    return text;
}

// Long texts cross the converter's internal chunks in every place.
TEST(CodePageConversion, RandomTextRoundTrips) {
    std::mt19937 random(936);
    std::uniform_int_distribution<size_t> lengths(1, 1500);
    for (int round = 0; round < 300; ++round) {
        for (UINT codePage : {kGbk, CP_UTF8}) {
            const std::wstring text = RandomText(random, lengths(random), codePage == CP_UTF8);
            SCOPED_TRACE(::testing::Message() << "round " << round << ", code page " << codePage);
            const auto encoded = Encode(codePage, text);
            ASSERT_TRUE(encoded.has_value());
            EXPECT_FALSE(encoded->usedDefault);
            ASSERT_EQ(Decode(codePage, encoded->bytes), text);
        }
    }
}

bool IsScalarValue(wchar_t ch) {
    return ch >= 0 && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

// Random bytes: never more characters than bytes, only scalar values, and text that decoded
// without replacement encodes back to the same bytes.
TEST(CodePageConversion, RandomBytesDecodeToScalarValues) {
    std::mt19937 random(65001);
    // Short texts, so that many of them hold no invalid byte at all.
    std::uniform_int_distribution<size_t> lengths(1, 32);
    std::uniform_int_distribution<int> byteValues(0, 255);
    for (int round = 0; round < 2000; ++round) {
        for (UINT codePage : {kGbk, CP_UTF8}) {
            std::string bytes(lengths(random), '\0');
            for (char& byte : bytes) {
                byte = static_cast<char>(byteValues(random));
            }
            SCOPED_TRACE(::testing::Message() << "round " << round << ", code page " << codePage);
            const auto wide = Decode(codePage, bytes);
            ASSERT_TRUE(wide.has_value());
            EXPECT_LE(wide->size(), bytes.size());
            EXPECT_TRUE(std::all_of(wide->begin(), wide->end(), IsScalarValue));
            if (wide->find(L'\uFFFD') == std::wstring::npos) {
                const auto encoded = Encode(codePage, *wide);
                ASSERT_TRUE(encoded.has_value());
                EXPECT_EQ(encoded->bytes, bytes);
            }
        }
    }
}

}  // namespace
