// The launcher under a real window manager (openbox) and compositor (picom), as on a person's
// desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/wait_until.h"

namespace e2e {
namespace {

// Not grey: a wrong channel order or a missed blend shows.
constexpr unsigned kDesktopColour = 0x3A6EA5;
constexpr auto kWindowManagerTimeout = std::chrono::seconds(5);

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class LauncherUnderWindowManager : public LauncherOnScreen {
protected:
    Desktop TheDesktop() const override {
        return {.windowManager = true, .compositor = true, .colour = kDesktopColour};
    }

    void SetUp() override {
        LauncherOnScreen::SetUp();
        ASSERT_TRUE(
            WaitUntil([this] { return LauncherWindows().size() == 2; }, kWindowManagerTimeout))
            << "the window manager does not manage the background and the launcher window";
    }

    std::vector<unsigned long> LauncherWindows() {
        return session_->Client().ManagedWindows(session_->Launcher().Pid());
    }

    // The launcher's windows a taskbar shows.
    std::vector<unsigned long> TaskbarEntries() {
        std::vector<unsigned long> entries;
        for (const unsigned long window : LauncherWindows()) {
            if (!Has(session_->Client().AtomNames(window, "_NET_WM_STATE"),
                     "_NET_WM_STATE_SKIP_TASKBAR")) {
                entries.push_back(window);
            }
        }
        return entries;
    }

    bool AllLauncherWindows(bool viewable) {
        const auto windows = LauncherWindows();
        return std::all_of(windows.begin(), windows.end(), [&](unsigned long window) {
            return session_->Client().IsMapped(window) == viewable;
        });
    }

    void RunXdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        ASSERT_EQ(RunCommand(arguments, {{"DISPLAY", session_->Display()}}).status, 0)
            << "xdotool " << arguments[1];
    }

    // Minimises `entry` each way a player can, the window manager's and the skin's `button`,
    // and brings it back from its taskbar entry; `shown` says whether the launcher is on screen,
    // `expectBack` looks at it once it is back.
    void MinimiseEachWayAndRestore(unsigned long entry, Point button, Point restingPointer,
                                   const std::function<bool(bool)>& shown,
                                   const std::function<void(const std::string&)>& expectBack) {
        const std::string window = std::to_string(entry);
        const struct {
            const char* name;
            std::function<void()> minimise;
        } ways[] = {
            {"window-manager",
             [&] {
                 RunXdotool({"windowminimize", window});
             }},
            {"minimise-button",
             [&] {
                 session_->Input().Click(button.x, button.y);
                 // Off the button, or its hover look and tooltip greet the restore.
                 session_->Input().MoveTo(restingPointer.x, restingPointer.y);
             }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.name);
            way.minimise();
            ASSERT_TRUE(WaitUntil([&] { return shown(false); }, kWindowManagerTimeout))
                << "still on screen after minimising";
            EXPECT_TRUE(
                Has(session_->Client().AtomNames(entry, "_NET_WM_STATE"), "_NET_WM_STATE_HIDDEN"));
            RunXdotool({"windowactivate", window});
            ASSERT_TRUE(WaitUntil([&] { return shown(true); }, kWindowManagerTimeout))
                << "not back on screen after activating the taskbar entry";
            expectBack(std::string("restored-from-") + way.name);
        }
    }

    // Each image of the window's _NET_WM_ICON (width, height, then ARGB pixels, alpha not
    // premultiplied) must be the artwork's icon of that size; returns the sizes seen.
    std::vector<int> ExpectIconIsTheArtwork(unsigned long window) {
        const std::vector<long> icon = session_->Client().Cardinals(window, "_NET_WM_ICON");
        std::vector<int> sizes;
        for (std::size_t at = 0; at + 2 <= icon.size();) {
            const int width = static_cast<int>(icon[at]);
            const int height = static_cast<int>(icon[at + 1]);
            at += 2;
            if (width != height || at + static_cast<std::size_t>(width * height) > icon.size()) {
                ADD_FAILURE() << "a malformed " << width << "x" << height << " icon image";
                break;
            }
            const ArtworkPicture artwork(ArtworkPath("icon-" + std::to_string(width) + ".png"));
            int wrong = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const auto argb = static_cast<unsigned long>(icon[at + y * width + x]);
                    const unsigned alpha = (argb >> 24) & 0xFF;
                    unsigned premultiplied = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        premultiplied |= (((argb >> shift) & 0xFF) * alpha + 127) / 255 << shift;
                    }
                    if (std::max(alpha, artwork.Alpha(x, y)) -
                                std::min(alpha, artwork.Alpha(x, y)) >
                            1 ||
                        !CloseColours(premultiplied, artwork.PremultipliedRgb(x, y), 2)) {
                        ++wrong;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "pixels of the " << width << "-pixel icon differ";
            sizes.push_back(width);
            at += static_cast<std::size_t>(width * height);
        }
        return sizes;
    }

