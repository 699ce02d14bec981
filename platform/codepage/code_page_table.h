// The code pages the conversions know, with their iconv names.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform {

struct CodePageInfo {
    UINT number;
    const char* iconvName;
};

// The entry of an explicit code page number; null when it is not supported.
const CodePageInfo* FindCodePage(UINT number);

// The code page of a locale's character set (as nl_langinfo(CODESET) names it); CP_UTF8 for
// ASCII and for character sets the table does not know.
UINT CodePageOfCharset(std::string_view charset);

}  // namespace platform
