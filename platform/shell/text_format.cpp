/*
 * wsprintfW copies the format into out one character at a time. It splices in each %s argument and
 * folds %% into a single percent sign. Any other character, a lone % included, is copied
 * unchanged.
 */
#include "platform/shell/text_format.h"

#include <cstdarg>
#include <cwchar>

int wsprintfW(LPWSTR out, LPCWSTR format, ...) {
    if (out == nullptr || format == nullptr) {
        return 0;
    }
    va_list arguments;
    va_start(arguments, format);
    wchar_t* next = out;
    for (const wchar_t* f = format; *f != L'\0'; ++f) {
        if (f[0] == L'%' && f[1] == L's') {
            const wchar_t* text = va_arg(arguments, const wchar_t*);
            if (text == nullptr) {
                text = L"(null)";
            }
            const std::size_t length = std::wcslen(text);
            std::wmemcpy(next, text, length);
            next += length;
            // Steps past the 's' so the loop does not copy it as text.
            ++f;
        } else if (f[0] == L'%' && f[1] == L'%') {
            *next++ = L'%';
            ++f;
        } else {
            *next++ = *f;
        }
    }
    va_end(arguments);
    *next = L'\0';
    return static_cast<int>(next - out);
}
