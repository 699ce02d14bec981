// The real launcher on a real X server, seen and used as a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/e2e/artwork_picture.h"
#include "tests/e2e/expected_layout.h"
#include "tests/e2e/launcher_session.h"

namespace e2e {
namespace {

constexpr unsigned kWhite = XvfbServer::kRootColour;

// One colour channel may differ by `tolerance` (decoders round premultiplication differently).
bool CloseColours(unsigned a, unsigned b, unsigned tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (static_cast<unsigned>(std::abs(difference)) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string ArtifactsOf(const char* testName) {
    return std::string(VORLANE_E2E_ARTIFACTS) + "/" + testName;
}

class LauncherOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<LauncherSession>(
            ArtifactsOf(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        origin_ = CentredBackgroundOrigin(XvfbServer::kWidth, XvfbServer::kHeight);
    }
    void TearDown() override { session_.reset(); }

    // A pixel of the background picture, in the screen, while the window is at `origin`.
    static Point OnScreen(Point origin, Point inPicture) {
        return {origin.x + inPicture.x, origin.y + inPicture.y};
    }

    // Every fully transparent pixel shows the root window; the panel's opaque pixels show the
    // artwork's colours; so does the soft edge, drawn over black where nothing composites.
    void ExpectPictureAt(const Screenshot& shot, Point origin) {
        int wrong = 0;
        for (int y = 0; y < background_.Height(); ++y) {
            for (int x = 0; x < background_.Width(); ++x) {
                const Point at = OnScreen(origin, {x, y});
                if (at.x < 0 || at.y < 0 || at.x >= shot.Width() || at.y >= shot.Height()) {
                    continue;
                }
                const unsigned seen = shot.Pixel(at.x, at.y);
                const unsigned alpha = background_.Alpha(x, y);
                const bool right = alpha == 0
                                       ? seen == kWhite
                                       : CloseColours(seen, background_.PremultipliedRgb(x, y), 3);
                if (!right && ++wrong <= 5) {
                    ADD_FAILURE() << "picture pixel " << x << "," << y << " (alpha " << alpha
                                  << ") shows " << std::hex << seen << " on screen";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // An opaque pixel of the panel and a transparent one inside the window's rectangle.
    Point OpaquePanelPixel() const { return FindPixel(0xFF, 600, 360); }
    Point TransparentPixel() const { return FindPixel(0, 4, 700); }

    Point FindPixel(unsigned alpha, int fromX, int fromY) const {
        for (int y = fromY; y < background_.Height(); ++y) {
            for (int x = fromX; x < background_.Width(); ++x) {
                if (background_.Alpha(x, y) == alpha) {
                    return {x, y};
                }
            }
        }
        throw std::runtime_error("the artwork has no such pixel");
    }

    void WaitForWindowAt(Point expected) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            const WindowGeometry now = session_->Client().Geometry(session_->Window());
            if (now.x == expected.x && now.y == expected.y) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    ArtworkPicture background_{std::string(VORLANE_ARTWORK_DIR) + "/133-background.png"};
    std::unique_ptr<LauncherSession> session_;
    Point origin_{};
};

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
}

TEST_F(LauncherOnScreen, DraggingAVisiblePixelMovesTheWindowByTheDragDistance) {
    const Point grip = OnScreen(origin_, OpaquePanelPixel());
    const Point distance{-170, 95};
    const Point moved{origin_.x + distance.x, origin_.y + distance.y};
    session_->Input().Drag(grip.x, grip.y, grip.x + distance.x, grip.y + distance.y);
    WaitForWindowAt(moved);

    const WindowGeometry window = session_->Client().Geometry(session_->Window());
    EXPECT_EQ(window.x, moved.x);
    EXPECT_EQ(window.y, moved.y);
    ExpectPictureAt(*session_->Shoot("dragged"), moved);
}

// What lies below a transparent pixel is seen there and gets the press; the launcher neither
// moves nor notices.
TEST_F(LauncherOnScreen, TransparentPixelsShowAndPassPressesToTheWindowBelow) {
    const Point through = OnScreen(origin_, TransparentPixel());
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

TEST_F(LauncherOnScreen, EscapeEndsTheProgramWithStatusZero) {
    const Point panel = OnScreen(origin_, OpaquePanelPixel());
    session_->Input().MoveTo(panel.x, panel.y);
    session_->Input().Key("Escape");
    const auto status = session_->Launcher().WaitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status.has_value()) << "still running 5 s after Escape";
    EXPECT_EQ(*status, 0);
}

TEST_F(LauncherOnScreen, EndsCleanlyWhenTheDisplayGoesAway) {
    session_->StopServer();
    const auto status = session_->Launcher().WaitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the X server ended";
    EXPECT_FALSE(session_->Launcher().Crashed()) << "ended by signal " << *status - 128;
    const std::string errors = session_->ErrorOutput();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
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
