// The fixture of the tests that watch the launcher on screen: a test web site on the launcher's
// origin, then the launcher on a private X server, started and shown with its login page.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/e2e/artwork_picture.h"
#include "tests/e2e/expected_layout.h"
#include "tests/e2e/launcher_session.h"
#include "tests/e2e/screen_checks.h"
#include "tests/e2e/test_pages.h"
#include "tests/e2e/test_web_server.h"

namespace e2e {

class LauncherOnScreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // What the launcher runs on: a bare X server unless a fixture says otherwise.
    virtual Desktop TheDesktop() const { return {}; }
    // What the test site serves, by path.
    virtual std::map<std::string, std::string> ThePages() const {
        return {{kLoginPagePath, LoginPage()}};
    }

    static Point OnScreen(Point origin, Point inWindow) {
        return {origin.x + inWindow.x, origin.y + inWindow.y};
    }
    // Where the pointer should go to reach a point of the launcher window in its first place.
    Point OnScreen(Point inWindow) const { return OnScreen(origin_, inWindow); }

    // Where the launcher window lets the background through, the background's pixels show the
    // artwork blended over the desktop by their alpha when a compositor runs; without one,
    // fully transparent pixels show the desktop and the rest the artwork drawn over black.
    void ExpectPictureAt(const Screenshot& shot, Point origin);
    // The login page fills the web view's rectangle, and only that, at `origin`.
    void ExpectLoginViewAt(const Screenshot& shot, Point origin);

    Point FindPixel(unsigned alpha, int fromX, int fromY) const;
    // An opaque background pixel that the launcher window leaves see-through: the figure's.
    Point SeeThroughOpaquePixel() const;
    void WaitForWindowAt(Point expected);
    // Waits until the login page shows at the web view's place; false if it does not in time.
    bool WaitForLoginView(Point origin);

    ArtworkPicture background_{ArtworkPath("133-background.png")};
    Desktop desktop_;
    std::unique_ptr<TestWebServer> site_;
    std::unique_ptr<LauncherSession> session_;
    Point origin_{};
};

}  // namespace e2e
