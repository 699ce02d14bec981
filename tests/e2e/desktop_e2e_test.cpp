// The launcher in the desktop sessions players run it in: GNOME's compositor (mutter) and KDE
// Plasma's (KWin), headless, with the launcher an X11 program under their Xwayland. Whatever the
// window manager makes of its windows, the launcher knows where they are: the buttons answer
// where they are drawn, and the game window is maximised as the desktop understands it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "tests/e2e/compositor.h"
#include "tests/e2e/game_window_marks.h"
#include "tests/e2e/launcher_session.h"
#include "tests/e2e/private_home.h"
#include "tests/e2e/screen_checks.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/x_input.h"

namespace e2e {
namespace {

constexpr auto kTimeout = std::chrono::seconds(20);
// Where the demo operator's login page has its user name field, in the launcher window.
constexpr Point kUserField{194 + 563, 118 + 180};
// A visible pixel of the background picture's figure, to drag the login window by.
constexpr Point kFigure{60, 300};
// A point of the demo operator's login page's amber login button, in the launcher window.
constexpr Point kLoginButton{194 + 463, 118 + 382};
// The size the game window is restored to: the login layout's, held at the game's minimum width.
constexpr int kRestoredWidth = 1024;
constexpr int kRestoredHeight = 712;

// A title-bar button of the game window, at `right` pixels from the window's right edge.
struct TitleButton {
    int right;
    const char* face;
    const char* hoverFace;
};
constexpr TitleButton kMaxRestore{74, "156-title-maxrestore.png", "157-title-maxrestore-down.png"};
constexpr const char* kTitleMask = "162-title-mask.png";

bool Near(int a, int b) {
    return a - b <= 4 && b - a <= 4;
}

std::string Describe(const WindowGeometry& g) {
    return std::to_string(g.x) + "," + std::to_string(g.y) + " " + std::to_string(g.width) + "x" +
           std::to_string(g.height);
}

class OnDesktop : public ::testing::TestWithParam<CompositorKind> {
protected:
    void SetUp() override {
        compositor_ = &SharedCompositor(CompositorOptions{.kind = GetParam()});
        artifacts_ = ArtifactsOf("desktop/" + NameOf(GetParam()) + "/" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(artifacts_);
        operator_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{VORLANE_OPERATOR_PATH, "--port", "18080"},
            std::map<std::string, std::string>{}, artifacts_ + "/operator.out",
            artifacts_ + "/operator.err");
        ASSERT_TRUE(WaitUntil([&] { return OperatorLogHas("listening"); }, kTimeout))
            << "the demo operator did not start";
        home_ = std::make_unique<PrivateHome>(std::filesystem::path(artifacts_) / "home");
        auto variables = home_->Environment();
        for (const auto& [name, value] : compositor_->ClientEnvironment()) {
            variables[name] = value;
        }
        variables["NO_AT_BRIDGE"] = "1";
        launcher_ = std::make_unique<ChildProcess>(std::vector<std::string>{VORLANE_LAUNCHER_PATH},
                                                   variables, artifacts_ + "/launcher.out",
                                                   artifacts_ + "/launcher.err");
        input_ = std::make_unique<XInput>(compositor_->Display());
        ASSERT_TRUE(WaitUntil(
            [&] {
                return (background_ = Client().FindWindow(launcher_->Pid(), kLauncherTitle))
                    .has_value();
            },
            kTimeout))
            << "the launcher's window did not appear";
        ASSERT_TRUE(
            WaitUntil([&] { return OperatorLogHas("GET /mini/kedo/login.html"); }, kTimeout))
            << "the login page was never asked for";
    }
    void TearDown() override {
        launcher_.reset();
        operator_.reset();
    }

