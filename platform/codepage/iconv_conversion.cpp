#include "platform/codepage/iconv_conversion.h"

#include <iconv.h>

namespace platform {
namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;

// wchar_t is UTF-32 in native byte order here, which is what iconv calls WCHAR_T.
static_assert(sizeof(wchar_t) == 4);
constexpr char kWideCharset[] = "WCHAR_T";

bool IsScalarValue(wchar_t ch) {
    return ch >= 0 && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

// Converts one character at a time, so that each failure is tied to the input that caused it.
class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts from the start of the input into at most outSize bytes, advancing the input
    // past what was converted. Returns the number of bytes written.
    size_t Convert(std::string_view& input, char* out, size_t outSize) {
        // iconv does not write through its input pointer; the cast only fits its prototype.
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        size_t room = outSize;
        if (iconv(handle_, &in, &inLeft, &out, &room) == static_cast<size_t>(-1) &&
            room == outSize) {
            // Nothing came out: forget any partial character the failure left behind.
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        input.remove_prefix(input.size() - inLeft);
        return outSize - room;
    }

private:
    iconv_t handle_;
};

}  // namespace

std::optional<std::wstring> DecodeToWide(const char* charset, std::string_view bytes) {
    IconvConverter converter(kWideCharset, charset);
    if (!converter.IsOpen()) {
        return std::nullopt;
    }
    std::wstring wide;
    while (!bytes.empty()) {
        const size_t before = bytes.size();
        wchar_t ch = 0;
        const bool decoded =
            converter.Convert(bytes, reinterpret_cast<char*>(&ch), sizeof ch) == sizeof ch;
        const size_t consumed = before - bytes.size();
        if (decoded && IsScalarValue(ch)) {
            wide += ch;
        } else if (decoded) {
            // A sequence decoded past U+10FFFF: none of its bytes starts a valid character.
            wide.append(consumed, kReplacementCharacter);
        } else if (consumed == 0) {
            wide += kReplacementCharacter;
            bytes.remove_prefix(1);
        }
    }
    return wide;
}

std::optional<EncodedText> EncodeFromWide(const char* charset, std::wstring_view text,
                                          std::string_view replacement) {
    IconvConverter converter(charset, kWideCharset);
    if (!converter.IsOpen()) {
        return std::nullopt;
    }
    EncodedText encoded;
    char bytes[16];
    for (const wchar_t& ch : text) {
        // iconv is given only scalar values, so what it rejects is what the charset lacks. It
        // also drops some characters (tag characters) without a word: none of the charsets
        // here has shift states, so a character held always gives at least one byte.
        std::string_view input(reinterpret_cast<const char*>(&ch), sizeof ch);
        const size_t written =
            IsScalarValue(ch) ? converter.Convert(input, bytes, sizeof bytes) : 0;
        if (input.empty() && written > 0) {
            encoded.bytes.append(bytes, written);
        } else {
            encoded.bytes += replacement;
            encoded.replaced = true;
        }
    }
    return encoded;
}

}  // namespace platform
