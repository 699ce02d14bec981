// Looking at the shortcut pair on a test desktop as the tools of a desktop do: the .lnk through
// `lnkinfo` and its header, the desktop entry through `desktop-file-validate` and GIO.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shortcut_files {

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and error
};
CommandResult Run(const std::vector<std::string>& argv);

// What a reader of the shell-link format finds in a .lnk file.
struct LinkContents {
    bool lnkinfoRead = false;
    std::string lnkinfoOutput;
    std::string localPath;  // lnkinfo's "Local path", UTF-8
    // Read from the header at the format's offsets (this lnkinfo version misreads them).
    std::uint32_t headerSize = 0;
    std::uint16_t hotKey = 0;
    std::uint32_t showCommand = 0;
};
LinkContents ReadLink(const std::filesystem::path& file);

struct EntryContents {
    bool valid = false;  // desktop-file-validate found nothing to complain about
    std::string validatorOutput;
    std::string executable;  // the program GIO would start, from the Exec line
    std::string name;
    bool executableBit = false;
};
EntryContents ReadDesktopEntry(const std::filesystem::path& file);

// A file as it stands: its bytes, its inode and its times, to tell that nobody touched it.
struct Stamp {
    std::vector<char> bytes;
    ino_t inode = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> StampOf(const std::filesystem::path& file);

// The names in a folder, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace shortcut_files
