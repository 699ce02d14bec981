// The code-page conversions on any bytes and any wide characters: sizes asked for are the sizes
// written, one character less fails, UTF-8 carries every scalar value there and back, and the
// launcher's AnsiToWide/WideToAnsi hold in both modes under code page 936 and UTF-8.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "platform/codepage/codepage.h"
#include "util/text_encoding.h"

namespace {

using fuzz::Check;
void CheckToWide(UINT codePage, const std::string& bytes) {
    const int length = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    Check(length == 0 || needed > 0, "bytes converted to nothing");
    Check(needed <= length, "more wide characters than bytes");
    if (needed <= 0) {
        return;
    }
    std::vector<wchar_t> wide(static_cast<size_t>(needed));
    Check(MultiByteToWideChar(codePage, 0, bytes.data(), length, wide.data(), needed) == needed,
          "wide size asked for differs from the size written");
    // A size of 0 asks for the size, so only longer text has a destination one short.
    Check(needed == 1 ||
              MultiByteToWideChar(codePage, 0, bytes.data(), length, wide.data(), needed - 1) == 0,
          "a wide destination one short succeeded");
}

// Wide characters from four bytes each: every value of wchar_t, surrogates and values past
// U+10FFFF included.
std::wstring WideOf(const std::string& bytes) {
    std::wstring wide;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::uint32_t value;
        std::memcpy(&value, bytes.data() + i, 4);
        // Mostly characters near the planes in use, so that real text comes up often.
        if ((value & 0x80000000u) == 0) {
            value &= 0x1FFFFF;
        }
        wide.push_back(static_cast<wchar_t>(value));
    }
    return wide;
}

bool IsScalarValue(wchar_t c) {
    const auto value = static_cast<std::int64_t>(c);
    return value >= 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

std::string FromWide(UINT codePage, const std::wstring& wide, BOOL* usedDefault) {
    const int chars = static_cast<int>(wide.size());
    const int needed =
        WideCharToMultiByte(codePage, 0, wide.data(), chars, nullptr, 0, nullptr, usedDefault);
    Check(chars == 0 || needed > 0, "wide text converted to nothing");
    if (needed <= 0) {
        return std::string();
    }
    std::string bytes(static_cast<size_t>(needed), '\0');
    Check(WideCharToMultiByte(codePage, 0, wide.data(), chars, bytes.data(), needed, nullptr,
                              usedDefault) == needed,
          "byte size asked for differs from the size written");
    Check(needed == 1 || WideCharToMultiByte(codePage, 0, wide.data(), chars, bytes.data(),
                                             needed - 1, nullptr, usedDefault) == 0,
          "a byte destination one short succeeded");
    return bytes;
}

void CheckUtf8RoundTrip(const std::wstring& wide) {
    const std::string utf8 = FromWide(CP_UTF8, wide, nullptr);
    std::wstring back(wide.size() * 2 + 1, L'\0');
    const int chars = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                          back.data(), static_cast<int>(back.size()));
    back.resize(static_cast<size_t>(chars));
    Check(back.size() == wide.size(), "UTF-8 round trip changed the length");
    for (size_t i = 0; i < wide.size(); ++i) {
        Check(back[i] == (IsScalarValue(wide[i]) ? wide[i] : L'\xFFFD'),
              "UTF-8 round trip changed a character");
    }
}

void CheckAnsiToWide(const std::string& bytes) {
    for (int mode : {kAnsiToWideWhole, kAnsiToWideFirst28Bytes}) {
        std::unique_ptr<wchar_t[]> wide(AnsiToWide(bytes, mode));
        Check(wide != nullptr, "AnsiToWide gave nothing");
        const size_t used =
            mode == kAnsiToWideFirst28Bytes && bytes.size() > 28 ? 28 : bytes.size();
        // The text up to its first NUL is what a reader of the string sees.
        std::wstring expected(used + 1, L'\0');
        const int chars = used == 0
                              ? 0
                              : MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(used),
                                                    expected.data(), static_cast<int>(used));
        expected.resize(static_cast<size_t>(chars));
        expected = expected.substr(0, expected.find(L'\0'));
        Check(std::wstring(wide.get()) == expected, "AnsiToWide differs from the conversion");
    }
}

void CheckWideToAnsi(const std::wstring& wide) {
    const std::string bytes = WideToAnsi(CString(wide.c_str()));
    const std::wstring upToNul = wide.substr(0, wide.find(L'\0'));
    Check(bytes == FromWide(CP_ACP, upToNul, nullptr), "WideToAnsi differs from the conversion");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    platform::SetAnsiCodePage((input.Byte() & 1) != 0 ? 936 : CP_UTF8);
    const std::string bytes = input.Rest();

    for (UINT codePage : {static_cast<UINT>(CP_UTF8), 936u, static_cast<UINT>(CP_ACP)}) {
        CheckToWide(codePage, bytes);
    }
    const std::wstring wide = WideOf(bytes);
    BOOL usedDefault = FALSE;
    FromWide(936, wide, &usedDefault);
    FromWide(CP_ACP, wide, nullptr);
    CheckUtf8RoundTrip(wide);
    CheckAnsiToWide(bytes);
    CheckWideToAnsi(wide);
    return 0;
}
