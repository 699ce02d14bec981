#include "tests/e2e/launcher_on_screen.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "tests/e2e/test_pages.h"

namespace e2e {

namespace {

constexpr auto kPageLoadTimeout = std::chrono::seconds(20);

// `over` seen through a premultiplied pixel of the given alpha.
unsigned Blend(unsigned premultiplied, unsigned alpha, unsigned over) {
    unsigned blended = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned below = (over >> shift) & 0xFF;
        const unsigned channel =
            ((premultiplied >> shift) & 0xFF) + (below * (255 - alpha) + 127) / 255;
        blended |= std::min(channel, 255u) << shift;
    }
    return blended;
}

}  // namespace

void LauncherOnScreen::SetUp() {
    site_ = std::make_unique<TestWebServer>(ThePages());
    desktop_ = TheDesktop();
    session_ = std::make_unique<LauncherSession>(
        ArtifactsOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
        LaunchOptions{.desktop = desktop_});
    origin_ = CentredBackgroundOrigin(XvfbServer::kWidth, XvfbServer::kHeight);
    ASSERT_TRUE(WaitForLoginView(origin_)) << "the login page did not show";
}

void LauncherOnScreen::TearDown() {
    session_.reset();
    site_.reset();
}

void LauncherOnScreen::ExpectPictureAt(const Screenshot& shot, Point origin) {
    int wrong = 0;
    for (int y = 0; y < background_.Height(); ++y) {
        for (int x = 0; x < background_.Width(); ++x) {
            const Point at = OnScreen(origin, {x, y});
            if (CoveredByLauncherWindow({x, y}) || at.x < 0 || at.y < 0 || at.x >= shot.Width() ||
                at.y >= shot.Height()) {
                continue;
            }
            const unsigned seen = shot.Pixel(at.x, at.y);
            const unsigned alpha = background_.Alpha(x, y);
            const unsigned picture = background_.PremultipliedRgb(x, y);
            const bool right = desktop_.compositor
                                   ? CloseColours(seen, Blend(picture, alpha, desktop_.colour), 3)
                               : alpha == 0 ? seen == desktop_.colour
                                            : CloseColours(seen, picture, 3);
            if (!right && ++wrong <= 5) {
                ADD_FAILURE() << "picture pixel " << x << "," << y << " (alpha " << alpha
                              << ") shows " << std::hex << seen << " on screen";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

void LauncherOnScreen::ExpectLoginViewAt(const Screenshot& shot, Point origin) {
    const Box view = kLoginView;
    const struct {
        const char* name;
        Point inside;
        Point outside;
    } corners[] = {
        {"top left", {view.left, view.top}, {view.left - 1, view.top}},
        {"top right", {view.right - 1, view.top}, {view.right - 1, view.top - 1}},
        {"bottom left", {view.left, view.bottom - 1}, {view.left, view.bottom}},
        {"bottom right", {view.right - 1, view.bottom - 1}, {view.right, view.bottom - 1}},
    };
    for (const auto& corner : corners) {
        SCOPED_TRACE(corner.name);
        const Point inside = OnScreen(origin, corner.inside);
        const Point outside = OnScreen(origin, corner.outside);
        EXPECT_EQ(shot.Pixel(inside.x, inside.y), kLoginPageColour);
        EXPECT_NE(shot.Pixel(outside.x, outside.y), kLoginPageColour);
    }
}

Point LauncherOnScreen::FindPixel(unsigned alpha, int fromX, int fromY) const {
    for (int y = fromY; y < background_.Height(); ++y) {
        for (int x = fromX; x < background_.Width(); ++x) {
            if (background_.Alpha(x, y) == alpha && !CoveredByLauncherWindow({x, y})) {
                return {x, y};
            }
        }
    }
    throw std::runtime_error("the artwork has no such pixel");
}

Point LauncherOnScreen::SeeThroughOpaquePixel() const {
    return FindPixel(0xFF, 100, 420);
}

void LauncherOnScreen::WaitForWindowAt(Point expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        const WindowGeometry now = session_->Client().Geometry(session_->Window());
        if (now.x == expected.x && now.y == expected.y) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool LauncherOnScreen::WaitForLoginView(Point origin) {
    const Point first = OnScreen(origin, {kLoginView.left, kLoginView.top});
    const Point last = OnScreen(origin, {kLoginView.right - 1, kLoginView.bottom - 1});
    const auto deadline = std::chrono::steady_clock::now() + kPageLoadTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto shot = session_->Shoot("login-view");
        if (shot->Pixel(first.x, first.y) == kLoginPageColour &&
            shot->Pixel(last.x, last.y) == kLoginPageColour) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

}  // namespace e2e
