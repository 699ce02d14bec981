#include <string>

#include "launcher/back_dialog.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/launcher_fixture.h"

namespace {

// Where centring puts a window of the background template's size (694 x 413 dialog units
// in 9-point Verdana) inside a work area.
POINT CentredTemplateOrigin(const RECT& work) {
    SIZE units = platform::gdi::DialogBaseUnits(L"Verdana", 9);
    int width = 694 * units.cx / 4;
    int height = 413 * units.cy / 8;
    int x = (work.left + work.right) / 2 - width / 2;
    int y = (work.top + work.bottom) / 2 - height / 2;
    x = std::max<int>(std::min<int>(x, work.right - width), work.left);
    y = std::max<int>(std::min<int>(y, work.bottom - height), work.top);
    return POINT{x, y};
}

}  // namespace

TEST_F(LauncherTest, BackgroundAppearsCentredWithThePicturesSize) {
    struct Case {
        RECT screen;
        RECT work;
    };
    // A large screen, and one whose work area is smaller than the template.
    for (const Case& c : {Case{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                          Case{{0, 0, 1024, 768}, {0, 40, 1024, 768}}}) {
        platform::headless::TestDriver local;
        local.SetScreen(c.screen, c.work);
        local.RunProgram([] {
            theApp.InitInstance();
            theApp.ExitInstance();
        });
        HWND background = local.FindTopLevel(L"Vorlane登录器");
        ASSERT_NE(background, nullptr);
        RECT r = local.WindowRect(background);
        POINT origin = CentredTemplateOrigin(c.work);
        EXPECT_EQ(r.left, origin.x);
        EXPECT_EQ(r.top, origin.y);
        EXPECT_EQ(r.right - r.left, 1008);
        EXPECT_EQ(r.bottom - r.top, 712);
        EXPECT_TRUE(GetWindowLongW(background, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_TRUE(GetWindowLongW(background, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_TRUE(local.OnScreen(background));
        EXPECT_FALSE(local.Backend().IconsSet().empty());
    }
}

TEST_F(LauncherTest, PictureShowsPanelAndLetsTransparentCornersThrough) {
    StartLauncher();
    HWND background = Background();
    ASSERT_NE(background, nullptr);
    constexpr std::uint32_t desktop = 0xFF204060;
    cairo_surface_t* shot = driver.Screenshot(desktop);
    auto pixel = [&](POINT p) {
        auto* row = cairo_image_surface_get_data(shot) + p.y * cairo_image_surface_get_stride(shot);
        return reinterpret_cast<const std::uint32_t*>(row)[p.x];
    };
    // Outside x 18..979, y 18..658 the picture is fully transparent.
    EXPECT_EQ(pixel(ScreenPoint(background, 5, 5)), desktop);
    EXPECT_EQ(pixel(ScreenPoint(background, 1000, 700)), desktop);
    EXPECT_EQ(driver.Pixel(background, 5, 5) >> 24, 0u);
    // The panel under the login page is opaque artwork.
    EXPECT_EQ(driver.Pixel(background, 570, 370) >> 24, 0xFFu);
    EXPECT_NE(pixel(ScreenPoint(background, 570, 370)), desktop);
    driver.SaveScreenshot(VORLANE_TEST_OUTPUT_DIR "/background-window.png");
    cairo_surface_destroy(shot);
}

TEST_F(LauncherTest, DraggingAVisiblePixelMovesTheWindow) {
    StartLauncher();
    HWND background = Background();
    RECT before = driver.WindowRect(background);
    driver.Drag(ScreenPoint(background, 570, 370), ScreenPoint(background, 570 + 83, 370 - 41));
    RECT after = driver.WindowRect(background);
    EXPECT_EQ(after.left, before.left + 83);
    EXPECT_EQ(after.top, before.top - 41);
    EXPECT_EQ(after.right - after.left, 1008);
    // The drag has ended: moving the mouse again leaves the window where it is.
    driver.MoveMouse(ScreenPoint(background, 100, 100));
    EXPECT_EQ(driver.WindowRect(background).left, after.left);
}

TEST_F(LauncherTest, PressOnTransparentPixelDoesNotReachTheWindow) {
    StartLauncher();
    HWND background = Background();
    RECT before = driver.WindowRect(background);
    POINT corner = ScreenPoint(background, 4, 4);
    driver.Drag(corner, POINT{corner.x + 60, corner.y + 60});
    RECT after = driver.WindowRect(background);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(LauncherTest, EscapeOrEnterOnTheFocusedBackgroundEndsTheProgram) {
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
        platform::headless::TestDriver local;
        BOOL result = -1;
        local.RunProgram([&result] {
            result = theApp.InitInstance();
            theApp.ExitInstance();
        });
        ASSERT_FALSE(local.ProgramFinished());
        // At start nothing has the keyboard focus: a stray key closes nothing.
        local.Key(key);
        ASSERT_FALSE(local.ProgramFinished()) << "key " << key;
        HWND background = local.FindTopLevel(L"Vorlane登录器");
        local.OnProgramThread([background] { SetFocus(background); });
        local.Key(key);
        EXPECT_TRUE(local.ProgramFinished()) << "key " << key;
        EXPECT_EQ(result, FALSE);
    }
}

TEST_F(LauncherTest, GdiplusShutsDownOnceAfterTheWindowIsGone) {
    int startsBefore = platform::gdiplus_state::StartupCount();
    int shutdownsBefore = platform::gdiplus_state::ShutdownCount();
    StartLauncher();
    EXPECT_EQ(platform::gdiplus_state::StartupCount(), startsBefore + 1);
    EXPECT_EQ(platform::gdiplus_state::ShutdownCount(), shutdownsBefore);
    driver.CloseFromTaskbar(Background());
    ASSERT_TRUE(driver.ProgramFinished());
    EXPECT_EQ(initResult, FALSE);
    EXPECT_EQ(platform::gdiplus_state::ShutdownCount(), shutdownsBefore + 1);
    EXPECT_TRUE(driver.TopLevels().empty());
}

TEST_F(LauncherTest, WithoutGdiplusTheWindowShowsNothingAndTheProgramStillEnds) {
    ASSERT_FALSE(platform::gdiplus_state::IsStarted());
    driver.RunProgram([] {
        CBackDialog background;
        background.DoModal();
    });
    HWND background = Background();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(driver.OnScreen(background));
    driver.CloseFromTaskbar(background);
    EXPECT_TRUE(driver.ProgramFinished());
}
