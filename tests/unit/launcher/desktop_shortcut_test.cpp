#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "launcher/desktop_shortcut.h"
#include "launcher/fore_dialog.h"
#include "launcher/launcher_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "platform/shell/file_system_path.h"
#include "platform/shell/shell_api.h"
#include "shortcut_files.h"
#include "tests/support/launcher_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::ScriptedWeb;
using shortcut_files::Names;
using shortcut_files::StampOf;

std::wstring Wide(const fs::path& path) {
    return platform::shell::WidePath(path.string()).value();
}

void PutFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder under `base` whose path has exactly `length` characters.
fs::path FolderOfLength(const fs::path& base, std::size_t length) {
    fs::create_directories(base);
    std::string path = base.string();
    while (path.size() < length) {
        const std::size_t left = length - path.size() - 1;  // after the next "/"
        const std::size_t part = left > 200 ? (left - 200 < 2 ? 150 : 200) : left;
        path += "/" + std::string(part, 'd');
        fs::create_directory(path);
    }
    return path;
}

class DesktopShortcutTest : public LauncherTest {
protected:
    void SetUp() override {
        desktop = home.Path() / "Desktop";
        downloads = home.Path() / "Downloads";
        fs::create_directory(desktop);
        fs::create_directory(downloads);
        driver.SetDesktopFolder(Wide(desktop));
        ScriptedWeb::Instance().SetPage(LauncherSettings::loginPageUrl, L"login");
    }

    // The launcher's file, as if downloaded and started from there.
    fs::path PlaceLauncher(const std::string& fileName) {
        const fs::path path = downloads / fileName;
        PutFile(path, "launcher");
        fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        driver.SetExecutablePath(Wide(path));
        return path;
    }

    void StartToTheLoginPage() {
        StartLauncher();
        ASSERT_NE(theApp.m_pForeDialog, nullptr);
        const auto* launcher = static_cast<CForeDialog*>(theApp.m_pForeDialog);
        const auto navigations = ScriptedWeb::Instance().Navigations(launcher->m_explorer.m_hWnd);
        ASSERT_FALSE(navigations.empty());
        EXPECT_EQ(navigations.back(), LauncherSettings::loginPageUrl);
    }

    // The shortcut step of a later start.
    bool StartAgain() {
        bool made = false;
        driver.OnProgramThread([&made] {
            wchar_t folder[MAX_PATH];
            made = GetDesktopPath(folder) && CreateDesktopShortcut(folder);
        });
        return made;
    }

    void ExpectPair(const fs::path& folder, const std::string& name, const fs::path& target) {
        const auto link = shortcut_files::ReadLink(folder / (name + ".lnk"));
        EXPECT_TRUE(link.lnkinfoRead) << link.lnkinfoOutput;
        EXPECT_EQ(link.localPath, target.string()) << link.lnkinfoOutput;
        EXPECT_EQ(link.headerSize, 0x4Cu);
        EXPECT_EQ(link.hotKey, 0x027B) << "Ctrl+F12";
        EXPECT_EQ(link.showCommand, 1u) << "normal window";
        const auto entry = shortcut_files::ReadDesktopEntry(folder / (name + ".desktop"));
        EXPECT_TRUE(entry.valid) << entry.validatorOutput;
        EXPECT_EQ(entry.executable, target.string());
        EXPECT_EQ(entry.name, "Vorlane");
        EXPECT_TRUE(entry.executableBit);
    }

    shortcut_files::TemporaryFolder home;
    fs::path desktop;
    fs::path downloads;
};

TEST_F(DesktopShortcutTest, FirstStartWritesThePairForTheRunningLauncher) {
    StartToTheLoginPage();
    const fs::path running = fs::read_symlink("/proc/self/exe");
    const std::string name = running.stem().string();
    EXPECT_EQ(Names(desktop), (std::vector<std::string>{name + ".desktop", name + ".lnk"}));
    ExpectPair(desktop, name, running);
}

TEST_F(DesktopShortcutTest, SecondStartLeavesBothByteForByteWithTheirTimes) {
    PlaceLauncher("Vorlane.exe");
    StartToTheLoginPage();
    const auto link = StampOf(desktop / "Vorlane.lnk");
    const auto entry = StampOf(desktop / "Vorlane.desktop");
    ASSERT_TRUE(link && entry);

    EXPECT_TRUE(StartAgain());
    EXPECT_EQ(StampOf(desktop / "Vorlane.lnk"), link);
    EXPECT_EQ(StampOf(desktop / "Vorlane.desktop"), entry);
    EXPECT_EQ(Names(desktop), (std::vector<std::string>{"Vorlane.desktop", "Vorlane.lnk"}));
}

