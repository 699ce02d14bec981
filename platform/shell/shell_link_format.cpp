/*
 * Encodes a shell link into its file bytes. ByteWriter appends little-endian integers, byte runs
 * and terminated strings. EncodeShellLink writes the fixed header, then a link information block
 * whose offsets are all computed before any of it is written, then an empty extra-data terminator.
 * FactsOf fills in the header's target attributes, times, size and volume serial from stat, and
 * leaves them zero when stat fails.
 */
#include "platform/shell/shell_link_format.h"

#include <sys/stat.h>

#include <climits>

#include "platform/codepage/codepage.h"

namespace platform::shell {

namespace {

// The header EncodeShellLink writes is exactly these 76 bytes: size, class id, flags, attributes,
// three times, file size, icon, show command, hot key and three reserved fields.
constexpr DWORD kHeaderSize = 0x4C;
// CLSID_ShellLink in its stored byte order.
constexpr std::uint8_t kLinkClassId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr DWORD kHasLinkInfo = 0x00000002;
constexpr DWORD kIsUnicode = 0x00000080;

// Link information with the optional UTF-16 offsets.
constexpr DWORD kLinkInfoHeaderSize = 0x24;
constexpr DWORD kVolumeIdAndLocalBasePath = 0x1;
constexpr DWORD kVolumeIdSize = 0x11;  // the fixed part and an empty label
constexpr DWORD kDriveFixed = 3;
constexpr DWORD kVolumeLabelOffset = 0x10;

constexpr DWORD kFileAttributeDirectory = 0x10;
constexpr DWORD kFileAttributeArchive = 0x20;
constexpr int kShowMaximised = 3;
constexpr int kShowMinimisedNoActivate = 7;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochInFileTimeSeconds = 11644473600ull;

class ByteWriter {
public:
    // U16 keeps only the low 16 bits of value. U32 and U64 build on it, writing the low half
    // first, so every integer comes out little-endian.
    void U16(unsigned value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(DWORD value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void U64(std::uint64_t value) {
        U32(static_cast<DWORD>(value));
        U32(static_cast<DWORD>(value >> 32));
    }
    void Bytes(const std::uint8_t* data, std::size_t count) {
        bytes_.insert(bytes_.end(), data, data + count);
    }
    void Text(const std::string& text) {
        Bytes(reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1);
    }
    // UTF-16 little-endian with its terminator; characters past the BMP become pairs.
    void WideText(const std::wstring& text) {
        for (const wchar_t c : text) {
            const auto code = static_cast<std::uint32_t>(c);
            if (code > 0xFFFF) {
                // For U+1F600: 0x1F600 - 0x10000 = 0xF600, so the high unit is 0xD800 + 0x3D =
                // 0xD83D and the low unit is 0xDC00 + 0x200 = 0xDE00.
                U16(0xD800 + ((code - 0x10000) >> 10));
                U16(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                U16(code);
            }
        }
        U16(0);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

std::string AnsiOf(const std::wstring& text) {
    if (text.empty() || text.size() > INT_MAX / 4) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    std::string bytes(text.size() * 4, '\0');
    const bool utf8 = GetACP() == CP_UTF8;
    // A UTF-8 code page holds every character, and then takes no default character.
    const int written =
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, bytes.data(),
                            static_cast<int>(bytes.size()), utf8 ? nullptr : "?", nullptr);
    bytes.resize(static_cast<std::size_t>(written));
    return bytes;
}

int StoredShowCommand(int showCommand) {
    // Only maximised (3) and minimised without activation (7) are kept; any other command, such as
    // 0 or 1, is stored as SW_SHOWNORMAL.
    return showCommand == kShowMaximised || showCommand == kShowMinimisedNoActivate ? showCommand
                                                                                    : SW_SHOWNORMAL;
}

std::uint64_t FileTimeOf(const timespec& time) {
    // Times before 1970 are recorded as zero, as for a missing target.
    if (time.tv_sec < 0) {
        return 0;
    }
    // For one second after the Unix epoch plus 500 ns: (1 + 11644473600) * 10000000 + 5 =
    // 116444736010000005.
    return (static_cast<std::uint64_t>(time.tv_sec) + kUnixEpochInFileTimeSeconds) * 10000000ull +
           static_cast<std::uint64_t>(time.tv_nsec) / 100;
}

}  // namespace

std::vector<std::uint8_t> EncodeShellLink(const ShellLinkData& link) {
    ByteWriter out;
    out.U32(kHeaderSize);
    out.Bytes(kLinkClassId, sizeof kLinkClassId);
    out.U32(kHasLinkInfo | kIsUnicode);
    out.U32(link.facts.attributes);
    out.U64(link.facts.creationTime);
    out.U64(link.facts.accessTime);
    out.U64(link.facts.writeTime);
    out.U32(link.facts.size);
    out.U32(0);  // icon index
    out.U32(static_cast<DWORD>(StoredShowCommand(link.showCommand)));
    out.U16(link.hotKey);
    out.U16(0);  // reserved
    out.U32(0);
    out.U32(0);

    // The ANSI path's length fixes every later offset. For a 10-character target in a single-byte
    // code page, the path is at 0x35, the suffix at 0x40, the wide path at 0x41, the wide suffix
    // at 0x41 + 22 = 0x57, and the block size is 0x59.
    const std::string ansiPath = AnsiOf(link.target);
    const DWORD volumeOffset = kLinkInfoHeaderSize;
    const DWORD pathOffset = volumeOffset + kVolumeIdSize;
    const DWORD suffixOffset = pathOffset + static_cast<DWORD>(ansiPath.size() + 1);
    const DWORD widePathOffset = suffixOffset + 1;
    ByteWriter widePath;
    widePath.WideText(link.target);
    const std::vector<std::uint8_t> widePathBytes = widePath.Take();
    const DWORD wideSuffixOffset = widePathOffset + static_cast<DWORD>(widePathBytes.size());
    const DWORD linkInfoSize = wideSuffixOffset + 2;

    // The fields below must be written in exactly the order the offsets assume; moving or resizing
    // any one of them shifts every later offset.
    out.U32(linkInfoSize);
    out.U32(kLinkInfoHeaderSize);
    out.U32(kVolumeIdAndLocalBasePath);
    out.U32(volumeOffset);
    out.U32(pathOffset);
    out.U32(0);  // no network share
    out.U32(suffixOffset);
    out.U32(widePathOffset);
    out.U32(wideSuffixOffset);
    // The volume ID holds its size, drive type, serial and label offset. The label offset is 0x10,
    // just past these four fields, where the empty label follows.
    out.U32(kVolumeIdSize);
    out.U32(kDriveFixed);
    out.U32(link.facts.volumeSerial);
    out.U32(kVolumeLabelOffset);
    out.Text("");  // volume label
    out.Text(ansiPath);
    out.Text("");  // common path suffix
    out.Bytes(widePathBytes.data(), widePathBytes.size());
    out.WideText(L"");

    out.U32(0);  // the terminal block: no extra data
    return out.Take();
}

LinkTargetFacts FactsOf(const std::string& name) {
    LinkTargetFacts facts;
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) {
        return facts;
    }
    // Anything that is not a directory, devices and FIFOs included, is given the archive
    // attribute.
    facts.attributes = S_ISDIR(status.st_mode) ? kFileAttributeDirectory : kFileAttributeArchive;
    // The file system keeps no creation time here; the last write stands in for it.
    facts.creationTime = FileTimeOf(status.st_mtim);
    facts.accessTime = FileTimeOf(status.st_atim);
    facts.writeTime = FileTimeOf(status.st_mtim);
    // Sizes of 4 GiB and more keep only their low 32 bits.
    facts.size = static_cast<DWORD>(status.st_size);
    facts.volumeSerial = static_cast<DWORD>(status.st_dev);
    return facts;
}

}  // namespace platform::shell
