// The desktop shortcut a real start writes, and what a Linux desktop does with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/launcher_session.h"
#include "tests/e2e/private_home.h"
#include "tests/e2e/test_pages.h"
#include "tests/e2e/test_web_server.h"
#include "tests/e2e/wait_until.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The processes whose executable is `program`.
std::vector<pid_t> ProcessesRunning(const fs::path& program) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code error;
        if (fs::read_symlink(entry.path() / "exe", error) == program) {
            found.push_back(static_cast<pid_t>(std::stol(name)));
        }
    }
    return found;
}

// Ends, by their ids, the launchers a desktop started for the test.
struct StartedElsewhere {
    ~StartedElsewhere() {
        for (const pid_t pid : pids) {
            kill(pid, SIGKILL);
        }
    }
    std::vector<pid_t> pids;
};

// Puts the launcher's file at `program`, and its web engine where the program looks for it.
void PlaceLauncher(const fs::path& program) {
    fs::create_directories(program.parent_path());
    fs::copy_file(VORLANE_LAUNCHER_PATH, program);
    const fs::path module = program.parent_path() / VORLANE_WEB_MODULE_FROM_PROGRAM;
    fs::create_directories(module.parent_path());
    fs::copy_file(VORLANE_WEB_MODULE_PATH, module);
}

TEST(DesktopShortcutOnScreen, AStartWritesThePairAndLaunchingTheEntryStartsTheLauncher) {
    const std::string artifacts = ArtifactsOf("DesktopShortcut");
    TestWebServer site({{kLoginPagePath, LoginPage()}});
    PrivateHome home(artifacts + "/home");
    const fs::path desktop = home.MakeDesktop();
    // The launcher's file, downloaded under a name that needs quoting.
    const std::string name = "Vorlane L\u00e4ufer \"\u03b2\" $1";
    const fs::path program = home.Root() / "Downloads" / (name + ".bin");
    PlaceLauncher(program);

    LauncherSession session(artifacts, {.home = &home, .program = program.string()});
    const fs::path link = desktop / (name + ".lnk");
    const fs::path entry = desktop / (name + ".desktop");
    ASSERT_TRUE(fs::exists(link) && fs::exists(entry)) << "written before the window shows";

    const CommandResult lnkinfo = RunCommand({"env", "LC_ALL=C.UTF-8", "lnkinfo", link}, {});
    EXPECT_EQ(lnkinfo.status, 0) << lnkinfo.output;
    EXPECT_NE(lnkinfo.output.find("Local path\t\t\t: " + program.string() + "\n"),
              std::string::npos)
        << lnkinfo.output;
    const CommandResult validator = RunCommand({"desktop-file-validate", entry}, {});
    EXPECT_EQ(validator.status, 0);
    EXPECT_EQ(validator.output, "");
    struct stat status {};
    ASSERT_EQ(stat(entry.c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IXUSR, 0u) << "a desktop runs only executable entries";

    // The desktop starts the launcher from the entry.
    session.Launcher().Kill();
    auto environment = home.Environment();
    environment.emplace("DISPLAY", session.Display());
    environment.emplace("NO_AT_BRIDGE", "1");
    const CommandResult launch = RunCommand({"gio", "launch", entry}, environment);
    EXPECT_EQ(launch.status, 0) << launch.output;
    StartedElsewhere started;
    ASSERT_TRUE(WaitUntil(
        [&] {
            started.pids = ProcessesRunning(program);
            return !started.pids.empty();
        },
        10s))
        << "no launcher runs from " << program;
    ASSERT_EQ(started.pids.size(), 1u);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return session.Client().FindWindow(started.pids.front(), kLauncherTitle).has_value();
        },
        15s))
        << "the launcher started from the entry shows no window";
    session.Shoot("started-from-entry");
}

// Started from the desktop, under a name without an extension as programs here have, the
// launcher stands on the desktop itself: nothing is written beside it.
TEST(DesktopShortcutOnScreen, ALauncherStartedFromTheDesktopWritesNothingBesideIt) {
    const std::string artifacts = ArtifactsOf("DesktopShortcutFromTheDesktop");
    TestWebServer site({{kLoginPagePath, LoginPage()}});
    PrivateHome home(artifacts + "/home");
    const fs::path desktop = home.MakeDesktop();
    const fs::path program = desktop / "vorlane-launcher";
    PlaceLauncher(program);

    LauncherSession session(artifacts, {.home = &home, .program = program.string()});
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(desktop)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"vorlane-launcher"});
    EXPECT_FALSE(session.Launcher().Exited());
}

}  // namespace
}  // namespace e2e