TEST_F(DesktopShortcutTest, AnotherFileNameAddsASecondPairAndKeepsTheFirst) {
    const fs::path first = PlaceLauncher("Vorlane.exe");
    StartToTheLoginPage();
    const auto link = StampOf(desktop / "Vorlane.lnk");
    const auto entry = StampOf(desktop / "Vorlane.desktop");

    const fs::path renamed = PlaceLauncher("Vorlane (2).exe");
    EXPECT_TRUE(StartAgain());
    EXPECT_EQ(Names(desktop), (std::vector<std::string>{"Vorlane (2).desktop", "Vorlane (2).lnk",
                                                        "Vorlane.desktop", "Vorlane.lnk"}));
    ExpectPair(desktop, "Vorlane (2)", renamed);
    ExpectPair(desktop, "Vorlane", first);
    EXPECT_EQ(StampOf(desktop / "Vorlane.lnk"), link);
    EXPECT_EQ(StampOf(desktop / "Vorlane.desktop"), entry);
}

// What already has the shortcut's names decides, as the launcher's file name gives them.
TEST_F(DesktopShortcutTest, WhatTheDesktopHoldsUnderTheNameDecides) {
    enum Added { kNothing, kPair, kLinkOnly };
    struct Case {
        const char* what;
        const char* launcherFile;
        std::function<void(const fs::path&)> prepare;
        bool result;
        Added added;
        std::function<void(const fs::path&)> check;
    };
    const fs::path gone = home.Path() / "gone" / "Vorlane.lnk";
    const std::vector<Case> cases = {
        {"NAME.exe on the desktop", "Vorlane.exe",
         [](const fs::path& d) { PutFile(d / "Vorlane.exe", "copy"); }, true, kNothing, nullptr},
        {"NAME.exe there, the launcher's extension is not .exe", "Vorlane.bin",
         [](const fs::path& d) { PutFile(d / "Vorlane.exe", "copy"); }, true, kNothing, nullptr},
        // Executables here are named without ".exe": the launcher's own file on the desktop,
        // started from there or a copy, is found by its own name.
        {"the launcher's own file, named without an extension", "vorlane-launcher",
         [](const fs::path& d) { PutFile(d / "vorlane-launcher", "copy"); }, true, kNothing,
         nullptr},
        {"the launcher's own file, with an extension other than .exe", "Vorlane.AppImage",
         [](const fs::path& d) { PutFile(d / "Vorlane.AppImage", "copy"); }, true, kNothing,
         nullptr},
        {"a readable NAME.lnk", "Vorlane.exe",
         [](const fs::path& d) { PutFile(d / "Vorlane.lnk", "not a link"); }, true, kNothing,
         [](const fs::path& d) {
             EXPECT_EQ(StampOf(d / "Vorlane.lnk")->bytes,
                       std::vector<char>({'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'n', 'k'}));
         }},
        // Open for reading fails, also for root: the name is a symbolic link to nothing.
        {"a NAME.lnk that cannot be opened", "Vorlane.exe",
         [&gone](const fs::path& d) { fs::create_symlink(gone, d / "Vorlane.lnk"); }, true, kPair,
         [&gone](const fs::path& d) {
             EXPECT_FALSE(fs::is_symlink(d / "Vorlane.lnk")) << "replaced, not followed";
             EXPECT_FALSE(fs::exists(gone.parent_path()));
         }},
        {"a FIFO named NAME.lnk opens without waiting and stays", "Vorlane.exe",
         [](const fs::path& d) { mkfifo((d / "Vorlane.lnk").c_str(), 0644); }, true, kNothing,
         [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "Vorlane.lnk")); }},
        {"a folder named NAME.lnk cannot be replaced", "Vorlane.exe",
         [](const fs::path& d) { fs::create_directory(d / "Vorlane.lnk"); }, false, kNothing,
         [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "Vorlane.lnk")); }},
        {"the user's own NAME.desktop stays beside the new NAME.lnk", "Vorlane.exe",
         [](const fs::path& d) { PutFile(d / "Vorlane.desktop", "mine"); }, true, kLinkOnly,
         [](const fs::path& d) {
             EXPECT_EQ(StampOf(d / "Vorlane.desktop")->bytes,
                       std::vector<char>({'m', 'i', 'n', 'e'}));
             EXPECT_TRUE(shortcut_files::ReadLink(d / "Vorlane.lnk").lnkinfoRead);
         }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home.Path() / ("case" + std::to_string(index++));
        fs::create_directory(folder);
        c.prepare(folder);
        const auto before = Names(folder);
        driver.SetDesktopFolder(Wide(folder));
        const fs::path launcher = PlaceLauncher(c.launcherFile);

        EXPECT_EQ(StartAgain(), c.result);
        auto expected = before;
        if (c.added != kNothing) {
            expected.push_back("Vorlane.lnk");
        }
        if (c.added == kPair) {
            expected.push_back("Vorlane.desktop");
            ExpectPair(folder, "Vorlane", launcher);
        }
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(Names(folder), expected);
        if (c.check) {
            c.check(folder);
        }
    }
}