    // The picture and the login page where they were, blended over the desktop.
    void ExpectShownInPlace(const std::string& shotName) {
        ASSERT_TRUE(WaitForLoginView(origin_)) << "the login page did not show";
        const auto shot = session_->Shoot(shotName);
        ExpectPictureAt(*shot, origin_);
        ExpectLoginViewAt(*shot, origin_);
    }
};

// Openbox would frame a window that asked for it; the skin's soft edge shows the desktop
// through it, as the picture's alpha says.
TEST_F(LauncherUnderWindowManager, NoWindowIsDecoratedAndTheSoftEdgesBlendWithTheDesktop) {
    for (const unsigned long window : LauncherWindows()) {
        EXPECT_EQ(session_->Client().Cardinals(window, "_NET_FRAME_EXTENTS"),
                  (std::vector<long>{0, 0, 0, 0}))
            << "window " << window;
        // Exactly the background's rectangle, though the page in it is taller than the screen.
        const WindowGeometry geometry = session_->Client().Geometry(window);
        EXPECT_EQ(geometry.x, origin_.x);
        EXPECT_EQ(geometry.y, origin_.y);
        EXPECT_EQ(geometry.width, background_.Width());
        EXPECT_EQ(geometry.height, background_.Height());
    }
    ExpectShownInPlace("blended");
}

// The background window stands for both on the taskbar, with the launcher's title and icon;
// the launcher window over it has no entry of its own.
TEST_F(LauncherUnderWindowManager, OneTaskbarEntryWithTheLaunchersTitleAndIcon) {
    const auto entries = TaskbarEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front(), session_->Window());
    EXPECT_EQ(session_->Client().Utf8Text(entries.front(), "_NET_WM_NAME"), kLauncherTitle);
    const std::vector<int> sizes = ExpectIconIsTheArtwork(entries.front());
    EXPECT_TRUE(std::find(sizes.begin(), sizes.end(), 48) != sizes.end())
        << "no 48-pixel icon on the taskbar entry";
}

// Minimised by the window manager or by the skin's own button, both windows go; activated
// from the taskbar, both come back where they were, the page still in place.
TEST_F(LauncherUnderWindowManager, MinimiseAndRestoreInTheLoginLayout) {
    const Point minimiseButton = OnScreen({(kMinimiseButton.left + kMinimiseButton.right) / 2,
                                           (kMinimiseButton.top + kMinimiseButton.bottom) / 2});
    MinimiseEachWayAndRestore(
        session_->Window(), minimiseButton, {0, 0},
        [this](bool viewable) { return AllLauncherWindows(viewable); },
        [this](const std::string& shotName) { ExpectShownInPlace(shotName); });
}

// A panel reserves a strip at the bottom of the screen before the player logs in.
class GameUnderWindowManager : public LauncherUnderWindowManager {
protected:
    static constexpr int kDockHeight = 40;
    static constexpr unsigned kDockColour = 0xC04020;

    // With the platform's reply and a chat page that names the agent, the call button shows.
    std::map<std::string, std::string> ThePages() const override {
        return {{kLoginPagePath, LoginPage()},
                {kGamePagePath, GamePage()},
                {"/client.html", R"({"errno":"0","data":{"gsurl":"http://127.0.0.1:)" +
                                     std::to_string(TestWebServer::kPort) +
                                     R"(/talk.html","user_name":"ann","server_name":"S1"}})"},
                {"/talk.html",
                 "<!doctype html><body style='background:#16171c'><script>"
                 "(function name() { try { window.external.getGsName('agent'); }"
                 " catch (e) { setTimeout(name, 100); } })();</script></body>"}};
    }

    void SetUp() override {
        LauncherUnderWindowManager::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        session_->Client().MapDock(kDockHeight, kDockColour);
        ASSERT_TRUE(WaitUntil([this] { return WorkArea().height == Screen().height - kDockHeight; },
                              kWindowManagerTimeout))
            << "the window manager did not reserve the dock's strip";
        const Point field = OnScreen({194 + kFirstInputBox[0] + 20, 118 + kFirstInputBox[1] + 10});
        session_->Input().Click(field.x, field.y);
        session_->Input().Key("Return");
        ASSERT_TRUE(WaitUntil(
            [this] {
                const auto entries = TaskbarEntries();
                return entries.size() == 1 && entries.front() != session_->Window() &&
                       SameGeometry(session_->Client().Geometry(entries.front()), WorkArea());
            },
            std::chrono::seconds(20)))
            << "no game window maximised to the work area";
        game_ = TaskbarEntries().front();
        ASSERT_TRUE(WaitForGameView("game")) << "the game page did not show";
    }

    static bool SameGeometry(const WindowGeometry& a, const WindowGeometry& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    WindowGeometry Screen() const { return {0, 0, XvfbServer::kWidth, XvfbServer::kHeight}; }
    WindowGeometry WorkArea() {
        const std::vector<long> area = session_->Client().Cardinals(0, "_NET_WORKAREA");
        if (area.size() < 4) {
            return {};
        }
        return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                static_cast<int>(area[3])};
    }
    // The game page fills the browser's place inside the frame of the maximised window.
    bool WaitForGameView(const std::string& shotName) {
        const WindowGeometry area = WorkArea();
        return WaitUntil(
            [&] {
                const auto shot = session_->Shoot(shotName);
                return shot->Pixel(area.x + 8, area.y + 39) == kGamePageColour &&
                       shot->Pixel(area.x + area.width - 9, area.y + area.height - 9) ==
                           kGamePageColour;
            },
            kWindowManagerTimeout);
    }

    unsigned long game_ = 0;
};

