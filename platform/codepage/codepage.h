// Conversions between multibyte text in a code page and wide text.
//
// Code pages: CP_ACP and CP_THREAD_ACP (the ANSI code page), CP_UTF8, 936 (GBK) and the few
// others of the table in code_page_table.cpp. Lengths of -1 mean NUL-terminated input whose NUL
// is converted and counted; a destination size of 0 asks for the size needed. Both return 0 on
// failure, a destination too small included.
#pragma once

#include "platform/types.h"

// Bytes that start no valid character become U+FFFD each. Flags must be 0.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcBytes, LPWSTR dst,
                        int dstChars);

// Characters the code page cannot hold become the default character ('?' unless defaultChar
// gives one; *usedDefault tells whether that happened). For CP_UTF8 defaultChar and usedDefault
// must be null, and invalid characters (surrogates, values past U+10FFFF) become U+FFFD.
// Flags must be 0.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcChars, LPSTR dst,
                        int dstBytes, LPCSTR defaultChar, BOOL* usedDefault);

// The ANSI code page.
UINT GetACP();

namespace platform {

// The ANSI code page is the character set of the environment's locale (UTF-8 when that is plain
// ASCII or not known), read at first use, until it is set here. A code page that is not
// supported leaves it unchanged.
void SetAnsiCodePage(UINT codePage);
UINT GetACP();

}  // namespace platform
