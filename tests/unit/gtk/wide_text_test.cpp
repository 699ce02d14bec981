// Wide text to UTF-8 and back.
#include <gtest/gtest.h>

#include "platform/backend/gtk/wide_text.h"

namespace platform::gtk {
namespace {

TEST(WideText, RoundTripsEveryPlane) {
    const std::wstring texts[] = {L"", L"Vorlane\u767B\u5F55\u5668", L"a\U0001F600b",
                                  std::wstring(L"nul\0inside", 10)};
    for (const std::wstring& text : texts) {
        EXPECT_EQ(WideFromUtf8(Utf8FromWide(text)), text);
    }
    EXPECT_EQ(Utf8FromWide(L"\u767B"), "\xE7\x99\xBB");
}

TEST(WideText, ReplacesWhatCannotBeEncoded) {
    const std::wstring bad{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000),
                           L'b'};
    EXPECT_EQ(Utf8FromWide(bad),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

TEST(WideText, ReplacesMalformedBytes) {
    EXPECT_EQ(WideFromUtf8("a\xFF"
                           "b\xE7\x99"),
              L"a\uFFFDb\uFFFD\uFFFD");
}

}  // namespace
}  // namespace platform::gtk
