// Text conversions between the ANSI code page and wide text, where the launcher's wide strings
// meet byte strings; and between UTF-8 and wide text, for the platform's JSON reply.
#pragma once

#include <string>
#include <string_view>

#include "platform/framework/cstring.h"

// Modes of AnsiToWide; any other value converts the whole text.
constexpr int kAnsiToWideWhole = 0;
constexpr int kAnsiToWideFirst28Bytes = 1;

// Converts ANSI text (CP_ACP) into a NUL-terminated wide string allocated with new[]; the
// caller owns it. In mode 1 only the first 28 bytes are converted, even when the cut splits a
// double-byte character.
wchar_t* AnsiToWide(const std::string& text, int mode);

// Converts wide text up to its first NUL into the calling thread's ANSI code page
// (CP_THREAD_ACP); characters it cannot hold become the default character.
std::string WideToAnsi(const CString& text);

// Converts UTF-8 text into a NUL-terminated wide string allocated with new[], as AnsiToWide
// does in mode 0; bytes that start no character become U+FFFD.
wchar_t* Utf8ToWide(const std::string& text);

// Converts all of the wide text, NULs included, into UTF-8; a lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);
