// Logging in on the demo operator's login page leads into the game window: maximised, framed,
// with the game running, moved and sized by real drags, restored and maximised by double
// clicks on its title bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/e2e/launcher_on_screen.h"

namespace e2e {
namespace {

constexpr auto kTimeout = std::chrono::seconds(20);
// Where the login page's user name field lies in the launcher window.
constexpr Point kUserField{194 + 563, 118 + 180};
// A free point of the game window's title bar, left of its buttons.
constexpr Point kTitleBar{400, 20};

bool SameGeometry(const WindowGeometry& a, const WindowGeometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

class GameOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        artifacts_ = ArtifactsOf("GameOnScreen");
        std::filesystem::create_directories(artifacts_);
        operator_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{VORLANE_OPERATOR_PATH, "--port", "18080"},
            std::map<std::string, std::string>{}, artifacts_ + "/operator.out",
            artifacts_ + "/operator.err");
        ASSERT_TRUE(WaitFor([&] {
            return ReadFile(artifacts_ + "/operator.out").find("listening") != std::string::npos;
        })) << "the demo operator did not start";
        session_ = std::make_unique<LauncherSession>(artifacts_);
        origin_ = CentredBackgroundOrigin(XvfbServer::kWidth, XvfbServer::kHeight);
        ASSERT_TRUE(WaitFor([&] {
            return ReadFile(artifacts_ + "/operator.out").find("GET /mini/kedo/login.html") !=
                   std::string::npos;
        })) << "the login page was never asked for";
        WaitUntilStill(origin_.x + 194, origin_.y + 118, 753, 511);
    }
    void TearDown() override {
        session_.reset();
        operator_.reset();
    }

