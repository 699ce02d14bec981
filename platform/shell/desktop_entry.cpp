#include "platform/shell/desktop_entry.h"

#include <gio/gio.h>

#include <vector>

#include "platform/shell/whole_file.h"

namespace platform::shell {

namespace {

constexpr mode_t kExecutable = 0777;  // less the umask, as for any new file
// A name from the freedesktop icon naming rules, found in every icon theme.
constexpr const char* kIcon = "applications-games";

// One argument of the Exec line: quoted, with the characters quoting reserves escaped, and a
// percent sign doubled so it is no field code.
std::optional<std::string> QuotedArgument(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            return std::nullopt;
        }
        if (byte == 0x7F) {
            return std::nullopt;
        }
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '%' ? "%%" : std::string(1, c);
    }
    return quoted + "\"";
}

// The escapes of a string value, applied to the whole value after the quoting.
std::string EscapedValue(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string EntryNameBeside(const std::string& linkName) {
    const std::size_t dot = linkName.rfind('.');
    return linkName.substr(0, dot) + ".desktop";
}

// File managers launch an entry without asking only when it is marked trusted; GIO keeps that
// mark where a metadata store runs.
void MarkTrusted(const std::string& name) {
    GFile* file = g_file_new_for_path(name.c_str());
    GFileAttributeInfoList* spaces = g_file_query_writable_namespaces(file, nullptr, nullptr);
    if (spaces != nullptr && g_file_attribute_info_list_lookup(spaces, "metadata") != nullptr) {
        g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE,
                                    nullptr, nullptr);
    }
    if (spaces != nullptr) {
        g_file_attribute_info_list_unref(spaces);
    }
    g_object_unref(file);
}

}  // namespace

std::optional<std::string> DesktopEntryText(const std::string& target) {
    const auto exec = QuotedArgument(target);
    if (!exec) {
        return std::nullopt;
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vorlane\n"
           "Exec=" +
           EscapedValue(*exec) +
           "\n"
           "Icon=" +
           kIcon +
           "\n"
           "Terminal=false\n";
}

bool WriteDesktopEntryBeside(const std::string& linkName, const std::string& target) {
    const auto text = DesktopEntryText(target);
    if (!text) {
        return false;
    }
    const std::string name = EntryNameBeside(linkName);
    if (!WriteWholeFile(name, std::vector<std::uint8_t>(text->begin(), text->end()), kExecutable,
                        ExistingFile::Keep)) {
        return false;
    }
    MarkTrusted(name);
    return true;
}

}  // namespace platform::shell
