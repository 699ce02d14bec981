/*
 * Reads shortcut files the way desktop tools see them. Run starts a command with its standard
 * output and error on one pipe and returns both together with the exit status. ReadLink joins
 * lnkinfo's "Local path" with fields read straight from the .lnk header. ReadDesktopEntry joins
 * desktop-file-validate's verdict with the Name and Exec values loaded through GKeyFile and the
 * owner-execute bit. StampOf and Names take snapshots of files and folders for comparison, and
 * TemporaryFolder makes a scratch folder and removes it.
 */
#include "shortcut_files.h"

#include <fcntl.h>
#include <glib.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace shortcut_files {

namespace {

// Builds a little-endian value from the highest byte down; for example, bytes 4C 00 00 00 give
// 0x4C. bytes.at throws if the range runs past the end.
std::uint32_t Little(const std::vector<char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value =
            (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// Finds the first tab-prefixed label and returns the text after the following ": " up to the
// newline, or to the end when no newline follows. A missing label gives an empty string.
std::string LineValue(const std::string& output, const std::string& label) {
    const std::size_t at = output.find("\t" + label);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t colon = output.find(": ", at);
    const std::size_t end = output.find('\n', colon);
    return output.substr(colon + 2, end - colon - 2);
}

std::int64_t Nanoseconds(const timespec& time) {
    // Multiplies in 64 bits so that the seconds do not overflow.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Takes a GLib-allocated string, copies it and frees it; null becomes an empty string.
std::string Owned(gchar* text) {
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

// The program an Exec line starts: its first argument, unquoted as a shell does (the quoting
// rules of desktop entries are the shell's), with "%%" standing for "%".
std::string ProgramOf(std::string exec) {
    // Erases one character of each pair and searches again from the next position. For example,
    // "%%%%" becomes "%%" and not "%".
    for (std::size_t at = exec.find("%%"); at != std::string::npos; at = exec.find("%%", at + 1)) {
        exec.erase(at, 1);
    }
    gchar** argv = nullptr;
    std::string program;
    // An Exec line that does not parse, or an empty one, gives an empty program.
    if (g_shell_parse_argv(exec.c_str(), nullptr, &argv, nullptr)) {
        program = argv[0];
        g_strfreev(argv);
    }
    return program;
}

}  // namespace

// The pipe is O_CLOEXEC, so the child keeps only the dup2 copies on descriptors 1 and 2. A failed
// spawn is thrown only after both ends are closed, so no descriptor leaks.
CommandResult Run(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp looks the program up in PATH and passes on this process's environment.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed before reading, or read never sees end-of-file.
    close(pipeFds[1]);
    CommandResult result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit gives its code, and a signal gives 128 plus its number, as a shell reports it;
    // for example, SIGKILL gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

LinkContents ReadLink(const std::filesystem::path& file) {
    LinkContents link;
    // In a UTF-8 locale, so that lnkinfo prints the path as it is.
    const CommandResult lnkinfo = Run({"env", "LC_ALL=C.UTF-8", "lnkinfo", file.string()});
    link.lnkinfoRead = lnkinfo.status == 0;
    link.lnkinfoOutput = lnkinfo.output;
    link.localPath = LineValue(lnkinfo.output, "Local path");
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // 0x4C bytes is the shell-link header's length. A shorter file leaves all header fields at 0.
    if (bytes.size() >= 0x4C) {
        link.headerSize = Little(bytes, 0x00, 4);
        link.showCommand = Little(bytes, 0x3C, 4);
        link.hotKey = static_cast<std::uint16_t>(Little(bytes, 0x40, 2));
    }
    return link;
}

EntryContents ReadDesktopEntry(const std::filesystem::path& path) {
    EntryContents entry;
    const CommandResult validator = Run({"desktop-file-validate", path.string()});
    // Any validator output, warnings included, makes the entry invalid even when the exit status
    // is 0.
    entry.valid = validator.status == 0 && validator.output.empty();
    entry.validatorOutput = validator.output;
    GKeyFile* file = g_key_file_new();
    // A file that cannot be loaded leaves the name and the executable empty.
    if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        entry.name = Owned(g_key_file_get_string(file, "Desktop Entry", "Name", nullptr));
        entry.executable =
            ProgramOf(Owned(g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr)));
    }
    g_key_file_free(file);
    struct stat status {};
    // Only the owner-execute bit counts, and a failed stat gives false.
    entry.executableBit = stat(path.c_str(), &status) == 0 && (status.st_mode & S_IXUSR) != 0;
    return entry;
}

std::optional<Stamp> StampOf(const std::filesystem::path& file) {
    struct stat status {};
    // lstat describes a symbolic link itself, while the bytes are read through it; a missing path
    // gives nullopt.
    if (lstat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    Stamp stamp;
    std::ifstream in(file, std::ios::binary);
    stamp.bytes.assign(std::istreambuf_iterator<char>(in), {});
    stamp.inode = status.st_ino;
    stamp.modifiedNs = Nanoseconds(status.st_mtim);
    stamp.changedNs = Nanoseconds(status.st_ctim);
    return stamp;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    // Sorting makes the result independent of the directory's order. directory_iterator throws
    // when the folder is missing.
    std::sort(names.begin(), names.end());
    return names;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vorlane-desktop-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern then holds the created path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Owner permissions are added first so that a folder a test made read-only can still be
    // emptied. Errors are ignored so the destructor cannot throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace shortcut_files