    XClient& Client() { return compositor_->Client(); }
    bool OperatorLogHas(const std::string& text) const {
        return ReadFile(artifacts_ + "/operator.out").find(text) != std::string::npos;
    }
    std::unique_ptr<Screenshot> Shoot(const std::string& name) {
        return compositor_->Shoot(artifacts_ + "/" + name + ".png");
    }
    bool Marked(unsigned long window, const std::string& state) {
        const auto states = Client().AtomNames(window, "_NET_WM_STATE");
        return std::find(states.begin(), states.end(), state) != states.end();
    }
    bool MarkedMaximised(unsigned long window) {
        return Marked(window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
               Marked(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    WindowGeometry WorkArea() {
        const auto area = Client().Cardinals(0, "_NET_WORKAREA");
        if (area.size() < 4) {
            return Client().RootGeometry();
        }
        return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                static_cast<int>(area[3])};
    }
    // The launcher's other window lying exactly on `rectangle`.
    std::optional<unsigned long> WindowOn(const WindowGeometry& rectangle, unsigned long besides) {
        for (const unsigned long window : Client().ManagedWindows(launcher_->Pid())) {
            const WindowGeometry g = Client().Geometry(window);
            if (window != besides && Client().IsMapped(window) && g.x == rectangle.x &&
                g.y == rectangle.y && g.width == rectangle.width && g.height == rectangle.height) {
                return window;
            }
        }
        return std::nullopt;
    }
    // The pointer rests on a skin button drawn with its corner at `corner`: what the window
    // model takes to be under the pointer shows its hover face there. Where the model's idea of
    // the window is elsewhere, another button or none lights up.
    bool LightsUnderThePointer(unsigned long window, Point corner, const std::string& hoverFace,
                               const std::string& mask, const std::string& shotName) {
        const Point centre{corner.x + 16, corner.y + 18};
        const WindowGeometry place = Client().Geometry(window);
        const Box visible{place.x, place.y, place.x + place.width, place.y + place.height};
        input_->Glide(centre.x - 40, centre.y + 30, centre.x, centre.y);
        FaceMatch match;
        const bool lit = WaitUntil(
            [&] {
                match = MatchButtonFace(*Shoot(shotName), hoverFace, mask, corner, visible);
                return match.inShape > 0 && match.unlike == 0;
            },
            std::chrono::seconds(5));
        EXPECT_TRUE(lit) << hoverFace << " at " << corner.x << "," << corner.y << ": "
                         << match.unlike << " of " << match.inShape << " pixels unlike it";
        input_->MoveTo(centre.x - 200, centre.y + 200);
        return lit;
    }
    Point TitleButtonCorner(const WindowGeometry& game, const TitleButton& button) const {
        return {game.x + game.width - button.right, game.y - 1};
    }
    // The frame comes to fit the window the server shows: the bottom-right corner piece sits in
    // its corner (the model draws the window at the size it is).
    void ExpectFrameFits(const WindowGeometry& game, const std::string& shotName) {
        int unlike = 0;
        EXPECT_TRUE(WaitUntil(
            [&] {
                unlike =
                    PixelsUnlikeArtwork(*Shoot(shotName), "205-frame-corner-right.png",
                                        {game.x + game.width - 8, game.y + game.height - 8}, 8, 8);
                return unlike == 0;
            },
            std::chrono::seconds(10)))
            << "the frame is not drawn for " << Describe(game) << ": " << unlike
            << " pixels of its corner piece unlike it";
    }
    // Waits for the game window to stand still where `settled` says.
    WindowGeometry WaitForGame(const std::function<bool(const WindowGeometry&)>& settled,
                               const char* what) {
        WindowGeometry now{};
        const bool reached = WaitUntil(
            [&] {
                const WindowGeometry before = Client().Geometry(*game_);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                now = Client().Geometry(*game_);
                return Describe(before) == Describe(now) && settled(now);
            },
            kTimeout);
        EXPECT_TRUE(reached) << what << ": at " << Describe(now)
                             << (MarkedMaximised(*game_) ? ", marked maximised" : "")
                             << (Marked(*game_, "_NET_WM_STATE_FULLSCREEN") ? ", full screen" : "");
        return now;
    }

    Compositor* compositor_ = nullptr;
    std::string artifacts_;
    std::unique_ptr<ChildProcess> operator_;
    std::unique_ptr<PrivateHome> home_;
    std::unique_ptr<ChildProcess> launcher_;
    std::unique_ptr<XInput> input_;
    std::optional<unsigned long> background_;
    std::optional<unsigned long> game_;
};

TEST_P(OnDesktop, TheWindowsAreWhereTheScreenShowsThemFromLoginToGameAndBack) {
    // The login layout: the launcher window lies on the background wherever the window manager
    // put it, and its buttons answer there; dragged, both go along.
    WindowGeometry login = Client().Geometry(*background_);
    std::optional<unsigned long> launcherWindow;
    ASSERT_TRUE(WaitUntil(
        [&] { return (launcherWindow = WindowOn(login, *background_)).has_value(); }, kTimeout))
        << "no launcher window over the background at " << Describe(login);
    const Point grip{login.x + kFigure.x, login.y + kFigure.y};
    input_->Drag(grip.x, grip.y, grip.x + 120, grip.y + 50);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const WindowGeometry now = Client().Geometry(*background_);
            return Near(now.x, login.x + 120) && Near(now.y, login.y + 50) &&
                   WindowOn(now, *background_).has_value();
        },
        kTimeout))
        << "the drag did not take both windows along: the background at "
        << Describe(Client().Geometry(*background_)) << ", the launcher window at "
        << Describe(Client().Geometry(*launcherWindow));
    login = Client().Geometry(*background_);
    LightsUnderThePointer(*background_,
                          {login.x + kMinimiseButton.left, login.y + kMinimiseButton.top},
                          "147-login-minimise-down.png", "145-login-mask.png", "login");

