// The launcher window's skin buttons over the background, as a person sees them; the test
// leaves a screenshot to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "launcher/fore_dialog.h"
#include "launcher/launcher_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "res/resource.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/launcher_fixture.h"

namespace {

using platform::headless::ScriptedWeb;

// An empty subclass that only names the suite; all setup comes from LauncherTest.
class SkinnedLauncher : public LauncherTest {};

TEST_F(SkinnedLauncher, ButtonsSitSeamlesslyOnTheBackgroundAndLightUpUnderTheMouse) {
    // A 1920 by 1080 screen whose work area leaves out the bottom 40 pixels.
    driver.SetScreen(RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040});
    ScriptedWeb::Instance().SetPage(LauncherSettings::loginPageUrl, L"用户名 密码 登录");
    StartLauncher();
    ScriptedWeb::Instance().FinishLoads();
    driver.RunUntilIdle();
    auto* launcher = static_cast<CForeDialog*>(theApp.m_pForeDialog);
    ASSERT_NE(launcher, nullptr);
    HWND back = Background();
    ASSERT_NE(back, nullptr);
    // The mask bitmap's width and height bound the pixels compared for each button.
    const Pixels mask = ResourcePixels(IDB_LOGIN_MASK);
    ASSERT_GT(mask.width, 0);

    // The screen shows the same pixels with and without the resting login buttons: their
    // faces are the background where they stand.
    for (HWND button : {launcher->m_btnClose.m_hWnd, launcher->m_btnMinimise.m_hWnd}) {
        ASSERT_TRUE(driver.OnScreen(button));
        cairo_surface_t* shot = driver.Screenshot();
        cairo_surface_flush(shot);
        // Reads the 32-bit pixel at p; each row starts one stride after the previous row.
        auto screenPixel = [&](POINT p) {
            auto* row =
                cairo_image_surface_get_data(shot) + p.y * cairo_image_surface_get_stride(shot);
            return reinterpret_cast<const std::uint32_t*>(row)[p.x];
        };
        RECT backRect = driver.WindowRect(back);
        RECT place = driver.WindowRect(button);
        int differences = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                POINT p{place.left + x, place.top + y};
                std::uint32_t background =
                    driver.Pixel(back, p.x - backRect.left, p.y - backRect.top);
                // The window's pixel is given full alpha before it is compared with the
                // screenshot; one mismatch fails the button.
                differences += screenPixel(p) != (background | 0xFF000000u) ? 1 : 0;
            }
        }
        cairo_surface_destroy(shot);
        EXPECT_EQ(differences, 0);
    }

    // Under the mouse the close button lights up and, after a rest, shows its tooltip.
    RECT close = driver.WindowRect(launcher->m_btnClose.m_hWnd);
    // The mouse goes to the centre of the mask's extent inside the close button.
    driver.MoveMouse(POINT{close.left + mask.width / 2, close.top + mask.height / 2});
    // Waits 50 ms past the tooltip's initial delay, so both the highlight and the tip are due.
    driver.Advance(platform::wm::kTooltipInitialDelayMs + 50);
    const Pixels lit = ResourcePixels(IDB_LOGIN_CLOSE_DOWN);
    int litMismatches = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Only pixels inside the mask must match the lit bitmap; those outside it may be
            // anything.
            if (mask.Inside(x, y)) {
                litMismatches +=
                    driver.Pixel(launcher->m_btnClose.m_hWnd, x, y) != lit.At(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(litMismatches, 0);
    bool tipShown = false;
    // Any visible top-level window whose text, up to 15 characters, equals the close tooltip
    // counts as the tip.
    for (HWND top : driver.TopLevels()) {
        wchar_t text[16] = L"";
        GetWindowTextW(top, text, 16);
        tipShown = tipShown || (std::wstring(text) == L"退出游戏" && driver.OnScreen(top));
    }
    EXPECT_TRUE(tipShown);
    // The screenshot goes to the test output folder to be looked at.
    driver.SaveScreenshot(VORLANE_TEST_OUTPUT_DIR "/skinned-launcher.png");
}

}  // namespace
