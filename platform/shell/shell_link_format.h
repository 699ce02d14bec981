// The shell-link (.lnk) file format: a header, then the link information that locates the
// target by its absolute path, then the end of the extra data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::shell {

// What the link records of its target when it is saved; zero for a target that is not there.
struct LinkTargetFacts {
    DWORD attributes = 0;
    std::uint64_t creationTime = 0;  // FILETIME: 100 ns since 1601-01-01 UTC
    std::uint64_t accessTime = 0;
    std::uint64_t writeTime = 0;
    DWORD size = 0;  // the low 32 bits
    DWORD volumeSerial = 0;
};

struct ShellLinkData {
    std::wstring target;  // absolute path
    WORD hotKey = 0;
    int showCommand = SW_SHOWNORMAL;
    LinkTargetFacts facts;
};

// The file's bytes. The path is stored twice, as the format asks: in the ANSI code page (what
// it cannot hold becomes '?') and in UTF-16.
std::vector<std::uint8_t> EncodeShellLink(const ShellLinkData& link);

// Reads the facts of the file named `name` (a file system name).
LinkTargetFacts FactsOf(const std::string& name);

}  // namespace platform::shell
