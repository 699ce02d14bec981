// Sets the ANSI code page for the lifetime of a test and restores the previous one.
#pragma once

#include "platform/codepage/codepage.h"

class AnsiCodePageScope {
public:
    explicit AnsiCodePageScope(UINT codePage) : m_previous(platform::GetACP()) {
        platform::SetAnsiCodePage(codePage);
    }
    ~AnsiCodePageScope() { platform::SetAnsiCodePage(m_previous); }
    AnsiCodePageScope(const AnsiCodePageScope&) = delete;
    AnsiCodePageScope& operator=(const AnsiCodePageScope&) = delete;

private:
    UINT m_previous;
};