    ASSERT_TRUE(WaitUntil(
        [&] {
            return IsAmber(
                Shoot("login-page")->Pixel(login.x + kLoginButton.x, login.y + kLoginButton.y));
        },
        kTimeout))
        << "the login page did not show";
    input_->Click(login.x + kUserField.x, login.y + kUserField.y);
    input_->Type("wanderer");
    input_->Key("Tab");
    input_->Type("secret");
    input_->Key("Return");
    const WindowGeometry work = WorkArea();
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const unsigned long window : Client().ManagedWindows(launcher_->Pid())) {
                if (Client().IsMapped(window) &&
                    Client().Utf8Text(window, "_NET_WM_NAME") == kLauncherTitle &&
                    window != *background_) {
                    game_ = window;
                }
            }
            return game_.has_value();
        },
        kTimeout))
        << "no game window";

    // Maximised as the desktop knows it: marked so, filling the work area, not full screen.
    const auto maximised = [&](const WindowGeometry& g) {
        return MarkedMaximised(*game_) && Describe(g) == Describe(work);
    };
    WindowGeometry game = WaitForGame(maximised, "not maximised to the work area");
    EXPECT_FALSE(Marked(*game_, "_NET_WM_STATE_FULLSCREEN"));
    ExpectFrameFits(game, "game-maximised");
    LightsUnderThePointer(*game_, TitleButtonCorner(game, kMaxRestore), kMaxRestore.hoverFace,
                          kTitleMask, "game-maximised-hover");

    // Restored by the button where it is drawn, to the size of the login layout, wherever the
    // window manager puts it; the buttons answer where they are drawn there too.
    Point button = TitleButtonCorner(game, kMaxRestore);
    input_->Click(button.x + 16, button.y + 18);
    game = WaitForGame(
        [&](const WindowGeometry& g) {
            return !MarkedMaximised(*game_) && g.width == kRestoredWidth &&
                   g.height == kRestoredHeight;
        },
        "not restored");
    EXPECT_FALSE(Marked(*game_, "_NET_WM_STATE_FULLSCREEN"));
    EXPECT_FALSE(Marked(*game_, "_NET_WM_STATE_HIDDEN")) << "minimised instead";
    ExpectFrameFits(game, "game-restored");
    LightsUnderThePointer(*game_, TitleButtonCorner(game, kMaxRestore), kMaxRestore.hoverFace,
                          kTitleMask, "game-restored-hover");

    button = TitleButtonCorner(game, kMaxRestore);
    input_->Click(button.x + 16, button.y + 18);
    game = WaitForGame(maximised, "not maximised again");
    EXPECT_FALSE(Marked(*game_, "_NET_WM_STATE_FULLSCREEN"));
    EXPECT_FALSE(Marked(*game_, "_NET_WM_STATE_HIDDEN")) << "minimised instead";
    ExpectFrameFits(game, "game-maximised-again");
    EXPECT_FALSE(launcher_->Exited());
}

INSTANTIATE_TEST_SUITE_P(Compositors, OnDesktop,
                         ::testing::Values(CompositorKind::Mutter, CompositorKind::KWin),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace e2e