    template <class Condition>
    static bool WaitFor(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + kTimeout;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    // A digest of what a rectangle of the screen shows.
    std::size_t Digest(int x, int y, int width, int height) {
        const auto shot = session_->Shoot("digest");
        std::size_t digest = 0;
        for (int row = y; row < y + height; row += 3) {
            for (int column = x; column < x + width; column += 3) {
                digest = digest * 131 + shot->Pixel(column, row);
            }
        }
        return digest;
    }
    void WaitUntilStill(int x, int y, int width, int height) {
        std::size_t previous = Digest(x, y, width, height);
        WaitFor([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const std::size_t now = Digest(x, y, width, height);
            return std::exchange(previous, now) == now;
        });
    }
    WindowGeometry Screen() const { return {0, 0, XvfbServer::kWidth, XvfbServer::kHeight}; }
    void DoubleClick(Point at) { session_->Input().DoubleClick(at.x, at.y); }
    bool WaitForGeometry(unsigned long window, const WindowGeometry& expected) {
        const bool reached =
            WaitFor([&] { return SameGeometry(session_->Client().Geometry(window), expected); });
        const WindowGeometry now = session_->Client().Geometry(window);
        EXPECT_TRUE(reached) << "at " << now.x << "," << now.y << " " << now.width << "x"
                             << now.height;
        return reached;
    }
    // One channel may differ by a little: screenshots and pictures round differently.
    void ExpectArtworkAt(const Screenshot& shot, const std::string& file, Point at, int width,
                         int height) {
        EXPECT_EQ(PixelsUnlikeArtwork(shot, file, at, width, height), 0)
            << file << " at " << at.x << "," << at.y;
    }

    std::string artifacts_;
    std::unique_ptr<ChildProcess> operator_;
    std::unique_ptr<LauncherSession> session_;
    Point origin_{};
};

TEST_F(GameOnScreen, LoggingInLeadsToTheGameWindowThatMovesSizesAndMaximises) {
    XInput& input = session_->Input();
    input.Click(origin_.x + kUserField.x, origin_.y + kUserField.y);
    input.Type("wanderer");
    input.Key("Tab");
    input.Type("secret");
    input.Key("Return");

    std::optional<unsigned long> game;
    ASSERT_TRUE(WaitFor([&] {
        return (game = session_->Client().FindWindowAt(session_->Launcher().Pid(), Screen()))
            .has_value();
    })) << "no maximised game window";
    WaitUntilStill(300, 300, 1000, 600);
    {
        const auto shot = session_->Shoot("game-maximised");
        // The frame: the title bar's middle tile, the left, right and bottom borders. From 100,14
        // the welcome line may already lie over the title bar.
        ExpectArtworkAt(*shot, "207-title-middle.png", {200, 0}, 138, 14);
        ExpectArtworkAt(*shot, "201-frame-left.png", {0, 39}, 8, 300);
        ExpectArtworkAt(*shot, "204-frame-right.png", {XvfbServer::kWidth - 8, 39}, 8, 300);
        ExpectArtworkAt(*shot, "200-frame-bottom.png", {8, XvfbServer::kHeight - 8}, 400, 8);
        ExpectArtworkAt(*shot, "203-title-left.png", {0, 0}, 100, 39);
        ExpectArtworkAt(*shot, "203-title-left.png", {0, 0}, 200, 14);
        // It stands on the taskbar for the launcher now (what a window manager makes of that is
        // for the window-manager cases): the launcher's title and an icon.
        EXPECT_EQ(session_->Client().Utf8Text(*game, "_NET_WM_NAME"), kLauncherTitle);
        EXPECT_EQ(session_->Client().Utf8Text(*game, "WM_NAME"), kLauncherTitle);
        EXPECT_FALSE(session_->Client().Cardinals(*game, "_NET_WM_ICON").empty());
        // The background window shows nothing any more.
        EXPECT_EQ(session_->Client().Geometry(session_->Window()).x, -5000);
    }

    // The game runs in the page: an arrow key starts a round and the field moves.
    input.Click(700, 500);
    input.Key("Right");
    const std::size_t before = Digest(8, 39, 1584, 953);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_NE(Digest(8, 39, 1584, 953), before) << "the game does not move";

    DoubleClick(kTitleBar);
    // The login layout's place, no narrower than the game's minimum width.
    const WindowGeometry restored{origin_.x, origin_.y, 1024, 712};
    ASSERT_TRUE(WaitForGeometry(*game, restored)) << "a double click did not restore it";
    // The game runs on in the page: only the frame comes to rest.
    WaitUntilStill(restored.x, restored.y, restored.width, 39);
    {
        const auto shot = session_->Shoot("game-restored");
        ExpectArtworkAt(*shot, "205-frame-corner-right.png",
                        {restored.x + 1024 - 8, restored.y + 712 - 8}, 8, 8);
        ExpectArtworkAt(*shot, "200-frame-bottom.png", {restored.x + 8, restored.y + 712 - 8},
                        1024 - 16, 8);
        // Nothing of the window beyond its rectangle.
        EXPECT_EQ(shot->Pixel(restored.x + 1024 + 5, restored.y + 400), XvfbServer::kRootColour);
        EXPECT_EQ(shot->Pixel(restored.x + 500, restored.y + 712 + 5), XvfbServer::kRootColour);
    }

    // A hand's drag: the window follows the pointer within a few pixels.
    const auto near = [](int a, int b) { return a - b <= 4 && b - a <= 4; };
    const Point grip{restored.x + kTitleBar.x, restored.y + kTitleBar.y};
    input.Drag(grip.x, grip.y, grip.x + 200, grip.y + 100);
    ASSERT_TRUE(WaitFor([&] {
        const WindowGeometry now = session_->Client().Geometry(*game);
        return near(now.x, restored.x + 200) && near(now.y, restored.y + 100);
    })) << "the title bar drag did not move it: at "
        << session_->Client().Geometry(*game).x << "," << session_->Client().Geometry(*game).y
        << " from " << restored.x << "," << restored.y;
    const WindowGeometry moved = session_->Client().Geometry(*game);
    EXPECT_EQ(moved.width, 1024);
    EXPECT_EQ(moved.height, 712);

    const Point corner{moved.x + moved.width - 3, moved.y + moved.height - 3};
    input.Drag(corner.x, corner.y, corner.x + 120, corner.y + 60);
    ASSERT_TRUE(WaitFor([&] {
        const WindowGeometry now = session_->Client().Geometry(*game);
        return near(now.width, 1024 + 120) && near(now.height, 712 + 60);
    })) << "the corner drag did not size it";
    const WindowGeometry larger = session_->Client().Geometry(*game);
    EXPECT_EQ(larger.x, moved.x);
    EXPECT_EQ(larger.y, moved.y);

    const Point leftEdge{larger.x + 3, larger.y + 300};
    input.Drag(leftEdge.x, leftEdge.y, leftEdge.x + 600, leftEdge.y);
    const WindowGeometry smallest{larger.x + larger.width - 1024, larger.y, 1024, larger.height};
    ASSERT_TRUE(WaitForGeometry(*game, smallest)) << "not held at the minimum width";
    WaitUntilStill(smallest.x, smallest.y, smallest.width, 39);
    session_->Shoot("game-smallest");

    DoubleClick({smallest.x + kTitleBar.x, smallest.y + kTitleBar.y});
    EXPECT_TRUE(WaitForGeometry(*game, Screen())) << "a double click did not maximise it";
    session_->Shoot("game-maximised-again");
    EXPECT_FALSE(session_->Launcher().Exited());
}

}  // namespace
}  // namespace e2e