TEST_F(DesktopShortcutTest, NoDesktopFolderWritesNothingAndTheStartGoesOn) {
    const fs::path missing = home.Path() / "NoDesktop";
    driver.SetDesktopFolder(Wide(missing));
    StartToTheLoginPage();
    EXPECT_FALSE(fs::exists(missing)) << "a desktop folder is never made";
    EXPECT_EQ(Names(home.Path()), (std::vector<std::string>{"Desktop", "Downloads"}));

    fs::create_symlink(home.Path() / "gone", home.Path() / "dangling");
    PutFile(home.Path() / "plain-file", "");
    fs::create_directory_symlink(desktop, home.Path() / "linked");
    const struct {
        std::wstring folder;
        bool found;
    } cases[] = {
        {L"", false},
        {L"relative/Desktop", false},
        {Wide(home.Path() / "dangling"), false},
        {Wide(home.Path() / "plain-file"), false},
        {Wide(home.Path() / "linked"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder.begin(), c.folder.end()));
        driver.SetDesktopFolder(c.folder);
        wchar_t path[MAX_PATH] = L"untouched";
        EXPECT_EQ(GetDesktopPath(path), c.found);
        EXPECT_EQ(std::wstring(path), c.found ? c.folder : L"untouched");
    }
}

TEST_F(DesktopShortcutTest, PathsThatDoNotFitWriteNothing) {
    const fs::path launcher = PlaceLauncher("Vorlane.exe");
    // "/Vorlane.lnk" is 12 characters: with its NUL the shortcut's path just fits.
    const fs::path fitting = FolderOfLength(home.Path() / "fit", MAX_PATH - 1 - 12);
    driver.SetDesktopFolder(Wide(fitting));
    EXPECT_TRUE(StartAgain());
    ExpectPair(fitting, "Vorlane", launcher);

    const fs::path oneTooLong = FolderOfLength(home.Path() / "long", MAX_PATH - 12);
    driver.SetDesktopFolder(Wide(oneTooLong));
    EXPECT_FALSE(StartAgain());
    EXPECT_TRUE(Names(oneTooLong).empty());

    const fs::path longest = FolderOfLength(home.Path() / "longest", MAX_PATH - 1);
    driver.SetDesktopFolder(Wide(longest));
    wchar_t path[MAX_PATH];
    EXPECT_TRUE(GetDesktopPath(path));
    EXPECT_FALSE(CreateDesktopShortcut(path));
    EXPECT_TRUE(Names(longest).empty());

    const fs::path tooLong = FolderOfLength(home.Path() / "toolong", MAX_PATH);
    driver.SetDesktopFolder(Wide(tooLong));
    EXPECT_FALSE(GetDesktopPath(path)) << "a path of 260 characters leaves no room for the NUL";

    // The launcher's own path does not fit: a truncated path would name another file.
    const fs::path deep = FolderOfLength(home.Path() / "deep", MAX_PATH - 5);
    PutFile(deep / "Vorlane.exe", "launcher");
    driver.SetExecutablePath(Wide(deep / "Vorlane.exe"));
    driver.SetDesktopFolder(Wide(desktop));
    EXPECT_FALSE(StartAgain());
    EXPECT_TRUE(Names(desktop).empty());
}

// Either a correct pair or nothing at all, and never a half-written file.
TEST_F(DesktopShortcutTest, ADesktopThatCannotTakeTheFilesGetsAllOrNothing) {
    const fs::path launcher = PlaceLauncher("Vorlane.exe");

    const fs::path full = home.Path() / "full";
    fs::create_directory(full);
    driver.SetDesktopFolder(Wide(full));
    // A file size limit makes the write fail midway, as a full disk does.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto savedSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool madeOnFullDisk = StartAgain();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedSignal);
    EXPECT_FALSE(madeOnFullDisk);
    EXPECT_TRUE(Names(full).empty());

    // Root writes into a read-only folder; anyone else gets nothing.
    const fs::path readOnly = home.Path() / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    driver.SetDesktopFolder(Wide(readOnly));
    const bool made = StartAgain();
    if (made) {
        ExpectPair(readOnly, "Vorlane", launcher);
        EXPECT_EQ(Names(readOnly).size(), 2u);
    } else {
        EXPECT_TRUE(Names(readOnly).empty());
    }
}

TEST_F(DesktopShortcutTest, NamesWithSpacesQuotesAndOtherScriptsAreWrittenExactly) {
    const char* names[] = {"Vorlane Launcher", "Vorlane \"Beta\" it's", "Vörlane 登录器",
                           "cost $HOME `id` 100% \\ back", "tab\there"};
    int index = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path folder = home.Path() / ("names" + std::to_string(index++));
        fs::create_directory(folder);
        driver.SetDesktopFolder(Wide(folder));
        const fs::path launcher = PlaceLauncher(std::string(name) + ".exe");
        EXPECT_TRUE(StartAgain());
        ExpectPair(folder, name, launcher);
    }
}

}  // namespace
