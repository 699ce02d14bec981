#include "platform/codepage/codepage.h"

#include <climits>
#include <cstring>
#include <string_view>

#include "platform/codepage/code_page_table.h"
#include "platform/codepage/iconv_conversion.h"

namespace {

constexpr char kDefaultCharacter[] = "?";
constexpr char kUtf8ReplacementCharacter[] = "\xEF\xBF\xBD";

const platform::CodePageInfo* ResolveCodePage(UINT codePage) {
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP) {
        codePage = platform::GetACP();
    }
    return platform::FindCodePage(codePage);
}

// The source text a length argument describes; -1 takes the text with its NUL.
template <typename Char>
bool SourceText(const Char* src, int length, std::basic_string_view<Char>& text) {
    if (src == nullptr || length == 0 || length < -1) {
        return false;
    }
    if (length == -1) {
        text = std::basic_string_view<Char>(src);
        text = std::basic_string_view<Char>(src, text.size() + 1);
    } else {
        text = std::basic_string_view<Char>(src, static_cast<size_t>(length));
    }
    return true;
}

bool ValidDestination(const void* dst, int size) {
    return size == 0 || (size > 0 && dst);
}

// Copies the converted text out, or gives its size when the destination size is 0.
template <typename Text, typename Char>
int DeliverResult(const Text& converted, Char* dst, int dstSize) {
    if (converted.size() > static_cast<size_t>(INT_MAX)) {
        return 0;
    }
    const int size = static_cast<int>(converted.size());
    if (dstSize == 0) {
        return size;
    }
    if (size > dstSize) {
        return 0;
    }
    std::memcpy(dst, converted.data(), converted.size() * sizeof(Char));
    return size;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcBytes, LPWSTR dst,
                        int dstChars) {
    const platform::CodePageInfo* info = ResolveCodePage(codePage);
    std::string_view bytes;
    if (info == nullptr || flags != 0 || !SourceText(src, srcBytes, bytes) ||
        !ValidDestination(dst, dstChars)) {
        return 0;
    }
    const auto wide = platform::DecodeToWide(info->iconvName, bytes);
    return wide ? DeliverResult(*wide, dst, dstChars) : 0;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcChars, LPSTR dst,
                        int dstBytes, LPCSTR defaultChar, BOOL* usedDefault) {
    const platform::CodePageInfo* info = ResolveCodePage(codePage);
    std::wstring_view text;
    if (info == nullptr || flags != 0 || !SourceText(src, srcChars, text) ||
        !ValidDestination(dst, dstBytes)) {
        return 0;
    }
    const bool utf8 = info->number == CP_UTF8;
    if (utf8 && (defaultChar != nullptr || usedDefault != nullptr)) {
        return 0;
    }
    // The default character is a single byte; an empty one falls back to '?'.
    const std::string_view replacement =
        utf8 ? kUtf8ReplacementCharacter
             : std::string_view(defaultChar && *defaultChar ? defaultChar : kDefaultCharacter, 1);
    const auto encoded = platform::EncodeFromWide(info->iconvName, text, replacement);
    if (!encoded) {
        return 0;
    }
    const int result = DeliverResult(encoded->bytes, dst, dstBytes);
    if (result != 0 && usedDefault != nullptr) {
        *usedDefault = encoded->replaced ? TRUE : FALSE;
    }
    return result;
}
