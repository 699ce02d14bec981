#include "platform/codepage/code_page_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

struct CodePageEntry {
    CodePageInfo info;
    std::array<std::string_view, 4> charsets;  // locale character set names
};

const CodePageEntry kCodePages[] = {
    {{CP_UTF8, "UTF-8"}, {"UTF-8", "UTF8"}},
    {{936, "CP936"}, {"GBK", "GB2312", "CP936", "EUC-CN"}},
    {{54936, "GB18030"}, {"GB18030"}},
    {{950, "BIG5"}, {"BIG5"}},
    {{932, "CP932"}, {"SHIFT_JIS", "SJIS", "CP932"}},
    {{20932, "EUC-JP"}, {"EUC-JP"}},
    {{51949, "EUC-KR"}, {"EUC-KR"}},
    {{1251, "CP1251"}, {"CP1251"}},
    {{1252, "CP1252"}, {"CP1252"}},
    {{20866, "KOI8-R"}, {"KOI8-R"}},
    {{28591, "ISO-8859-1"}, {"ISO-8859-1"}},
    {{28605, "ISO-8859-15"}, {"ISO-8859-15"}},
};

bool SameCharsetName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

const CodePageInfo* FindCodePage(UINT number) {
    for (const CodePageEntry& entry : kCodePages) {
        if (entry.info.number == number) {
            return &entry.info;
        }
    }
    return nullptr;
}

UINT CodePageOfCharset(std::string_view charset) {
    for (const CodePageEntry& entry : kCodePages) {
        for (std::string_view name : entry.charsets) {
            if (!name.empty() && SameCharsetName(name, charset)) {
                return entry.info.number;
            }
        }
    }
    return CP_UTF8;
}

}  // namespace platform