TEST_F(GameUnderWindowManager, TheGameWindowFillsTheWorkAreaUndecoratedAboveTheDock) {
    EXPECT_EQ(session_->Client().Cardinals(game_, "_NET_FRAME_EXTENTS"),
              (std::vector<long>{0, 0, 0, 0}));
    const auto shot = session_->Shoot("game-above-the-dock");
    const WindowGeometry area = WorkArea();
    // The frame's bottom border ends where the dock begins, and the dock shows whole.
    EXPECT_NE(shot->Pixel(area.width / 2, area.height - 1), kDockColour);
    EXPECT_EQ(shot->Pixel(area.width / 2, area.height), kDockColour);
    EXPECT_EQ(shot->Pixel(area.width / 2, Screen().height - 1), kDockColour);
}

// The background shows nothing in the game and leaves the taskbar to the game window, which
// carries the launcher's title, in both name properties, and its icon.
TEST_F(GameUnderWindowManager, TheGameWindowHasTheOneTaskbarEntryWithTheLaunchersTitleAndIcon) {
    EXPECT_FALSE(session_->Client().IsMapped(session_->Window()));
    EXPECT_EQ(session_->Client().Utf8Text(game_, "_NET_WM_NAME"), kLauncherTitle);
    EXPECT_EQ(session_->Client().Utf8Text(game_, "WM_NAME"), kLauncherTitle);
    const std::vector<int> sizes = ExpectIconIsTheArtwork(game_);
    EXPECT_TRUE(std::find(sizes.begin(), sizes.end(), 48) != sizes.end())
        << "no 48-pixel icon on the taskbar entry";
}

// Minimised by the window manager or by the frame's own button, the game window comes back
// from its taskbar entry maximised to the work area, with the game in it.
TEST_F(GameUnderWindowManager, MinimiseAndRestoreInTheGameLayout) {
    const WindowGeometry area = WorkArea();
    const Point minimiseButton{area.x + area.width - 110 + 16, area.y + 17};
    MinimiseEachWayAndRestore(
        game_, minimiseButton, {area.width / 2, area.height / 2},
        // Minimised, its taskbar entry stays.
        [this](bool viewable) {
            return session_->Client().IsMapped(game_) == viewable &&
                   TaskbarEntries() == std::vector<unsigned long>{game_};
        },
        [&](const std::string& shotName) {
            EXPECT_TRUE(SameGeometry(session_->Client().Geometry(game_), area));
            EXPECT_TRUE(WaitForGameView("game-" + shotName));
        });
    EXPECT_FALSE(session_->Launcher().Exited());
}

// The call button opens the chat window beside the game: its own taskbar entry with the
// launcher's icon, no decoration, and the game window keeps its entry.
TEST_F(GameUnderWindowManager, TheChatWindowHasItsOwnTaskbarEntryUndecorated) {
    const WindowGeometry area = WorkArea();
    const Point bubble{area.x + area.width - 498 + 12, area.y + 21};
    ASSERT_TRUE(WaitUntil(
        [&] {
            const unsigned pixel = session_->Shoot("call-button")->Pixel(bubble.x, bubble.y);
            return ((pixel >> 16) & 0xFF) > 180 && ((pixel >> 8) & 0xFF) > 130 &&
                   (pixel & 0xFF) < 110;
        },
        std::chrono::seconds(20)))
        << "no call button: the chat page did not name the agent (platform requests: "
        << site_->Requests("/client.html") << ", chat page loads: " << site_->Requests("/talk.html")
        << ")";
    session_->Input().Click(bubble.x + 60, bubble.y);
    ASSERT_TRUE(WaitUntil([this] { return TaskbarEntries().size() == 2; }, kWindowManagerTimeout))
        << "no taskbar entry for the chat window";
    const auto entries = TaskbarEntries();
    ASSERT_NE(std::find(entries.begin(), entries.end(), game_), entries.end());
    const unsigned long chat = entries.front() == game_ ? entries.back() : entries.front();
    EXPECT_EQ(session_->Client().Cardinals(chat, "_NET_FRAME_EXTENTS"),
              (std::vector<long>{0, 0, 0, 0}));
    const WindowGeometry place = session_->Client().Geometry(chat);
    EXPECT_EQ(place.width, 450);
    EXPECT_EQ(place.height, 430);
    const std::vector<int> sizes = ExpectIconIsTheArtwork(chat);
    EXPECT_TRUE(std::find(sizes.begin(), sizes.end(), 48) != sizes.end())
        << "no 48-pixel icon on the chat window's entry";
}

}  // namespace
}  // namespace e2e
