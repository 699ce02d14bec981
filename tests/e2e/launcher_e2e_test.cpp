// The real launcher on a real X server, seen and used as a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "tests/e2e/launcher_on_screen.h"

namespace e2e {
namespace {

constexpr unsigned kWhite = XvfbServer::kRootColour;

TEST_F(LauncherOnScreen, ShowsThePictureCentredWithItsIrregularOutline) {
    const WindowGeometry window = session_->Client().Geometry(session_->Window());
    EXPECT_EQ(window.x, origin_.x);
    EXPECT_EQ(window.y, origin_.y);
    EXPECT_EQ(window.width, background_.Width());
    EXPECT_EQ(window.height, background_.Height());

    const auto shot = session_->Shoot("shown");
    const auto seen = shot->BoundsOfAllBut(kWhite);
    ASSERT_TRUE(seen.has_value());
    const Box drawn = background_.VisibleBounds();
    EXPECT_NEAR(seen->left, origin_.x + drawn.left, 2);
    EXPECT_NEAR(seen->top, origin_.y + drawn.top, 2);
    EXPECT_NEAR(seen->right, origin_.x + drawn.right, 2);
    EXPECT_NEAR(seen->bottom, origin_.y + drawn.bottom, 2);
    ExpectPictureAt(*shot, origin_);
    ExpectLoginViewAt(*shot, origin_);
}

// The press lands on a black, see-through pixel of the launcher window; the background below
// takes it and both windows move together.
TEST_F(LauncherOnScreen, DraggingASeeThroughPixelMovesBothWindowsByTheDragDistance) {
    const Point grip = OnScreen(SeeThroughOpaquePixel());
    const Point distance{-170, 95};
    const Point moved{origin_.x + distance.x, origin_.y + distance.y};
    session_->Input().Drag(grip.x, grip.y, grip.x + distance.x, grip.y + distance.y);
    WaitForWindowAt(moved);

    const WindowGeometry window = session_->Client().Geometry(session_->Window());
    EXPECT_EQ(window.x, moved.x);
    EXPECT_EQ(window.y, moved.y);
    ASSERT_TRUE(WaitForLoginView(moved)) << "the web view did not follow";
    const auto shot = session_->Shoot("dragged");
    ExpectPictureAt(*shot, moved);
    ExpectLoginViewAt(*shot, moved);
}

// What lies below a transparent pixel is seen there and gets the press; the launcher neither
// moves nor notices.
TEST_F(LauncherOnScreen, TransparentPixelsShowAndPassPressesToTheWindowBelow) {
    const Point through = OnScreen(FindPixel(0, 4, 700));
    constexpr unsigned kGreen = 0x00FF00;
    const unsigned long below =
        session_->Client().CreateWindowBelow(through.x - 2, through.y - 2, 5, 5, kGreen);
    const auto shot = session_->Shoot("window-below");
    EXPECT_EQ(shot->Pixel(through.x, through.y), kGreen);

    session_->Input().Drag(through.x, through.y, through.x + 150, through.y + 90);
    EXPECT_TRUE(session_->Client().WaitForPress(below, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const WindowGeometry window = session_->Client().Geometry(session_->Window());
    EXPECT_EQ(window.x, origin_.x);
    EXPECT_EQ(window.y, origin_.y);
}

TEST_F(LauncherOnScreen, EndsCleanlyWhenTheDisplayGoesAway) {
    session_->StopServer();
    const auto status = session_->Launcher().WaitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the X server ended";
    EXPECT_FALSE(session_->Launcher().Crashed()) << "ended by signal " << *status - 128;
    EXPECT_EQ(*status, 1) << "a lost display is a failure";
    const std::string errors = session_->ErrorOutput();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(errors.starts_with("vorlane-launcher: lost the connection to the display ':"))
        << errors;
}

// X clients that read only WM_NAME find and show the title, whatever their own locale: the
// launcher itself keeps the C locale, where GTK writes no legacy name for it.
TEST_F(LauncherOnScreen, LegacyToolsReadTheTitleInEveryLocale) {
    const struct {
        const char* locale;
        const char* shown;
    } cases[] = {
        {"C.UTF-8", kLauncherTitle},
        {"C", "Vorlane\\347\\231\\273\\345\\275\\225\\345\\231\\250"},
    };
    const std::string window = std::to_string(session_->Window());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::map<std::string, std::string> environment{{"DISPLAY", session_->Display()},
                                                             {"LC_ALL", c.locale}};
        const CommandResult found = RunCommand(
            {"xdotool", "search", "--name", std::string("^") + kLauncherTitle + "$"}, environment);
        EXPECT_EQ(found.output, window + "\n");
        const CommandResult name =
            RunCommand({"xprop", "-id", window, "WM_NAME", "WM_ICON_NAME"}, environment);
        EXPECT_EQ(name.output, std::string("WM_NAME(UTF8_STRING) = \"") + c.shown + "\"\n" +
                                   "WM_ICON_NAME(UTF8_STRING) = \"" + c.shown + "\"\n");
    }
}

TEST(LauncherWithoutDisplay, ExitsWithOneLineOnStandardError) {
    const std::string artifacts = ArtifactsOf("LauncherWithoutDisplay");
    std::filesystem::create_directories(artifacts);
    const XvfbServer refusing(artifacts + "/refusing-xvfb.log", true);
    const struct {
        const char* name;
        std::map<std::string, std::string> environment;
    } cases[] = {
        {"no-such-server", {{"DISPLAY", ":99999"}}},
        {"no-display-variable", {{"DISPLAY", ""}}},
        {"server-refuses", {{"DISPLAY", refusing.Display()}, {"XAUTHORITY", "/nonexistent"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string errorPath = artifacts + "/" + c.name + ".err";
        ChildProcess launcher({VORLANE_LAUNCHER_PATH}, c.environment,
                              artifacts + "/" + c.name + ".out", errorPath);
        const auto status = launcher.WaitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(status.has_value());
        EXPECT_NE(*status, 0);
        EXPECT_FALSE(launcher.Crashed());
        const std::string errors = ReadFile(errorPath);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("cannot open the display"), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace e2e
