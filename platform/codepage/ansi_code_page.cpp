#include <langinfo.h>
#include <locale.h>

#include <atomic>

#include "platform/codepage/code_page_table.h"
#include "platform/codepage/codepage.h"

namespace platform {
namespace {

constexpr UINT kNotYetRead = 0;

std::atomic<UINT> g_ansiCodePage{kNotYetRead};

// Reads the environment's locale without making it the process locale, which would change
// the behaviour of unrelated code.
UINT CodePageOfEnvironmentLocale() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return CP_UTF8;
    }
    const UINT codePage = CodePageOfCharset(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return codePage;
}

}  // namespace

void SetAnsiCodePage(UINT codePage) {
    if (FindCodePage(codePage) != nullptr) {
        g_ansiCodePage.store(codePage);
    }
}

UINT GetACP() {
    UINT codePage = g_ansiCodePage.load();
    if (codePage == kNotYetRead) {
        const UINT fromLocale = CodePageOfEnvironmentLocale();
        // A code page set meanwhile by another thread wins over the locale.
        if (g_ansiCodePage.compare_exchange_strong(codePage, fromLocale)) {
            codePage = fromLocale;
        }
    }
    return codePage;
}

}  // namespace platform

UINT GetACP() {
    return platform::GetACP();
}
